#include "physics/element_types/Element_WTRV.h"

Element_WTRV::Element_WTRV()
{
    InternalName = "DEFAULT_PT_WTRV";
    Name = "WTRV";
    Colour = 0xA0A0FF;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 1.0f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = -0.1f;
    Diffusion = 0.75f;
    HotAir = 0.0003f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 4;
    Weight = 1;
    Temperature = 395.15f;
    HeatConduct = 48;
    Description = "Steam. Produced from hot water.";
    Properties = ELEM_GAS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 371.0f;
    LowTemperatureTransition = kSpecialTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
