/*
 * Passes the toolkit's colours and points on to the canvas's separate numbers, and holds the
 * shared rules for box edges and for telling light fills from dark ones.
 */
#include "toolkit/WidgetDrawing.h"

#include "render/Canvas.h"
#include "toolkit/WindowManager.h"

namespace ui
{
namespace
{
// Above this weighted brightness (2 red + 3 green + blue) a fill counts as light.
constexpr int kLightBackgroundLevel = 544;
} // namespace

Canvas& ScreenCanvas()
{
    // The pointer is followed without a test, so the screen must be set before any widget draws.
    return *WindowManager::Instance().Screen;
}

void FillBox(Canvas& canvas, int x, int y, int width, int height, Colour colour)
{
    canvas.FillRectangle(x, y, width, height, colour.Red, colour.Green, colour.Blue, colour.Alpha);
}

void OutlineBox(Canvas& canvas, int x, int y, int width, int height, Colour colour)
{
    canvas.StrokeRectangle(x, y, width, height, colour.Red, colour.Green, colour.Blue, colour.Alpha);
}

void DrawLine(Canvas& canvas, Vec2i from, Vec2i to, Colour colour)
{
    canvas.StrokeLine(from.X, from.Y, to.X, to.Y, colour.Red, colour.Green, colour.Blue, colour.Alpha);
}

void DrawEdges(Canvas& canvas, const Style::Sides& edgeWidths, int x, int y, int width, int height,
               Colour colour)
{
    if (edgeWidths.Top == 1 && edgeWidths.Right == 1 && edgeWidths.Bottom == 1 && edgeWidths.Left == 1)
    {
        OutlineBox(canvas, x, y, width, height, colour);
        return;
    }
    // The last pixel belongs to the box: x 10 with width 20 ends at 29. From here on a width only
    // switches its side on, so 3 draws the same single line as 1.
    const int right = x + width - 1;
    const int bottom = y + height - 1;
    if (edgeWidths.Top)
        DrawLine(canvas, Vec2i(x, y), Vec2i(right, y), colour);
    if (edgeWidths.Bottom)
        DrawLine(canvas, Vec2i(x, bottom), Vec2i(right, bottom), colour);
    if (edgeWidths.Left)
        DrawLine(canvas, Vec2i(x, y), Vec2i(x, bottom), colour);
    if (edgeWidths.Right)
        DrawLine(canvas, Vec2i(right, y), Vec2i(right, bottom), colour);
}

void PrintColoured(Canvas& canvas, Vec2i position, const std::string& text, Colour colour)
{
    canvas.PrintText(position.X, position.Y, text, colour.Red, colour.Green, colour.Blue, colour.Alpha);
}

bool IsLightBackground(Colour fill)
{
    // Alpha plays no part. A grey of 90 gives 540 and counts as dark; 91 gives 546 and counts as
    // light.
    return 2 * fill.Red + 3 * fill.Green + fill.Blue > kLightBackgroundLevel;
}
} // namespace ui
