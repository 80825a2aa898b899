#pragma once

#include <cstdlib>
#include <utility>

// The line algorithm every line primitive shares: along the major axis, stepping the minor coordinate
// when the accumulated float slope reaches one half. Calls plot(x, y) for each point from end to end,
// and stepped(x, y, withinEnd) right after each step of the minor coordinate, with the point reached
// and whether the minor coordinate has not passed its end; painting uses it to keep thin lines
// 4-connected.
template <typename Plot, typename Stepped>
void WalkLineWithSteps(int x1, int y1, int x2, int y2, Plot plot, Stepped stepped)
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
    auto visit = [steep](long long major, long long minorPoint, auto&& action, auto... extra)
    {
        if (steep)
            action(static_cast<int>(minorPoint), static_cast<int>(major), extra...);
        else
            action(static_cast<int>(major), static_cast<int>(minorPoint), extra...);
    };
    for (long long major = major1; major <= major2; major++)
    {
        visit(major, minor, plot);
        error += slope;
        if (error >= 0.5f)
        {
            minor += step;
            bool withinEnd = step > 0 ? minor <= minor2 : minor >= minor2;
            visit(major, minor, stepped, withinEnd);
            error -= 1.0f;
        }
    }
}

template <typename Plot> void WalkLine(int x1, int y1, int x2, int y2, Plot plot)
{
    WalkLineWithSteps(x1, y1, x2, y2, plot, [](int, int, bool) {});
}
