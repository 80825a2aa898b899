/*
 * Sets up a solid power source whose step hands all its work to the shared sparking helper. It
 * keeps no charge or timer, so nothing runs down.
 */
#include "physics/element_types/Element_BTRY.h"

#include "physics/element_types/StepHelpers.h"

#include "physics/tables/ElementIds.h"

Element_BTRY::Element_BTRY()
{
    InternalName = "DEFAULT_PT_BTRY";
    Name = "BTRY";
    Colour = 0x858505;
    MenuVisible = 0;
    MenuSection = 1;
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
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Battery. Generates infinite electricity.";
    // The battery is not flagged as a conductor itself; it only feeds those around it.
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // Heat is the one table limit that destroys it: above 2273 it turns into plasma.
    HighTemperature = 2273.0f;
    HighTemperatureTransition = PT_PLSM;
    StepFunc = &Element_BTRY::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_BTRY::Step(Simulation* sim, int index, int x, int y, int, int, Particle*,
                       int32_t (*)[kFieldWidth])
{
    // Nothing in the particle is read or changed here, so the output does not depend on the
    // battery's temperature or age.
    step::SparkConductorsAround(sim, index, x, y, true);
    return 0;
}
