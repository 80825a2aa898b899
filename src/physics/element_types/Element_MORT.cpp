/*
 * Sets up a gas-class particle and gives it a step that puts smoke in the pixel above it on each
 * run. The constructor stores the pointer to that step beside the physical constants, and the step
 * itself keeps no state.
 */
#include "physics/element_types/Element_MORT.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_MORT::Element_MORT()
{
    InternalName = "DEFAULT_PT_MORT";
    Name = "MORT";
    Colour = 0xE0E0E0;
    MenuVisible = 0;
    MenuSection = 17;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 1.0f;
    Loss = 1.0f;
    Collision = -0.99f;
    Gravity = 0.0f;
    Diffusion = 0.01f;
    HotAir = 0.002f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = -1;
    Temperature = 299.15f;
    HeatConduct = 60;
    Description = "Steam Train.";
    Properties = ELEM_GAS;
    LowPressure = -257.0f;
    // With kNoTransition on all four limits, neither pressure nor temperature turns it into
    // another type.
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_MORT::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_MORT::Step(Simulation* sim, int, int x, int y, int, int, Particle*, int32_t (*)[kFieldWidth])
{
    // The result is not checked, so when no smoke can be made the step simply carries on.
    sim->CreateParticle(-1, x, y - 1, PT_SMKE, -1);
    return 0;
}
