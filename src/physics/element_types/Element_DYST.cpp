/*
 * Fills in the property record of a flammable powder that has no step function and is drawn by the
 * shared Element::BasicDraw. Its one transition is by heat: the high limit of 473 K names PT_DUST,
 * while the other three limits lead to kNoTransition.
 */
#include "physics/element_types/Element_DYST.h"

#include "physics/tables/ElementIds.h"

Element_DYST::Element_DYST()
{
    InternalName = "DEFAULT_PT_DYST";
    Name = "DYST";
    Colour = 0xBBB0A0;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.02f;
    AirLoss = 0.96f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 20;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 80;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Dead Yeast.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 473.0f;
    HighTemperatureTransition = PT_DUST;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
