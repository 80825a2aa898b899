#pragma once

#include "physics/sim_tools/SimTool.h"

// Lowers the temperature of the particle under the brush.
class Tool_Cool : public SimTool
{
public:
    Tool_Cool();
    int Apply(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};
