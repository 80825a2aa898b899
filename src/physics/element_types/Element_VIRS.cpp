#include "physics/element_types/Element_VIRS.h"

#include "physics/ElementIds.h"

Element_VIRS::Element_VIRS()
{
    InternalName = "DEFAULT_PT_VIRS";
    Name = "VIRS";
    Colour = 0xFE11F6;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.6f;
    AirDrag = 0.01f;
    AirLoss = 0.98f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 31;
    Temperature = 345.15f;
    HeatConduct = 251;
    Description = "Virus. Turns everything it touches into virus.";
    Properties = ELEM_LIQUID | ELEM_HARMS_FIGURES;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 305.0f;
    LowTemperatureTransition = PT_VRSS;
    HighTemperature = 673.0f;
    HighTemperatureTransition = PT_VRSG;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
