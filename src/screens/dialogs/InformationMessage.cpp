/*
 * Builds a dismissable text box in one constructor run, which picks a size, fills the window and
 * pushes it. The small form learns its height from the message panel, so the panel is added before
 * the title and button. Both button roles point at the same button, whose action goes through
 * Close.
 */
#include "screens/dialogs/InformationMessage.h"

#include "screens/dialogs/MessageBoxParts.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kWidth = 200;
constexpr int kBaseHeight = 35;
constexpr int kLargeExtraWidth = 200;
constexpr int kLargeExtraHeight = 215;
constexpr int kTitleHeight = 16;
// The large form's text keeps clear of the panel's scroll bar.
constexpr int kLargeMessageMargin = 28;
} // namespace

InformationMessage::InformationMessage(std::string title, std::string message, bool large)
    : MessageWindow(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, kBaseHeight))
{
    using namespace message_box;
    if (large)
    {
        // Grow first: AddScrollingMessage takes the panel width from Size.X.
        Size += ui::Vec2i(kLargeExtraWidth, kLargeExtraHeight);
        AddScrollingMessage(*this, Size.X - kLargeMessageMargin, message, false);
    }
    else
    {
        const int panelHeight = AddScrollingMessage(*this, Size.X - 2 * kInset, message, true);
        // A 104-pixel panel gives 35 + 104 + 12 = 151.
        Size.Y = kBaseHeight + panelHeight + kBottomMargin;
        Position.Y = CentredY(Size.Y);
    }
    AddComponent(MakeTitle(Size.X, kTitleHeight, title, ui::Palette::Lavender));
    ui::Button* dismiss = MakeButton(ui::Vec2i(0, Size.Y - kButtonHeight), ui::Vec2i(Size.X, kButtonHeight),
                                     "Dismiss", [this] { Close(); });
    AddComponent(dismiss);
    ConfirmButton = dismiss;
    CancelButton = dismiss;

    ui::WindowManager::Instance().PushWindow(this);
}

InformationMessage::~InformationMessage() = default;
