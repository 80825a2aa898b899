/*
 * Describes a light, falling powder purely through its property values. There is no step function,
 * so this class does nothing of its own per frame, and drawing uses the basic routine.
 */
#include "physics/element_types/Element_SALT.h"

#include "physics/tables/ElementIds.h"

Element_SALT::Element_SALT()
{
    InternalName = "DEFAULT_PT_SALT";
    Name = "SALT";
    Colour = 0xFFFFFF;
    MenuVisible = 0;
    MenuSection = 8;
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
    Meltable = 5;
    Hardness = 1;
    Weight = 75;
    Temperature = 295.15f;
    HeatConduct = 110;
    Description = "Salt, dissolves in water.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // Particles start at 295.15 K and need to warm by almost 878 degrees before they turn to lava.
    HighTemperature = 1173.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
