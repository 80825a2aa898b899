#include "physics/element_types/Element_PCLN.h"

Element_PCLN::Element_PCLN()
{
    InternalName = "DEFAULT_PT_PCLN";
    Name = "PCLN";
    Colour = 0x3B3B0A;
    MenuVisible = 0;
    MenuSection = 2;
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
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Powered clone. When activated, duplicates any particles it touches.";
    Properties = ELEM_SOLID | ELEM_NOT_A_CTYPE;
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
