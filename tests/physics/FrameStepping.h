#pragma once

#include "physics/Simulation.h"

// One frame as the game runs it: the prologue always, the particle pass and the epilogue only while the
// simulation runs.
inline void RunFrame(Simulation& sim)
{
    sim.PreUpdate();
    if (sim.paused == 0 || sim.singleFrame != 0)
    {
        sim.RunParticlePass(0, kMaxParticles);
        sim.PostUpdate();
    }
}
