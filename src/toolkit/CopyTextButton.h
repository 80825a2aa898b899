#pragma once

#include <string>

#include "toolkit/Button.h"

namespace ui
{
class Label;

// A button that copies its text to the clipboard when pressed, says "Copied!" in a label beside it and
// turns green for good. The label lights up while the pointer is over the button.
class CopyTextButton : public Button
{
public:
    // The status label is a component of the same window, not owned.
    CopyTextButton(Vec2i position, Vec2i size, std::string text, Label* statusLabel);

    void OnMouseDownOver(int localX, int localY, unsigned button) override;
    void OnMouseEnter(int localX, int localY) override;
    void OnMouseLeave(int localX, int localY) override;

private:
    Label* statusLabel;
};
} // namespace ui
