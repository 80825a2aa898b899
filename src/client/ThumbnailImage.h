#pragma once

#include <cstdint>

// A preview picture that a SaveFile owns: 32-bit pixels, row by row, and two tags for its owner.
class ThumbnailImage
{
public:
    // Copies width × height pixels; null pixels make an empty picture.
    ThumbnailImage(int firstTag, int secondTag, const uint32_t* pixels, int width, int height);
    ThumbnailImage(const ThumbnailImage& other);
    ThumbnailImage& operator=(const ThumbnailImage&) = delete;
    ~ThumbnailImage();

    int firstTag;
    int secondTag;
    // Owned; null when the picture is empty.
    uint32_t* pixels;
    int width;
    int height;
};
