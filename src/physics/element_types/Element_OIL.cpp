/*
 * Fills in the property record of a flammable liquid that has no step of its own: with StepFunc
 * null and drawing left to Element::BasicDraw, its behaviour comes from the values set here.
 */
#include "physics/element_types/Element_OIL.h"

#include "physics/tables/ElementIds.h"

Element_OIL::Element_OIL()
{
    InternalName = "DEFAULT_PT_OIL";
    Name = "OIL";
    Colour = 0x404010;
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
    Flammable = 20;
    Explosive = 0;
    Meltable = 0;
    Hardness = 5;
    Weight = 20;
    Temperature = 295.15f;
    HeatConduct = 42;
    Description =
        "Flammable, turns into GAS at low pressure or high temperature. Can be formed with NEUT and NITR.";
    Properties = ELEM_LIQUID | ELEM_NEUTRONS_PASS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // New oil starts at 295.15, so it must warm by nearly 38 degrees to reach this threshold,
    // which is paired with PT_GAS.
    HighTemperature = 333.0f;
    HighTemperatureTransition = PT_GAS;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
