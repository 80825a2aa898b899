#include "physics/element_types/Element_DEUT.h"

Element_DEUT::Element_DEUT()
{
    InternalName = "DEFAULT_PT_DEUT";
    Name = "DEUT";
    Colour = 0x00153F;
    MenuVisible = 0;
    MenuSection = 10;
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
    Weight = 31;
    Temperature = 293.15f;
    HeatConduct = 251;
    Description = "Deuterium oxide. Volume changes with temp, radioactive with neutrons.";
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
