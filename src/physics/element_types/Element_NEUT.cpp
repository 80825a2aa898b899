#include "physics/element_types/Element_NEUT.h"

Element_NEUT::Element_NEUT()
{
    InternalName = "DEFAULT_PT_NEUT";
    Name = "NEUT";
    Colour = 0x20E0FF;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 1.0f;
    Loss = 1.0f;
    Collision = -0.99f;
    Gravity = 0.0f;
    Diffusion = 0.01f;
    HotAir = 0.002f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = -1;
    Temperature = 299.15f;
    HeatConduct = 60;
    Description = "Neutrons. Interact with matter in odd ways.";
    Properties = ELEM_ENERGY | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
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
