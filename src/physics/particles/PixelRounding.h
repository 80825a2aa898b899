#pragma once

#include <climits>
#include <cmath>

// A coordinate truncated to a whole pixel. Values whose pixel would not fit an int (and NaN) give
// INT_MIN, which lies outside every range a pixel is compared with, so that no float out of range is
// ever converted to an integer.
inline int TruncateToPixel(float v)
{
    if (!(std::fabs(v) < 2.0e9f))
    {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

// The pixel coordinate of a position: v + 0.5, truncated as above.
inline int RoundToPixel(float v)
{
    return TruncateToPixel(v + 0.5f);
}

// The pixel of a position known to lie within a few pixels of the field, where the guard above never
// acts: the same pixel, without the test.
inline int RoundNearFieldToPixel(float v)
{
    return static_cast<int>(v + 0.5f);
}
