#pragma once

#include <cstdint>

class Canvas;

// An image of 32-bit 0x00RRGGBB pixels, rows from the top, each row left to right. Thumbnails, icons,
// previews and screenshots are all held in one. The buffer owns its pixels.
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
};
