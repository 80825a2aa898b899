#include "physics/element_types/Element_GOO.h"

Element_GOO::Element_GOO()
{
    InternalName = "DEFAULT_PT_GOO";
    Name = "GOO";
    Colour = 0x804000;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.97f;
    Loss = 0.5f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 12;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 75;
    Description = "Deforms and disappears under pressure.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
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
