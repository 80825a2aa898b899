/*
 * Fills in the property table of a solid explosive that has no step of its own, so its behaviour
 * rests on the values set in the constructor.
 */
#include "physics/element_types/Element_PLEX.h"

#include "physics/tables/ElementIds.h"

Element_PLEX::Element_PLEX()
{
    InternalName = "DEFAULT_PT_PLEX";
    Name = "C-4";
    Colour = 0xD080E0;
    MenuVisible = 0;
    MenuSection = 5;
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
    Flammable = 1000;
    Explosive = 2;
    Meltable = 50;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 88;
    Description = "Solid pressure sensitive explosive.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // Heat is the one way out set here: the pressure and cold limits are paired with
    // kNoTransition, while the 673 K limit leads to PT_FIRE.
    HighTemperature = 673.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
