#include "physics/element_types/Element_GOLD.h"

#include "physics/ElementIds.h"

Element_GOLD::Element_GOLD()
{
    InternalName = "DEFAULT_PT_GOLD";
    Name = "GOLD";
    Colour = 0xDCAD2C;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 1;
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Corrosion resistant metal, will reverse corrosion of iron.";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_GLOWS_WHEN_HOT | ELEM_LIFE_COUNTDOWN | ELEM_NEUTRONS_PASS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1337.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
