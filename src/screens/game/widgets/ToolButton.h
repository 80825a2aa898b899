#pragma once

#include "toolkit/Button.h"

#include <string>

// A button for one tool in the tool strip, the colour bar or the element search. Its border shows the
// mouse-button slot holding the tool (red left, blue right, green middle, cyan replace mode) or, with
// none, a yellow favourite mark; the pointer over an unselected button shows red. It shows at most the
// first seven characters of its text.
class ToolButton : public ui::Button
{
public:
    static constexpr int kNoSelection = -1;
    static constexpr size_t kShownCharacters = 7;

    ToolButton(ui::Vec2i position, ui::Vec2i size, std::string text, std::string identifier,
               std::string toolTip);

    void Draw(const ui::Vec2i& screenPos) override;
    void OnMouseUpAnywhere(int x, int y, unsigned button) override;
    void OnMouseDownOver(int localX, int localY, unsigned button) override;
    // A release over the button after a press of any mouse button selects the slot of that button,
    // then runs the action, which reads the slot from the selection.
    void OnMouseUpOver(int localX, int localY, unsigned button) override;
    void UpdateDisplayText() override;

    // -1 for none, else the slot 0..3; the border colour follows.
    void SetSelection(int slot);
    int GetSelection() const { return selection; }
    const std::string& GetIdentifier() const { return identifier; }

private:
    int selection = kNoSelection;
    std::string identifier;
    bool pressed = false;
};
