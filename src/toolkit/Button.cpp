/*
 * Turns mouse events into clicks and draws the button in the look of its current state. A press
 * sets a flag, and a release over the button with that flag set goes through TriggerAction or
 * TriggerAltAction into RunAction. RunAction counts the calls in progress, and SetAction uses that
 * count to decide whether a replaced action can be deleted at once or has to wait in
 * retiredActions. A new text or icon goes through UpdateDisplayText, which refits displayText to
 * the width.
 */
#include "toolkit/Button.h"

#include <utility>

#include "render/Canvas.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/StyleColours.h"
#include "toolkit/WidgetDrawing.h"
#include "toolkit/Window.h"

namespace ui
{
namespace
{
constexpr unsigned kLeftButton = 1;
constexpr unsigned kRightButton = 3;
// Room an icon and the "..." take when a text is cut to fit.
constexpr int kEllipsisRoom = 22;
constexpr int kIconEllipsisRoom = 38;
constexpr int kDisabledIconAlpha = 180;
} // namespace

Button::Button(Vec2i position, Vec2i size, std::string text, std::string toolTip)
    : Component(position, size), text(std::move(text)), toolTip(std::move(toolTip))
{
    UpdateDisplayText();
}

Button::~Button()
{
    delete action;
    for (ButtonAction* retired : retiredActions)
        delete retired;
}

void Button::SetText(std::string newText)
{
    text = std::move(newText);
    UpdateDisplayText();
}

void Button::SetIcon(int icon)
{
    Look.IconId = icon;
    UpdateDisplayText();
}

void Button::SetToggleMode(bool mode)
{
    toggleMode = mode;
    toggledOn = false;
}

void Button::SetAction(ButtonAction* newAction)
{
    // Setting the held action again must not reach the delete below, or the button would keep a
    // dangling pointer.
    if (newAction == action)
        return;
    if (runningActions > 0 && action)
        retiredActions.push_back(action);
    else
        delete action;
    action = newAction;
}

void Button::UpdateDisplayText()
{
    displayText = text;
    if (!text.empty())
    {
        const int width = Canvas::MeasureText(text);
        const bool withIcon = Look.IconId != 0;
        // On a button 100 wide with an icon, a text of 80 exceeds the 78 available and is cut to
        // what fits in 100 - 38 = 62 before the dots are added; without the icon it is shown
        // whole.
        const int widest = withIcon ? Size.X - kEllipsisRoom : Size.X;
        if (width > widest)
        {
            const int room = Size.X - (withIcon ? kIconEllipsisRoom : kEllipsisRoom);
            displayText = text.substr(0, Canvas::CharsThatFit(text.c_str(), room)) + "...";
        }
    }
    LayoutText(displayText);
}

void Button::RunAction(void (ButtonAction::*callback)(Button*))
{
    if (!Enabled || !action)
        return;
    // The action may rebuild or delete this button (its owner releases it only once the dispatch has
    // ended) or replace itself; either way nothing it uses goes before it returns.
    ++runningActions;
    (action->*callback)(this);
    // An action can trigger the button again, taking the count to 2. The retired ones go only when
    // the outermost call brings it back to 0, since an outer callback could still be running in
    // one of them.
    if (--runningActions == 0)
    {
        for (ButtonAction* retired : retiredActions)
            delete retired;
        retiredActions.clear();
    }
}

void Button::TriggerAction()
{
    RunAction(&ButtonAction::OnClicked);
}

void Button::TriggerAltAction()
{
    RunAction(&ButtonAction::OnAltClicked);
}

void Button::OnMouseEnter(int, int)
{
    hovered = true;
    RunAction(&ButtonAction::OnMouseEntered);
}

void Button::OnMouseLeave(int, int)
{
    hovered = false;
    leftPressed = false;
}

void Button::OnMouseDownOver(int, int, unsigned button)
{
    if (!Enabled)
        return;
    if (button == kLeftButton)
        leftPressed = true;
    else if (button == kRightButton)
        rightPressed = true;
}

void Button::OnMouseUpOver(int, int, unsigned button)
{
    if (button == kLeftButton && leftPressed)
    {
        // Flipped before the action runs, so that IsToggledOn gives the action the new state.
        if (toggleMode)
            toggledOn = !toggledOn;
        leftPressed = false;
        TriggerAction();
    }
    else if (button == kRightButton && rightPressed)
    {
        rightPressed = false;
        TriggerAltAction();
    }
}

void Button::OnMouseUpAnywhere(int, int, unsigned)
{
    // Has to come after OnMouseUpOver for the same release, which would otherwise find its flag
    // cleared and run nothing.
    leftPressed = false;
    rightPressed = false;
}

void Button::OnHover(int, int)
{
    if (Enabled && !toolTip.empty() && GetParentWindow())
        GetParentWindow()->ShowToolTip(Position, toolTip);
}

void Button::Draw(const Vec2i& screenPos)
{
    if (!drawn)
        UpdateDisplayText();
    Component::Draw(screenPos);

    StyleState state = StyleState::Normal;
    // The first match wins: a disabled button does not look pressed, and a toggled-on one keeps
    // the pressed look under the pointer.
    if (!Enabled)
        state = StyleState::Disabled;
    else if (leftPressed || (toggleMode && toggledOn))
        state = StyleState::Pressed;
    else if (hovered)
        state = StyleState::Hover;
    const StyleColours colours = ColoursFor(Look, state);

    const int x = screenPos.X;
    const int y = screenPos.Y;
    Canvas& canvas = ScreenCanvas();
    FillBox(canvas, x + 1, y + 1, Size.X - 2, Size.Y - 2, colours.Fill);
    DrawEdges(canvas, Look.EdgeWidths, x, y, Size.X, Size.Y, colours.Edge);
    PrintColoured(canvas, screenPos + TextPosition, displayText, colours.Text);
    if (Look.IconId)
        canvas.PaintIcon(x + IconPosition.X, y + IconPosition.Y, static_cast<IconId>(Look.IconId),
                         Enabled ? 255 : kDisabledIconAlpha, IsLightBackground(colours.Fill));
}
} // namespace ui
