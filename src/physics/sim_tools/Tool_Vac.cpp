/*
 * Takes a twentieth of the brush strength off one cell's pressure per call, so strength 2 removes
 * 0.1.
 */
#include "physics/sim_tools/Tool_Vac.h"

Tool_Vac::Tool_Vac()
{
    InternalName = "DEFAULT_TOOL_VAC";
    Name = "VAC";
    Colour = 0x303030;
    Description = "Vacuum, reduces air pressure.";
}

int Tool_Vac::Apply(Simulation* sim, Particle*, int x, int y, float strength)
{
    return ChangePressure(sim, x, y, -0.05f * strength);
}
