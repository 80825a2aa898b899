#pragma once

#include <climits>

// The pixel coordinate of a position: v + 0.5, truncated. Positions whose pixel would not fit an int
// (and NaN) give INT_MIN, which lies outside every range a pixel is compared with, so that no float out
// of range is ever converted to an integer.
inline int RoundToPixel(float v)
{
    float shifted = v + 0.5f;
    if (!(shifted > -2.0e9f && shifted < 2.0e9f))
    {
        return INT_MIN;
    }
    return static_cast<int>(shifted);
}
