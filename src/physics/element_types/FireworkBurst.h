#pragma once

#include "physics/Simulation.h"

// What the two fireworks share: the direction they rise in and the burst into coloured embers.
namespace firework
{
// The gravity on a firework of the given gravity at (x, y); with none at all, a random pull of half
// that strength, so that the firework still flies somewhere.
void LaunchVector(const Simulation* sim, int x, int y, float gravity, float& gx, float& gy);
// Bursts firework index at (x, y) into 40 embers glowing in colour (0xRRGGBB) and removes it.
void Burst(Simulation* sim, int index, int x, int y, int colour);
} // namespace firework
