/*
 * Describes a liquid purely through table values, with no step function: high pressure turns it
 * into PSTS and high temperature into BRCK.
 */
#include "physics/element_types/Element_PSTE.h"

#include "physics/tables/ElementIds.h"

Element_PSTE::Element_PSTE()
{
    InternalName = "DEFAULT_PT_PSTE";
    Name = "PSTE";
    Colour = 0xAA99AA;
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
    Weight = 31;
    Temperature = 293.15f;
    HeatConduct = 29;
    Description = "Colloid, Hardens under pressure.";
    Properties = ELEM_LIQUID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    // Equal to the LowPressure of PSTS, which turns back at that limit. Change both together, or
    // the two forms no longer swap at one pressure.
    HighPressure = 0.5f;
    HighPressureTransition = PT_PSTS;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 747.0f;
    HighTemperatureTransition = PT_BRCK;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
