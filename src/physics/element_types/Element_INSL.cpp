/*
 * Fills in the property table of a solid with no step function of its own. A heat conductivity of
 * zero sets it apart as an insulator, and the small flammability of 7 marks it as able to burn. It
 * names no transition for pressure or temperature, so the table itself turns it into nothing else.
 */
#include "physics/element_types/Element_INSL.h"

Element_INSL::Element_INSL()
{
    InternalName = "DEFAULT_PT_INSL";
    Name = "INSL";
    Colour = 0x9EA3B6;
    MenuVisible = 0;
    MenuSection = 1;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
    AirLoss = 0.95f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 7;
    Explosive = 0;
    Meltable = 0;
    Hardness = 10;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 0;
    Description = "Insulator, does not conduct heat and blocks electricity.";
    Properties = ELEM_SOLID;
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
