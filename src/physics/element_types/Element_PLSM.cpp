/*
 * Sets up a hot, short-lived gas and draws it. Its step is the one FIRE uses, so a change to
 * Element_FIRE::Step changes plasma too. Life ties the two halves together: it limits how long the
 * particle lasts and picks its colour from the plasma gradient.
 */
#include "physics/element_types/Element_PLSM.h"

#include "physics/element_types/Element_FIRE.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"

Element_PLSM::Element_PLSM()
{
    InternalName = "DEFAULT_PT_PLSM";
    Name = "PLSM";
    Colour = 0xBB99FF;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 0.9f;
    AirDrag = 0.04f;
    AirLoss = 0.97f;
    Loss = 0.2f;
    Collision = 0.0f;
    Gravity = -0.1f;
    Diffusion = 0.3f;
    HotAir = 0.001f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 1;
    Temperature = 10273.15f;
    HeatConduct = 5;
    Description = "Plasma, extremely hot.";
    Properties = ELEM_GAS | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AT_ZERO_LIFE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    // Plasma starts at 10273.15 K, already above this limit, so a transition set here would apply
    // to fresh plasma.
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_FIRE::Step;
    DrawFunc = &Element_PLSM::Draw;
    IconFunc = nullptr;
}

int Element_PLSM::Draw(RendererState* renderer, const Particle* particle, int, int, int* pixelMode, int*,
                       int* colourR, int* colourG, int* colourB, int* fireA, int* fireR, int* fireG,
                       int* fireB)
{
    // Must run first, because the fire colour is copied from the values it writes. The pixel mode
    // is then assigned outright, which drops any mode set before.
    Element_FIRE::GradientColour(renderer->plasmaGradient, particle->life, colourR, colourG, colourB);
    *fireA = 255;
    *fireR = *colourR;
    *fireG = *colourG;
    *fireB = *colourB;
    *pixelMode = PixelMode::FireAdd | PixelMode::Additive | PixelMode::Glow;
    return 0;
}
