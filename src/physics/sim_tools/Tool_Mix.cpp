/*
 * Swaps two powder particles by exchanging their particle map entries and their coordinates. Apply
 * first passes a series of tests, each returning 0 with nothing changed, and writes only once both
 * pixels are known to hold powder. The strength sets how far away the partner may be, not how
 * often a swap happens.
 */
#include "physics/sim_tools/Tool_Mix.h"

#include "physics/Simulation.h"
#include "physics/particles/ParticlePixel.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Entry 0 means an empty pixel and is ruled out before its type is used as an index.
bool HoldsPowder(const Simulation* sim, int32_t entry)
{
    return entry && (sim->elements[MapEntryType(entry)].Properties & ELEM_POWDER);
}
} // namespace

Tool_Mix::Tool_Mix()
{
    InternalName = "DEFAULT_TOOL_MIX";
    Name = "MIX";
    Colour = 0xFFD090;
    Description = "Mixes particles.";
}

// Works on the particle map at (x, y) rather than on the particle handed in.
int Tool_Mix::Apply(Simulation* sim, Particle*, int x, int y, float strength)
{
    const int32_t entry = sim->particleMap[y][x];
    if (!entry)
    {
        return 0;
    }
    // Lets about one call in a hundred through. The draw comes after the empty test, so empty
    // pixels use up no random number.
    if (Random() % 100 != 0)
    {
        return 0;
    }
    if (!HoldsPowder(sim, entry))
    {
        return 0;
    }
    // Strength 1 gives a reach of 10 and strength 0.25 gives 5. Below 0.01 the reach is 0, and the
    // return that follows keeps the modulo from dividing by zero.
    const int reach = static_cast<int>(std::sqrt(strength) * 10.0f);
    if (reach < 1)
    {
        return 0;
    }
    // With reach 10, a non-negative draw gives offsets from -5 to 4. The particle's own pixel can
    // come up too, and the swap then leaves the map unchanged.
    const int partnerX = x + Random() % reach - reach / 2;
    const int partnerY = y + Random() % reach - reach / 2;
    // Must come before the map read, since a brush near the edge can pick a partner outside the
    // field.
    if (!IsFieldPixel(partnerX, partnerY))
    {
        return 0;
    }
    const int32_t partnerEntry = sim->particleMap[partnerY][partnerX];
    if (!HoldsPowder(sim, partnerEntry))
    {
        return 0;
    }
    // Map entries and coordinates change together so that each entry still leads to a particle
    // standing on that pixel. Both entries were saved beforehand, so the first write loses
    // nothing. Velocities stay with their particles.
    sim->particleMap[y][x] = partnerEntry;
    sim->particleMap[partnerY][partnerX] = entry;
    Particle& particle = sim->particles[MapEntryIndex(entry)];
    Particle& partner = sim->particles[MapEntryIndex(partnerEntry)];
    particle.x = static_cast<float>(partnerX);
    particle.y = static_cast<float>(partnerY);
    partner.x = static_cast<float>(x);
    partner.y = static_cast<float>(y);
    return 1;
}
