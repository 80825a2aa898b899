#include "physics/element_types/Element_TRON.h"

Element_TRON::Element_TRON()
{
    InternalName = "DEFAULT_PT_TRON";
    Name = "TRON";
    Colour = 0xA9FF00;
    MenuVisible = 0;
    MenuSection = 11;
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
    Hardness = 0;
    Weight = 100;
    Temperature = 0.0f;
    HeatConduct = 40;
    Description = "Smart particles, Travels in straight lines and avoids obstacles. Grows with time.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AT_ZERO_LIFE;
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
