/*
 * Sets up coal in powder form: it has its own constants but borrows its step and drawing from
 * Element_COAL.
 */
#include "physics/element_types/Element_BCOL.h"

#include "physics/element_types/Element_COAL.h"
#include "physics/tables/ElementIds.h"

Element_BCOL::Element_BCOL()
{
    InternalName = "DEFAULT_PT_BCOL";
    Name = "BCOL";
    Colour = 0x333333;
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
    // Together with ELEM_POWDER this makes it fall and pile up, with gravity acting through the
    // positive value above.
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 2;
    Weight = 90;
    Temperature = 295.15f;
    HeatConduct = 150;
    Description = "Broken Coal. Heavy particles, burns slowly.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 100.0f;
    // Pressure beyond 100 turns it into DMND, the only transition set here.
    HighPressureTransition = PT_DMND;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    // Changes to the COAL step or drawing reach this element too, so both must keep working for
    // either type.
    StepFunc = &Element_COAL::Step;
    DrawFunc = &Element_COAL::Draw;
    IconFunc = nullptr;
}
