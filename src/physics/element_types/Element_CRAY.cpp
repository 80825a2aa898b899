#include "physics/element_types/Element_CRAY.h"

Element_CRAY::Element_CRAY()
{
    InternalName = "DEFAULT_PT_CRAY";
    Name = "CRAY";
    Colour = 0xBBFF00;
    MenuVisible = 0;
    MenuSection = 1;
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
    HeatConduct = 0;
    Description =
        "Particle Ray Emitter. Creates a beam of particles set by its ctype, with a range set by tmp.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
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
