#include "physics/element_types/Element_BRCK.h"

#include "physics/ElementIds.h"

Element_BRCK::Element_BRCK()
{
    InternalName = "DEFAULT_PT_BRCK";
    Name = "BRCK";
    Colour = 0x808080;
    MenuVisible = 0;
    MenuSection = 9;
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
    Description = "Brick, breakable building material.";
    Properties = ELEM_SOLID | ELEM_GLOWS_WHEN_HOT;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 8.8f;
    HighPressureTransition = PT_STNE;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1223.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
