/*
 * Holds a plain colour value that can be built and compared at compile time, so palettes can be
 * constants.
 */
#pragma once

#include <cstdint>

namespace ui
{
// An RGBA colour, one byte a channel; alpha 255 is opaque.
struct Colour
{
    uint8_t Red;
    uint8_t Green;
    uint8_t Blue;
    uint8_t Alpha;

    // All zeros, so a default colour is fully transparent, not opaque black.
    constexpr Colour() : Red(0), Green(0), Blue(0), Alpha(0) {}
    constexpr Colour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : Red(red), Green(green), Blue(blue), Alpha(alpha)
    {
    }

    // Alpha counts too: equal channels with different opacity are different colours.
    constexpr bool operator==(const Colour& other) const
    {
        return Red == other.Red && Green == other.Green && Blue == other.Blue && Alpha == other.Alpha;
    }
    constexpr bool operator!=(const Colour& other) const { return !(*this == other); }
};
} // namespace ui
