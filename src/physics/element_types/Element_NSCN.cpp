/*
 * Describes a solid conductor through table values alone. There is no step function here, so any
 * rule about where current may pass has to be applied by the code that moves the current.
 */
#include "physics/element_types/Element_NSCN.h"

#include "physics/tables/ElementIds.h"

Element_NSCN::Element_NSCN()
{
    InternalName = "DEFAULT_PT_NSCN";
    Name = "NSCN";
    Colour = 0x505080;
    MenuVisible = 0;
    MenuSection = 1;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 1;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "N-Type Silicon, Will not transfer current to P-Type Silicon.";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1687.0f;
    // Above 1687 K it turns into lava; the low temperature and both pressure limits cause no
    // change.
    HighTemperatureTransition = PT_LAVA;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
