#pragma once

#include <string>

#include "platform/Vec2i.h"
#include "toolkit/Colour.h"
#include "toolkit/Style.h"

class Canvas;

// Drawing steps that several widgets share, in the canvas's terms but with the toolkit's colours.
namespace ui
{
// The window manager's canvas, where every widget draws; the program sets it before the first frame.
Canvas& ScreenCanvas();

void FillBox(Canvas& canvas, int x, int y, int width, int height, Colour colour);
void OutlineBox(Canvas& canvas, int x, int y, int width, int height, Colour colour);
void DrawLine(Canvas& canvas, Vec2i from, Vec2i to, Colour colour);
// The border of a w × h box by the style's edge widths: one outline when all four are 1, otherwise a
// line for each side that is not 0.
void DrawEdges(Canvas& canvas, const Style::Sides& edgeWidths, int x, int y, int width, int height,
               Colour colour);
void PrintColoured(Canvas& canvas, Vec2i position, const std::string& text, Colour colour);
// Whether icons on this fill use their darker variant, so they stay visible on light backgrounds.
bool IsLightBackground(Colour fill);
} // namespace ui
