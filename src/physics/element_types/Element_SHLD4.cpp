#include "physics/element_types/Element_SHLD4.h"

#include "physics/ElementIds.h"

Element_SHLD4::Element_SHLD4()
{
    InternalName = "DEFAULT_PT_SHLD4";
    Name = "SHD4";
    Colour = 0x212121;
    MenuVisible = 0;
    MenuSection = 17;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 1.0f;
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
    Description = "Shield lvl 4.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 40.0f;
    HighPressureTransition = PT_NONE;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
