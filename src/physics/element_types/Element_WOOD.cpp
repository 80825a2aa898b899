#include "physics/element_types/Element_WOOD.h"

#include "physics/ElementIds.h"

Element_WOOD::Element_WOOD()
{
    InternalName = "DEFAULT_PT_WOOD";
    Name = "WOOD";
    Colour = 0xC0A040;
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
    Flammable = 20;
    Explosive = 0;
    Meltable = 0;
    Hardness = 15;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 164;
    Description = "Wood, flammable.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 873.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
