/*
 * Describes a solid, conducting metal purely through its property values. It has no step function,
 * so its own class adds no behaviour per frame, and it is drawn by the basic routine.
 */
#include "physics/element_types/Element_RBDM.h"

#include "physics/tables/ElementIds.h"

Element_RBDM::Element_RBDM()
{
    InternalName = "DEFAULT_PT_RBDM";
    Name = "RBDM";
    Colour = 0xCCCCCC;
    MenuVisible = 0;
    MenuSection = 5;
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
    Flammable = 1000;
    Explosive = 1;
    Meltable = 50;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 240;
    Description = "Rubidium. Explosive, especially on contact with water. Low melting point.";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // Particles start at 295.15 K, so warming by about 17 degrees is enough to reach the change
    // into LRBD.
    HighTemperature = 312.0f;
    HighTemperatureTransition = PT_LRBD;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
