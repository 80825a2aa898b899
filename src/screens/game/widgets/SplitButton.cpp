/*
 * Splits one button into two click areas and reports a click to the SplitButtonAction. A press
 * records the area it began in and the release reads that record, so a press at x 10 released at x
 * 50 still counts as the left part. Tooltips follow the pointer's current x instead. The pressed
 * state and the basic painting come from ui::Button.
 */
#include "screens/game/widgets/SplitButton.h"

#include "render/Canvas.h"
#include "screens/game/widgets/SplitButtonAction.h"
#include "toolkit/WidgetDrawing.h"
#include "toolkit/Window.h"

namespace
{
constexpr unsigned kLeftButton = 1;
constexpr ui::Colour kSplitLineColour{180, 180, 180, 255};
constexpr int kTextShift = 3;
} // namespace

SplitButton::SplitButton(ui::Vec2i position, ui::Vec2i size, std::string text, std::string leftToolTip,
                         std::string rightToolTip)
    : ui::Button(position, size, std::move(text), std::move(leftToolTip)),
      rightToolTip(std::move(rightToolTip))
{
    // The base constructor cannot reach this class's override, so the shifted layout has to be
    // requested here.
    UpdateDisplayText();
}

SplitButton::~SplitButton()
{
    delete splitAction;
}

void SplitButton::SetSplitAction(SplitButtonAction* action)
{
    // Setting the current action again must stop here, or the delete below would free the object
    // that is then kept.
    if (action == splitAction)
        return;
    delete splitAction;
    splitAction = action;
}

void SplitButton::ShowPartToolTip(int localX)
{
    ui::Window* window = GetParentWindow();
    if (!window)
        return;
    // At the default split, x 18 is left and x 19 is right; with the split hidden, both areas show
    // the right tooltip.
    if (localX < splitPosition && showSplit)
    {
        if (!GetToolTip().empty())
            window->ShowToolTip(Position, GetToolTip());
    }
    else if (!rightToolTip.empty())
    {
        window->ShowToolTip(Position, rightToolTip);
    }
}

void SplitButton::OnHover(int localX, int)
{
    ShowPartToolTip(localX);
}

void SplitButton::OnMouseEnter(int localX, int)
{
    hovered = true;
    if (Enabled)
        ShowPartToolTip(localX);
}

void SplitButton::OnMouseDownOver(int localX, int localY, unsigned button)
{
    ui::Button::OnMouseDownOver(localX, localY, button);
    leftPartPressed = localX < splitPosition;
    rightPartPressed = !leftPartPressed;
}

void SplitButton::OnMouseUpOver(int localX, int localY, unsigned button)
{
    if (button == kLeftButton && leftPressed && Enabled && splitAction)
    {
        // The action may rebuild the window; the button itself is released only after the event.
        if (leftPartPressed)
            splitAction->OnLeftPartClicked(this);
        else if (rightPartPressed)
            splitAction->OnRightPartClicked(this);
    }
    ui::Button::OnMouseUpOver(localX, localY, button);
}

void SplitButton::Draw(const ui::Vec2i& screenPos)
{
    ui::Button::Draw(screenPos);
    if (showSplit)
        ui::DrawLine(ui::ScreenCanvas(), {screenPos.X + splitPosition, screenPos.Y + 1},
                     {screenPos.X + splitPosition, screenPos.Y + Size.Y - 2}, kSplitLineColour);
}

void SplitButton::UpdateDisplayText()
{
    ui::Button::UpdateDisplayText();
    // Added to the position the base call leaves behind, so that call has to come first.
    TextPosition.X += kTextShift;
}
