#include "physics/element_types/Element_THDR.h"

Element_THDR::Element_THDR()
{
    InternalName = "DEFAULT_PT_THDR";
    Name = "THDR";
    Colour = 0xFFFFA0;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 1.0f;
    Loss = 0.3f;
    Collision = -0.99f;
    Gravity = 0.6f;
    Diffusion = 0.62f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 1;
    Temperature = 9273.15f;
    HeatConduct = 1;
    Description =
        "Lightning! Very hot, inflicts damage upon most materials, and transfers current to metals.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
