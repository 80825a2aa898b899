#pragma once

#include "physics/sim_tools/SimTool.h"

// Raises the air pressure of the cell under the brush.
class Tool_Air : public SimTool
{
public:
    Tool_Air();
    int Apply(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};
