/*
 * Fills the property table for the solid form of BIZR, which has no behaviour of its own: stepping
 * and drawing both go through Element_BIZR.
 */
#include "physics/element_types/Element_BIZRS.h"
#include "physics/element_types/Element_BIZR.h"

#include "physics/tables/ElementIds.h"

Element_BIZRS::Element_BIZRS()
{
    InternalName = "DEFAULT_PT_BIZRS";
    Name = "BIZS";
    Colour = 0x00E455;
    MenuVisible = 0;
    MenuSection = 17;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 595.15f;
    HeatConduct = 251;
    Description = "Bizarre solid.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    // This solid is lost by cooling, not by heating: it starts at 595.15 and becomes BIZR once it
    // drops below 400, while the high limit has no target.
    LowTemperature = 400.0f;
    LowTemperatureTransition = PT_BIZR;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_BIZR::Step;
    DrawFunc = &Element_BIZR::Draw;
    IconFunc = nullptr;
}
