#include "physics/element_types/Element_C5.h"

Element_C5::Element_C5()
{
    InternalName = "DEFAULT_PT_C5";
    Name = "C-5";
    Colour = 0x2050E0;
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
    Description = "Cold explosive, set off by anything cold.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP;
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
