/*
 * Defines the vacuum as a fixed solid whose step does nothing but try the surround recipe. Pulling
 * in other particles is not done in this code.
 */
#include "physics/element_types/Element_BHOL.h"

#include "physics/tables/ElementIds.h"

Element_BHOL::Element_BHOL()
{
    InternalName = "DEFAULT_PT_BHOL";
    Name = "VACU";
    Colour = 0x303030;
    MenuVisible = 0;
    MenuSection = 11;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.95f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    // The negative value works on the air, lowering the pressure around it a little at a time.
    HotAir = -0.01f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 100;
    // It starts at 365.15 K, which is 92 degrees Celsius.
    Temperature = 365.15f;
    HeatConduct = 255;
    Description = "Vacuum, sucks in other particles and heats up.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_BHOL::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_BHOL::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // The recipe looks for PT_ETRD around the particle and produces PT_DCEL; its result is passed
    // on as the step's own return value.
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_DCEL, 0);
}
