#include "SimulationFixture.h"

#include "physics/ElementIds.h"

namespace
{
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
    bool chanceCollapses = FirstDraws(kSeed, 1)[0] % 1600 <= 106;

    sim->ResolveStacking();
    EXPECT_EQ(sim->stackingCheckPending, 0);
    EXPECT_EQ(sim->particles[sure].type, PT_NBHL);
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
    sim->pixelCounts[100][100] = 5;
    sim->stackingCheckPending = 1;
    sim->ResolveStacking();
    EXPECT_EQ(sim->particles[sand].type, PT_SAND);
    EXPECT_EQ(sim->stackingCheckPending, 0);
    const int nextDraw = Random(); // before FirstDraws, which seeds again
    EXPECT_EQ(nextDraw, FirstDraws(kSeed, 1)[0]) << "pixels below six draw nothing";
}
} // namespace
