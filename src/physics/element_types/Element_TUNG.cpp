#include "physics/element_types/Element_TUNG.h"

Element_TUNG::Element_TUNG()
{
    InternalName = "DEFAULT_PT_TUNG";
    Name = "TUNG";
    Colour = 0x505050;
    MenuVisible = 0;
    MenuSection = 1;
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
    Description = "Tungsten. Brittle metal with a very high melting point.";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 3695.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
