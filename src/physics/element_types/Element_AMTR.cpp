#include "physics/element_types/Element_AMTR.h"

Element_AMTR::Element_AMTR()
{
    InternalName = "DEFAULT_PT_AMTR";
    Name = "AMTR";
    Colour = 0x808080;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.02f;
    AirLoss = 0.96f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 1.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Anti-Matter, destroys a majority of particles.";
    Properties = ELEM_GAS;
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
