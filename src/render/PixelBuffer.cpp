/*
 * Creates, copies and resizes an owned pixel array and draws glyphs into it. The copying
 * constructors all end in the one that takes a size, so a new buffer starts with AllocatePixels
 * and ends with the destructor's delete[]. Resizing first settles both sizes, then hands the array
 * to ReplaceWithScaled, which changes the fields only on success.
 */
#include "render/PixelBuffer.h"

#include "render/Canvas.h"
#include "render/GlyphBlit.h"
#include "render/ImageScaling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>

namespace
{
uint32_t* AllocatePixels(int width, int height)
{
    // A negative side would turn into a huge size_t in the product below, so it is refused first.
    if (width < 0 || height < 0)
        throw std::bad_array_new_length();
    return new uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)]();
}

// Float-to-int truncation that stays defined for results no buffer could have (NaN, ±inf, huge).
int TruncateSize(float value)
{
    // The negated comparison catches NaN as well. The 0 returned makes the scaling fail, which
    // leaves the buffer unchanged.
    if (!(value > -1.0f) || value >= static_cast<float>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(value);
}
} // namespace

PixelBuffer::PixelBuffer(int width, int height)
    : pixels(AllocatePixels(width, height)), width(width), height(height)
{
}

PixelBuffer::PixelBuffer(const uint32_t* source, int width, int height) : PixelBuffer(width, height)
{
    std::copy(source, source + static_cast<size_t>(width) * height, pixels);
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) : PixelBuffer(other.pixels, other.width, other.height) {}

PixelBuffer::PixelBuffer(const PixelBuffer* other) : PixelBuffer(*other) {}

PixelBuffer::PixelBuffer(const Canvas* canvas) : PixelBuffer(canvas->pixels, kScreenWidth, kScreenHeight) {}

PixelBuffer::~PixelBuffer()
{
    delete[] pixels;
}

int PixelBuffer::PutGlyph(int x, int y, int character, int r, int g, int b, int a)
{
    return ::DrawGlyph(pixels, width, height, x, y, static_cast<unsigned char>(character), r, g, b, a,
                       GlyphMode::Put);
}

int PixelBuffer::BlendGlyph(int x, int y, int character, int r, int g, int b, int a)
{
    return ::DrawGlyph(pixels, width, height, x, y, static_cast<unsigned char>(character), r, g, b, a,
                       GlyphMode::Blend);
}

int PixelBuffer::AddGlyph(int x, int y, int character, int r, int g, int b, int a)
{
    return ::DrawGlyph(pixels, width, height, x, y, static_cast<unsigned char>(character), r, g, b, a,
                       GlyphMode::Add);
}

void PixelBuffer::Rescale(int newWidth, int newHeight, bool filtered, bool keepAspect)
{
    if (newWidth == -1 && newHeight == -1)
        return;
    if (newWidth == -1)
        newWidth = TruncateSize(static_cast<float>(newHeight) / height * width);
    else if (newHeight == -1)
        newHeight = TruncateSize(static_cast<float>(newWidth) / width * height);
    else if (keepAspect)
    {
        // Cross-multiplying in 64 bits compares the two aspects without rounding or overflow. A
        // 200 × 100 image in a 100 × 100 box gives 20000 against 10000, so the width stays and the
        // height becomes 50.
        if (static_cast<int64_t>(newHeight) * width < static_cast<int64_t>(newWidth) * height)
            newWidth = TruncateSize(static_cast<float>(newHeight) / height * width);
        else
            newHeight = TruncateSize(static_cast<float>(newWidth) / width * height);
    }
    ReplaceWithScaled(pixels, width, height, newWidth, newHeight, filtered);
}

void PixelBuffer::RescaleBy(float factor, bool filtered)
{
    // TruncateSize gives 0 or more, so neither side can be mistaken for the −1 marker.
    Rescale(TruncateSize(width * factor), TruncateSize(height * factor), filtered, true);
}
