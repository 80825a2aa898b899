#include "physics/element_types/Element_STNE.h"

#include "physics/ElementIds.h"

Element_STNE::Element_STNE()
{
    InternalName = "DEFAULT_PT_STNE";
    Name = "STNE";
    Colour = 0xA0A0A0;
    MenuVisible = 1;
    MenuSection = 8;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.04f;
    AirLoss = 0.94f;
    Loss = 0.95f;
    Collision = -0.1f;
    Gravity = 0.3f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 5;
    Hardness = 1;
    Weight = 90;
    Temperature = 295.15f;
    HeatConduct = 150;
    Description = "Heavy particles. Meltable.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 983.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
