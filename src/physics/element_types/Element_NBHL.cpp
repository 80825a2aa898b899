/*
 * Describes a black hole whose step adds mass to the gravity grid and then tries two surround
 * recipes. The mass grows with the particle's tmp, and the grid cell is shared with whatever else
 * lies in it, so contributions add up.
 */
#include "physics/element_types/Element_NBHL.h"

#include "physics/element_types/StepHelpers.h"
#include "platform/MathHelpers.h"

Element_NBHL::Element_NBHL()
{
    InternalName = "DEFAULT_PT_NBHL";
    Name = "BHOL";
    Colour = 0x202020;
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
    Description = "Black hole, sucks in particles using gravity. (Requires Newtonian gravity)";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_NBHL::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_NBHL::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    const int tmp = particles[index].tmp;
    // One thousandth of tmp, kept within 0.1 to 51.2: tmp 5000 gives 5.0, tmp 50 would give 0.05
    // and is raised to 0.1, and tmp 60000 is held at 51.2.
    const float mass = tmp == 0 ? 0.1f : ClampFloat(static_cast<float>(tmp) * 0.001f, 0.1f, 51.2f);
    sim->gravityMass[y / kCellSize][x / kCellSize] += mass;
    // The DMND recipe, which yields VOID, goes first. When it succeeds the step ends, so the ETRD
    // recipe is not tried on a particle that has already changed.
    if (SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_DMND,
                       PT_VOID, 0))
    {
        return 1;
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_BHOL, 0);
}
