#include "physics/element_types/Element_EXOT.h"

Element_EXOT::Element_EXOT()
{
    InternalName = "DEFAULT_PT_EXOT";
    Name = "EXOT";
    Colour = 0x247BFE;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.3f;
    AirDrag = 0.02f;
    AirLoss = 0.95f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.15f;
    Diffusion = 0.0f;
    HotAir = 0.0003f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 2;
    Weight = 46;
    Temperature = 293.15f;
    HeatConduct = 250;
    Description = "Exotic matter. Explodes with excess exposure to electrons. Has many other odd reactions.";
    Properties = ELEM_LIQUID | ELEM_NEUTRONS_PASS;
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
