/*
 * Adds a twentieth of the brush strength to one cell's pressure per call, so strength 2 adds 0.1.
 */
#include "physics/sim_tools/Tool_Air.h"

Tool_Air::Tool_Air()
{
    InternalName = "DEFAULT_TOOL_AIR";
    Name = "AIR";
    Colour = 0xFFFFFF;
    Description = "Air, creates airflow and pressure.";
}

int Tool_Air::Apply(Simulation* sim, Particle*, int x, int y, float strength)
{
    return ChangePressure(sim, x, y, 0.05f * strength);
}
