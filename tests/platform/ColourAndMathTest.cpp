/*
 * Pins the results of the colour conversions and small maths helpers by worked examples, above all
 * where rounding, NaN or values past a range decide them. The conversions write through pointers,
 * so the tests give the outputs known values first and can tell what was written.
 */
#include "platform/ColourHelpers.h"
#include "platform/MathHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
struct Rgb
{
    int r, g, b;
};
struct Hsv
{
    int h, s, v;
};

TEST(HsvToRgb, ExamplesWithSeparateTruncation)
{
    // For {30, 128, 200} the chroma is about 100.4 and the offset 99.6. Each is cut to a whole
    // number before they are added, so red is 100 + 99 = 199; cutting the sum would give 200.
    struct Case
    {
        Hsv in;
        Rgb out;
    } cases[] = {
        {{0, 255, 255}, {255, 0, 0}},   {{359, 255, 255}, {255, 0, 4}},  {{0, 0, 255}, {255, 255, 255}},
        {{30, 128, 200}, {199, 149, 99}}, {{120, 255, 255}, {0, 255, 0}}, {{240, 255, 255}, {0, 0, 255}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Rgb rgb{-1, -1, -1};
        HsvToRgb(c.in.h, c.in.s, c.in.v, &rgb.r, &rgb.g, &rgb.b);
        EXPECT_EQ(rgb.r, c.out.r) << c.in.h << "," << c.in.s << "," << c.in.v;
        EXPECT_EQ(rgb.g, c.out.g) << c.in.h << "," << c.in.s << "," << c.in.v;
        EXPECT_EQ(rgb.b, c.out.b) << c.in.h << "," << c.in.s << "," << c.in.v;
    }
}

TEST(HsvToRgb, HueOf360OrMoreKeepsTheCallersValuesPlusTheOffset)
{
    int r = 10, g = 20, b = 30;
    // Hue 360 falls in no sixth of the colour circle, so no colour is written and the offset goes
    // on top of the old values: 10 + 255 = 265, with no clamp to 255.
    HsvToRgb(360, 0, 255, &r, &g, &b); // chroma 0, so the offset is 255
    EXPECT_EQ(r, 265);
    EXPECT_EQ(g, 275);
    EXPECT_EQ(b, 285);
    r = 10, g = 20, b = 30;
    HsvToRgb(400, 255, 255, &r, &g, &b); // offset 0: the previous colour repeats
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 20);
    EXPECT_EQ(b, 30);
}

TEST(RgbToHsv, Examples)
{
    // {200, 100, 50} spreads over 150: hue 60 * 50 / 150 = 20, saturation 255 * 150 / 200 =
    // 191.25, cut to 191. Grey has no spread and gives hue and saturation 0.
    struct Case
    {
        Rgb in;
        Hsv out;
    } cases[] = {
        {{255, 0, 0}, {0, 255, 255}},     {{0, 255, 0}, {120, 255, 255}},   {{0, 0, 255}, {240, 255, 255}},
        {{255, 255, 0}, {60, 255, 255}},  {{128, 128, 128}, {0, 0, 128}},   {{200, 100, 50}, {20, 191, 200}},
        {{10, 20, 30}, {210, 170, 30}},
    };
    for (const Case& c : cases)
    {
        Hsv hsv{-1, -1, -1};
        RgbToHsv(c.in.r, c.in.g, c.in.b, &hsv.h, &hsv.s, &hsv.v);
        EXPECT_EQ(hsv.h, c.out.h) << c.in.r << "," << c.in.g << "," << c.in.b;
        EXPECT_EQ(hsv.s, c.out.s) << c.in.r << "," << c.in.g << "," << c.in.b;
        EXPECT_EQ(hsv.v, c.out.v) << c.in.r << "," << c.in.g << "," << c.in.b;
    }
}

TEST(MathHelpers, SignRampAndClamp)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(SignOf(-0.5f), -1);
    EXPECT_EQ(SignOf(2.0f), 1);
    EXPECT_EQ(SignOf(0.0f), 0);
    EXPECT_EQ(SignOf(nan), 0);

    EXPECT_EQ(RampToByte(10, 10, 20), 0);
    EXPECT_EQ(RampToByte(20, 10, 20), 255);
    // Halfway is 127.5, which is cut, not rounded. An empty range, as in (3, 3, 3) below, gives 0.
    EXPECT_EQ(RampToByte(15, 10, 20), 127);
    EXPECT_EQ(RampToByte(5, 10, 20), 0);
    EXPECT_EQ(RampToByte(25, 10, 20), 255);
    EXPECT_EQ(RampToByte(3, 3, 3), 0);
    EXPECT_EQ(RampToByte(nan, 0, 1), 0);
    // Ramps that single-precision rounding puts a hair above or below 255 at or near the top.
    const struct
    {
        // Near 1e7 a float cannot hold tenths, so in the third ramp the distances from lo to v and
        // from lo to hi both round to 1e7 and the result is still 255.
        float v, lo, hi;
    } tops[] = {{0.17f, 0, 0.17f}, {0.15f, 0, 0.15f}, {0.1f, -1.0e7f, 0.17f}};
    for (const auto& top : tops)
        EXPECT_EQ(RampToByte(top.v, top.lo, top.hi), 255) << top.v << " from " << top.lo << " to " << top.hi;

    EXPECT_EQ(ClampFloat(0.25f, 0, 1), 0.25f);
    EXPECT_EQ(ClampFloat(-3, 0, 1), 0.0f);
    EXPECT_EQ(ClampFloat(3, 0, 1), 1.0f);
    // NaN fails ordered comparisons, so its result depends on how the clamp is written: it has to
    // come out as the upper bound.
    EXPECT_EQ(ClampFloat(nan, 0, 9999), 9999.0f);
}

TEST(MathHelpers, MatricesVectorsAndMask)
{
    Mat2 rotate = Mat2Make(0, -1, 1, 0);
    Vec2 turned = Mat2Apply(rotate, Vec2Make(2, 3));
    EXPECT_EQ(turned.x, -3);
    EXPECT_EQ(turned.y, 2);
    Mat2 twice = Mat2Multiply(rotate, rotate);
    EXPECT_EQ(twice.a, -1);
    EXPECT_EQ(twice.b, 0);
    EXPECT_EQ(twice.c, 0);
    EXPECT_EQ(twice.d, -1);
    Mat2 scaled = Mat2Scale(rotate, 2);
    EXPECT_EQ(scaled.b, -2);
    Vec2 sum = Vec2Add(Vec2Make(1, 2), Vec2Scale(Vec2Make(1, 1), 3));
    EXPECT_EQ(sum.x, 4);
    EXPECT_EQ(sum.y, 5);
    Vec2 difference = Vec2Sub(sum, Vec2Make(4, 4));
    EXPECT_EQ(difference.x, 0);
    EXPECT_EQ(difference.y, 1);

    unsigned char buffer[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const unsigned char oneByte[] = {0x0F};
    AndWithMask(buffer, oneByte, 5, 1);
    for (unsigned char byte : buffer)
        EXPECT_EQ(byte, 0x0F);
    const unsigned char twoBytes[] = {0x01, 0x02};
    // The mask starts over when it is shorter than the buffer: byte 4 meets mask byte 4 % 2 = 0,
    // and 0x0F & 0x01 = 0x01.
    AndWithMask(buffer, twoBytes, 5, 2);
    EXPECT_EQ(buffer[0], 0x01);
    EXPECT_EQ(buffer[1], 0x02);
    EXPECT_EQ(buffer[4], 0x01);
}
} // namespace
