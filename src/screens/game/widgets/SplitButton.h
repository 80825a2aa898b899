#pragma once

#include "toolkit/Button.h"

#include <string>

class SplitButtonAction;

// A button with two click areas side by side: the icon part left of the split position and the text
// part right of it, each with its own tooltip. The split line and the left part's own tooltip follow
// ShowSplit; the click areas do not.
class SplitButton : public ui::Button
{
public:
    static constexpr int kDefaultSplit = 19;

    SplitButton(ui::Vec2i position, ui::Vec2i size, std::string text, std::string leftToolTip,
                std::string rightToolTip);
    ~SplitButton() override;

    void Draw(const ui::Vec2i& screenPos) override;
    void OnHover(int localX, int localY) override;
    void OnMouseEnter(int localX, int localY) override;
    void OnMouseDownOver(int localX, int localY, unsigned button) override;
    void OnMouseUpOver(int localX, int localY, unsigned button) override;
    void UpdateDisplayText() override;

    // Shows the tooltip of the part at the local x through the parent window.
    void ShowPartToolTip(int localX);

    // Takes ownership, deleting the previous action.
    void SetSplitAction(SplitButtonAction* action);
    void SetShowSplit(bool shown) { showSplit = shown; }
    bool GetShowSplit() const { return showSplit; }
    void SetRightToolTip(std::string text) { rightToolTip = std::move(text); }
    const std::string& GetRightToolTip() const { return rightToolTip; }
    // The left part's tooltip is the button's own.
    const std::string& GetLeftToolTip() const { return GetToolTip(); }
    void SetLeftToolTip(std::string text) { SetToolTip(std::move(text)); }
    int GetSplitPosition() const { return splitPosition; }

private:
    int splitPosition = kDefaultSplit;
    bool showSplit = true;
    bool leftPartPressed = false;
    bool rightPartPressed = false;
    std::string rightToolTip;
    SplitButtonAction* splitAction = nullptr;
};
