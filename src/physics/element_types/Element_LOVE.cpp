/*
 * Sets up a motionless solid with no step function and the basic drawing, so it has no behaviour
 * of its own.
 */
#include "physics/element_types/Element_LOVE.h"

Element_LOVE::Element_LOVE()
{
    InternalName = "DEFAULT_PT_LOVE";
    Name = "LOVE";
    Colour = 0xFF30FF;
    MenuVisible = 0;
    MenuSection = 17;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.0f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    // Zero here, together with zero gravity, advection and diffusion, keeps the solid in place.
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    Temperature = 373.0f;
    HeatConduct = 40;
    Description = "Love...";
    Properties = ELEM_SOLID;
    // None of the four limits has a transition, so neither pressure nor temperature turns it into
    // another element.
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
