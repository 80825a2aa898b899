/*
 * Fills the property table for the gas form of BIZR and borrows that element's Step and Draw, so a
 * change to either function there alters this gas too.
 */
#include "physics/element_types/Element_BIZRG.h"
#include "physics/element_types/Element_BIZR.h"

#include "physics/tables/ElementIds.h"

Element_BIZRG::Element_BIZRG()
{
    InternalName = "DEFAULT_PT_BIZRG";
    Name = "BIZG";
    Colour = 0x00FFBB;
    MenuVisible = 0;
    MenuSection = 17;
    Available = 1;
    Advection = 1.0f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 2.75f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 1;
    Temperature = 95.15f;
    HeatConduct = 42;
    Description = "Bizarre gas.";
    Properties = ELEM_GAS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // A fresh particle starts at 95.15, only 4.85 below this limit, so slight warming turns it
    // into BIZR. Cooling does nothing, because the low limit has no target.
    HighTemperature = 100.0f;
    HighTemperatureTransition = PT_BIZR;
    StepFunc = &Element_BIZR::Step;
    DrawFunc = &Element_BIZR::Draw;
    IconFunc = nullptr;
}
