/*
 * Describes a falling powder purely through constants, with the shared basic drawing and no step
 * function.
 */
#include "physics/element_types/Element_THRM.h"

Element_THRM::Element_THRM()
{
    InternalName = "DEFAULT_PT_THRM";
    Name = "THRM";
    Colour = 0xA08090;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.04f;
    AirLoss = 0.94f;
    Loss = 0.95f;
    Collision = -0.1f;
    Gravity = 0.3f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 2;
    Hardness = 2;
    Weight = 90;
    Temperature = 295.15f;
    HeatConduct = 211;
    Description = "Thermite. Burns at extremely high temperature.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    // The class adds no behaviour per step, so how the powder falls, spreads heat and reacts to
    // its surroundings is tuned through the values above.
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
