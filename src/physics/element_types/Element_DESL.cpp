/*
 * Defines diesel purely through its table entry: with no step function, it flows as a liquid and
 * turns to fire through the transitions set here.
 */
#include "physics/element_types/Element_DESL.h"

#include "physics/tables/ElementIds.h"

Element_DESL::Element_DESL()
{
    InternalName = "DEFAULT_PT_DESL";
    Name = "DESL";
    Colour = 0x440000;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 1.0f;
    AirDrag = 0.01f;
    AirLoss = 0.98f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 2;
    Explosive = 0;
    Meltable = 0;
    Hardness = 5;
    Weight = 15;
    Temperature = 295.15f;
    HeatConduct = 42;
    Description = "Liquid diesel. Explodes under high pressure and temperatures.";
    Properties = ELEM_LIQUID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    // This limit and HighTemperature each name PT_FIRE on their own. The temperature limit lies
    // about 40 degrees above the starting 295.15.
    HighPressure = 5.0f;
    HighPressureTransition = PT_FIRE;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 335.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
