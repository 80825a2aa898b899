#include "physics/element_types/Element_CLST.h"

#include "physics/ElementIds.h"

Element_CLST::Element_CLST()
{
    InternalName = "DEFAULT_PT_CLST";
    Name = "CLST";
    Colour = 0xE4A4A4;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.02f;
    AirLoss = 0.94f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.2f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 2;
    Hardness = 2;
    Weight = 55;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Clay dust. Produces paste when mixed with water.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1256.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
