/*
 * Sets up a conductive metal and steps its corrosion, whose whole state is the charge in tmp. A
 * charge above 1 counts down and may infect neighbouring iron and metal, a charge of exactly 1
 * waits to crumble into BRMT, and 0 leaves the metal stable. Converted neighbours receive a charge
 * of their own, so they run through the same stages in later steps.
 */
#include "physics/element_types/Element_BMTL.h"

#include "physics/element_types/StepHelpers.h"

#include "physics/tables/ElementIds.h"

Element_BMTL::Element_BMTL()
{
    InternalName = "DEFAULT_PT_BMTL";
    Name = "BMTL";
    Colour = 0x505070;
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
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Breakable metal. Common conductive building material, can melt and break under pressure.";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_GLOWS_WHEN_HOT | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 1.0f;
    // No fixed target is named for breaking under pressure, unlike the melting entry below, which
    // names PT_LAVA.
    HighPressureTransition = kSpecialTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1273.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = &Element_BMTL::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_BMTL::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    if (self.tmp > 1)
    {
        // Counting down before the scan means a charge handed on is always smaller than the one
        // this particle held, so the corrosion cannot spread for ever.
        self.tmp--;
        step::ScanNeighbours(x, y, 1, particleMap, true,
                             [&](int nx, int ny, int32_t entry)
                             {
                                 const int type = MapEntryType(entry);
                                 if ((type != PT_IRON && type != PT_METL) || Random() % 100 != 0)
                                 {
                                     return false;
                                 }
                                 const int other = MapEntryIndex(entry);
                                 int charge = 1;
                                 // A strong source passes on its charge less 0 to 4 and keeps its
                                 // own: 10 drops to 9 and the neighbour gets 5 to 9. With 8, the
                                 // count drops to 7, so the neighbour gets just 1 and the source
                                 // falls to 1 as well, ending its spread.
                                 if (self.tmp > 7)
                                 {
                                     charge = self.tmp - Random() % 5;
                                 }
                                 else
                                 {
                                     self.tmp = 1;
                                 }
                                 // The charge is written only after a successful conversion, so a
                                 // neighbour that did not change keeps its tmp.
                                 if (step::Become(sim, other, nx, ny, PT_BMTL))
                                 {
                                     particles[other].tmp = charge;
                                 }
                                 return false;
                             });
    }
    else if (self.tmp == 1 && Random() % 1000 == 0)
    {
        // The charge is cleared first so that the BRMT does not inherit it. The odds of 1 in 1000
        // per step make spent metal crumble grain by grain.
        self.tmp = 0;
        sim->ChangeParticleType(index, x, y, PT_BRMT);
    }
    return 0;
}
