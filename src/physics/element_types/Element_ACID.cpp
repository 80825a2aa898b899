#include "physics/element_types/Element_ACID.h"

Element_ACID::Element_ACID()
{
    InternalName = "DEFAULT_PT_ACID";
    Name = "ACID";
    Colour = 0xED55FF;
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
    Flammable = 40;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 10;
    Temperature = 295.15f;
    HeatConduct = 34;
    Description = "Dissolves almost everything.";
    Properties = ELEM_LIQUID | ELEM_HARMS_FIGURES;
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
