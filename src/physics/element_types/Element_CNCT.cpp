/*
 * Defines a heavy powder with no step function, so its behaviour comes from the table values set
 * in the constructor alone.
 */
#include "physics/element_types/Element_CNCT.h"

#include "physics/tables/ElementIds.h"

Element_CNCT::Element_CNCT()
{
    InternalName = "DEFAULT_PT_CNCT";
    Name = "CNCT";
    Colour = 0xC0C0C0;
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
    Meltable = 2;
    Hardness = 2;
    Weight = 55;
    Temperature = 295.15f;
    HeatConduct = 100;
    Description = "Concrete, stronger than stone.";
    Properties = ELEM_POWDER | ELEM_GLOWS_WHEN_HOT;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1123.0f;
    // Besides melting the powder, this entry is what Element_CLNE::EmitCopy checks before it lets
    // cloned lava remember that it is molten concrete.
    HighTemperatureTransition = PT_LAVA;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
