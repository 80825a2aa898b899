#include "physics/element_types/Element_ELEC.h"

Element_ELEC::Element_ELEC()
{
    InternalName = "DEFAULT_PT_ELEC";
    Name = "ELEC";
    Colour = 0xDFEFFF;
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
    Hardness = 0;
    Weight = -1;
    Temperature = 495.15f;
    HeatConduct = 251;
    Description = "Electrons. Sparks electronics, reacts with NEUT and WATR.";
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
