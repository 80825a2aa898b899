/*
 * Draws a check box with a text or an icon as its label and flips its state on a press. The mouse
 * handlers record Checked and hovered, and Draw derives the whole look from these two each time it
 * runs. The box owns its action, which hears of a toggle after it has happened.
 */
#include "toolkit/Checkbox.h"

#include <utility>

#include "platform/OwnedPointer.h"
#include "render/Canvas.h"
#include "toolkit/CheckboxAction.h"
#include "toolkit/Palette.h"
#include "toolkit/WidgetDrawing.h"
#include "toolkit/Window.h"

namespace ui
{
namespace
{
constexpr Vec2i kIconPosition(16, 3);
constexpr Vec2i kTextPosition(18, 4);
constexpr Vec2i kBoxPosition(2, 2);
constexpr int kBoxSize = 12;
constexpr Vec2i kMarkPosition(5, 5);
constexpr int kMarkSize = 6;
constexpr uint8_t kHoverMarkAlpha = 170;
constexpr uint8_t kRestingAlpha = 200;

Colour WhiteAt(uint8_t alpha)
{
    return Colour(255, 255, 255, alpha);
}
} // namespace

Checkbox::Checkbox(Vec2i position, Vec2i size, std::string text, std::string toolTip)
    : Component(position, size), text(std::move(text)), toolTip(std::move(toolTip))
{
}

Checkbox::~Checkbox()
{
    delete action;
}

void Checkbox::SetIcon(int icon)
{
    // In Draw an icon takes the place of the text instead of standing beside it.
    Look.IconId = icon;
    IconPosition = kIconPosition;
}

void Checkbox::SetAction(CheckboxAction* newAction)
{
    ReplaceOwned(action, newAction);
}

void Checkbox::OnMouseDownOver(int, int, unsigned)
{
    // Flips on the press, whichever button it is, without waiting for a release. Checked changes
    // first, so the action reads the new value.
    Checked = !Checked;
    if (action)
        action->OnToggled(this);
}

void Checkbox::OnMouseEnter(int, int)
{
    hovered = true;
}

void Checkbox::OnMouseLeave(int, int)
{
    hovered = false;
}

void Checkbox::OnHover(int, int)
{
    if (!toolTip.empty() && GetParentWindow())
        GetParentWindow()->ShowToolTip(Position, toolTip);
}

void Checkbox::Draw(const Vec2i& screenPos)
{
    Component::Draw(screenPos);
    Canvas& canvas = ScreenCanvas();
    const Vec2i mark = screenPos + kMarkPosition;
    const Vec2i box = screenPos + kBoxPosition;
    if (Checked)
        FillBox(canvas, mark.X, mark.Y, kMarkSize, kMarkSize, Palette::White);
    uint8_t labelAlpha = 255;
    if (hovered)
    {
        OutlineBox(canvas, box.X, box.Y, kBoxSize, kBoxSize, Palette::White);
        // Under the pointer a translucent mark is painted even when the box is unchecked; on a
        // checked box it puts white over white and changes nothing.
        FillBox(canvas, mark.X, mark.Y, kMarkSize, kMarkSize, WhiteAt(kHoverMarkAlpha));
    }
    else
    {
        OutlineBox(canvas, box.X, box.Y, kBoxSize, kBoxSize, WhiteAt(kRestingAlpha));
        labelAlpha = kRestingAlpha;
    }
    if (Look.IconId)
        canvas.PaintIcon(screenPos.X + IconPosition.X, screenPos.Y + IconPosition.Y,
                         static_cast<IconId>(Look.IconId), labelAlpha, false);
    else
        PrintColoured(canvas, screenPos + kTextPosition, text, WhiteAt(labelAlpha));
}
} // namespace ui
