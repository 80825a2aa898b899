/*
 * Sets up a solid explosive that cold sets off. Each step looks up to two pixels away for CFLM or
 * for something cold that can pass on its chill, and a successful draw turns the particle into
 * CFLM. That flame is itself a trigger for C-5 nearby, so the reaction runs through a block as a
 * chain.
 */
#include "physics/element_types/Element_C5.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_HSWC.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_C5::Element_C5()
{
    InternalName = "DEFAULT_PT_C5";
    Name = "C-5";
    Colour = 0x2050E0;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 88;
    Description = "Cold explosive, set off by anything cold.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    // Cold is not handled by the table: the particle's own temperature is never tested, only that
    // of its neighbours in Step.
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_C5::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_C5::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                     int32_t (*particleMap)[kFieldWidth])
{
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             const int type = MapEntryType(entry);
                             Particle& other = particles[MapEntryIndex(entry)];
                             // Other C-5 is skipped even when it is cold, so a chilled block does
                             // not set itself off without an outside trigger.
                             if (type == PT_C5)
                             {
                                 return false;
                             }
                             // A cold neighbour counts only if heat could flow between the two:
                             // one with zero conductivity, or one that blocks heat at the moment,
                             // acts as insulation however cold it is.
                             const bool chilling = other.temp < 100.0f &&
                                                   sim->elements[type].HeatConduct != 0 &&
                                                   !Element_HSWC::BlocksHeat(type, other);
                             // CFLM works at any temperature. The draw is made per neighbour, so
                             // one trigger fires with odds of 1 in 6 per step, while three give 1
                             // - (5/6)^3, about 42 percent.
                             if ((chilling || type == PT_CFLM) && step::OneIn(6))
                             {
                                 Particle& self = particles[index];
                                 sim->ChangeParticleType(index, x, y, PT_CFLM);
                                 // Both sides drop to 0, so the neighbour is left cold enough to
                                 // chill further C-5 if it conducts.
                                 self.temp = 0.0f;
                                 other.temp = 0.0f;
                                 // The flame's life falls between 50 and 199, so flames lit
                                 // together do not all end together.
                                 self.life = Random() % 150 + 50;
                                 step::CellPressure(sim, x, y) += 1.5f;
                             }
                             return false;
                         });
    return 0;
}
