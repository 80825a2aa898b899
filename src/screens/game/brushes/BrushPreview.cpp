/*
 * Converts tool positions into contrast lines and masks for the renderer. The functions keep no
 * state of their own, but Point may build and store the brush's outline on first use.
 */
#include "screens/game/brushes/BrushPreview.h"

#include "physics/painting/Brush.h"
#include "render/field/Renderer.h"

#include <algorithm>
#include <cstdlib>

namespace brush_preview
{
void Point(Renderer& renderer, Brush& brush, ui::Vec2i pos)
{
    if (!brush.Outline())
        brush.BuildOutline();
    // Asked again because building yields no outline for a brush without a shape.
    if (!brush.Outline())
        return;
    // The mask is placed by its top-left corner, so the radius is subtracted to centre it on pos.
    renderer.ContrastMask(brush.Outline(), pos.X - brush.radius.X, pos.Y - brush.radius.Y, brush.size.X,
                          brush.size.Y);
}

void Line(Renderer& renderer, ui::Vec2i from, ui::Vec2i to)
{
    renderer.ContrastLine(from.X, from.Y, to.X, to.Y);
}

void Rect(Renderer& renderer, ui::Vec2i from, ui::Vec2i to)
{
    const int left = std::min(from.X, to.X);
    const int top = std::min(from.Y, to.Y);
    const int width = std::abs(to.X - from.X);
    const int height = std::abs(to.Y - from.Y);
    const int right = left + width;
    const int bottom = top + height;
    renderer.ContrastLine(left, top, right, top);
    if (height > 0)
        renderer.ContrastLine(left, bottom, right, bottom);
    // The sides leave out the corner pixels that the horizontal lines already cover, so they need
    // at least one row in between. At width 0 both sides fall on one column and only the right one
    // is drawn.
    if (height > 1)
        renderer.ContrastLine(right, top + 1, right, bottom - 1);
    if (height > 1 && width > 0)
        renderer.ContrastLine(left, top + 1, left, bottom - 1);
}

void Fill(Renderer& renderer, ui::Vec2i pos)
{
    constexpr int kArm = 5;
    renderer.ContrastLine(pos.X - kArm, pos.Y, pos.X - 1, pos.Y);
    renderer.ContrastLine(pos.X + kArm, pos.Y, pos.X + 1, pos.Y);
    renderer.ContrastLine(pos.X, pos.Y - kArm, pos.X, pos.Y - 1);
    renderer.ContrastLine(pos.X, pos.Y + kArm, pos.X, pos.Y + 1);
}
} // namespace brush_preview
