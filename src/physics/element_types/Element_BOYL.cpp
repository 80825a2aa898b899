/*
 * Sets up a gas that ties air pressure to its own temperature and reacts with water and oxygen.
 * Each step first nudges seven air cells in and around its own towards a target pressure, then
 * scans the adjacent pixels for reactions. Both kinds of reaction are random, and the one with
 * oxygen uses up the gas particle itself.
 */
#include "physics/element_types/Element_BOYL.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_BOYL::Element_BOYL()
{
    InternalName = "DEFAULT_PT_BOYL";
    Name = "BOYL";
    Colour = 0x0A3200;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 1.0f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 0.18f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 1;
    Temperature = 297.15f;
    HeatConduct = 42;
    Description = "Boyle, variable pressure gas. Expands when heated.";
    Properties = ELEM_GAS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_BOYL::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
// The cells that only rise towards the target, and those pulled towards it from either side, as
// offsets from the particle's own cell.
constexpr int kRisingCells[][2] = {{0, 0}, {0, 1}, {0, -1}};
// Together with the rising cells this covers seven of the nine cells in the 3 by 3 block; (1, -1)
// and (-1, 1) are left alone.
constexpr int kPulledCells[][2] = {{1, 0}, {1, 1}, {-1, 0}, {-1, -1}};
} // namespace

int Element_BOYL::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    // At the starting temperature of 297.15 the target is about 2.97; heating to 1000 raises it to
    // 10, which is how heat makes the gas expand.
    const float target = 0.01f * particles[index].temp;
    // The offsets reach one cell in each direction, so the particle must lie at least one cell
    // inside the edge of the pressure grid.
    const int cellX = x / kCellSize;
    const int cellY = y / kCellSize;
    for (const auto& offset : kRisingCells)
    {
        float& cellPressure = sim->pressure[cellY + offset[1]][cellX + offset[0]];
        // Pressure already above the target is kept in this column, so the gas does not damp a
        // stronger push there. Below it, each step closes a thousandth of the gap: from 0 towards
        // 2.97 adds about 0.003.
        if (cellPressure < target)
        {
            cellPressure += (target - cellPressure) * 0.001f;
        }
    }
    for (const auto& offset : kPulledCells)
    {
        float& cellPressure = sim->pressure[cellY + offset[1]][cellX + offset[0]];
        // No comparison here: the difference may be negative, so these cells are also drawn down
        // when their pressure exceeds the target.
        cellPressure += (target - cellPressure) * 0.001f;
    }
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int type = MapEntryType(entry);
                             if (type == PT_WATR && step::OneIn(30))
                             {
                                 sim->ChangeParticleType(MapEntryIndex(entry), nx, ny, PT_FOG);
                             }
                             else if (type == PT_O2 && step::OneIn(9))
                             {
                                 // The oxygen disappears and the gas particle becomes the water,
                                 // so two particles yield one. The burst of 4 goes into the air
                                 // cell at this particle's position.
                                 sim->RemoveParticle(MapEntryIndex(entry));
                                 sim->ChangeParticleType(index, x, y, PT_WATR);
                                 step::CellPressure(sim, x, y) += 4.0f;
                             }
                             return false;
                         });
    return 0;
}
