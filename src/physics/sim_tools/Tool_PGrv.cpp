/*
 * Writes 5 times the strength as the cell's mass, replacing whatever mass was set there before.
 */
#include "physics/sim_tools/Tool_PGrv.h"

Tool_PGrv::Tool_PGrv()
{
    InternalName = "DEFAULT_TOOL_PGRV";
    Name = "PGRV";
    Colour = 0xCCCCFF;
    Description = "Creates a short-lasting gravity well.";
}

int Tool_PGrv::Apply(Simulation* sim, Particle*, int x, int y, float strength)
{
    return SetGravityMass(sim, x, y, 5.0f * strength);
}
