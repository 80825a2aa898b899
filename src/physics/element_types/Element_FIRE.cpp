#include "physics/element_types/Element_FIRE.h"

#include "physics/ElementIds.h"

Element_FIRE::Element_FIRE()
{
    InternalName = "DEFAULT_PT_FIRE";
    Name = "FIRE";
    Colour = 0xFF1000;
    MenuVisible = 1;
    MenuSection = 5;
    Available = 1;
    Advection = 0.9f;
    AirDrag = 0.04f;
    AirLoss = 0.97f;
    Loss = 0.2f;
    Collision = 0.0f;
    Gravity = -0.1f;
    Diffusion = 0.0f;
    HotAir = 0.001f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 2;
    Temperature = 695.15f;
    HeatConduct = 88;
    Description = "Ignites flammable materials. Heats air.";
    Properties = ELEM_GAS | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AT_ZERO_LIFE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 2773.0f;
    HighTemperatureTransition = PT_PLSM;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
