/*
 * Sets up smoke, whose behaviour is mostly data: the constructor fills in its properties, Step
 * hands over to a shared recipe, and Draw writes fixed values.
 */
#include "physics/element_types/Element_SMKE.h"

#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

Element_SMKE::Element_SMKE()
{
    InternalName = "DEFAULT_PT_SMKE";
    Name = "SMKE";
    Colour = 0x222222;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 0.9f;
    AirDrag = 0.04f;
    AirLoss = 0.97f;
    Loss = 0.2f;
    Collision = 0.0f;
    Gravity = -0.1f;
    Diffusion = 0.0f;
    HotAir = 0.001f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 1;
    Temperature = 615.15f;
    HeatConduct = 88;
    Description = "Smoke, created by fire.";
    Properties = ELEM_GAS | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 283.15f;
    LowTemperatureTransition = PT_DUST;
    // New smoke at 615.15 K is less than 10 degrees short of turning into fire.
    HighTemperature = 625.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = &Element_SMKE::Step;
    DrawFunc = &Element_SMKE::Draw;
    IconFunc = nullptr;
}

int Element_SMKE::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // The recipe's result is returned unchanged, so the caller learns from it directly what became
    // of the particle.
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap,
                          PT_BIZRS, PT_MORT, 0);
}

int Element_SMKE::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int* colourR,
                       int* colourG, int* colourB, int* fireA, int* fireR, int* fireG, int* fireB)
{
    // One grey serves both the pixel and its glow; 55 is lighter than the 0x22 (34) in Colour,
    // which it replaces. The mode is assigned, not or-ed in, so FireBlend drops the mode set
    // before.
    constexpr int kGrey = 55;
    *colourR = *colourG = *colourB = kGrey;
    *fireA = 75;
    *fireR = *fireG = *fireB = kGrey;
    *pixelMode = PixelMode::FireBlend;
    return 1;
}
