#include "physics/element_types/Element_SING.h"

Element_SING::Element_SING()
{
    InternalName = "DEFAULT_PT_SING";
    Name = "SING";
    Colour = 0x242424;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.36f;
    AirLoss = 0.96f;
    Loss = 0.8f;
    Collision = 0.1f;
    Gravity = 0.12f;
    Diffusion = 0.0f;
    HotAir = -0.001f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 86;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Singularity. Creates huge amounts of negative pressure and destroys everything.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
