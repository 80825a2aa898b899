/*
 * Turns whole pixel buffers into PNG, PPM, BMP or GBi bytes and GBi bytes back into a buffer,
 * leaving the formats themselves to the encoders and the decoder.
 */
#include "render/ImageFiles.h"

#include "platform/ImageWriters.h"
#include "render/GbiImage.h"

#include <climits>
#include <cstdlib>
#include <memory>

std::vector<unsigned char> ImageToPng(const PixelBuffer& image)
{
    return ImageToPng(image.width, image.height, image.pixels);
}

std::vector<unsigned char> ImageToPpm(const PixelBuffer& image)
{
    return ImageToPpm(image.width, image.height, image.pixels);
}

std::vector<unsigned char> ImageToBmp(const PixelBuffer& image)
{
    return ImageToBmp(image.width, image.height, image.pixels);
}

std::vector<unsigned char> ImageToGbi(const PixelBuffer& image)
{
    int length = 0;
    unsigned char* encoded = EncodeGbiImage(image.pixels, image.width, image.height, &length);
    if (!encoded)
        return {};
    // The vector copies the bytes, so the encoder's malloc'ed array can go right after.
    std::vector<unsigned char> bytes(encoded, encoded + length);
    free(encoded);
    return bytes;
}

PixelBuffer* GbiToImage(const std::vector<unsigned char>& data)
{
    // The decoder takes its length as an int, which a larger size would not fit.
    if (data.size() > INT_MAX)
        return nullptr;
    int width = 0;
    int height = 0;
    // The decoder's array comes from malloc, hence free as the deleter; it is released on every
    // way out, also when new throws.
    std::unique_ptr<uint32_t, decltype(&free)> pixels(
        DecodeGbiImage(reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()), &width,
                       &height),
        &free);
    if (!pixels)
        return nullptr;
    return new PixelBuffer(pixels.get(), width, height);
}
