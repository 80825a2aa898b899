/*
 * Hands ChangeTemperature direction +1, so strength 1 adds 2 K, or 0.1 K for a pump.
 */
#include "physics/sim_tools/Tool_Heat.h"

Tool_Heat::Tool_Heat()
{
    InternalName = "DEFAULT_TOOL_HEAT";
    Name = "HEAT";
    Colour = 0xFFDD00;
    Description = "Heats the targeted element.";
}

int Tool_Heat::Apply(Simulation*, Particle* particle, int, int, float strength)
{
    return ChangeTemperature(particle, strength, 1.0f);
}
