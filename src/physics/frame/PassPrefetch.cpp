#include "physics/frame/PassPrefetch.h"

#include <cstdlib>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace
{
bool DetectPrefetchForWriting()
{
#if defined(__x86_64__) || defined(__i386__)
    // Bit 8 of ecx among the extended features: PREFETCHW.
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx) != 0 && (ecx & (1u << 8)) != 0;
#else
    return false;
#endif
}

// Particles sampled, evenly over the slots in use, at the start of each pass.
constexpr int kScatterSamples = 512;
// About a megabyte of records: a neighbour this close to a particle in the table has been visited
// recently enough to be cached, or lies in the run of slots the processor is fetching.
constexpr int kCachedReach = 16384;

// Calls visit(entry) with the particle-map entry of each of the eight neighbour pixels of a particle
// inside the margin that holds a particle.
template <typename Visit>
[[gnu::always_inline]] inline void ForEachNeighbourEntry(const Simulation& sim, int x, int y, Visit visit)
{
    for (int row = y - 1; row <= y + 1; row++)
    {
        for (int column = x - 1; column <= x + 1; column++)
        {
            const int32_t entry = sim.particleMap[row][column];
            if (entry != 0 && (row != y || column != x))
            {
                visit(entry);
            }
        }
    }
}

// Powders and liquids are the particles whose visits read their neighbours' records at nearly every
// frame, to move among them. The cells of a Game of Life soup stand still: its slots are reused all over
// the table, yet fetching their neighbours ahead only cost it time.
bool FallsOrFlows(const Simulation& sim, int type)
{
    return type > 0 && type < kElementSlots && sim.elements[type].Falldown != 0;
}
} // namespace

const bool processorPrefetchesForWriting = DetectPrefetchForWriting();

bool NeighbourRecordsScattered(const Simulation& sim)
{
    const int slots = sim.highestIndex + 1;
    int neighbours = 0;
    int far = 0;
    for (int sample = 0; sample < kScatterSamples && slots > 0; sample++)
    {
        const int index = static_cast<int>(static_cast<int64_t>(slots) * sample / kScatterSamples);
        int x, y;
        if (sim.particles[index].type == 0 || !PixelInsideMargin(sim.particles[index], x, y))
        {
            continue;
        }
        const bool moves = FallsOrFlows(sim, sim.particles[index].type);
        ForEachNeighbourEntry(sim, x, y,
                              [&](int32_t entry)
                              {
                                  neighbours++;
                                  far += moves && std::abs(MapEntryIndex(entry) - index) > kCachedReach;
                              });
    }
    // Above one in eight, fetching ahead paid in stirred sand and water; below it, as in the burning and
    // dissolving families, the fetches cost more than they saved.
    return far * 8 > neighbours;
}

void PrefetchNeighbourRecords(const Simulation& sim, int index)
{
    const Particle& particle = sim.particles[index];
    int x, y;
    if (particle.type == 0 || !PixelInsideMargin(particle, x, y))
    {
        return;
    }
    // Every neighbour pixel, empty or not, without a test or a loop: an empty entry names slot 0, whose
    // record costs almost nothing to ask for. Walked in a loop that tested each pixel, the asking took a
    // sixth of the pass's instructions in a stirred field.
    const int32_t* above = &sim.particleMap[y - 1][x - 1];
    const int32_t* beside = &sim.particleMap[y][x - 1];
    const int32_t* below = &sim.particleMap[y + 1][x - 1];
    const int32_t neighbours[8] = {above[0],  above[1], above[2], beside[0],
                                   beside[2], below[0], below[1], below[2]};
    for (const int32_t entry : neighbours)
    {
        // The type, which the move rules read, and the temperature, which the heat share reads, may lie
        // in two cache lines of the record.
        const Particle& neighbour = sim.particles[MapEntryIndex(entry)];
        __builtin_prefetch(&neighbour.type);
        __builtin_prefetch(&neighbour.temp);
    }
    // A liquid trades heat with its kind two pixels above; a move that swaps finds the pixel it leaves
    // taken, and looks there for a photon.
    __builtin_prefetch(&sim.particles[MapEntryIndex(sim.particleMap[y - 2][x])].temp);
    __builtin_prefetch(&sim.photonMap[y][x]);
    // Tells the optimiser that the function has an effect: one that only prefetches looks free of
    // effects, and calls to it are dropped.
    asm volatile("");
}
