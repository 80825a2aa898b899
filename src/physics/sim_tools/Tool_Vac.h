#pragma once

#include "physics/sim_tools/SimTool.h"

// Lowers the air pressure of the cell under the brush.
class Tool_Vac : public SimTool
{
public:
    Tool_Vac();
    int Apply(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};
