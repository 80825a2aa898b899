#include "physics/element_types/Element_SLTW.h"

#include "physics/ElementIds.h"

Element_SLTW::Element_SLTW()
{
    InternalName = "DEFAULT_PT_SLTW";
    Name = "SLTW";
    Colour = 0x4050F0;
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
    Weight = 35;
    Temperature = 295.15f;
    HeatConduct = 75;
    Description = "Saltwater, conducts electricity, difficult to freeze.";
    Properties = ELEM_LIQUID | ELEM_CONDUCTOR | ELEM_NEUTRONS_SWAP | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 252.05f;
    LowTemperatureTransition = PT_ICEI;
    HighTemperature = 383.0f;
    HighTemperatureTransition = kSpecialTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
