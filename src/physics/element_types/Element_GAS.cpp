/*
 * Describes a gas entirely through its property values: it has no step function and uses the basic
 * drawing.
 */
#include "physics/element_types/Element_GAS.h"

#include "physics/tables/ElementIds.h"

Element_GAS::Element_GAS()
{
    InternalName = "DEFAULT_PT_GAS";
    Name = "GAS";
    Colour = 0xE0FF20;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 1.0f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 0.75f;
    HotAir = 0.001f;
    Falldown = 0;
    Flammable = 600;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 1;
    Temperature = 297.15f;
    HeatConduct = 42;
    Description = "Diffuses quickly and is flammable. Liquefies into OIL under pressure.";
    Properties = ELEM_GAS | ELEM_NEUTRONS_PASS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    // Above this pressure the gas becomes OIL.
    HighPressure = 6.0f;
    HighPressureTransition = PT_OIL;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // Heat alone turns the gas to FIRE at this point, with no flame needed; Flammable is a
    // separate setting.
    HighTemperature = 573.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
