/*
 * Hands ChangeTemperature direction -1, so strength 1 takes away 2 K, or 0.1 K from a pump.
 */
#include "physics/sim_tools/Tool_Cool.h"

Tool_Cool::Tool_Cool()
{
    InternalName = "DEFAULT_TOOL_COOL";
    Name = "COOL";
    Colour = 0x00DDFF;
    Description = "Cools the targeted element.";
}

int Tool_Cool::Apply(Simulation*, Particle* particle, int, int, float strength)
{
    return ChangeTemperature(particle, strength, -1.0f);
}
