#include "physics/FieldHash.h"
#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

// The frame step must give the same field, bit for bit, however it is made faster. These hashes were
// recorded from the frame step before any work on its speed; a change that alters what any step
// computes, or the order or number of its random draws, changes them.
namespace
{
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
