#include "physics/element_types/Element_VIBR.h"

Element_VIBR::Element_VIBR()
{
    InternalName = "DEFAULT_PT_VIBR";
    Name = "VIBR";
    Colour = 0x005000;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.85f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 273.15f;
    HeatConduct = 251;
    Description = "Vibranium. Stores energy and releases it in violent explosions.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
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
