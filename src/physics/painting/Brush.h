#pragma once

#include "platform/Vec2i.h"

#include <cstdint>
#include <memory>

// The shape a tool paints with: (2 * radius + 1) cells on each axis centred on the stroke point, a
// shape bitmap (non-zero = the cell belongs to the brush) and an outline bitmap for previews, both
// row by row from the top. The base class is the full rectangle; other shapes override BuildMask.
// It lives with the simulation because every painting call reads it; the on-screen previews belong
// to the game screen, which draws them from the outline.
class Brush
{
public:
    // Sets radius (each axis 0 or more) and size only; both bitmaps stay null until SetRadius or BuildMask
    // builds them.
    explicit Brush(ui::Vec2i radius = ui::Vec2i(0, 0));
    virtual ~Brush() = default;
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    // Stores the radius (each axis 0 or more), sets size = 2 * radius + 1, rebuilds shape and outline.
    virtual void SetRadius(ui::Vec2i newRadius);
    // Replaces the shape bitmap with this brush's shape for the current size; the base fills it whole.
    virtual void BuildMask();
    // Rebuilds the outline from the shape (building the shape first when there is none): a shape cell
    // on the brush's border or next to an outside cell (not diagonally) is 255, every other cell 0.
    void BuildOutline();

    const uint8_t* Bitmap() const { return bitmap.get(); }
    const uint8_t* Outline() const { return outline.get(); }
    // The shape bitmap, built first when there is none yet; null only when no shape can be built.
    const uint8_t* ShapeForPainting();

    std::unique_ptr<uint8_t[]> outline; // size.X * size.Y bytes, 255 = outline cell
    std::unique_ptr<uint8_t[]> bitmap;  // size.X * size.Y bytes, non-zero = inside
    ui::Vec2i size;
    ui::Vec2i radius;

protected:
    // Replaces the shape bitmap with a zeroed one of the current size and returns it for filling.
    uint8_t* NewShapeBitmap();
    int CellCount() const { return size.X * size.Y; }

private:
    void StoreRadius(ui::Vec2i newRadius);
};
