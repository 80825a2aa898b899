#include "physics/element_types/Element_DMG.h"

Element_DMG::Element_DMG()
{
    InternalName = "DEFAULT_PT_DMG";
    Name = "DMG";
    Colour = 0x88FF88;
    MenuVisible = 0;
    MenuSection = 4;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.01f;
    AirLoss = 0.98f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 30;
    Temperature = 293.15f;
    HeatConduct = 29;
    Description = "Generates damaging pressure and breaks any elements it hits.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN | ELEM_EMBERS_SURVIVE;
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
