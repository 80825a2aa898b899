/*
 * Sets up broken metal, a conductive powder that can form thermite when hot. Above 523.15, each
 * step scans the adjacent pixels for PT_BREC and gives each one found a small random chance to
 * react. A reaction turns one of the two particles into THRM and leaves the other.
 */
#include "physics/element_types/Element_BRMT.h"

#include "physics/element_types/StepHelpers.h"

#include <algorithm>

Element_BRMT::Element_BRMT()
{
    InternalName = "DEFAULT_PT_BRMT";
    Name = "BRMT";
    Colour = 0x705060;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.04f;
    AirLoss = 0.94f;
    Loss = 0.95f;
    Collision = -0.1f;
    Gravity = 0.3f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 2;
    Hardness = 2;
    Weight = 90;
    Temperature = 295.15f;
    HeatConduct = 211;
    Description = "Broken metal. Created when iron rusts or when when metals break from pressure.";
    Properties = ELEM_POWDER | ELEM_CONDUCTOR | ELEM_GLOWS_WHEN_HOT | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1273.0f;
    // No fixed target is named for the limit of 1273, so the outcome cannot be read from this
    // table.
    HighTemperatureTransition = kSpecialTransition;
    StepFunc = &Element_BRMT::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_BRMT::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    const float temperature = particles[index].temp;
    if (temperature <= 523.15f)
    {
        return 0;
    }
    // This is a divisor, so a larger value means a rarer reaction. Just above the threshold the
    // odds are about 1 in 1000, at 1023.15 they are 1 in 2000, and at 1273 they are 1 in 2499,
    // after the fraction of 2499.7 is dropped. The lower bound of 2 keeps the modulo below valid.
    const int chances = std::max(2, step::TruncateToInt((temperature - 523.15) * 2 + 1000));
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             if (MapEntryType(entry) == PT_BREC && Random() % chances == 0)
                             {
                                 // An even coin toss picks which partner becomes thermite. Each
                                 // call passes the index of the existing particle together with
                                 // that particle's own position, so the two must not be mixed.
                                 if (Random() % 2)
                                 {
                                     sim->CreateParticle(MapEntryIndex(entry), nx, ny, PT_THRM, -1);
                                 }
                                 else
                                 {
                                     sim->CreateParticle(index, x, y, PT_THRM, -1);
                                 }
                             }
                             return false;
                         });
    return 0;
}
