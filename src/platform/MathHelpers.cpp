#include "platform/MathHelpers.h"

int SignOf(float x)
{
    if (x < 0)
    {
        return -1;
    }
    if (x > 0)
    {
        return 1;
    }
    return 0;
}

int RampToByte(float v, float lo, float hi)
{
    if (v < lo)
    {
        return 0;
    }
    // The top of the ramp is 255 though single-precision rounding can put it a hair either side; with
    // lo equal to hi it is the bottom too, 0 as for v at lo.
    if (v >= hi)
    {
        return v > hi || hi > lo ? 255 : 0;
    }
    float ramp = (v - lo) * 255.0f / (hi - lo);
    // A NaN v gives NaN; just below the top, rounding can still give a hair above 255.
    if (!(ramp >= 0.0f))
    {
        return 0;
    }
    return ramp < 255.0f ? static_cast<int>(ramp) : 255;
}

float ClampFloat(float v, float lo, float hi)
{
    if (v < lo)
    {
        return lo;
    }
    return v < hi ? v : hi;
}

Mat2 Mat2Make(float a, float b, float c, float d)
{
    return Mat2{a, b, c, d};
}

Vec2 Vec2Make(float x, float y)
{
    return Vec2{x, y};
}

Mat2 Mat2Multiply(Mat2 m, Mat2 n)
{
    return Mat2{m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c, m.c * n.b + m.d * n.d};
}

Vec2 Mat2Apply(Mat2 m, Vec2 v)
{
    return Vec2{m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y};
}

Mat2 Mat2Scale(Mat2 m, float s)
{
    return Mat2{m.a * s, m.b * s, m.c * s, m.d * s};
}

Vec2 Vec2Scale(Vec2 v, float s)
{
    return Vec2{v.x * s, v.y * s};
}

Vec2 Vec2Add(Vec2 u, Vec2 v)
{
    return Vec2{u.x + v.x, u.y + v.y};
}

Vec2 Vec2Sub(Vec2 u, Vec2 v)
{
    return Vec2{u.x - v.x, u.y - v.y};
}

void AndWithMask(unsigned char* buffer, const unsigned char* mask, size_t length, size_t maskLength)
{
    if (maskLength == 0)
    {
        return;
    }
    for (size_t i = 0; i < length; i++)
    {
        buffer[i] &= mask[i % maskLength];
    }
}
