#include "physics/element_types/Element_IGNT.h"

#include "physics/ElementIds.h"

Element_IGNT::Element_IGNT()
{
    InternalName = "DEFAULT_PT_IGNT";
    Name = "IGNC";
    Colour = 0xC0B050;
    MenuVisible = 0;
    MenuSection = 5;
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
    HeatConduct = 88;
    Description = "Ignition cord. Burns slowly with fire and sparks.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP | ELEM_DIES_AT_ZERO_LIFE | ELEM_EMBERS_SURVIVE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 673.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
