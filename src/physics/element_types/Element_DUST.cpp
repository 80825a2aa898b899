/*
 * Fills in the property record of a light, flammable powder and does nothing else. It sets no
 * step, draw or icon function, so the element adds no code of its own. All four transition targets
 * are kNoTransition, so no pressure or temperature limit here names another element to become.
 */
#include "physics/element_types/Element_DUST.h"

Element_DUST::Element_DUST()
{
    InternalName = "DEFAULT_PT_DUST";
    Name = "DUST";
    Colour = 0xFFE0A0;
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
    Flammable = 10;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 85;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Very light dust. Flammable.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
