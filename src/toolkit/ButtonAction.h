#pragma once

namespace ui
{
class Button;

// What a button reports to the screen that built it. The button owns its action and deletes it.
class ButtonAction
{
public:
    // A left click was released over the enabled button, or Return or Escape ran it as its window's
    // confirm or cancel button.
    virtual void OnClicked(Button*) {}
    // A right click was released over the button.
    virtual void OnAltClicked(Button*) {}
    // The pointer came over the enabled button.
    virtual void OnMouseEntered(Button*) {}
    virtual ~ButtonAction() = default;
};
} // namespace ui
