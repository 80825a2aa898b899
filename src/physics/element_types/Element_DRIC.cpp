/*
 * Defines a cold solid purely through its property values: it has no step function, and its one
 * change of element is the warming transition to CO2.
 */
#include "physics/element_types/Element_DRIC.h"

#include "physics/tables/ElementIds.h"

Element_DRIC::Element_DRIC()
{
    InternalName = "DEFAULT_PT_DRIC";
    Name = "DRIC";
    Colour = 0xE0E0E0;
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
    // New particles start 23 K below the 195.65 K transition, so they stay solid until warmed;
    // raising this past that limit would turn them into CO2.
    Temperature = 172.65f;
    HeatConduct = 2;
    Description = "Dry Ice, formed when CO2 is cooled.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 195.65f;
    HighTemperatureTransition = PT_CO2;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
