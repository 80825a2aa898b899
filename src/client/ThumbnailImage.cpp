/*
 * Keeps a private copy of a picture's pixels and can shrink it in place. Both constructors go
 * through CopyPixels, so no two pictures share a buffer and each destructor frees its own.
 */
#include "client/ThumbnailImage.h"

#include "render/ImageScaling.h"

#include <algorithm>

namespace
{
uint32_t* CopyPixels(const uint32_t* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0)
    {
        return nullptr;
    }
    // Widening before the multiplication keeps large sides from overflowing int.
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    uint32_t* copy = new uint32_t[count];
    std::copy(pixels, pixels + count, copy);
    return copy;
}
} // namespace

ThumbnailImage::ThumbnailImage(int firstTag, int secondTag, const uint32_t* pixels, int width, int height)
    : firstTag(firstTag), secondTag(secondTag), pixels(CopyPixels(pixels, width, height)), width(width),
      height(height)
{
}

ThumbnailImage::ThumbnailImage(const ThumbnailImage& other)
    : ThumbnailImage(other.firstTag, other.secondTag, other.pixels, other.width, other.height)
{
}

ThumbnailImage::~ThumbnailImage()
{
    delete[] pixels;
}

void ThumbnailImage::ShrinkToFit(int maxWidth, int maxHeight)
{
    if (!pixels || width <= 0 || height <= 0)
    {
        return;
    }
    // The smaller of the two factors is used for both sides: 400 × 300 with limits 100 and 100
    // gives 0.25 and 0.33, so the picture becomes 100 × 75.
    auto sideFactor = [](int limit, int side)
    { return limit == -1 || limit >= side ? 1.0f : static_cast<float>(limit) / side; };
    float factor = std::min(sideFactor(maxWidth, width), sideFactor(maxHeight, height));
    if (factor == 1.0f)
    {
        return;
    }
    // A side that would shrink below one pixel (or a resampler failure) keeps the picture as it was.
    ReplaceWithScaled(pixels, width, height, static_cast<int>(width * factor),
                      static_cast<int>(height * factor), true);
}
