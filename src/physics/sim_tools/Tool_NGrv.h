#pragma once

#include "physics/sim_tools/SimTool.h"

// Places a negative Newtonian mass in the cell under the brush for one frame.
class Tool_NGrv : public SimTool
{
public:
    Tool_NGrv();
    int Apply(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};
