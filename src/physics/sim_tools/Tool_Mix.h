#pragma once

#include "physics/sim_tools/SimTool.h"

// Now and then trades a powder particle with a nearby powder.
class Tool_Mix : public SimTool
{
public:
    Tool_Mix();
    int Apply(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};
