/*
 * Adds, subtracts and compares pairs of ints component by component, entirely in the header;
 * callers keep the results within the int range.
 */
#pragma once

namespace ui
{
// An integer position or size in screen pixels.
struct Vec2i
{
    int X;
    int Y;

    constexpr Vec2i() : X(0), Y(0) {}
    constexpr Vec2i(int x, int y) : X(x), Y(y) {}

    constexpr Vec2i operator+(const Vec2i& other) const { return Vec2i(X + other.X, Y + other.Y); }
    constexpr Vec2i operator-(const Vec2i& other) const { return Vec2i(X - other.X, Y - other.Y); }
    // Changes this value and returns it, so additions can be chained; unlike the others, not
    // constexpr.
    Vec2i& operator+=(const Vec2i& other)
    {
        X += other.X;
        Y += other.Y;
        return *this;
    }
    constexpr bool operator==(const Vec2i& other) const { return X == other.X && Y == other.Y; }
    constexpr bool operator!=(const Vec2i& other) const { return !(*this == other); }
};
} // namespace ui
