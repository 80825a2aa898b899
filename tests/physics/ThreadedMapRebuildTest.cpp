#include "FrameStepping.h"
#include "SimulationFixture.h"

#include "physics/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// A paused frame on a large field rebuilds the maps on several threads. Whatever the split, each pixel
// must end as the plain rebuild leaves it, taking its particles in index order: the last that owns a
// pixel wins it, a filter or invisible wall only takes an empty one, energy particles go to the photon
// map, and the stacking count skips those that share pixels by design.
namespace
{
class ThreadedMapRebuild : public SimulationFixture
{
};

struct Placed
{
    int type;
    int left; // of the three columns it stands in
};

constexpr int kOffField = -7;
constexpr int kCrowded = 300;
constexpr int kYieldedOnly = 310;

// Crowded so that each pixel is shared by particles of many index ranges, over rows of several bands,
// with gaps of free slots and particles that cannot be mapped; some pixels hold only particles that
// yield them.
const Placed kPattern[] = {
    {PT_DMND, kCrowded},       {PT_FILT, kCrowded}, {PT_SAND, kCrowded},     {0, kOffField},
    {PT_INVIS, kCrowded},      {PT_PHOT, kCrowded}, {PT_THDR, kCrowded},     {PT_DMND, kOffField},
    {kElementSlots, kCrowded}, {PT_NEUT, kCrowded}, {PT_FILT, kYieldedOnly}, {0, kOffField},
    {PT_WATR, kCrowded},       {-3, kCrowded},      {PT_PLSM, kCrowded},     {PT_INVIS, kYieldedOnly},
    {PT_FILT, kYieldedOnly},
};
constexpr int kPatternLength = sizeof(kPattern) / sizeof(kPattern[0]);

// Pairs on pixels of their own, one of the pair mapped by the range of its band's number, the other
// kept by a range at the other end of the slots.
struct Pair
{
    int x, y;
    int firstType, firstSlot;
    int secondType, secondSlot;
};
const Pair kPairs[] = {
    {320, 380, PT_DMND, 5, PT_FILT, 119000},  // an owner before a later filter keeps the pixel
    {321, 380, PT_FILT, 6, PT_INVIS, 119001}, // of two that yield, the first keeps it
    {322, 10, PT_FILT, 7, PT_SAND, 119002},   // a later owner takes it from a filter
};

constexpr int kSharedPixels = 997; // prime against the pattern, so that every pixel sees every type
constexpr int kSlots = 120000;
constexpr int kTrailingFreeSlots = 40;

struct Maps
{
    std::vector<int32_t> particle, photon, counts;
};

// The rebuild by its rule, one particle after another.
Maps MapsByTheRule(const Simulation& sim)
{
    Maps maps{std::vector<int32_t>(kMaxParticles), std::vector<int32_t>(kMaxParticles),
              std::vector<int32_t>(kMaxParticles)};
    for (int i = 0; i <= sim.highestIndex; i++)
    {
        const Particle& particle = sim.particles[i];
        const int type = particle.type;
        if (type <= 0 || type >= kElementSlots || !(particle.x > -0.5f && particle.x < kFieldWidth - 0.5f))
        {
            continue;
        }
        const int pixel =
            static_cast<int>(particle.y + 0.5f) * kFieldWidth + static_cast<int>(particle.x + 0.5f);
        const bool yields = type == PT_FILT || type == PT_INVIS;
        if (sim.elements[type].Properties & ELEM_ENERGY)
        {
            maps.photon[pixel] = PackMapEntry(type, i);
        }
        else if (!yields || maps.particle[pixel] == 0)
        {
            maps.particle[pixel] = PackMapEntry(type, i);
        }
        if (type != PT_THDR && type != PT_PLSM && type != PT_EMBR && type != PT_FIGH)
        {
            maps.counts[pixel]++;
        }
    }
    return maps;
}

// Compares the maps with those of the rule and walks the free list through the first slots.
void ExpectMapsAndFreeListOf(const Simulation& sim, const Maps& expected, int slots)
{
    int mismatches = 0;
    for (int pixel = 0; pixel < kMaxParticles && mismatches < 5; pixel++)
    {
        const int y = pixel / kFieldWidth, x = pixel % kFieldWidth;
        const bool same = sim.particleMap[y][x] == expected.particle[pixel] &&
                          sim.photonMap[y][x] == expected.photon[pixel] &&
                          sim.pixelCounts[y][x] == expected.counts[pixel];
        mismatches += same ? 0 : 1;
        EXPECT_TRUE(same) << "at (" << x << ", " << y << "): particle " << sim.particleMap[y][x] << " not "
                          << expected.particle[pixel] << ", photon " << sim.photonMap[y][x] << " not "
                          << expected.photon[pixel] << ", count " << sim.pixelCounts[y][x] << " not "
                          << expected.counts[pixel];
    }

    int live = 0, lastLive = 0;
    int link = sim.freeHead;
    for (int i = 0; i < slots; i++)
    {
        if (sim.particles[i].type != 0)
        {
            live++;
            lastLive = i;
            continue;
        }
        ASSERT_EQ(link, i) << "the free list runs through every free slot in ascending order";
        link = sim.particles[i].life;
    }
    EXPECT_EQ(link, slots) << "the free list goes on past the last slot read";
    EXPECT_EQ(sim.particleCount, live);
    EXPECT_EQ(sim.highestIndex, lastLive);
}

TEST_F(ThreadedMapRebuild, CrowdedFieldGetsTheMapsAndFreeListOfTheRule)
{
    for (int i = 0; i < kSlots; i++)
    {
        const Placed& placed = kPattern[i % kPatternLength];
        Particle& particle = sim->particles[i];
        particle.type = i >= kSlots - kTrailingFreeSlots ? 0 : placed.type;
        // The shared pixels run down a column and across rows, through the bands of rows.
        const int pixel = i % kSharedPixels;
        particle.x = static_cast<float>(placed.left == kOffField ? kOffField : placed.left + pixel % 3);
        particle.y = static_cast<float>(pixel / 3 % kFieldHeight);
        particle.life = 12345;
    }
    for (const Pair& pair : kPairs)
    {
        for (const auto& [type, slot] :
             {std::pair{pair.firstType, pair.firstSlot}, {pair.secondType, pair.secondSlot}})
        {
            sim->particles[slot].type = type;
            sim->particles[slot].x = static_cast<float>(pair.x);
            sim->particles[slot].y = static_cast<float>(pair.y);
        }
    }
    sim->particles[2].x = std::nanf("");
    sim->highestIndex = kSlots - 1;
    const Maps expected = MapsByTheRule(*sim);
    sim->paused = 1;

    RunFrame(*sim);

    ExpectMapsAndFreeListOf(*sim, expected, kSlots);
}

// Painted in row order, as a field usually is, so that the split follows the rows: a row runs on past
// the end of a range into the next, with free slots, particles off the field, filters under sand and
// photons over it in every row, wherever the ranges join.
TEST_F(ThreadedMapRebuild, FieldInRowOrderGetsTheMapsAndFreeListOfTheRule)
{
    // The last row only partly painted, so that the ranges' nominal ends fall inside rows.
    constexpr int kRowWidth = 487;
    constexpr int kPainted = kRowWidth * 300 - 211;
    const int kinds[] = {PT_SAND, PT_FILT, PT_SAND, PT_PHOT, PT_WATR, 0, PT_SAND, PT_DMND, PT_INVIS};
    constexpr int kKinds = sizeof(kinds) / sizeof(kinds[0]);
    for (int i = 0; i < kPainted; i++)
    {
        Particle& particle = sim->particles[i];
        // Filters, photons, water, diamond and invisible walls stand on the pixel of the sand before them.
        const int kind = i % 11 == 0 ? kinds[i / 11 % kKinds] : PT_SAND;
        const int column = kind == PT_SAND || kind == 0 ? i % kRowWidth : std::max(i % kRowWidth - 1, 0);
        particle.type = kind;
        particle.x = static_cast<float>(i % 97 == 0 ? kFieldWidth + 3 : 50 + column);
        particle.y = static_cast<float>(40 + i / kRowWidth);
        particle.life = 777;
    }
    sim->highestIndex = kPainted - 1;
    const Maps expected = MapsByTheRule(*sim);
    sim->paused = 1;

    // The first frame starts the pool's threads and the next splits the slots into more ranges.
    for (int frame = 0; frame < 2; frame++)
    {
        RunFrame(*sim);
        ExpectMapsAndFreeListOf(*sim, expected, kPainted);
    }
}
} // namespace
