/*
 * Gives ceramic its two behaviours: Step replaces it with CLST in the same slot when the pressure
 * of its cell falls below -30, and Draw shifts its brightness by tmp2. Neither of them writes
 * tmp2, so the shade depends on a value set elsewhere.
 */
#include "physics/element_types/Element_CRMC.h"

#include "physics/element_types/StepHelpers.h"

Element_CRMC::Element_CRMC()
{
    InternalName = "DEFAULT_PT_CRMC";
    Name = "CRMC";
    Colour = 0xD6D1D4;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.0f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 5;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 35;
    Description = "Ceramic. Gets stronger under pressure.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_PASS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 2887.15f;
    // Unlike kNoTransition at the other limits, this marks a change above 2887.15 whose result is
    // not named here.
    HighTemperatureTransition = kSpecialTransition;
    StepFunc = &Element_CRMC::Step;
    DrawFunc = &Element_CRMC::Draw;
    IconFunc = nullptr;
}

int Element_CRMC::Step(Simulation* sim, int index, int x, int y, int, int, Particle*,
                       int32_t (*)[kFieldWidth])
{
    if (step::CellPressure(sim, x, y) < -30.0f)
    {
        sim->CreateParticle(index, x, y, PT_CLST, -1);
    }
    return 0;
}

int Element_CRMC::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // A tmp2 of 2 leaves the colour alone, 0 darkens each channel by 16 and 5 brightens it by 24.
    // Working in 64 bits keeps an extreme tmp2 from overflowing.
    const int shade = step::ClampToInt(static_cast<int64_t>(particle->tmp2) * 8 - 16);
    *colourR = step::ClampToInt(static_cast<int64_t>(*colourR) + shade);
    *colourG = step::ClampToInt(static_cast<int64_t>(*colourG) + shade);
    *colourB = step::ClampToInt(static_cast<int64_t>(*colourB) + shade);
    return 0;
}
