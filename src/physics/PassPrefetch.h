#pragma once

#include "physics/Simulation.h"

// Where particles have long been stirred, a particle's neighbours stand in slots anywhere in the particle
// table, and the heat share and the move rules wait on memory for their records at nearly every visit.
// The particle pass then asks for those records some visits ahead; where the neighbours stand in slots
// near the particle's, the processor fetches them ahead by itself and asking again only costs time.

// The pixel of a particle inside the margin, where all its neighbours lie on the field; false for one
// outside it, or at a position that is no number: the visit removes those.
inline bool PixelInsideMargin(const Particle& particle, int& x, int& y)
{
    const float px = particle.x + 0.5f;
    const float py = particle.y + 0.5f;
    if (!(px >= kFieldMargin && px < kFieldWidth - kFieldMargin && py >= kFieldMargin &&
          py < kFieldHeight - kFieldMargin))
    {
        return false;
    }
    x = static_cast<int>(px);
    y = static_cast<int>(py);
    return true;
}

// How many slots ahead of its visit the pass asks for a particle's neighbours: enough for the fetches to
// arrive in time, few enough that they are still cached when the visit comes.
constexpr int kPrefetchDistance = 16;

// Whether the pass should ask for neighbours ahead: more than one in eight of the neighbours of particles
// sampled over the slots are neighbours of a powder or liquid that stand further from it in the table
// than the processor's caches reach.
bool NeighbourRecordsScattered(const Simulation& sim);

// Asks for the records of the neighbours of the particle in slot index, if it is live and inside the
// margin. Out of line: inlined, it made the pass's loop too large for the movement step to be inlined
// into it.
[[gnu::noinline]] void PrefetchNeighbourRecords(const Simulation& sim, int index);
