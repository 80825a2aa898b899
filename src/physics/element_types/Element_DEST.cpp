#include "physics/element_types/Element_DEST.h"

Element_DEST::Element_DEST()
{
    InternalName = "DEFAULT_PT_DEST";
    Name = "DEST";
    Colour = 0xFF3311;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = -0.05f;
    AirDrag = -0.0f;
    AirLoss = 0.95f;
    Loss = 0.95f;
    Collision = -0.1f;
    Gravity = 0.4f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 101;
    Temperature = 295.15f;
    HeatConduct = 150;
    Description = "More destructive Bomb, can break through virtually anything.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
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
