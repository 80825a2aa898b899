#include "physics/element_types/Element_SPNG.h"

#include "physics/ElementIds.h"

Element_SPNG::Element_SPNG()
{
    InternalName = "DEFAULT_PT_SPNG";
    Name = "SPNG";
    Colour = 0xFFBE30;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.0f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 20;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Sponge, absorbs water. Is not a moving solid.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_PASS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 2730.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
