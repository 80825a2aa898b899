/*
 * Fills in the property table of powdered quartz and borrows its step and drawing from QRTZ.
 */
#include "physics/element_types/Element_PQRT.h"

#include "physics/element_types/Element_QRTZ.h"

#include "physics/tables/ElementIds.h"

Element_PQRT::Element_PQRT()
{
    InternalName = "DEFAULT_PT_PQRT";
    Name = "PQRT";
    Colour = 0x88BBBB;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.04f;
    AirLoss = 0.94f;
    Loss = 0.95f;
    Collision = -0.1f;
    Gravity = 0.27f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 90;
    Temperature = 295.15f;
    HeatConduct = 3;
    Description = "Powdered quartz, broken form of QRTZ.";
    Properties = ELEM_POWDER | ELEM_GLOWS_WHEN_HOT;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 2573.15f;
    // The only transition set here: the powder melts at the 2573.15 K limit.
    HighTemperatureTransition = PT_LAVA;
    // Both functions also serve Element_QRTZ, so a change to either must be checked against the
    // powder as well as the solid.
    StepFunc = &Element_QRTZ::Step;
    DrawFunc = &Element_QRTZ::Draw;
    IconFunc = nullptr;
}
