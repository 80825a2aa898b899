/*
 * Gives the simulation tools a base record and the shared arithmetic for changing a particle or a
 * cell. A derived tool's constructor overwrites the placeholder texts and colour set here, and its
 * Apply passes a signed amount to one of the static helpers and returns that helper's result.
 */
#include "physics/sim_tools/SimTool.h"

#include "physics/Simulation.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/tables/ElementIds.h"
#include "platform/MathHelpers.h"

SimTool::SimTool()
    : InternalName("DEFAULT_TOOL_INVALID"), Name(""), Colour(0xFFFFFF), Description("NULL Tool, does NOTHING")
{
}

// A tool that does not override this reports 0, meaning it did not act, and leaves the field as it
// was.
int SimTool::Apply(Simulation*, Particle*, int, int, float)
{
    return 0;
}

int SimTool::ChangeTemperature(Particle* particle, float strength, float direction)
{
    // Brushing over empty space arrives here as null, so it counts as not acted.
    if (!particle)
    {
        return 0;
    }
    // Pumps hold their set temperature in temp, so they are tuned finely.
    const bool isPump = particle->type == PT_PUMP || particle->type == PT_GPMP;
    // At strength 1 a pump changes by 0.1 K and other particles by 2 K. The result is 1 even when
    // the clamp leaves the temperature as it was.
    const float delta = (isPump ? 0.1f : 2.0f) * strength;
    particle->temp = ClampTemperature(particle->temp + direction * delta);
    return 1;
}

int SimTool::ChangePressure(Simulation* sim, int x, int y, float amount)
{
    // Integer division maps each pixel of a cell to the same entry, so several calls within one
    // cell add up. The row index comes first.
    float& cellPressure = sim->pressure[y / kCellSize][x / kCellSize];
    cellPressure = ClampFloat(cellPressure + amount, -256.0f, 256.0f);
    return 1;
}

int SimTool::SetGravityMass(Simulation* sim, int x, int y, float mass)
{
    // Assigns instead of adding, so repeated calls in one cell leave the last mass, not a sum.
    sim->gravityMass[y / kCellSize][x / kCellSize] = mass;
    return 1;
}
