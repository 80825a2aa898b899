#include "physics/element_types/Element_H2.h"

Element_H2::Element_H2()
{
    InternalName = "DEFAULT_PT_H2";
    Name = "HYGN";
    Colour = 0x5070FF;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 2.0f;
    AirDrag = -0.0f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 3.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 1;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description =
        "Hydrogen. Combusts with OXYG to make WATR. Undergoes fusion at high temperature and pressure.";
    Properties = ELEM_GAS;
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
