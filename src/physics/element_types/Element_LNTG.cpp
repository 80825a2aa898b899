/*
 * Sets up a cold liquid that has no step function, so its changes come from the transition
 * temperatures below.
 */
#include "physics/element_types/Element_LNTG.h"

#include "physics/tables/ElementIds.h"

Element_LNTG::Element_LNTG()
{
    InternalName = "DEFAULT_PT_LNTG";
    Name = "LN2";
    Colour = 0x80A0DF;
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
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 30;
    // Starts between the two limits below, 63 and 77, so a new particle is liquid.
    Temperature = 70.15f;
    HeatConduct = 70;
    Description = "Liquid Nitrogen. Very cold, disappears whenever it touches anything warmer.";
    Properties = ELEM_LIQUID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    // Below this it freezes to PT_NICE; above the high limit it turns into PT_NONE and vanishes.
    LowTemperature = 63.0f;
    LowTemperatureTransition = PT_NICE;
    HighTemperature = 77.0f;
    HighTemperatureTransition = PT_NONE;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
