#include "SimulationFixture.h"

#include "physics/RandomGenerator.h"
#include "physics/Simulation.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// The spark flood keeps its work list between calls and asks for wire and fillable pixels through
// helpers. It must spark what its rule as written sparks: the same particles, lives and ctypes, and the
// same result, on wires that cross, jump, touch, run to the field's edges and are broken by gaps, sparks,
// recovering conductors and other matter.
namespace
{
constexpr size_t kListCapacity = 235008;

// FloodSpark(x, y, fill, conductor) as its rule reads: a list of single pixels, each popped one grown
// into the run of fillable pixels on its row.
int LiteralFloodSpark(Simulation& sim, int x, int y, int fill, int conductor)
{
    int m = conductor;
    if (m == -1)
    {
        if ((fill & 0xFF) == 0)
        {
            m = sim.particleMap[y][x] & 0xFF;
            if (sim.particleMap[y][x] == 0)
            {
                return 0;
            }
        }
        else
        {
            m = 0;
        }
    }
    auto wire = [&](int px, int py)
    {
        const int32_t e = sim.particleMap[py][px];
        return (e & 0xFF) == m || ((e & 0xFF) == PT_SPRK && sim.particles[e >> 8].ctype == m);
    };
    auto fillable = [&](int px, int py)
    {
        const int32_t e = sim.particleMap[py][px];
        return (e & 0xFF) == m && (e == 0 || sim.particles[e >> 8].life == 0);
    };
    if (!fillable(x, y))
    {
        return 1;
    }
    std::vector<std::pair<int, int>> list = {{x, y}};
    auto push = [&](int px, int py)
    {
        list.push_back({px, py});
        return list.size() <= kListCapacity - 1;
    };
    int result = 0;
    while (!list.empty())
    {
        const auto [popX, row] = list.back();
        list.pop_back();
        int x1 = popX, x2 = popX;
        while (x1 >= 4 && fillable(x1 - 1, row))
        {
            x1--;
        }
        while (x2 < 608 && fillable(x2 + 1, row))
        {
            x2++;
        }
        for (int px = x1; px <= x2; px++)
        {
            if (sim.CreateParticle(-1, px, row, fill & 0xFF, fill >> 8) >= 0)
            {
                result = 1;
            }
        }
        if (row >= 5)
        {
            if (x1 == x2 && wire(x1 - 1, row - 1) && wire(x1, row - 1) && wire(x1 + 1, row - 1) &&
                !wire(x1 - 1, row - 2) && !wire(x1 + 1, row - 2) && wire(x1, row - 2))
            {
                if (fillable(x1, row - 2) && !push(x1, row - 2))
                {
                    return -1;
                }
            }
            else
            {
                for (int px = x1; px <= x2; px++)
                {
                    const bool crossing = px != x1 && px != x2 && row < 379 && wire(px, row + 1) &&
                                          !wire(px - 1, row + 1) && !wire(px + 1, row + 1);
                    if (fillable(px, row - 1) && !crossing && !push(px, row - 1))
                    {
                        return -1;
                    }
                }
            }
        }
        if (row < 379)
        {
            if (x1 == x2 && wire(x1 - 1, row + 1) && wire(x1, row + 1) && wire(x1 + 1, row + 1) &&
                !wire(x1 - 1, row + 2) && !wire(x1 + 1, row + 2) && wire(x1, row + 2))
            {
                if (fillable(x1, row + 2) && !push(x1, row + 2))
                {
                    return -1;
                }
            }
            else
            {
                for (int px = x1; px <= x2; px++)
                {
                    const bool crossing = px != x1 && px != x2 && wire(px, row - 1) &&
                                          !wire(px - 1, row - 1) && !wire(px + 1, row - 1);
                    if (fillable(px, row + 1) && !crossing && !push(px, row + 1))
                    {
                        return -1;
                    }
                }
            }
        }
    }
    return result;
}

// Wires of the conductor drawn from seed: lines one and two pixels wide across each other, to the
// interior's edges and into the margin beyond them, blocks with holes, and on them sparks of this and of
// another conductor, recovering conductors and other matter. Returns the interior's pixels that hold the
// conductor.
std::vector<std::pair<int, int>> DrawWires(Simulation& sim, unsigned seed, int conductor)
{
    SeedRandom(seed);
    std::mt19937 draw(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); };
    const int first = kFieldMargin, lastX = kFieldWidth - kFieldMargin - 1,
              lastY = kFieldHeight - kFieldMargin - 1;
    auto inInterior = [&](int x, int y) { return x >= first && x <= lastX && y >= first && y <= lastY; };
    // Now and then an interior's edge, or the field's beyond it.
    auto edgeOr = [&](int interiorEdge, int fieldEdge, int value) {
        return pick(0, 2) != 0 ? value : pick(0, 1) == 0 ? fieldEdge : interiorEdge;
    };
    auto place = [&](int x, int y)
    {
        if (x >= 0 && x < kFieldWidth && y >= 0 && y < kFieldHeight && sim.particleMap[y][x] == 0)
        {
            sim.CreateParticle(-3, x, y, conductor, -1);
        }
    };
    for (int line = 0; line < 60; line++)
    {
        const bool across = line % 2 == 0;
        const int along = across ? edgeOr(lastY, kFieldHeight - 2, pick(first, lastY))
                                 : edgeOr(lastX, kFieldWidth - 2, pick(first, lastX));
        // The first line runs across the whole field, margins too.
        const int from = line == 0 ? 0 : edgeOr(first, 0, pick(first, across ? lastX : lastY));
        const int to = line == 0 ? kFieldWidth - 1
                                 : edgeOr(across ? lastX : lastY, across ? kFieldWidth - 1 : kFieldHeight - 1,
                                          from + pick(0, 120));
        const int width = pick(0, 3) == 0 ? 2 : 1;
        for (int t = from; t <= to; t++)
        {
            for (int w = 0; w < width; w++)
            {
                across ? place(t, along + w) : place(along + w, t);
            }
        }
    }
    for (int block = 0; block < 6; block++)
    {
        const int left = pick(first, lastX), top = pick(first, lastY);
        const int right = left + pick(2, 40), bottom = top + pick(2, 25);
        for (int y = top; y <= bottom; y++)
        {
            for (int x = left; x <= right; x++)
            {
                if (pick(0, 9) != 0)
                {
                    place(x, y);
                }
            }
        }
    }
    const int otherConductor = conductor == PT_INST ? PT_METL : PT_INST;
    std::vector<std::pair<int, int>> wire;
    for (int y = 0; y < kFieldHeight; y++)
    {
        for (int x = 0; x < kFieldWidth; x++)
        {
            const int32_t entry = sim.particleMap[y][x];
            if (entry == 0)
            {
                continue;
            }
            const int index = MapEntryIndex(entry);
            Particle& particle = sim.particles[index];
            switch (pick(0, 39))
            {
            case 0:
            case 1:
                sim.ChangeParticleType(index, x, y, PT_SPRK);
                particle.ctype = pick(0, 2) == 0 ? otherConductor : conductor;
                particle.life = pick(1, 4);
                break;
            case 2:
                particle.life = pick(1, 4);
                break;
            case 3:
                sim.ChangeParticleType(index, x, y, otherConductor);
                break;
            case 4:
                sim.ChangeParticleType(index, x, y, pick(0, 1) == 0 ? PT_DMND : PT_PSCN);
                break;
            default:
                if (inInterior(x, y))
                {
                    wire.push_back({x, y});
                }
            }
        }
    }
    return wire;
}

// Where the two fields differ after a flood, or nothing: the particle map, every particle, the counts.
std::string FieldDifference(const Simulation& real, const Simulation& literal)
{
    if (std::memcmp(real.particleMap, literal.particleMap, sizeof real.particleMap) != 0)
    {
        return "the particle map";
    }
    if (real.highestIndex != literal.highestIndex || real.particleCount != literal.particleCount)
    {
        return "the slots in use";
    }
    for (int i = 0; i <= real.highestIndex; i++)
    {
        if (std::memcmp(&real.particles[i], &literal.particles[i], sizeof(Particle)) != 0)
        {
            const Particle& a = real.particles[i];
            const Particle& b = literal.particles[i];
            return "slot " + std::to_string(i) + ": type " + std::to_string(a.type) + " life " +
                   std::to_string(a.life) + " ctype " + std::to_string(a.ctype) + " against type " +
                   std::to_string(b.type) + " life " + std::to_string(b.life) + " ctype " +
                   std::to_string(b.ctype);
        }
    }
    if (std::memcmp(real.typeCounts, literal.typeCounts, sizeof real.typeCounts) != 0)
    {
        return "the type counts";
    }
    return "";
}

TEST(FloodSpark, SparksEveryWireAsTheRuleReads)
{
    auto real = std::make_unique<Simulation>();
    auto literal = std::make_unique<Simulation>();
    for (unsigned seed = 1; seed <= 12; seed++)
    {
        // Mostly the instant conductor, the only one the game floods, and some of an ordinary one.
        const int conductor = seed % 4 == 0 ? PT_METL : PT_INST;
        for (Simulation* field : {real.get(), literal.get()})
        {
            field->Clear();
            field->legacyEnable = seed % 2;
        }
        const std::vector<std::pair<int, int>> wire = DrawWires(*real, seed, conductor);
        ASSERT_EQ(DrawWires(*literal, seed, conductor), wire);
        std::mt19937 draw(seed + 1000);
        auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(draw); };
        for (int flood = 0; flood < 30; flood++)
        {
            int x, y;
            if (pick(5) != 0)
            {
                std::tie(x, y) = wire[static_cast<size_t>(pick(static_cast<int>(wire.size())))];
            }
            else
            {
                x = kFieldMargin + pick(kFieldWidth - 2 * kFieldMargin);
                y = kFieldMargin + pick(kFieldHeight - 2 * kFieldMargin);
            }
            const int floodConductor = pick(4) == 0 ? -1 : conductor;
            const int fill = floodConductor == -1 ? PT_SPRK : PT_SPRK | pick(2) << 8;
            SCOPED_TRACE("field " + std::to_string(seed) + ", flood " + std::to_string(flood) + " at " +
                         std::to_string(x) + "," + std::to_string(y));
            const unsigned drawSeed = seed * 100 + static_cast<unsigned>(flood);
            int realResult = 0, literalResult = 0;
            const int realDraw =
                DrawAfter(drawSeed, [&] { realResult = real->FloodSpark(x, y, fill, floodConductor); });
            const int literalDraw = DrawAfter(
                drawSeed, [&] { literalResult = LiteralFloodSpark(*literal, x, y, fill, floodConductor); });
            ASSERT_EQ(realResult, literalResult);
            ASSERT_EQ(realDraw, literalDraw) << "the draws differ";
            ASSERT_EQ(FieldDifference(*real, *literal), "");
        }
    }
}

// A one-pixel wire that crosses a line on the interior's first or last row and runs on into the margin:
// the line passes its spark on to the wire's part inside only at the last row, where the rule looks at
// no row beyond.
TEST(FloodSpark, CrossingsOnTheEdgeRowsSparkAsTheRuleReads)
{
    struct Case
    {
        int lineRow, wireFromRow, wireToRow;
        int innerEnd; // the row of the wire's end inside the interior
        bool innerEndSparked;
    } const cases[] = {{kFieldHeight - kFieldMargin - 1, 300, kFieldHeight - 1, 300, true},
                       {kFieldMargin, 0, 80, 80, false}};
    auto real = std::make_unique<Simulation>();
    auto literal = std::make_unique<Simulation>();
    for (const Case& test : cases)
    {
        for (Simulation* field : {real.get(), literal.get()})
        {
            field->Clear();
            for (int x = 100; x <= 200; x++)
            {
                field->CreateParticle(-3, x, test.lineRow, PT_INST, -1);
            }
            for (int y = test.wireFromRow; y <= test.wireToRow; y++)
            {
                field->CreateParticle(-3, 150, y, PT_INST, -1);
            }
        }
        SCOPED_TRACE("line on row " + std::to_string(test.lineRow));
        EXPECT_EQ(real->FloodSpark(100, test.lineRow, PT_SPRK, PT_INST), 1);
        EXPECT_EQ(LiteralFloodSpark(*literal, 100, test.lineRow, PT_SPRK, PT_INST), 1);
        EXPECT_EQ(FieldDifference(*real, *literal), "");
        EXPECT_EQ(MapEntryType(real->particleMap[test.innerEnd][150]),
                  test.innerEndSparked ? PT_SPRK : PT_INST);
    }
}
} // namespace
