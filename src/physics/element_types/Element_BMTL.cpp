#include "physics/element_types/Element_BMTL.h"

#include "physics/ElementIds.h"

Element_BMTL::Element_BMTL()
{
    InternalName = "DEFAULT_PT_BMTL";
    Name = "BMTL";
    Colour = 0x505070;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 1;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Breakable metal. Common conductive building material, can melt and break under pressure.";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_GLOWS_WHEN_HOT | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 1.0f;
    HighPressureTransition = kSpecialTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1273.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
