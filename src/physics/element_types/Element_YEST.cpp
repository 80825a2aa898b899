/*
 * Lets yeast spread inside a narrow band of warmth and die when it touches dead yeast or gets too
 * hot. Step first gives the DYST neighbours their chance to convert it, then tests the temperature
 * and may try to place new yeast nearby. Fresh yeast starts below the band, so it has to be warmed
 * before it grows.
 */
#include "physics/element_types/Element_YEST.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_YEST::Element_YEST()
{
    InternalName = "DEFAULT_PT_YEST";
    Name = "YEST";
    Colour = 0xEEE0C0;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.02f;
    AirLoss = 0.96f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 15;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 80;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Yeast, grows when warm (~37C).";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 373.0f;
    HighTemperatureTransition = PT_DYST;
    StepFunc = &Element_YEST::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_YEST::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             // Each DYST neighbour gets its own roll, so three of them convert the
                             // yeast with a chance of about 42 percent per step. The roll is made
                             // before the legacy test, so reordering the two would change the
                             // random sequence in that mode.
                             if (MapEntryType(entry) == PT_DYST && step::OneIn(6) && !sim->legacyEnable)
                             {
                                 sim->ChangeParticleType(index, x, y, PT_DYST);
                             }
                             return false;
                         });
    const float temperature = particles[index].temp;
    // Both ends are excluded, which gives a range of about 30 to 44 C.
    if (temperature > 303.0f && temperature < 317.0f)
    {
        // The two offsets are drawn separately from -1, 0 and 1, so one try in nine aims at the
        // yeast's own pixel.
        const int targetX = x + Random() % 3 - 1;
        const int targetY = y + Random() % 3 - 1;
        sim->CreateParticle(-1, targetX, targetY, PT_YEST, -1);
    }
    return 0;
}
