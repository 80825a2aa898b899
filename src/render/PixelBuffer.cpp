#include "render/PixelBuffer.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace
{
uint32_t* AllocatePixels(int width, int height)
{
    if (width < 0 || height < 0)
        throw std::bad_array_new_length();
    return new uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)]();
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

PixelBuffer::~PixelBuffer()
{
    delete[] pixels;
}
