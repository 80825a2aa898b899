/*
 * Keeps a brush's radius, size and two byte bitmaps in step: the size is derived from the radius,
 * the shape is filled for that size, and the outline is derived from the shape. SetRadius runs the
 * steps in that order because each one reads what the one before it stored.
 */
#include "physics/painting/Brush.h"

#include <algorithm>
#include <cstring>

Brush::Brush(ui::Vec2i radius)
{
    StoreRadius(radius);
}

void Brush::StoreRadius(ui::Vec2i newRadius)
{
    // A negative radius would give an empty or negative size, which no bitmap can hold.
    radius = ui::Vec2i(std::max(newRadius.X, 0), std::max(newRadius.Y, 0));
    size = ui::Vec2i(2 * radius.X + 1, 2 * radius.Y + 1);
}

void Brush::SetRadius(ui::Vec2i newRadius)
{
    StoreRadius(newRadius);
    BuildMask();
    BuildOutline();
}

void Brush::BuildMask()
{
    uint8_t* shape = NewShapeBitmap();
    std::memset(shape, 255, CellCount());
}

uint8_t* Brush::NewShapeBitmap()
{
    bitmap.reset(new uint8_t[CellCount()]());
    return bitmap.get();
}

const uint8_t* Brush::ShapeForPainting()
{
    if (!bitmap)
    {
        BuildMask();
    }
    return bitmap.get();
}

void Brush::BuildOutline()
{
    const uint8_t* shape = ShapeForPainting();
    if (!shape)
    {
        return;
    }
    auto inside = [&](int x, int y)
    { return x >= 0 && y >= 0 && x < size.X && y < size.Y && shape[x + y * size.X] != 0; };
    outline.reset(new uint8_t[CellCount()]());
    for (int y = 0; y < size.Y; y++)
    {
        for (int x = 0; x < size.X; x++)
        {
            // Neighbours beyond the bitmap count as not inside, so a full 3 by 3 rectangle (radius
            // 1, 1) outlines its eight outer cells and leaves the centre 0.
            bool border = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            outline[x + y * size.X] = inside(x, y) && border ? 255 : 0;
        }
    }
}
