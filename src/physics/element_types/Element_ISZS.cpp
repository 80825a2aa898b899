/*
 * Fills in the table of the solid form of PT_ISOZ, which melts back into it at 300 K. The liquid
 * freezes only at 160 K, and this gap of 140 K keeps a particle from flipping between the two
 * forms at small changes of temperature.
 */
#include "physics/element_types/Element_ISZS.h"

#include "physics/element_types/Element_ISOZ.h"

#include "physics/tables/ElementIds.h"

Element_ISZS::Element_ISZS()
{
    InternalName = "DEFAULT_PT_ISZS";
    Name = "ISZS";
    Colour = 0x662089;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = -0.0007f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 1;
    Hardness = 1;
    Weight = 100;
    Temperature = 140.0f;
    HeatConduct = 251;
    Description = "Solid form of ISOZ, slowly decays into PHOT.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 300.0f;
    HighTemperatureTransition = PT_ISOZ;
    // Borrowed from the liquid, so both forms decay at the same rate for the same pressure.
    StepFunc = &Element_ISOZ::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
