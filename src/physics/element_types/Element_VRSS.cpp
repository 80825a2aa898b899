/*
 * Sets up the solid form of virus as a table entry with little code of its own. The constructor
 * points the per-particle step at Element_VIRS, so a change to the rules there changes this
 * element too. Drawing is separate: Draw adds one flag to the pixel mode and leaves the colours as
 * they came in.
 */
#include "physics/element_types/Element_VRSS.h"
#include "physics/element_types/Element_VIRS.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/PixelMode.h"

Element_VRSS::Element_VRSS()
{
    InternalName = "DEFAULT_PT_VRSS";
    Name = "VRSS";
    Colour = 0xD408CD;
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
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Solid Virus. Turns everything it touches into virus.";
    Properties = ELEM_SOLID | ELEM_HARMS_FIGURES;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 305.0f;
    // Fresh particles start at 295.15, so a rise of less than ten degrees is enough to turn the
    // solid into VIRS.
    HighTemperatureTransition = PT_VIRS;
    StepFunc = &Element_VIRS::Step;
    DrawFunc = &Element_VRSS::Draw;
    IconFunc = nullptr;
}

int Element_VRSS::Draw(RendererState*, const Particle*, int, int, int* pixelMode, int*, int*, int*, int*,
                       int*, int*, int*, int*)
{
    *pixelMode |= PixelMode::NoDecoration;
    return 1;
}
