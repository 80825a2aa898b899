/*
 * Describes a very cold solid with no step function, so its one change of type comes from the high
 * temperature limit in the table.
 */
#include "physics/element_types/Element_NICE.h"

#include "physics/tables/ElementIds.h"

Element_NICE::Element_NICE()
{
    InternalName = "DEFAULT_PT_NICE";
    Name = "NICE";
    Colour = 0xC0E0FF;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = -0.0005f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 100;
    // Starts about 28 K below the melting limit of 63.1 K, so a new particle stays solid until it
    // has taken up some heat.
    Temperature = 35.0f;
    HeatConduct = 46;
    Description = "Nitrogen Ice. Very cold, will melt into LN2 when heated only slightly.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 63.1f;
    // Melting gives LNTG, even for ice that was made by freezing NITR.
    HighTemperatureTransition = PT_LNTG;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
