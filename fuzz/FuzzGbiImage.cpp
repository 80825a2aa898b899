#include "render/GbiImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The decoder explains every refusal on standard output; thousands of those would bury the fuzzer's report.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!freopen("/dev/null", "w", stdout))
        return 1;
    return 0;
}

// Larger images are refused from their header, as the client refuses them for the sizes it asks for;
// decoding and encoding again tens of megabytes of planes would only slow the fuzzer down.
constexpr int kLargestSide = 1024;

// Thumbnails and avatars arrive from the server as GBi images. Whatever decodes must encode again and
// decode to the same pixels.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    int width = 0, height = 0;
    uint32_t* pixels = DecodeGbiImage(reinterpret_cast<const char*>(data), static_cast<int>(size), &width,
                                      &height, kLargestSide, kLargestSide);
    if (!pixels)
        return 0;
    if (width > kLargestSide || height > kLargestSide)
        __builtin_trap();
    int length = 0;
    unsigned char* encoded = EncodeGbiImage(pixels, width, height, &length);
    if (!encoded)
        __builtin_trap();
    int widthAgain = 0, heightAgain = 0;
    uint32_t* again =
        DecodeGbiImage(reinterpret_cast<const char*>(encoded), length, &widthAgain, &heightAgain);
    size_t count = static_cast<size_t>(width) * height;
    if (!again || widthAgain != width || heightAgain != height || memcmp(again, pixels, count * 4) != 0)
        __builtin_trap();
    free(again);
    free(encoded);
    free(pixels);
    return 0;
}
