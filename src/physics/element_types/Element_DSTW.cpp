#include "physics/element_types/Element_DSTW.h"

#include "physics/ElementIds.h"

Element_DSTW::Element_DSTW()
{
    InternalName = "DEFAULT_PT_DSTW";
    Name = "DSTW";
    Colour = 0x1020C0;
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
    Weight = 30;
    Temperature = 293.15f;
    HeatConduct = 23;
    Description = "Distilled water, does not conduct electricity.";
    Properties = ELEM_LIQUID | ELEM_NEUTRONS_PASS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 273.15f;
    LowTemperatureTransition = PT_ICEI;
    HighTemperature = 373.0f;
    HighTemperatureTransition = PT_WTRV;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
