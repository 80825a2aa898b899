/*
 * Defines a drifting gas that eats into what it touches with the corrosion rule of ACID. Its step
 * walks the pixels up to two away and hands the particles found there to that shared rule,
 * together with its own neutraliser entry, so the gas itself holds only table values and that one
 * reaction. The rule reports back whether the scan has to end, and this becomes the step's result.
 */
#include "physics/element_types/Element_CAUS.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_ACID.h"
#include "physics/element_types/StepHelpers.h"

Element_CAUS::Element_CAUS()
{
    InternalName = "DEFAULT_PT_CAUS";
    Name = "CAUS";
    Colour = 0x80FFA0;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 2.0f;
    AirDrag = -0.0f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 1.5f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 1;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Caustic Gas, acts like ACID.";
    Properties = ELEM_GAS | ELEM_HARMS_FIGURES;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_CAUS::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
// Caustic gas turns CO2 into BOYL.
constexpr Element_ACID::Neutraliser kCarbonDioxide = {PT_CO2, PT_BOYL, 0.0f};
} // namespace

int Element_CAUS::Step(Simulation* sim, int index, int x, int y, int, int, Particle*,
                       int32_t (*particleMap)[kFieldWidth])
{
    const bool ended =
        step::ScanNeighbours(x, y, 2, particleMap, true,
                             [&](int, int, int32_t entry)
                             {
                                 // A true from Corrode stops the scan, so no further neighbour is
                                 // treated on behalf of a particle that is used up; the step then
                                 // returns 1 instead of 0.
                                 return Element_ACID::Corrode(sim, index, x, y, MapEntryIndex(entry),
                                                              MapEntryType(entry), kCarbonDioxide);
                             });
    return ended ? 1 : 0;
}
