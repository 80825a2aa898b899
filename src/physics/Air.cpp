/*
 * Sets and resets the air maps of the cell grid. Clearing the pressure and velocity leaves ambient
 * heat alone, and resetting the heat leaves the others alone.
 */
#include "physics/Air.h"

#include <algorithm>

namespace
{
void FillMap(float (&map)[kCellsHigh][kCellsWide], float value)
{
    // The rows lie back to back, so one run from the first cell covers the whole map.
    std::fill(&map[0][0], &map[0][0] + kCellsHigh * kCellsWide, value);
}
} // namespace

Air::Air(Simulation& owner)
    : owner(owner), airMode(0), ambientTemperature(295.15f), velocityX(), velocityY(), pressure(),
      ambientHeat()
{
}

void Air::ClearPressureAndVelocity()
{
    FillMap(pressure, 0.0f);
    FillMap(velocityX, 0.0f);
    FillMap(velocityY, 0.0f);
}

void Air::ResetAmbientHeat()
{
    FillMap(ambientHeat, ambientTemperature);
}
