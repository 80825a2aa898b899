#pragma once

#include "physics/sim_tools/SimTool.h"

// Raises the temperature of the particle under the brush.
class Tool_Heat : public SimTool
{
public:
    Tool_Heat();
    int Apply(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};
