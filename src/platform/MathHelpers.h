#pragma once

#include <cstddef>

// Small numeric helpers used across the simulation and the renderer. All arithmetic is in single
// precision unless a function says otherwise.

// -1 for negative x, 1 for positive x, 0 otherwise (also for NaN).
int SignOf(float x);
// 0 below lo, 255 above hi, otherwise (v - lo) * 255 / (hi - lo) truncated. An empty or reversed range,
// or a NaN v, gives 0 for values not above hi.
int RampToByte(float v, float lo, float hi);
// lo when v < lo, otherwise the smaller of v and hi; a NaN v gives hi.
float ClampFloat(float v, float lo, float hi);

// A 2 x 2 matrix with rows (a, b) and (c, d).
struct Mat2
{
    float a, b, c, d;
};

struct Vec2
{
    float x, y;
};

Mat2 Mat2Make(float a, float b, float c, float d);
Vec2 Vec2Make(float x, float y);
Mat2 Mat2Multiply(Mat2 m, Mat2 n);
Vec2 Mat2Apply(Mat2 m, Vec2 v);
Mat2 Mat2Scale(Mat2 m, float s);
Vec2 Vec2Scale(Vec2 v, float s);
Vec2 Vec2Add(Vec2 u, Vec2 v);
Vec2 Vec2Sub(Vec2 u, Vec2 v);

// buffer[i] &= mask[i mod maskLength] for every i below length.
void AndWithMask(unsigned char* buffer, const unsigned char* mask, size_t length, size_t maskLength);
