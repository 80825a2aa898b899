/*
 * Describes a conducting metal that melts into LAVA and, in each step, may close its air cell to
 * both pressure and heat. The decision rests on its neighbours and on tmp.
 */
#include "physics/element_types/Element_TTAN.h"

#include "physics/air/Air.h"
#include "physics/element_types/StepHelpers.h"

#include "physics/tables/ElementIds.h"

Element_TTAN::Element_TTAN()
{
    InternalName = "DEFAULT_PT_TTAN";
    Name = "TTAN";
    Colour = 0x909090;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 1;
    Hardness = 50;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Titanium. Higher melting temperature than most other metals, blocks all air pressure.";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_GLOWS_WHEN_HOT | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1941.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = &Element_TTAN::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_TTAN::Step(Simulation* sim, int index, int x, int y, int, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // The map is read without a bounds check, so (x, y) must lie at least one pixel inside the
    // field.
    auto isTitanium = [&](int px, int py)
    { return particleMap[py][px] != 0 && MapEntryType(particleMap[py][px]) == PT_TTAN; };
    const int titaniumSides =
        isTitanium(x - 1, y) + isTitanium(x, y - 1) + isTitanium(x, y + 1) + isTitanium(x + 1, y);
    // With tmp at 0, a count up to 2 is enough, 3 to 6 also needs titanium on two of the four
    // sides, and 7 or more does not block. A nonzero tmp blocks regardless.
    if (otherNeighbours <= 2 || particles[index].tmp != 0 || (otherNeighbours <= 6 && titaniumSides >= 2))
    {
        const int cx = x / kCellSize;
        const int cy = y / kCellSize;
        // The flags cover a whole cell, so one particle closes all of its kCellSize by kCellSize
        // pixels.
        sim->air->airBlocked[cy][cx] = 1;
        sim->air->heatBlocked[cy][cx] = Air::kHeatBlockedBit;
    }
    return 0;
}
