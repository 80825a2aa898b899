/*
 * Checks how a liquid finds its level and how pixels holding too many particles collapse. Bodies
 * are laid out pixel by pixel and EqualiseLiquid is called directly, without running a frame, so
 * that a result comes from one walk alone. The walk leaves its mark in the particles, and the next
 * walk has to be given the start particle's current mark. The last test runs the same walks on two
 * identically built fields, one through the simulation and one through a plain recursion, and
 * compares them after each walk. The stacking tests set pixelCounts and the pending flag by hand
 * before ResolveStacking.
 */
#include "SimulationFixture.h"

#include "physics/tables/ElementIds.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The bit has no fixed meaning: a walk takes the value it is given as unvisited and flips it, so
// no pass is needed to clear the marks between walks.
constexpr uint32_t kVisitedBit = 4;

class LiquidsAndStacking : public SimulationFixture
{
protected:
    void PlaceRow(int type, int x1, int x2, int y)
    {
        for (int x = x1; x <= x2; x++)
        {
            Place(type, x, y);
        }
    }
    void PlaceColumn(int type, int x, int y1, int y2)
    {
        for (int y = y1; y <= y2; y++)
        {
            Place(type, x, y);
        }
    }
    // The start row doubles as the original row, so only pixels strictly below it can receive the
    // liquid. The particle's current bit is passed as the mark of the unvisited: given 0 the walk
    // sets the bit, given 4 it clears it.
    int Equalise(int index)
    {
        const Particle& liquid = sim->particles[index];
        int x = static_cast<int>(liquid.x + 0.5f);
        int y = static_cast<int>(liquid.y + 0.5f);
        return sim->EqualiseLiquid(x, y, index, y, static_cast<int>(liquid.flags & kVisitedBit));
    }
    // Every particle of type has its visited bit set.
    bool AllVisited(int type) const
    {
        // With no particle of the type the answer is true. After a second walk over the same body
        // it turns false, because that walk clears the bits again.
        for (int i = 0; i <= sim->highestIndex; i++)
        {
            if (sim->particles[i].type == type && !(sim->particles[i].flags & kVisitedBit))
            {
                return false;
            }
        }
        return true;
    }
};

TEST_F(LiquidsAndStacking, TopOfAColumnMovesToTheLowerSurface)
{
    // A column of water standing on a wider pool: the top particle goes to the pool's free surface.
    PlaceColumn(PT_WATR, 100, 90, 99);
    PlaceRow(PT_WATR, 100, 110, 100);
    // The walk goes down from (100, 90) to the run x = 100..110 in row 100. The column stands
    // above x = 100, but above x = 101 row 99 is empty and 99 > 90, so the particle lands there.
    int top = IndexAt(100, 90);
    EXPECT_EQ(Equalise(top), 0);
    EXPECT_EQ(IndexAt(101, 99), top);
    EXPECT_EQ(IndexAt(100, 90), -1);
    EXPECT_FLOAT_EQ(sim->particles[top].x, 101.0f);
    EXPECT_FLOAT_EQ(sim->particles[top].y, 99.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(LiquidsAndStacking, LevelLiquidStaysAndIsMarkedVisited)
{
    PlaceRow(PT_WATR, 100, 110, 100);
    PlaceRow(PT_DMND, 99, 111, 101);
    int middle = IndexAt(105, 100);
    // Row 99 is empty, but 99 > 100 fails, so nothing may move and the walk answers 1 after
    // marking the whole row.
    EXPECT_EQ(Equalise(middle), 1);
    EXPECT_EQ(IndexAt(105, 100), middle);
    EXPECT_TRUE(AllVisited(PT_WATR));
    EXPECT_EQ(sim->particles[IndexAt(100, 101)].flags & kVisitedBit, 0u) << "only liquid is walked";
    // The next walk passes the flipped bit and finds every particle unvisited again.
    EXPECT_EQ(Equalise(middle), 1);
    EXPECT_EQ(sim->particles[IndexAt(110, 100)].flags & kVisitedBit, 0u);
    EXPECT_EQ(sim->EqualiseLiquid(200, 200, middle, 200, 0), 1) << "an empty start pixel";
}

TEST_F(LiquidsAndStacking, WindingBodyIsWalkedWithoutDeepRecursion)
{
    // One long liquid path: columns joined alternately at the bottom and at the top, so that the walk
    // has to go through the whole body, nearly every pixel a span of its own, without finding a place
    // lower than where it starts.
    constexpr int kTop = 5;
    // The walk starts in the body's lowest row, so no pixel can satisfy y - 1 > 378 and all 296
    // columns must be walked. With 374 pixels in each, one nested call per span would go more than
    // 100,000 deep.
    constexpr int kBottom = 378;
    int columns = 0;
    for (int x = 10; x <= 600; x += 2, columns++)
    {
        PlaceColumn(PT_WATR, x, kTop, kBottom);
        if (x + 2 <= 600)
        {
            Place(PT_WATR, x + 1, columns % 2 == 0 ? kBottom : kTop);
        }
    }
    int start = IndexAt(10, kBottom);
    EXPECT_EQ(Equalise(start), 1);
    EXPECT_TRUE(AllVisited(PT_WATR));
    EXPECT_EQ(IndexAt(10, kBottom), start);
}

TEST_F(LiquidsAndStacking, OverfullPixelsCollapseIntoBlackHoles)
{
    // (100, 100): more than 1500 counted, always collapses; (200, 100): 1500 in an E-hole, never; (300,
    // 100): 6 counted, collapses with the first draw (107 chances in 1600).
    int sure = Place(PT_SAND, 100, 100);
    int sureLater = Place(PT_SAND, 100, 100);
    int held = Place(PT_SAND, 200, 100);
    sim->wallMap[100 / kCellSize][200 / kCellSize] = WL_EHOLE;
    int chance = Place(PT_WATR, 300, 100);
    int photon = Place(PT_PHOT, 100, 100);
    sim->pixelCounts[100][100] = 1501;
    sim->pixelCounts[100][200] = 1500;
    sim->pixelCounts[100][300] = 6;
    sim->stackingCheckPending = 1;
    // Draws 0..106 are the 107 chances. The prediction holds only if neither of the other two
    // pixels draws before this one, since they share the generator.
    bool chanceCollapses = FirstDraws(kSeed, 1)[0] % 1600 <= 106;

    sim->ResolveStacking();
    EXPECT_EQ(sim->stackingCheckPending, 0);
    EXPECT_EQ(sim->particles[sure].type, PT_NBHL);
    // The particle that becomes the hole keeps the pixel's count in tmp.
    EXPECT_EQ(sim->particles[sure].tmp, 1501);
    EXPECT_EQ(sim->particles[sure].temp, 9999.0f);
    EXPECT_EQ(sim->particles[sureLater].type, 0) << "the rest of the pixel's particles go";
    EXPECT_EQ(sim->particles[photon].type, PT_PHOT) << "energy particles do not count";
    EXPECT_EQ(sim->particles[held].type, PT_SAND);
    EXPECT_EQ(sim->particles[chance].type, chanceCollapses ? PT_NBHL : PT_WATR);
    EXPECT_EQ(IndexAt(100, 100), sure);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(LiquidsAndStacking, NothingMarkedChangesNothing)
{
    int sand = Place(PT_SAND, 100, 100);
    // Five is one short of the smallest count that can collapse; the pending flag must be cleared
    // all the same.
    sim->pixelCounts[100][100] = 5;
    sim->stackingCheckPending = 1;
    sim->ResolveStacking();
    EXPECT_EQ(sim->particles[sand].type, PT_SAND);
    EXPECT_EQ(sim->stackingCheckPending, 0);
    const int nextDraw = Random(); // before FirstDraws, which seeds again
    EXPECT_EQ(nextDraw, FirstDraws(kSeed, 1)[0]) << "pixels below six draw nothing";
}

// The liquid walk as the rule reads it, recursing: the run, the marks and the tries above, then the
// unvisited liquid above and below, in that order.
int LiteralEqualise(Simulation& field, int x, int y, int index, int originalY, int visitedMark)
{
    if (field.particleMap[y][x] == 0)
    {
        return 1;
    }
    auto liquidAt = [&field](int px, int py)
    { return field.elements[MapEntryType(field.particleMap[py][px])].Falldown == 2; };
    int x1 = x, x2 = x;
    // The run stays within columns 3..608: the bounds are tested before the neighbour is read.
    while (x1 > 3 && liquidAt(x1 - 1, y))
    {
        x1--;
    }
    while (x2 < 608 && liquidAt(x2 + 1, y))
    {
        x2++;
    }
    Particle& mover = field.particles[index];
    for (int xx = x1; xx <= x2; xx++)
    {
        // Flipping the bit away from visitedMark is what ends the recursion, as the tries further
        // down enter only liquid whose bit still equals the mark.
        Particle& visited = field.particles[MapEntryIndex(field.particleMap[y][xx])];
        visited.flags = visitedMark == 0 ? visited.flags | kVisitedBit : visited.flags & ~kVisitedBit;
        // Rows grow downwards, so the target must lie strictly below originalY: with originalY 150
        // a run in row 151 offers nothing, while one in row 152 can offer row 151. A wall can
        // still refuse an empty pixel, hence ClassifyMove.
        if (y - 1 > originalY && field.particleMap[y - 1][xx] == 0 &&
            field.ClassifyMove(mover.type, xx, y - 1, nullptr) != 0)
        {
            // The mover may be far from this run, so its old pixel comes from its own coordinates,
            // read before they are overwritten. The map entry is copied before it is cleared, or
            // it would be lost.
            const int oldX = static_cast<int>(mover.x + 0.5f), oldY = static_cast<int>(mover.y + 0.5f);
            field.particleMap[y - 1][xx] = field.particleMap[oldY][oldX];
            field.particleMap[oldY][oldX] = 0;
            mover.x = static_cast<float>(xx);
            mover.y = static_cast<float>(y - 1);
            // Pixels to the right of xx stay unmarked, and the 0 ends every pending call at once.
            return 0;
        }
    }
    for (int side : {-1, 1})
    {
        if (side < 0 ? y < 5 : y > 378)
        {
            continue;
        }
        for (int xx = x1; xx <= x2; xx++)
        {
            // The mark is tested anew at each column, because the call for an earlier column may
            // already have walked this neighbouring run.
            const int32_t entry = field.particleMap[y + side][xx];
            if (field.elements[MapEntryType(entry)].Falldown == 2 &&
                (field.particles[MapEntryIndex(entry)].flags & kVisitedBit) ==
                    static_cast<uint32_t>(visitedMark) &&
                LiteralEqualise(field, xx, y + side, index, originalY, visitedMark) == 0)
            {
                return 0;
            }
        }
    }
    return 1;
}
} // namespace

// Bodies of two liquids with holes, powder islands, walls and particles already marked, walked from random
// particles of every row: the walk must visit, mark and move exactly as the recursion does.
TEST_F(LiquidsAndStacking, TheWalkLevelsAndMarksAsTheRecursionDoes)
{
    auto literal = std::make_unique<Simulation>();
    constexpr int kLeft = 100, kTop = 150, kWidth = 120, kHeight = 40;
    for (int round = 0; round < 60; round++)
    {
        SeedRandom(static_cast<unsigned>(round) + 3);
        const unsigned seed = static_cast<unsigned>(Random());
        std::vector<int> liquids;
        // Both fields are filled from the same seed, so slot numbers agree and one list of liquid
        // indices serves both.
        for (Simulation* field : {sim.get(), literal.get()})
        {
            field->Clear();
            SeedRandom(seed);
            for (int k = 0; k < 6; k++)
            {
                field->wallMap[(kTop + Random() % kHeight) / 4][(kLeft + Random() % kWidth) / 4] = WL_WALL;
            }
            liquids.clear();
            for (int y = kTop; y < kTop + kHeight; y++)
            {
                // The surface is drawn anew for each row, from 155 to 174. Rows 150..154 are
                // always sparse spray and rows from 174 on always body; row 160 is spray when the
                // draw gives 161..174, 14 cases in 20.
                const int surface = kTop + 5 + Random() % 20;
                for (int x = kLeft; x < kLeft + kWidth; x++)
                {
                    const int draw = Random() % 100;
                    const int type = y < surface ? (draw < 3 ? PT_WATR : 0)
                                                 : (draw < 60   ? PT_WATR
                                                    : draw < 75 ? PT_OIL
                                                    : draw < 85 ? PT_SAND
                                                                : 0);
                    if (type == 0)
                    {
                        continue;
                    }
                    const int index = field->CreateParticle(-1, x, y, type, 0);
                    if (index >= 0)
                    {
                        field->particles[index].flags = Random() % 5 == 0 ? kVisitedBit : 0;
                        if (type != PT_SAND)
                        {
                            liquids.push_back(index);
                        }
                    }
                }
            }
        }
        // The fields are not rebuilt between walks, so each walk starts from the marks and
        // positions left by the one before.
        for (int walk = 0; walk < 20; walk++)
        {
            const int index = liquids[Random() % liquids.size()];
            const Particle& liquid = sim->particles[index];
            // Position and mark are copied before the walks, since liquid refers to a particle
            // that the first of them may move and mark.
            const int x = static_cast<int>(liquid.x + 0.5f), y = static_cast<int>(liquid.y + 0.5f);
            const int mark = static_cast<int>(liquid.flags & kVisitedBit);
            // An offset of 2 lets the start run itself offer the row above: from y = 160 the
            // original row is 158, and 159 > 158 holds. Offsets 0 and 1 do not.
            const int originalY = y - Random() % 3;
            SCOPED_TRACE("round " + std::to_string(round) + ", walk " + std::to_string(walk));
            ASSERT_EQ(sim->EqualiseLiquid(x, y, index, originalY, mark),
                      LiteralEqualise(*literal, x, y, index, originalY, mark));
            ASSERT_EQ(std::memcmp(sim->particleMap, literal->particleMap, sizeof sim->particleMap), 0);
            for (int i = 0; i <= sim->highestIndex; i++)
            {
                const Particle& a = sim->particles[i];
                const Particle& b = literal->particles[i];
                ASSERT_TRUE(a.x == b.x && a.y == b.y && a.flags == b.flags) << "slot " << i;
            }
        }
    }
}
