#pragma once

#include "platform/Vec2i.h"

class Brush;
class Renderer;

// The outlines the game window draws over the field where the brush would paint, in contrast marks
// that stay visible on any background. Field pixels.
namespace brush_preview
{
// The brush's outline centred on the point; nothing when the brush has no shape.
void Point(Renderer& renderer, Brush& brush, ui::Vec2i pos);
void Line(Renderer& renderer, ui::Vec2i from, ui::Vec2i to);
// The rectangle's edges, no pixel twice: a flat rectangle is one line.
void Rect(Renderer& renderer, ui::Vec2i from, ui::Vec2i to);
// A cross-hair of four arms around the point, its centre left free.
void Fill(Renderer& renderer, ui::Vec2i pos);
} // namespace brush_preview
