/*
 * Makes the labels, buttons and scrolling text that the dialogs place in their windows. The Make
 * functions only create a component and leave adding it to the caller, whereas AddScrollingMessage
 * adds its panel to the window itself. Its returned height lets a caller size the window around
 * the text.
 */
#include "screens/dialogs/MessageBoxParts.h"

#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollPanel.h"
#include "toolkit/Window.h"
#include "toolkit/WindowManager.h"

namespace message_box
{
namespace
{
constexpr int kTitleY = 5;
// Passed as the label's height so that the wrapped text decides it.
constexpr int kAutoHeight = -1;
// The panel reaches this far below the message it holds.
constexpr int kPanelSlack = 4;
} // namespace

ui::Label* MakeTitle(int windowWidth, int height, const std::string& title, ui::Colour colour)
{
    auto* label =
        new ui::Label(ui::Vec2i(kInset, kTitleY), ui::Vec2i(windowWidth - 2 * kInset, height), title);
    label->Look.HorizontalPlacement = ui::Style::HLeft;
    label->Look.VerticalPlacement = ui::Style::VMiddle;
    label->TextColour = colour;
    return label;
}

ui::Label* MakeWrappedLabel(ui::Vec2i position, int width, const std::string& text)
{
    auto* label = new ui::Label(position, ui::Vec2i(width, kAutoHeight), text);
    label->Look.HorizontalPlacement = ui::Style::HLeft;
    label->Look.VerticalPlacement = ui::Style::VTop;
    label->SetWordWrap(true);
    return label;
}

ui::Button* MakeButton(ui::Vec2i position, ui::Vec2i size, const std::string& text,
                       std::function<void()> onClick)
{
    auto* button = new ui::Button(position, size, text, "");
    button->Look.HorizontalPlacement = ui::Style::HLeft;
    button->Look.VerticalPlacement = ui::Style::VMiddle;
    button->Look.EdgeNormal = ui::Colour(200, 200, 200, 255);
    button->SetAction(new CallAction(std::move(onClick)));
    return button;
}

int AddScrollingMessage(ui::Window& window, int labelWidth, const std::string& message, bool fitHeight)
{
    // A 200-pixel window gets a 192-pixel panel. The window's width must therefore be final before
    // this call.
    const int panelWidth = window.Size.X - 2 * kInset;
    auto* panel =
        new ui::ScrollPanel(ui::Vec2i(kInset, kMessageY), ui::Vec2i(panelWidth, kLargestPanelHeight));
    window.AddComponent(panel);
    ui::Label* label = MakeWrappedLabel(ui::Vec2i(kInset, 0), labelWidth, message);
    panel->AddChild(label);
    // Readable only now, after MakeWrappedLabel has turned wrapping on.
    const int messageHeight = label->Size.Y;
    panel->ContentSize = ui::Vec2i(panelWidth, messageHeight + kPanelSlack);
    // A 100-pixel message makes both panel and content 104 high, so nothing scrolls. A 300-pixel
    // one keeps the panel at 206 over 304 pixels of content.
    if (fitHeight && messageHeight < kLargestPanelHeight)
        panel->Size.Y = messageHeight + kPanelSlack;
    return panel->Size.Y;
}

int CentredY(int height)
{
    // A 100-pixel window on a 400-pixel screen starts at 150.
    return (ui::WindowManager::Instance().Height - height) / 2;
}
} // namespace message_box
