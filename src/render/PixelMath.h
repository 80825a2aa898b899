#pragma once

#include <algorithm>
#include <cstdint>

// Channel arithmetic shared by every primitive that writes 0x00RRGGBB pixels. Blending is
// (new · a + old · (255 − a)) >> 8 per channel; accumulation is min(255, (new · a + old · 255) >> 8).

inline int RedOf(uint32_t pixel)
{
    return (pixel >> 16) & 0xFF;
}
inline int GreenOf(uint32_t pixel)
{
    return (pixel >> 8) & 0xFF;
}
inline int BlueOf(uint32_t pixel)
{
    return pixel & 0xFF;
}

// Channels outside 0-255 keep only their low byte, so they never spill into a neighbour.
inline uint32_t PackRgb(int red, int green, int blue)
{
    return (static_cast<uint32_t>(red) & 0xFF) << 16 | (static_cast<uint32_t>(green) & 0xFF) << 8 |
           (static_cast<uint32_t>(blue) & 0xFF);
}

inline int BlendChannel(int value, int old, int alpha)
{
    return (value * alpha + old * (255 - alpha)) >> 8;
}

inline int AccumulateChannel(int value, int old, int alpha)
{
    return std::min(255, (value * alpha + old * 255) >> 8);
}

// AccumulateChannel of a product value · alpha that fits 16 bits over an old channel of 0-255, in steps
// that stay within 16 bits and so vectorise: with p = 256q + r, (p + old · 255) >> 8 = old + q − (r < old).
inline uint16_t AccumulateProduct(uint16_t product, uint16_t old)
{
    uint16_t lowered = static_cast<uint16_t>(old - ((product & 0xFFu) < old ? 1 : 0));
    uint16_t sum = static_cast<uint16_t>(lowered + (product >> 8));
    return sum > 255 ? 255 : sum;
}

// An alpha of 255 writes the colour itself; any other alpha blends, so alpha 0 still darkens a little.
inline uint32_t BlendPixel(uint32_t old, int red, int green, int blue, int alpha)
{
    if (alpha == 255)
        return PackRgb(red, green, blue);
    return PackRgb(BlendChannel(red, RedOf(old), alpha), BlendChannel(green, GreenOf(old), alpha),
                   BlendChannel(blue, BlueOf(old), alpha));
}

inline uint32_t AccumulatePixel(uint32_t old, int red, int green, int blue, int alpha)
{
    return PackRgb(AccumulateChannel(red, RedOf(old), alpha), AccumulateChannel(green, GreenOf(old), alpha),
                   AccumulateChannel(blue, BlueOf(old), alpha));
}
