#pragma once

#include "platform/Vec2i.h"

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

    // Scales the picture down, never up, keeping its aspect ratio, so that it fits the limits; a limit
    // of -1, or one the picture already fits, leaves that side free. Filtered scaling.
    void ShrinkToFit(int maxWidth, int maxHeight);
    void ShrinkToFit(ui::Vec2i limits) { ShrinkToFit(limits.X, limits.Y); }

    int firstTag;
    int secondTag;
    // Owned; null when the picture is empty.
    uint32_t* pixels;
    int width;
    int height;
};
