/*
 * Writes -5 times the strength as the cell's mass, replacing whatever mass was set there before.
 */
#include "physics/sim_tools/Tool_NGrv.h"

Tool_NGrv::Tool_NGrv()
{
    InternalName = "DEFAULT_TOOL_NGRV";
    Name = "NGRV";
    Colour = 0xAACCFF;
    Description = "Creates a short-lasting negative gravity well.";
}

int Tool_NGrv::Apply(Simulation* sim, Particle*, int x, int y, float strength)
{
    return SetGravityMass(sim, x, y, -5.0f * strength);
}
