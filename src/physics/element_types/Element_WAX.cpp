/*
 * Describes wax purely through table values: it has no step of its own and uses the basic drawing
 * shared by other elements. Its one change of state is melting into MWAX.
 */
#include "physics/element_types/Element_WAX.h"

#include "physics/tables/ElementIds.h"

Element_WAX::Element_WAX()
{
    InternalName = "DEFAULT_PT_WAX";
    Name = "WAX";
    Colour = 0xF0F0BB;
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
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 10;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 44;
    Description = "Wax. Melts at moderately high temperatures.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // Wax starts at 295.15, so it has to warm by about 24 degrees, to roughly 46 C, before it
    // melts.
    HighTemperature = 319.0f;
    HighTemperatureTransition = PT_MWAX;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
