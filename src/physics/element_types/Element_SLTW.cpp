#include "physics/element_types/Element_SLTW.h"

Element_SLTW::Element_SLTW()
{
    InternalName = "DEFAULT_PT_SLTW";
    Name = "SLTW";
    Colour = 0xFF00FF;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 1.0f;
    Loss = 1.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 50;
    Temperature = 273.15f;
    HeatConduct = 128;
    Description = "No description";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
