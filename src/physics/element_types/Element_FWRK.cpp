#include "physics/element_types/Element_FWRK.h"

Element_FWRK::Element_FWRK()
{
    InternalName = "DEFAULT_PT_FWRK";
    Name = "FWRK";
    Colour = 0x666666;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.4f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 97;
    Temperature = 295.15f;
    HeatConduct = 100;
    Description = "Original version of fireworks, activated by heat/neutrons.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN;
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
