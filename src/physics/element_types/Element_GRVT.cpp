#include "physics/element_types/Element_GRVT.h"

Element_GRVT::Element_GRVT()
{
    InternalName = "DEFAULT_PT_GRVT";
    Name = "GRVT";
    Colour = 0x00EE76;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 1.0f;
    Loss = 1.0f;
    Collision = -0.99f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = -1;
    Temperature = 295.15f;
    HeatConduct = 61;
    Description = "Gravitons. Create Newtonian Gravity.";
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
