/*
 * Fills in the property table of a light powder and gives it no step function, so its behaviour
 * comes from the numbers set here and the code that reads them. Heat turns it to PT_FIRE at 673 K,
 * which is just under 400 degrees Celsius.
 */
#include "physics/element_types/Element_GUNP.h"

#include "physics/tables/ElementIds.h"

Element_GUNP::Element_GUNP()
{
    InternalName = "DEFAULT_PT_GUNP";
    Name = "GUN";
    Colour = 0xC0C0D0;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.02f;
    AirLoss = 0.94f;
    Loss = 0.8f;
    Collision = -0.1f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 600;
    Explosive = 1;
    Meltable = 0;
    Hardness = 10;
    Weight = 85;
    Temperature = 295.15f;
    HeatConduct = 97;
    Description = "Gunpowder. Light dust, explodes on contact with fire or spark.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // Given in kelvin, like Temperature above, so a grain that starts at 295.15 has to warm by
    // about 378 K.
    HighTemperature = 673.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
