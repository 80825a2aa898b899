#pragma once

#include <cstdlib>
#include <utility>

// The line algorithm every line primitive shares: along the major axis, stepping the minor coordinate
// when the accumulated float slope reaches one half. Calls plot(x, y) for each point from end to end.
template <typename Plot> void WalkLine(int x1, int y1, int x2, int y2, Plot plot)
{
    // Wide arithmetic keeps far-away end points defined; the points plotted are the same.
    long long dx = std::llabs(static_cast<long long>(x2) - x1);
    long long dy = std::llabs(static_cast<long long>(y2) - y1);
    bool steep = dx < dy;
    long long major1 = steep ? y1 : x1, minor1 = steep ? x1 : y1;
    long long major2 = steep ? y2 : x2, minor2 = steep ? x2 : y2;
    if (major1 > major2)
    {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    long long majorDifference = major2 - major1;
    float slope =
        majorDifference == 0 ? 0.0f : static_cast<float>(std::llabs(minor2 - minor1)) / majorDifference;
    int step = minor1 < minor2 ? 1 : -1;
    float error = 0.0f;
    long long minor = minor1;
    for (long long major = major1; major <= major2; major++)
    {
        if (steep)
            plot(static_cast<int>(minor), static_cast<int>(major));
        else
            plot(static_cast<int>(major), static_cast<int>(minor));
        error += slope;
        if (error >= 0.5f)
        {
            minor += step;
            error -= 1.0f;
        }
    }
}
