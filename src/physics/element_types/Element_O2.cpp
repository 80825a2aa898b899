#include "physics/element_types/Element_O2.h"

#include "physics/ElementIds.h"

Element_O2::Element_O2()
{
    InternalName = "DEFAULT_PT_O2";
    Name = "OXYG";
    Colour = 0x80A0FF;
    MenuVisible = 1;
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
    HeatConduct = 70;
    Description = "Oxygen gas. Ignites easily.";
    Properties = ELEM_GAS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 90.0f;
    LowTemperatureTransition = PT_LO2;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
