#include "physics/element_types/Element_PBCN.h"

Element_PBCN::Element_PBCN()
{
    InternalName = "DEFAULT_PT_PBCN";
    Name = "PBCN";
    Colour = 0x3B1D0A;
    MenuVisible = 0;
    MenuSection = 2;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.97f;
    Loss = 0.5f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 12;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Powered breakable clone.";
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
