/*
 * Sets up a cold, flammable liquid that has no step function; the table values alone describe it.
 */
#include "physics/element_types/Element_LO2.h"

#include "physics/tables/ElementIds.h"

Element_LO2::Element_LO2()
{
    InternalName = "DEFAULT_PT_LO2";
    // The displayed name differs from the LO2 used in InternalName and the class name.
    Name = "LOXY";
    Colour = 0x80A0EF;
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
    Flammable = 5000;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 30;
    Temperature = 80.0f;
    HeatConduct = 70;
    Description = "Liquid Oxygen. Very cold. Reacts with fire.";
    Properties = ELEM_LIQUID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // Starts at 80 and boils to PT_O2 above 90.1. There is no freezing transition, so cooling
    // leaves it liquid.
    HighTemperature = 90.1f;
    HighTemperatureTransition = PT_O2;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
