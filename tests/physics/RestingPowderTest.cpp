#include "physics/ElementIds.h"
#include "physics/FieldHash.h"
#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// A grain of powder at rest on grains of its own kind is answered without the full move. These scenes
// reach that answer where the recorded whole-field scenes do not: grains pushed up against the grain
// above, grains on a powder of another kind or in a wall cell, and a field with looping edges, where the
// full move is always taken. The hashes were recorded from the movement step before that answer existed.
namespace
{
using field_scenes::Fill;

constexpr int kFrames = 40;

// A block around the field's centre under radial gravity: the lower half rests against the grains above.
void SandUnderRadialGravity(Simulation& sim)
{
    sim.ApplyEdgeMode(1);
    sim.gravityMode = 2;
    Fill(sim, PT_SAND, kFieldWidth / 2 - 30, kFieldHeight / 2 - 30, kFieldWidth / 2 + 30,
         kFieldHeight / 2 + 30);
}

// Sand on stone on the floor, with a column of cells only powders may enter through the middle.
void SandOnStoneThroughPowderWall(Simulation& sim)
{
    sim.ApplyEdgeMode(1);
    const int floor = field_scenes::kBottom;
    for (int cellY = (floor - 40) / kCellSize; cellY <= floor / kCellSize; cellY++)
    {
        sim.wallMap[cellY][20] = WL_POWDR;
        sim.wallMap[cellY][21] = WL_POWDR;
    }
    Fill(sim, PT_STNE, 60, floor - 15, 120, floor);
    Fill(sim, PT_SAND, 60, floor - 40, 120, floor - 16);
}

// A band of sand across the whole width that falls through the looping floor onto its own top.
void SandBandWithLoopingEdges(Simulation& sim)
{
    sim.ApplyEdgeMode(kLoopEdgeMode);
    Fill(sim, PT_SAND, field_scenes::kLeft, field_scenes::kBottom - 20, field_scenes::kRight,
         field_scenes::kBottom);
}

struct RestingScene
{
    const char* name;
    void (*build)(Simulation&);
    uint32_t hash;
};

const RestingScene kScenes[] = {
    {"RadialGravity", SandUnderRadialGravity, 0x4F0BE0DCu},
    {"OtherPowderAndWall", SandOnStoneThroughPowderWall, 0x0828B276u},
    {"LoopingEdges", SandBandWithLoopingEdges, 0x6A8A249Bu},
};
} // namespace

class RestingPowder : public ::testing::TestWithParam<RestingScene>
{
};

TEST_P(RestingPowder, FramesGiveTheRecordedField)
{
    const RestingScene& scene = GetParam();
    SeedRandom(1);
    auto sim = std::make_unique<Simulation>();
    scene.build(*sim);
    for (int frame = 0; frame < kFrames; frame++)
    {
        RunFrame(*sim);
    }
    EXPECT_EQ(HashOfField(*sim), scene.hash);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RestingPowder, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<RestingScene>& info) { return info.param.name; });
