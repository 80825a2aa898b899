#include "physics/element_types/Element_EMBR.h"

Element_EMBR::Element_EMBR()
{
    InternalName = "DEFAULT_PT_EMBR";
    Name = "EMBR";
    Colour = 0xFFF288;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.001f;
    AirLoss = 0.99f;
    Loss = 0.9f;
    Collision = 0.0f;
    Gravity = 0.07f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 30;
    Temperature = 773.15f;
    HeatConduct = 29;
    Description = "Sparks. Formed by explosions.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AT_ZERO_LIFE | ELEM_EMBERS_SURVIVE;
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
