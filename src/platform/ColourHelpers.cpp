/*
 * Converts colours between HSV and RGB by splitting the hue circle into six sectors of 60 degrees.
 * Both directions compute in floating point and cut the results to integers, so a round trip may
 * not return the exact input.
 */
#include "platform/ColourHelpers.h"

#include <cmath>

namespace
{
constexpr float kInv255 = 1.0f / 255.0f;
constexpr float kInv60 = 1.0f / 60.0f;
} // namespace

void HsvToRgb(int hue, int saturation, int value, int* red, int* green, int* blue)
{
    float v = value * kInv255;
    float chroma = (saturation * v) * kInv255;
    float sector = hue * kInv60;
    // Rises and falls between 0 and chroma across each pair of sectors; at hue 90 the sector is
    // 1.5, giving half the chroma.
    float second = static_cast<float>((1.0 - std::fabs(std::fmod(static_cast<double>(sector), 2.0) - 1.0)) * chroma);
    int c = static_cast<int>(chroma * 255.0);
    int x = static_cast<int>(second * 255.0);
    if (sector < 1)
    {
        *red = c, *green = x, *blue = 0;
    }
    else if (sector < 2)
    {
        *red = x, *green = c, *blue = 0;
    }
    else if (sector < 3)
    {
        *red = 0, *green = c, *blue = x;
    }
    else if (sector < 4)
    {
        *red = 0, *green = x, *blue = c;
    }
    else if (sector < 5)
    {
        *red = x, *green = 0, *blue = c;
    }
    else if (sector < 6)
    {
        *red = c, *green = 0, *blue = x;
    }
    int m = static_cast<int>((v - chroma) * 255.0);
    *red += m;
    *green += m;
    *blue += m;
}

void RgbToHsv(int red, int green, int blue, int* hue, int* saturation, int* value)
{
    float r = red * kInv255;
    float g = green * kInv255;
    float b = blue * kInv255;
    float low = r < g ? r : g;
    low = low < b ? low : b;
    float high = r > g ? r : g;
    high = high > b ? high : b;
    // Greys leave here, since the divisions below would otherwise be by zero.
    if (low == high)
    {
        *hue = 0;
        *saturation = 0;
        *value = static_cast<int>(low * 255.0);
        return;
    }
    float difference;
    float offset;
    // Blue is tested before green so that pure red gets 1 / -1 + 1, hue 0. The last branch would
    // give 360, for which HsvToRgb sets no channel.
    if (r == low)
    {
        difference = g - b;
        offset = 3;
    }
    else if (b == low)
    {
        difference = r - g;
        offset = 1;
    }
    else
    {
        difference = b - r;
        offset = 5;
    }
    *hue = static_cast<int>((difference / (low - high) + offset) * 60.0);
    *saturation = static_cast<int>((high - low) / high * 255.0);
    *value = static_cast<int>(high * 255.0);
}
