/*
 * Holds the table values of a solid without a step function that changes by pressure alone: low
 * pressure turns it into PSTE, which hardens into this again.
 */
#include "physics/element_types/Element_PSTS.h"

#include "physics/tables/ElementIds.h"

Element_PSTS::Element_PSTS()
{
    InternalName = "DEFAULT_PT_PSTS";
    Name = "PSTS";
    Colour = 0x776677;
    MenuVisible = 0;
    MenuSection = 16;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.0f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 100;
    Temperature = 293.15f;
    HeatConduct = 29;
    Description = "Solid form of PSTE.";
    Properties = ELEM_SOLID;
    LowPressure = 0.5f;
    LowPressureTransition = PT_PSTE;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // Heat has no transition here, unlike in PSTE, which becomes BRCK; the solid has to soften
    // first before heat can do that.
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
