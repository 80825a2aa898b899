#include "physics/FieldHash.h"
#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"
#include "physics/SimulationTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>

// A liquid's sideways scan passes through its own kind several columns at a time and looks at the last
// columns one by one. Bodies of water and oil broken up by walls of several kinds, by sand, by gaps and
// by the other liquid put every place a scan can stop, near and far, in every position of such a step;
// the field after a run must be the one recorded from the scan that looked at every column alone.
namespace
{
constexpr unsigned kSeed = 7;
constexpr int kFrames = 20;
constexpr int kLiquidRows = 48;
constexpr uint32_t kRecordedField = 0xEEE1FE0Eu;

constexpr int kBrokenWalls[] = {WL_WALL, WL_STRM, WL_LIQD, WL_POWDR, WL_GAS};

void BuildBrokenBodies(Simulation& sim)
{
    using namespace field_scenes;
    sim.ApplyEdgeMode(1);
    const int waterTop = kBottom - kLiquidRows + 1;
    const int oilBottom = waterTop + kLiquidRows / 3;
    for (int y = waterTop; y <= kBottom; y++)
    {
        for (int x = kLeft; x <= kRight; x++)
        {
            const int draw = Random() % 40;
            const int type = draw == 0        ? PT_SAND
                             : draw == 1      ? 0
                             : draw == 2      ? PT_OIL
                             : y <= oilBottom ? PT_OIL
                                              : PT_WATR;
            if (type != 0)
            {
                sim.CreateParticle(-3, x, y, type, -1);
            }
        }
    }
    for (int cy = waterTop / kCellSize; cy < kCellsHigh - 1; cy++)
    {
        for (int cx = 1; cx < kCellsWide - 1; cx++)
        {
            if (Random() % 25 == 0)
            {
                sim.wallMap[cy][cx] = static_cast<uint8_t>(kBrokenWalls[Random() % std::size(kBrokenWalls)]);
            }
        }
    }
}
} // namespace

TEST(LiquidScan, BrokenBodiesOfLiquidGiveTheRecordedField)
{
    SeedRandom(kSeed);
    auto sim = std::make_unique<Simulation>();
    BuildBrokenBodies(*sim);
    for (int frame = 0; frame < kFrames; frame++)
    {
        RunFrame(*sim);
    }
    EXPECT_EQ(HashOfField(*sim), kRecordedField);
}
