#pragma once

#include <cstdint>

class Canvas;

// An image of 32-bit 0x00RRGGBB pixels, rows from the top, each row left to right. Thumbnails, icons,
// previews and screenshots are all held in one. The buffer owns its pixels (allocated with new[]).
class PixelBuffer
{
public:
    uint32_t* pixels;
    int32_t width;
    int32_t height;

    // A black buffer; a size that cannot be allocated throws std::bad_alloc.
    PixelBuffer(int width, int height);
    PixelBuffer(const PixelBuffer& other);
    explicit PixelBuffer(const PixelBuffer* other);
    // Copies width × height pixels from the array.
    PixelBuffer(const uint32_t* source, int width, int height);
    // A copy of the whole screen canvas.
    explicit PixelBuffer(const Canvas* canvas);
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    ~PixelBuffer();

    // Font glyph blits with the top-left at (x, y), clipped to the buffer; each returns x plus the glyph's
    // width. Put overwrites the glyph's box with the colour scaled by the coverage, Blend blends and Add
    // accumulates with the coverage as alpha.
    int PutGlyph(int x, int y, int character, int r, int g, int b, int a);
    int BlendGlyph(int x, int y, int character, int r, int g, int b, int a);
    int AddGlyph(int x, int y, int character, int r, int g, int b, int a);

    // Resizes in place; −1 for one side keeps the aspect from the other, −1 for both does nothing.
    // keepAspect fits the result inside the box. A result below 1 pixel leaves the buffer unchanged.
    void Rescale(int newWidth, int newHeight, bool filtered, bool keepAspect);
    // Rescale by a factor on both sides, keeping the aspect.
    void RescaleBy(float factor, bool filtered);
};
