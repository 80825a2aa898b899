/*
 * Recomputes from the particle array and the fighter records what creating and removing particles
 * otherwise updates step by step: free list, pixel maps, counts and highest index.
 */
#include "physics/Simulation.h"
#include "physics/particles/ParticlePixel.h"

#include <algorithm>
#include <cstring>
#include <iterator>

void Simulation::RebuildBookkeeping()
{
    uint8_t facts[kElementSlots];
    ReadRebuildFacts(facts);
    std::memset(particleMap, 0, sizeof(particleMap));
    std::memset(photonMap, 0, sizeof(photonMap));
    std::fill(std::begin(typeCounts), std::end(typeCounts), 0);
    particleCount = 0;
    highestIndex = 0;
    int lastFree = -1;
    for (int index = 0; index < kMaxParticles; index++)
    {
        Particle& particle = particles[index];
        // No element has such a number: the slot cannot hold a particle.
        if (particle.type < 0 || particle.type >= kElementSlots)
        {
            particle.type = 0;
        }
        // Free slots are chained through life in ascending order: with only 2 and 5 free, freeHead
        // is 2, slot 2's life 5 and slot 5's life -1.
        if (particle.type == 0)
        {
            (lastFree < 0 ? freeHead : particles[lastFree].life) = index;
            lastFree = index;
            continue;
        }
        particleCount++;
        typeCounts[particle.type]++;
        highestIndex = index;
        int x, y;
        // A particle without a pixel stays live and counted, but enters neither map.
        if (!PixelOfParticle(particle, x, y))
        {
            continue;
        }
        MapRebuiltParticle(index, x, y, particle.type, facts[particle.type]);
    }
    (lastFree < 0 ? freeHead : particles[lastFree].life) = -1;
    // FreeFighterRecord searches no further than this count, so too low a value could hide a free
    // record.
    fighterCount =
        static_cast<uint8_t>(std::count_if(std::begin(fighterRecords), std::end(fighterRecords),
                                           [](const StickmanRecord& record) { return record.present != 0; }));
}
