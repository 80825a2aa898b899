/*
 * Fills in the constants of one element, which is drawn by BasicDraw and has no step function of
 * its own.
 */
#include "physics/element_types/Element_146.h"

Element_146::Element_146()
{
    InternalName = "DEFAULT_PT_146";
    Name = "BRAN";
    Colour = 0xCCCC00;
    MenuVisible = 0;
    MenuSection = 12;
    Available = 0;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 9000.0f;
    HeatConduct = 40;
    Description = "Brian 6 S6/B246/3";
    Properties = ELEM_SOLID | ELEM_AUTOMATON;
    // Air keeps pressure within -256 to 256, so the limits -257 and 257 lie out of reach, in line
    // with the absent transitions.
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
