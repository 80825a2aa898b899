/*
 * Describes an explosive liquid purely through table values, with no step function of its own.
 * Reactions with it are started by the other particle, as in the steps of MWAX and NEUT.
 */
#include "physics/element_types/Element_NITR.h"

#include "physics/tables/ElementIds.h"

Element_NITR::Element_NITR()
{
    InternalName = "DEFAULT_PT_NITR";
    Name = "NITR";
    Colour = 0x20E010;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.5f;
    AirDrag = 0.02f;
    AirLoss = 0.92f;
    Loss = 0.97f;
    Collision = 0.0f;
    Gravity = 0.2f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 1000;
    Explosive = 2;
    Meltable = 0;
    Hardness = 3;
    Weight = 23;
    Temperature = 295.15f;
    HeatConduct = 50;
    Description = "Nitroglycerin. Pressure sensitive explosive. Mix with CLST to make TNT.";
    Properties = ELEM_LIQUID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 50.0f;
    // Freezing is not reversible: below 50 K it becomes NICE, which melts into LNTG at 63.1 K.
    LowTemperatureTransition = PT_NICE;
    HighTemperature = 673.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
