#include "toolkit/Style.h"

#include "render/PixelBuffer.h"

namespace ui
{
Style::OwnedImage::OwnedImage(const OwnedImage& other)
{
    Reset(other.pointer);
}

Style::OwnedImage& Style::OwnedImage::operator=(const OwnedImage& other)
{
    Reset(other.pointer);
    return *this;
}

Style::OwnedImage::~OwnedImage()
{
    delete pointer;
}

void Style::OwnedImage::Reset(const PixelBuffer* image)
{
    // The copy is made before the old picture goes, so a style may be given back its own picture.
    PixelBuffer* copy = image ? new PixelBuffer(*image) : nullptr;
    delete pointer;
    pointer = copy;
}
} // namespace ui
