#include "physics/element_types/Element_EMP.h"

Element_EMP::Element_EMP()
{
    InternalName = "DEFAULT_PT_EMP";
    Name = "EMP";
    Colour = 0x66AAFF;
    MenuVisible = 0;
    MenuSection = 1;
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
    Hardness = 3;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 121;
    Description = "Electromagnetic pulse. Breaks activated electronics.";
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

// The pulse itself arrives with the electronics family; until then a triggered EMP has no effect.
int Element_EMP::ApplyPulse(Simulation*, int)
{
    return 0;
}
