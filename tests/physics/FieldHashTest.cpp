#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

// The frame step must give the same field, bit for bit, however it is made faster. These hashes were
// recorded from the frame step before any work on its speed; a change that alters what any step
// computes, or the order or number of its random draws, changes them.
namespace
{
// zlib's crc32 of the particles, the particle, photon and count maps, walls and electricity, the air,
// the bookkeeping counts and the next random draw.
uint32_t HashOfField(const Simulation& sim)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    auto add = [&crc](const void* data, size_t size)
    { crc = crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(size)); };
    constexpr size_t kCellMapBytes = sizeof(float) * kCellsHigh * kCellsWide;
    add(sim.particles, sizeof(sim.particles));
    add(sim.particleMap, sizeof(sim.particleMap));
    add(sim.photonMap, sizeof(sim.photonMap));
    add(sim.pixelCounts, sizeof(sim.pixelCounts));
    add(sim.wallMap, sizeof(sim.wallMap));
    add(sim.electricMap, sizeof(sim.electricMap));
    add(sim.pressure, kCellMapBytes);
    add(sim.airVelocityX, kCellMapBytes);
    add(sim.airVelocityY, kCellMapBytes);
    add(sim.ambientHeat, kCellMapBytes);
    add(sim.typeCounts, sizeof(sim.typeCounts));
    const int32_t counts[] = {sim.particleCount, sim.highestIndex, sim.freeHead};
    add(counts, sizeof(counts));
    const int nextDraw = Random();
    add(&nextDraw, sizeof(nextDraw));
    return static_cast<uint32_t>(crc);
}

struct HashedScene
{
    const char* name;
    void (*build)(Simulation&);
    bool paused;
    uint32_t afterShortRun;
    uint32_t afterLongRun;
};

constexpr unsigned kSeed = 1;
constexpr int kShortRun = 10;
// Optimised builds run on to the second hash; debug builds, under the sanitizers, stop at the first.
#ifdef NDEBUG
constexpr int kLongRun = 200;
#else
constexpr int kLongRun = 0;
#endif

const HashedScene kScenes[] = {
    {"SettledSand", field_scenes::SettledSand, false, 0x4BB814C4u, 0xB713359Eu},
    {"SandOverWater", field_scenes::SandOverWater, false, 0xB28F6631u, 0x810E19BAu},
    {"SandOverWaterPaused", field_scenes::SandOverWater, true, 0xBCC69557u, 0x03405448u},
    {"SandBesideWater", field_scenes::FallingSandAndWater, false, 0x39085D43u, 0x5F469450u},
    {"GameOfLife", field_scenes::RandomLife, false, 0x9A45811Au, 0xDAD2F048u},
    {"MixedFamilies", field_scenes::MixedFamilies, false, 0x25D37770u, 0x0537D8F8u},
    {"MixedRuleLife", field_scenes::MixedRuleLife, false, 0x934F77A8u, 0xD415765Bu},
};
} // namespace

class FieldHash : public ::testing::TestWithParam<HashedScene>
{
};

TEST_P(FieldHash, FramesGiveTheRecordedField)
{
    const HashedScene& scene = GetParam();
    SeedRandom(kSeed);
    auto sim = std::make_unique<Simulation>();
    scene.build(*sim);
    sim->paused = scene.paused ? 1 : 0;
    for (int frame = 1; frame <= kShortRun; frame++)
    {
        RunFrame(*sim);
    }
    EXPECT_EQ(HashOfField(*sim), scene.afterShortRun) << "after " << kShortRun << " frames";
    for (int frame = kShortRun + 1; frame <= kLongRun; frame++)
    {
        RunFrame(*sim);
    }
    if (kLongRun > kShortRun)
    {
        EXPECT_EQ(HashOfField(*sim), scene.afterLongRun) << "after " << kLongRun << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FieldHash, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<HashedScene>& info) { return info.param.name; });
