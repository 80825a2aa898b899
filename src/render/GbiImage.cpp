/*
 * Converts between arrays of 0x00RRGGBB pixels and GBi bytes in memory. Encoding splits the pixels
 * into three colour planes and compresses them behind an 8-byte header. Decoding goes the other
 * way: it checks the header, decompresses into planes of exactly the size the header calls for,
 * and joins them into pixels again. Both directions return malloc'ed memory, free their working
 * planes themselves and keep no state between calls.
 */
#include "render/GbiImage.h"

#include "platform/Bzip2Compression.h"

#include <algorithm>
#include <bzlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kHeaderSize = 8;
// The shortest input worth looking at: the header and the start of a bzip2 stream.
constexpr int kMinimumLength = 16;

// Room for a compressed copy of length bytes: bzip2 documents that its output never exceeds the input
// by more than 1% plus 600 bytes.
size_t CompressionBound(size_t length)
{
    // The division rounds down, so 601 instead of 600 makes up for the lost fraction: 12288 bytes
    // need at most 13010.88 and get 13011.
    return length + length / 100 + 601;
}

void* AllocateAtLeastOne(size_t bytes)
{
    // malloc(0) may return null, which the callers would take for a lack of memory; an image with
    // a zero side has to get through.
    return malloc(bytes ? bytes : 1);
}
} // namespace

unsigned char* EncodeGbiImage(const uint32_t* pixels, int width, int height, int* length)
{
    // The limit also keeps the sizes below within range: three planes of 4096 × 4096 are 50331648
    // bytes, so the casts to int and unsigned int lose nothing.
    if (width < 0 || height < 0 || width > kGbiMaxSide || height > kGbiMaxSide)
        return nullptr;
    size_t planeSize = static_cast<size_t>(width) * height;
    unsigned char* planes = static_cast<unsigned char*>(AllocateAtLeastOne(3 * planeSize));
    size_t capacity = CompressionBound(3 * planeSize);
    unsigned char* image = static_cast<unsigned char*>(malloc(kHeaderSize + capacity));
    if (!planes || !image)
    {
        free(planes);
        free(image);
        return nullptr;
    }
    // Whole planes, not triples: the pixels 0x112233 and 0x445566 become 11 44 22 55 33 66. The
    // top byte of a pixel is dropped.
    for (size_t i = 0; i < planeSize; i++)
    {
        planes[i] = (pixels[i] >> 16) & 0xFF;
        planes[planeSize + i] = (pixels[i] >> 8) & 0xFF;
        planes[2 * planeSize + i] = pixels[i] & 0xFF;
    }
    memcpy(image, "GBi", 3);
    image[3] = 1;
    image[4] = width & 0xFF;
    image[5] = (width >> 8) & 0xFF;
    image[6] = height & 0xFF;
    image[7] = (height >> 8) & 0xFF;
    // Goes in as the room behind the header and is read afterwards as the size of the stream.
    unsigned int compressedLength = static_cast<unsigned int>(capacity);
    int status = bzip2::Compress(reinterpret_cast<char*>(image + kHeaderSize), &compressedLength,
                                 reinterpret_cast<char*>(planes), static_cast<unsigned int>(3 * planeSize));
    free(planes);
    if (status != BZ_OK)
    {
        free(image);
        return nullptr;
    }
    *length = kHeaderSize + static_cast<int>(compressedLength);
    return image;
}

uint32_t* DecodeGbiImage(const char* data, int length, int* width, int* height, int largestWidth,
                         int largestHeight)
{
    // Also guarantees that the header reads stay inside the data and that length - kHeaderSize is
    // positive before its cast to unsigned.
    if (length < kMinimumLength)
    {
        printf("Image empty\n");
        return nullptr;
    }
    if (memcmp(data, "GBi", 3) != 0)
    {
        printf("Image header invalid\n");
        return nullptr;
    }
    // Read as unsigned bytes, since a plain char of 0x80 or more may be negative and would spoil
    // the OR. The bytes 2C 01 give 300.
    const unsigned char* header = reinterpret_cast<const unsigned char*>(data);
    int imageWidth = header[4] | header[5] << 8;
    int imageHeight = header[6] | header[7] << 8;
    if (imageWidth > std::min(largestWidth, kGbiMaxSide) ||
        imageHeight > std::min(largestHeight, kGbiMaxSide))
    {
        printf("Image too large, %d x %d\n", imageWidth, imageHeight);
        return nullptr;
    }
    // At most 3 · 4096 · 4096 bytes, well inside an int.
    int expected = 3 * imageWidth * imageHeight;
    unsigned char* planes = static_cast<unsigned char*>(AllocateAtLeastOne(expected));
    if (!planes)
        return nullptr;
    // A stream holding more than the planes can take fails with a bzip2 status; one holding less
    // succeeds, and only the comparison of sizes further down catches it.
    unsigned int obtained = static_cast<unsigned int>(expected);
    int status = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(planes), &obtained,
                                            const_cast<char*>(data + kHeaderSize),
                                            static_cast<unsigned int>(length - kHeaderSize), 0, 0);
    if (status != BZ_OK)
    {
        printf("Decompression failure, %d\n", status);
        free(planes);
        return nullptr;
    }
    if (obtained != static_cast<unsigned int>(expected))
    {
        printf("Result buffer size mismatch, %u != %d\n", obtained, expected);
        free(planes);
        return nullptr;
    }
    size_t planeSize = static_cast<size_t>(imageWidth) * imageHeight;
    uint32_t* pixels = static_cast<uint32_t*>(AllocateAtLeastOne(planeSize * sizeof(uint32_t)));
    // The caller's width and height are set only on success.
    if (pixels)
    {
        for (size_t i = 0; i < planeSize; i++)
            pixels[i] = static_cast<uint32_t>(planes[i]) << 16 |
                        static_cast<uint32_t>(planes[planeSize + i]) << 8 | planes[2 * planeSize + i];
        *width = imageWidth;
        *height = imageHeight;
    }
    free(planes);
    return pixels;
}
