#include "physics/element_types/Element_ETRD.h"

Element_ETRD::Element_ETRD()
{
    InternalName = "DEFAULT_PT_ETRD";
    Name = "ETRD";
    Colour = 0x404040;
    MenuVisible = 0;
    MenuSection = 1;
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
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Electrode. Creates a surface that allows Plasma arcs. (Use sparingly)";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_LIFE_COUNTDOWN;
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
