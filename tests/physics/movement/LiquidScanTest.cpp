#include "physics/FieldHash.h"
#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"
#include "physics/tables/SimulationTables.h"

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

// Beds of sand, broken by gaps, voids, invisible walls and walls of several kinds, each under a layer of
// water thrown at random speeds: liquid resting on a powder, whose scans meet column after column that
// refuses it, from positions away from its pixel too.
void BuildPowderBeds(Simulation& sim, int edgeMode)
{
    using namespace field_scenes;
    sim.ApplyEdgeMode(edgeMode);
    constexpr int kBedRows = 4;
    constexpr int kWaterRows = 8;
    constexpr int kBands = 4;
    const int top = kBottom - kBands * (kBedRows + kWaterRows) + 1;
    for (int y = top; y <= kBottom; y++)
    {
        const bool bed = (y - top) % (kBedRows + kWaterRows) >= kWaterRows;
        for (int x = kLeft; x <= kRight; x++)
        {
            const int draw = Random() % 30;
            const int type = bed ? (draw == 0   ? 0
                                    : draw == 1 ? PT_VOID
                                    : draw == 2 ? PT_INVIS
                                                : PT_SAND)
                                 : (draw == 0 ? PT_OIL : PT_WATR);
            if (type == 0)
            {
                continue;
            }
            const int index = sim.CreateParticle(-3, x, y, type, -1);
            if (index >= 0 && !bed)
            {
                sim.particles[index].vx = static_cast<float>(Random() % 13 - 6) * 0.5f;
                sim.particles[index].vy = static_cast<float>(Random() % 13 - 6) * 0.5f;
            }
        }
    }
    for (int cy = top / kCellSize; cy < kCellsHigh - 1; cy++)
    {
        for (int cx = 1; cx < kCellsWide - 1; cx++)
        {
            if (Random() % 30 == 0)
            {
                sim.wallMap[cy][cx] = static_cast<uint8_t>(kBrokenWalls[Random() % std::size(kBrokenWalls)]);
            }
        }
    }
}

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

TEST(LiquidScan, LiquidOnPowderBedsGivesTheRecordedField)
{
    struct Case
    {
        int edgeMode;
        uint32_t field;
    };
    // Solid edges, and loop edges, where every move is left to the full move.
    constexpr Case kCases[] = {{1, 0xFBF60020u}, {EdgeLoop, 0x677C437Bu}};
    for (const Case& c : kCases)
    {
        SeedRandom(kSeed);
        auto sim = std::make_unique<Simulation>();
        BuildPowderBeds(*sim, c.edgeMode);
        for (int frame = 0; frame < kFrames; frame++)
        {
            RunFrame(*sim);
        }
        EXPECT_EQ(HashOfField(*sim), c.field) << "edge mode " << c.edgeMode;
    }
}
