#include "physics/element_types/Element_STKM.h"

#include "physics/ElementIds.h"

Element_STKM::Element_STKM()
{
    InternalName = "DEFAULT_PT_STKM";
    Name = "STKM";
    Colour = 0xFFE0A0;
    MenuVisible = 0;
    MenuSection = 11;
    Available = 1;
    Advection = 0.5f;
    AirDrag = -0.0f;
    AirLoss = 0.2f;
    Loss = 1.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 50;
    Temperature = 309.75f;
    HeatConduct = 0;
    Description = "Stickman. Don't kill him! Control with the arrow keys.";
    Properties = ELEM_NOT_A_CTYPE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 620.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
