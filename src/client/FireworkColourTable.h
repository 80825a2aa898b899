#pragma once

#include <cstdint>

// Old saves stored a firework's colour as an index into this sweep from magenta through blue, cyan,
// green and yellow to red; the readers turn such fireworks into embers of the colour.

constexpr int kFireworkColourCount = 200;

// The colour 0xRRGGBB for a firework's tmp, clamped into the table as the old saves expect.
uint32_t FireworkColourForTmp(int tmp);
