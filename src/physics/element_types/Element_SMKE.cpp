#include "physics/element_types/Element_SMKE.h"

#include "physics/ElementIds.h"

Element_SMKE::Element_SMKE()
{
    InternalName = "DEFAULT_PT_SMKE";
    Name = "SMKE";
    Colour = 0x222222;
    MenuVisible = 0;
    MenuSection = 6;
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
    Weight = 1;
    Temperature = 615.15f;
    HeatConduct = 88;
    Description = "Smoke, created by fire.";
    Properties = ELEM_GAS | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 283.15f;
    LowTemperatureTransition = PT_DUST;
    HighTemperature = 625.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
