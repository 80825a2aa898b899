#include "FrameStepping.h"
#include "SimulationFixture.h"

#include "physics/air/Air.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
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
        // A particle stands on its position plus a half, truncated; (-1, 0) truncates to 0.
        const float shiftedX = particle.x + 0.5f, shiftedY = particle.y + 0.5f;
        if (type <= 0 || type >= kElementSlots || !(shiftedX > -1.0f && shiftedX < kFieldWidth) ||
            !(shiftedY > -1.0f && shiftedY < kFieldHeight))
        {
            continue;
        }
        const int pixel = static_cast<int>(shiftedY) * kFieldWidth + static_cast<int>(shiftedX);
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

void ExpectMapsOf(const Simulation& sim, const Maps& expected)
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
}

// Compares the maps with those of the rule and walks the free list through the first slots.
void ExpectMapsAndFreeListOf(const Simulation& sim, const Maps& expected, int slots)
{
    ExpectMapsOf(sim, expected);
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

// Fills the first slots of the field with the crowded pattern and the pairs that fit in them, and rebuilds
// the maps in a paused frame: they must be those of the rule.
void ExpectCrowdedFieldRebuiltByTheRule(Simulation* sim, int slots)
{
    for (int i = 0; i < slots; i++)
    {
        const Placed& placed = kPattern[i % kPatternLength];
        Particle& particle = sim->particles[i];
        particle.type = i >= slots - kTrailingFreeSlots ? 0 : placed.type;
        // The shared pixels run down a column and across rows, through the bands of rows.
        const int pixel = i % kSharedPixels;
        particle.x = static_cast<float>(placed.left == kOffField ? kOffField : placed.left + pixel % 3);
        particle.y = static_cast<float>(pixel / 3 % kFieldHeight);
        particle.life = 12345;
    }
    for (const Pair& pair : kPairs)
    {
        if (pair.secondSlot >= slots - kTrailingFreeSlots)
        {
            continue;
        }
        for (const auto& [type, slot] :
             {std::pair{pair.firstType, pair.firstSlot}, {pair.secondType, pair.secondSlot}})
        {
            sim->particles[slot].type = type;
            sim->particles[slot].x = static_cast<float>(pair.x);
            sim->particles[slot].y = static_cast<float>(pair.y);
        }
    }
    sim->particles[2].x = std::nanf("");
    sim->highestIndex = slots - 1;
    const Maps expected = MapsByTheRule(*sim);
    sim->paused = 1;

    RunFrame(*sim);

    ExpectMapsAndFreeListOf(*sim, expected, slots);
}

TEST_F(ThreadedMapRebuild, CrowdedFieldGetsTheMapsAndFreeListOfTheRule)
{
    ExpectCrowdedFieldRebuiltByTheRule(sim.get(), kSlots);
}

// A field of fewer slots is rebuilt on the calling thread, placing its plain particles by a shorter way
// than the others: the same crowd must get the same maps.
TEST_F(ThreadedMapRebuild, SmallCrowdedFieldGetsTheMapsAndFreeListOfTheRule)
{
    ExpectCrowdedFieldRebuiltByTheRule(sim.get(), 20000);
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

// The running rebuild also counts the types and applies the life rules: a countdown, which the threads
// may make, and the removals, which must come in slot order. Each pixel is shared by five particles
// from ranges across the slots, few enough that the stacking check leaves them alone.
constexpr int kRunningSlots = 60000;
constexpr int kSharedPixelsWide = 600;
constexpr int kRunningPixels = kRunningSlots / 5;
// Types with and without life rules, a free slot and a particle off the field; 13 against the pixels'
// 12,000, so that each pixel sees several types.
const int kRunningPattern[] = {PT_DMND, PT_FILT, PT_SAND, 0,         PT_INVIS, PT_PHOT, PT_THDR,
                               PT_NEUT, PT_WATR, PT_PLSM, kOffField, PT_FILT,  PT_DMND};
constexpr int kRunningPatternLength = sizeof(kRunningPattern) / sizeof(kRunningPattern[0]);

// Without filters and invisible walls, which take a pixel only where no other particle owns it.
void FillSharedPixels(Simulation& sim, bool withYieldingTypes)
{
    for (int i = 0; i < kRunningSlots; i++)
    {
        int kind = kRunningPattern[i % kRunningPatternLength];
        if (!withYieldingTypes && (kind == PT_FILT || kind == PT_INVIS))
        {
            kind = PT_WATR;
        }
        const int pixel = i % kRunningPixels;
        Particle& particle = sim.particles[i];
        particle.type = kind == kOffField ? PT_SAND : kind;
        particle.x = static_cast<float>(kind == kOffField ? kOffField : 4 + pixel % kSharedPixelsWide);
        // Twenty rows spread over the bands.
        particle.y = static_cast<float>(2 + pixel / kSharedPixelsWide * 19);
        particle.life = 50 + i % 7;
    }
    sim.highestIndex = kRunningSlots - 1;
}

std::vector<int> LivesAfterCountdown(const Simulation& sim, int slots = kRunningSlots)
{
    std::vector<int> lives(slots);
    for (int i = 0; i < slots; i++)
    {
        const Particle& particle = sim.particles[i];
        const bool countsDown = particle.type > 0 && particle.type < kElementSlots &&
                                (sim.elements[particle.type].Properties & ELEM_LIFE_COUNTDOWN);
        lives[i] = particle.life - (countsDown && particle.life > 0 ? 1 : 0);
    }
    return lives;
}

// The counts, lives, particle count and highest slot after one running rebuild; the removed slot, if
// any, on the free list with every other free slot, in whatever order its removal left it.
void ExpectRunningRebuildOf(const Simulation& sim, const std::vector<int>& lives, int removedSlot)
{
    int32_t counts[kElementSlots] = {};
    int live = 0, lastLive = 0;
    for (int i = 0; i < kRunningSlots; i++)
    {
        const Particle& particle = sim.particles[i];
        if (i == removedSlot)
        {
            EXPECT_EQ(particle.type, 0) << "the rebuild removes the particle in slot " << i;
            continue;
        }
        if (particle.type == 0)
        {
            continue;
        }
        ASSERT_EQ(particle.life, lives[i]) << "slot " << i << " counts its life down once, or not at all";
        counts[particle.type]++;
        live++;
        lastLive = i;
    }
    for (int type = 0; type < kElementSlots; type++)
    {
        EXPECT_EQ(sim.typeCounts[type], counts[type]) << "type " << type;
    }
    // The rebuild counts a particle it removes as it meets it.
    EXPECT_EQ(sim.particleCount, live + (removedSlot >= 0 ? 1 : 0));
    EXPECT_EQ(sim.highestIndex, lastLive);

    std::vector<bool> listed(kRunningSlots);
    int link = sim.freeHead;
    for (; link >= 0 && link < kRunningSlots; link = sim.particles[link].life)
    {
        ASSERT_EQ(sim.particles[link].type, 0) << "the free list holds only free slots";
        ASSERT_FALSE(listed[link]) << "the free list holds slot " << link << " once";
        listed[link] = true;
    }
    EXPECT_EQ(link, kRunningSlots) << "the free list goes on past the last slot read";
    for (int i = 0; i < kRunningSlots; i++)
    {
        EXPECT_TRUE(sim.particles[i].type != 0 || listed[i]) << "free slot " << i << " is on the free list";
    }
}

// Positions between pixels and just outside the field's edges: a half rounds up, a little less than a
// half down, and a particle up to one and a half pixels beyond the top or left edge stands on the
// edge's pixel, whichever band the split makes of the first rows and whichever range meets it. Water,
// whose life counts down, at lives on both sides of zero.
TEST_F(ThreadedMapRebuild, PositionsBetweenPixelsAndBeyondTheEdgesGetThePixelsOfTheRule)
{
    constexpr int kRowWidth = 600;
    constexpr int kPainted = kRowWidth * 120;
    const float offsets[] = {0.0f, 0.5f, -0.5f, 0.49f, -0.51f, 0.4999f};
    constexpr int kOffsets = sizeof(offsets) / sizeof(offsets[0]);
    const float beyondEdges[] = {-1.2f, -1.49f, -1.5f, -0.6f, kFieldHeight - 0.51f, kFieldHeight - 0.5f};
    constexpr int kBeyondEdges = sizeof(beyondEdges) / sizeof(beyondEdges[0]);
    const int kinds[] = {PT_SAND, PT_FILT, PT_WATR, PT_PHOT, PT_SAND, PT_DMND};
    constexpr int kKinds = sizeof(kinds) / sizeof(kinds[0]);
    for (int i = 0; i < kPainted; i++)
    {
        Particle& particle = sim->particles[i];
        particle.type = kinds[i % 7 % kKinds];
        particle.x = static_cast<float>(4 + i % kRowWidth) + offsets[i % kOffsets];
        // Three rows a step, so that rows between the steps hold only the particles rounded into them.
        particle.y = static_cast<float>(3 * (i / kRowWidth)) + offsets[i / 5 % kOffsets];
        if (i % 31 == 0)
        {
            particle.y = beyondEdges[i / 31 % kBeyondEdges];
        }
        if (i % 37 == 0)
        {
            particle.x = beyondEdges[i / 37 % kBeyondEdges];
        }
        particle.life = particle.type == PT_WATR ? i % 3 - 1 : 0;
    }
    sim->highestIndex = kPainted - 1;

    for (const bool paused : {true, false})
    {
        SCOPED_TRACE(paused ? "paused" : "running");
        const Maps expected = MapsByTheRule(*sim);
        const std::vector<int> lives = paused ? std::vector<int>() : LivesAfterCountdown(*sim, kPainted);
        sim->paused = paused ? 1 : 0;

        sim->PreUpdate();

        ExpectMapsAndFreeListOf(*sim, expected, kPainted);
        for (int i = 0; i < static_cast<int>(lives.size()); i++)
        {
            ASSERT_EQ(sim->particles[i].life, lives[i]) << "slot " << i;
        }
    }
}

// Where no particle is removed, the threads map, count and count down; over frames the lives go on
// counting down.
TEST_F(ThreadedMapRebuild, RunningRebuildCountsTypesAndLivesDown)
{
    FillSharedPixels(*sim, true);
    for (int frame = 0; frame < 3; frame++)
    {
        const Maps expected = MapsByTheRule(*sim);
        const std::vector<int> lives = LivesAfterCountdown(*sim);

        sim->PreUpdate();

        ExpectMapsAndFreeListOf(*sim, expected, kRunningSlots);
        ExpectRunningRebuildOf(*sim, lives, -1);
    }
}

// A particle that the running rebuild removes clears its pixel where it is the last to own it or the
// last energy particle on it, and is counted there; the removals must not upset the countdowns, the
// counts or the free list. Beside particles that yield their pixel the removed one stands alone;
// without them it shares a pixel with four others. Two more frames follow without removals.
TEST_F(ThreadedMapRebuild, RunningRebuildRemovesInSlotOrder)
{
    constexpr int kAloneX = kSharedPixelsWide + 5, kAloneY = 300;
    struct Case
    {
        const char* name;
        int type;
        int life;
        int slot;
        bool onField;
    };
    const Case cases[] = {
        {"a plasma at the end of its countdown", PT_PLSM, 1, 55001, true},
        {"a photon at the end of its countdown", PT_PHOT, 1, 55001, true},
        {"a fire at zero life, in the first range", PT_FIRE, 0, 3, true},
        {"a fire at zero life off the field", PT_FIRE, 0, 55001, false},
        {"a particle of an unavailable type", PT_GOLD, 0, 30001, true},
        {"a particle of a damaged type", kElementSlots + 4, 0, 55001, true},
    };
    for (const bool withYieldingTypes : {true, false})
    {
        for (const Case& test : cases)
        {
            SCOPED_TRACE(std::string(test.name) + (withYieldingTypes ? ", beside filters" : ""));
            SetUp();
            FillSharedPixels(*sim, withYieldingTypes);
            sim->elements[PT_GOLD].Available = false;
            Particle& doomed = sim->particles[test.slot];
            const float sharedX = doomed.x, sharedY = doomed.y;
            doomed = Particle{};
            doomed.type = test.type;
            doomed.life = test.life;
            doomed.x = !test.onField ? kOffField : withYieldingTypes ? kAloneX : sharedX;
            doomed.y = withYieldingTypes ? kAloneY : sharedY;
            Maps expected = MapsByTheRule(*sim);
            for (std::vector<int32_t>* map : {&expected.particle, &expected.photon})
            {
                std::replace(map->begin(), map->end(), PackMapEntry(test.type, test.slot), 0);
            }
            std::vector<int> lives = LivesAfterCountdown(*sim);

            sim->PreUpdate();

            ExpectMapsOf(*sim, expected);
            ExpectRunningRebuildOf(*sim, lives, test.slot);

            for (int frame = 0; frame < 2; frame++)
            {
                expected = MapsByTheRule(*sim);
                lives = LivesAfterCountdown(*sim);

                sim->PreUpdate();

                ExpectMapsOf(*sim, expected);
                ExpectRunningRebuildOf(*sim, lives, -1);
            }
        }
    }
}

// The running frame advances the air on another thread while it rebuilds the maps of a large field: the
// air must come out as on an empty field, and under ThreadSanitizer the two must share nothing.
TEST_F(ThreadedMapRebuild, AirAdvancedBesideTheRebuildComesOutAsAlone)
{
    FillSharedPixels(*sim, true);
    auto alone = std::make_unique<Simulation>();
    for (Simulation* field : {sim.get(), alone.get()})
    {
        field->ambientHeatEnable = 1;
        field->air->pressure[40][60] = 30.0f;
        field->air->velocityX[20][100] = -4.0f;
        field->air->ambientHeat[50][70] = 900.0f;
    }
    for (int frame = 0; frame < 4; frame++)
    {
        const Maps expected = MapsByTheRule(*sim);
        sim->PreUpdate();
        alone->PreUpdate();
        ExpectMapsOf(*sim, expected);
    }
    const Air& crowdedAir = *sim->air;
    const Air& emptyAir = *alone->air;
    EXPECT_EQ(std::memcmp(crowdedAir.pressure, emptyAir.pressure, sizeof crowdedAir.pressure), 0);
    EXPECT_EQ(std::memcmp(crowdedAir.velocityX, emptyAir.velocityX, sizeof crowdedAir.velocityX), 0);
    EXPECT_EQ(std::memcmp(crowdedAir.velocityY, emptyAir.velocityY, sizeof crowdedAir.velocityY), 0);
    EXPECT_EQ(std::memcmp(crowdedAir.ambientHeat, emptyAir.ambientHeat, sizeof crowdedAir.ambientHeat), 0);
    EXPECT_NE(crowdedAir.pressure[40][60], 30.0f) << "the air did not advance";
}
} // namespace
