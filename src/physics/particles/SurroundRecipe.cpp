#include "physics/Simulation.h"
#include "physics/tables/Element.h"

#include <cstdlib>

namespace
{
// The eight neighbours in the order the recipe removes them: column by column, top to bottom.
constexpr int kRing[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

bool HoldsType(int32_t entry, int type)
{
    return entry != 0 && MapEntryType(entry) == type;
}
} // namespace

// No bounds test: the callers are steps of particles, which stay at least four pixels inside the field.
int Element::SurroundRecipe(Simulation* sim, int index, int x, int y, int emptyNeighbours,
                            int otherNeighbours, Particle* particles, int32_t (*particleMap)[kFieldWidth],
                            int neighbourType, int result, int alternative)
{
    (void)emptyNeighbours;
    (void)otherNeighbours;
    (void)particles;
    for (const auto& offset : kRing)
    {
        if (!HoldsType(particleMap[y + offset[1]][x + offset[0]], neighbourType))
        {
            return 0;
        }
    }
    // Drawn whenever the recipe applies, with or without an alternative.
    bool even = Random() % 2 == 0;
    sim->CreateParticle(index, x, y, even && alternative != 0 ? alternative : result, -1);
    for (const auto& offset : kRing)
    {
        int32_t entry = particleMap[y + offset[1]][x + offset[0]];
        if (HoldsType(entry, neighbourType))
        {
            sim->RemoveParticle(MapEntryIndex(entry));
        }
    }
    return 1;
}
