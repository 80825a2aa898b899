/*
 * Sets up glass fragments as a falling powder with no step of its own; its behaviour comes from
 * these constants and the default drawing.
 */
#include "physics/element_types/Element_BGLA.h"

#include "physics/tables/ElementIds.h"

Element_BGLA::Element_BGLA()
{
    InternalName = "DEFAULT_PT_BGLA";
    Name = "BGLA";
    Colour = 0x606060;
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
    Hardness = 0;
    Weight = 90;
    Temperature = 295.15f;
    HeatConduct = 150;
    Description = "Broken Glass, heavy particles formed when glass breaks under pressure. Meltable. Bagels.";
    Properties = ELEM_POWDER | ELEM_GLOWS_WHEN_HOT;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1973.0f;
    // Above 1973 K, about 1700 degrees Celsius, it becomes LAVA. This is its only transition, so
    // pressure and cold leave its type alone.
    HighTemperatureTransition = PT_LAVA;
    // A null step means there is no per-frame code for this element.
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
