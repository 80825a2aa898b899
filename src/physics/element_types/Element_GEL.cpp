#include "physics/element_types/Element_GEL.h"

Element_GEL::Element_GEL()
{
    InternalName = "DEFAULT_PT_GEL";
    Name = "GEL";
    Colour = 0xFF9900;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.6f;
    AirDrag = 0.01f;
    AirLoss = 0.98f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 35;
    Temperature = 293.15f;
    HeatConduct = 29;
    Description = "Gel. A liquid with variable viscosity and heat conductivity.";
    Properties = ELEM_LIQUID | ELEM_NEUTRONS_SWAP | ELEM_LIFE_COUNTDOWN;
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
