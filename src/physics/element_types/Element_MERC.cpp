#include "physics/element_types/Element_MERC.h"

Element_MERC::Element_MERC()
{
    InternalName = "DEFAULT_PT_MERC";
    Name = "MERC";
    Colour = 0x736B6D;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.04f;
    AirLoss = 0.94f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.3f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 91;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Mercury. Volume changes with temperature, Conductive.";
    Properties = ELEM_LIQUID | ELEM_CONDUCTOR | ELEM_NEUTRONS_ABSORBED | ELEM_LIFE_COUNTDOWN;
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
