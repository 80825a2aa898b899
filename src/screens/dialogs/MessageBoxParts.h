#pragma once

#include <functional>
#include <string>

#include "platform/Vec2i.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/Colour.h"

namespace ui
{
class Button;
class Label;
class Window;
} // namespace ui

// The pieces every message box is built from, with the look they share.
namespace message_box
{
// Distance of titles, messages and panels from the window's left edge.
constexpr int kInset = 4;
constexpr int kButtonHeight = 16;
constexpr int kMessageY = 24;
// A message panel is at most this high; a taller message scrolls inside it.
constexpr int kLargestPanelHeight = 206;
// Below the buttons' row.
constexpr int kBottomMargin = 12;

// Runs a function when the button is clicked (or run by Return or Escape).
class CallAction : public ui::ButtonAction
{
public:
    explicit CallAction(std::function<void()> onClick) : onClick(std::move(onClick)) {}
    void OnClicked(ui::Button*) override { onClick(); }

private:
    std::function<void()> onClick;
};

// A title at (4, 5), as wide as the window less the insets, left/middle, in the colour.
ui::Label* MakeTitle(int windowWidth, int height, const std::string& title, ui::Colour colour);
// A left/top label that wraps its text to the width and takes the height of the wrapped text.
ui::Label* MakeWrappedLabel(ui::Vec2i position, int width, const std::string& text);
// A left/middle button with the grey edge of the boxes, running the function when clicked.
ui::Button* MakeButton(ui::Vec2i position, ui::Vec2i size, const std::string& text,
                       std::function<void()> onClick);
// Adds a scroll panel at (4, 24) as wide as the window less the insets, holding the wrapped message at
// (4, 0) in the label width; the panel scrolls over the message's height plus 4. With fitHeight a message
// lower than the panel's largest height shrinks the panel to it. Returns the panel's height.
int AddScrollingMessage(ui::Window& window, int labelWidth, const std::string& message, bool fitHeight);
// The Y that centres a window of the height on the screen.
int CentredY(int height);
} // namespace message_box
