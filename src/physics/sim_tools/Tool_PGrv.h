#pragma once

#include "physics/sim_tools/SimTool.h"

// Places a Newtonian mass in the cell under the brush for one frame.
class Tool_PGrv : public SimTool
{
public:
    Tool_PGrv();
    int Apply(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};
