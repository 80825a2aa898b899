/*
 * Describes a white hole, whose step lowers the mass in its gravity cell and then tries one
 * surround recipe. It is the counterpart of the black hole, but the amount is fixed and does not
 * depend on tmp.
 */
#include "physics/element_types/Element_NWHL.h"

#include "physics/element_types/StepHelpers.h"

Element_NWHL::Element_NWHL()
{
    InternalName = "DEFAULT_PT_NWHL";
    Name = "WHOL";
    Colour = 0xFFFFFF;
    MenuVisible = 0;
    MenuSection = 11;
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
    Hardness = 0;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 186;
    Description = "White hole, pushes away other particles with gravity. (Requires Newtonian gravity)";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_NWHL::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_NWHL::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // Pixel coordinates are divided down to grid cells, so white holes in the same cell add up:
    // ten of them take away 1.0, and the cell's mass may go below zero.
    sim->gravityMass[y / kCellSize][x / kCellSize] -= 0.1f;
    // The recipe's result is passed on as the step's own, with ETRD as the ring and WHOL as the
    // product.
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_WHOL, 0);
}
