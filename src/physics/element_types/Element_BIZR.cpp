#include "physics/element_types/Element_BIZR.h"

#include "physics/ElementIds.h"

Element_BIZR::Element_BIZR()
{
    InternalName = "DEFAULT_PT_BIZR";
    Name = "BIZR";
    Colour = 0x00FF77;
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
    Weight = 30;
    Temperature = 295.15f;
    HeatConduct = 29;
    Description =
        "Bizarre... contradicts the normal state changes. Paints other elements with its deco color.";
    Properties = ELEM_LIQUID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 100.0f;
    LowTemperatureTransition = PT_BIZRG;
    HighTemperature = 400.0f;
    HighTemperatureTransition = PT_BIZRS;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
