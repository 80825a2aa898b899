#include "physics/FieldHash.h"
#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// A grain of powder at rest on grains of its own kind, a drop in a body of its own liquid and a particle
// whose velocity ends on its own pixel are answered without the full move. These scenes reach that answer
// where the recorded whole-field scenes do not: grains pushed up against the grain above, grains on a
// powder of another kind or in a wall cell, a field with looping edges, where the full move is always
// taken, gel whose stiffness bounds its scan, and liquids under water equalisation or radial gravity,
// which always take the full move. The hashes were recorded from the movement step before that answer
// existed.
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
    sim.ApplyEdgeMode(EdgeLoop);
    Fill(sim, PT_SAND, field_scenes::kLeft, field_scenes::kBottom - 20, field_scenes::kRight,
         field_scenes::kBottom);
}

// Bodies of water, oil and gel of random stiffness side by side on the floor, with a layer of sand
// sinking through the water.
void LiquidBodies(Simulation& sim)
{
    using namespace field_scenes;
    sim.ApplyEdgeMode(1);
    const int top = kBottom - 20;
    Fill(sim, PT_SAND, kLeft, top - 4, 100, top - 1);
    Fill(sim, PT_WATR, kLeft, top, 100, kBottom);
    Fill(sim, PT_OIL, 101, top, 200, kBottom);
    for (int y = top; y <= kBottom; y++)
    {
        for (int x = 201; x <= 300; x++)
        {
            const int index = sim.CreateParticle(-3, x, y, PT_GEL, -1);
            if (index >= 0)
            {
                sim.particles[index].tmp = Random() % 101;
            }
        }
    }
}

void LiquidBodiesEqualising(Simulation& sim)
{
    LiquidBodies(sim);
    sim.waterEqualisation = 1;
}

void LiquidBodiesUnderRadialGravity(Simulation& sim)
{
    LiquidBodies(sim);
    sim.gravityMode = 2;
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
    {"LiquidBodies", LiquidBodies, 0x6D1B4A88u},
    {"LiquidBodiesEqualising", LiquidBodiesEqualising, 0x30A2A311u},
    {"LiquidBodiesUnderRadialGravity", LiquidBodiesUnderRadialGravity, 0xAC0D016Bu},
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
