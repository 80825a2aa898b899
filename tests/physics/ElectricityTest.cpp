/*
 * Tests how electricity spreads on two levels: through conducting wall cells, where ElectrifyWalls
 * writes charge into electricMap, and through conductor particles, which turn into SPRK. The wall
 * tests lay out rows and columns of cells, start one flood and count the cells at full charge, so
 * both missing and surplus cells show. The particle tests cover a flood along a wire and sparks
 * given to single conductors. In both, whatever is still charged or recovering takes no new power
 * and stops the flood.
 */
#include "SimulationFixture.h"

#include "physics/ElementIds.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr uint8_t kPowered = 16;

class WallElectricity : public SimulationFixture
{
protected:
    // Both ends are included, so a line from 40 to 60 has 21 cells. The same holds for the columns
    // and the counters.
    void WallRow(int x1, int x2, int y, uint8_t wall = WL_CNDTW)
    {
        for (int x = x1; x <= x2; x++)
        {
            sim->wallMap[y][x] = wall;
        }
    }
    void WallColumn(int x, int y1, int y2, uint8_t wall = WL_CNDTW)
    {
        for (int y = y1; y <= y2; y++)
        {
            sim->wallMap[y][x] = wall;
        }
    }
    int PoweredInRow(int x1, int x2, int y) const
    {
        int count = 0;
        for (int x = x1; x <= x2; x++)
        {
            // Only a cell at exactly the full charge counts; one left at 8 or 7 by a test does
            // not.
            count += sim->electricMap[y][x] == kPowered;
        }
        return count;
    }
    int PoweredInColumn(int x, int y1, int y2) const
    {
        int count = 0;
        for (int y = y1; y <= y2; y++)
        {
            count += sim->electricMap[y][x] == kPowered;
        }
        return count;
    }
    int PoweredCells() const { return PoweredInRowRange(0, kCellsHigh - 1); }
    int PoweredInRowRange(int y1, int y2) const
    {
        int count = 0;
        for (int y = y1; y <= y2; y++)
        {
            count += PoweredInRow(0, kCellsWide - 1, y);
        }
        return count;
    }
    // A horizontal line on row 50 and a vertical one on column 50, crossing at (50, 50).
    void PlacePlus()
    {
        WallRow(40, 60, 50);
        WallColumn(50, 40, 60);
    }
};

TEST_F(WallElectricity, ConductiveWallTypes)
{
    const uint8_t conducting[] = {WL_CNDTW, WL_EWALL, WL_DTECT, WL_LIQD, WL_CNDTR, WL_EHOLE};
    // Going through all wall numbers makes a newly conducting type fail here until it is added to
    // the list.
    for (int wall = 0; wall < kWallTypeCount; wall++)
    {
        sim->wallMap[10][10] = static_cast<uint8_t>(wall);
        bool expected = std::find(std::begin(conducting), std::end(conducting), wall) != std::end(conducting);
        EXPECT_EQ(sim->CellConducts(10, 10), expected) << "wall " << wall;
    }
    // Columns just outside the grid must answer false, so callers may ask about neighbours at the
    // edge.
    EXPECT_FALSE(sim->CellConducts(-1, 10));
    EXPECT_FALSE(sim->CellConducts(kCellsWide, 10));
}

TEST_F(WallElectricity, CrossingLinesAreSeparateWires)
{
    PlacePlus();
    sim->ElectrifyWalls(45, 50);
    // A flood started on the row takes the crossing as part of the row and does not turn there.
    // One started on the column jumps it, which leaves 21 - 1 = 20 cells.
    EXPECT_EQ(PoweredInRow(40, 60, 50), 21) << "the horizontal line with the crossing";
    EXPECT_EQ(PoweredCells(), 21) << "and nothing of the vertical line";

    sim->Clear();
    PlacePlus();
    sim->ElectrifyWalls(50, 45);
    EXPECT_EQ(PoweredInColumn(50, 40, 60), 20) << "the vertical line on both sides of the crossing";
    EXPECT_EQ(sim->electricMap[50][50], 0) << "jumped over";
    EXPECT_EQ(PoweredCells(), 20);
}

TEST_F(WallElectricity, BentWireFillsFromEitherEnd)
{
    for (bool fromTop : {true, false})
    {
        sim->Clear();
        WallColumn(20, 10, 30);
        WallRow(20, 60, 30);
        sim->ElectrifyWalls(fromTop ? 20 : 60, fromTop ? 10 : 30);
        // The column has 21 cells and the row 41, and they share the corner, so the wire is 21 +
        // 40 = 61 cells long. Unlike a crossing, a corner lets the flood turn.
        EXPECT_EQ(PoweredCells(), 21 + 40) << (fromTop ? "from the top" : "from the end of the foot");
    }
}

TEST_F(WallElectricity, FloodStopsAtChargedAndNonConductingCells)
{
    WallRow(10, 30, 20);
    sim->wallMap[20][31] = WL_WALL;
    WallRow(32, 40, 20);
    // A charge of 8 is enough to refuse power, so the cells behind it stay dark although they
    // conduct.
    sim->electricMap[20][25] = 8;
    sim->ElectrifyWalls(10, 20);
    EXPECT_EQ(PoweredInRow(10, 24, 20), 15);
    EXPECT_EQ(sim->electricMap[20][25], 8);
    EXPECT_EQ(PoweredInRow(26, 40, 20), 0);

    sim->electricMap[20][25] = 7;
    sim->ElectrifyWalls(25, 20);
    // The flood starts at the cell itself and covers 25 to 30. The cells to its left are still
    // fully charged from the first call and are not entered again.
    EXPECT_EQ(PoweredInRow(25, 30, 20), 6) << "7 still takes power";
    EXPECT_EQ(PoweredInRow(32, 40, 20), 0) << "plain wall does not conduct";

    const int before = PoweredCells();
    sim->ElectrifyWalls(5, 5);
    sim->ElectrifyWalls(-1, 500);
    EXPECT_EQ(PoweredCells(), before) << "no conductor, or outside the grid";
}

TEST_F(WallElectricity, WholeGridFloodsInOneCall)
{
    // A comb of one-cell teeth hanging from a bar: every tooth is a separate span.
    WallRow(0, kCellsWide - 1, 0, WL_CNDTR);
    for (int x = 0; x < kCellsWide; x += 2)
    {
        WallColumn(x, 1, kCellsHigh - 1, WL_CNDTR);
    }
    // The start is the foot of the last tooth. Teeth stand on even columns, so this needs an odd
    // kCellsWide; otherwise the cell would not conduct and nothing would be powered.
    sim->ElectrifyWalls(kCellsWide - 1, kCellsHigh - 1);
    // The bar gives kCellsWide cells, and each tooth adds its height without the bar's row, which
    // is already counted.
    EXPECT_EQ(PoweredCells(), kCellsWide + ((kCellsWide + 1) / 2) * (kCellsHigh - 1));
}

class SparkConductors : public SimulationFixture
{
protected:
    int SparkedInRow(int x1, int x2, int y)
    {
        int count = 0;
        for (int x = x1; x <= x2; x++)
        {
            // The index is tested first because an empty pixel, such as the gap in the wire, has
            // no particle to read.
            count += IndexAt(x, y) >= 0 && ParticleAt(x, y).type == PT_SPRK;
        }
        return count;
    }
};

TEST_F(SparkConductors, FloodRunsAlongAConnectedWireAndNotAcrossAGap)
{
    for (int x = 50; x <= 549; x++)
    {
        if (x != 300)
        {
            Place(PT_INST, x, 100);
        }
    }
    EXPECT_EQ(sim->FloodSpark(50, 100, PT_SPRK, PT_INST), 1);
    EXPECT_EQ(SparkedInRow(50, 299, 100), 250) << "the whole wire at once";
    EXPECT_EQ(SparkedInRow(301, 549, 100), 0) << "the gap stops it";
    EXPECT_EQ(ParticleAt(299, 100).life, 4);
    EXPECT_FIELD_CONSISTENT(*sim);

    // Life above 0 marks a conductor that is still recovering from a spark.
    ParticleAt(400, 100).life = 3;
    // Started in the middle, the flood runs both ways: left to the gap and right to the busy
    // pixel, 301 to 399, which is 99 pixels.
    EXPECT_EQ(sim->FloodSpark(320, 100, PT_SPRK, PT_INST), 1);
    EXPECT_EQ(SparkedInRow(301, 399, 100), 99);
    EXPECT_EQ(SparkedInRow(400, 549, 100), 0) << "a recovering pixel stops the flood";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(SparkConductors, SingleSparksNeedAnIdleConductorOfTheType)
{
    int metal = Place(PT_METL, 100, 100);
    int busy = Place(PT_METL, 101, 100);
    sim->particles[busy].life = 2;
    Place(PT_WOOD, 102, 100);
    EXPECT_TRUE(sim->SparkConductorAt(100, 100, PT_METL));
    EXPECT_EQ(sim->particles[metal].type, PT_SPRK);
    EXPECT_EQ(sim->particles[metal].ctype, PT_METL);
    EXPECT_EQ(sim->particles[metal].life, 4);
    // The four refusals differ in cause: a busy conductor, another element, an empty pixel and a
    // position off the field.
    EXPECT_FALSE(sim->SparkConductorAt(101, 100, PT_METL));
    EXPECT_FALSE(sim->SparkConductorAt(102, 100, PT_METL));
    EXPECT_FALSE(sim->SparkConductorAt(103, 100, PT_METL));
    EXPECT_FALSE(sim->SparkConductorAt(-1, 100, PT_METL));

    int positive = Place(PT_PSCN, 200, 100);
    sim->SparkPscnAt(200, 100);
    EXPECT_EQ(sim->particles[positive].type, PT_PSCN) << "no NSCN beside it";
    Place(PT_NSCN, 200, 99);
    // The same call works once an NSCN touches the PSCN, so the neighbour is the only thing that
    // was lacking.
    sim->SparkPscnAt(200, 100);
    EXPECT_EQ(sim->particles[positive].type, PT_SPRK);
    EXPECT_EQ(sim->particles[positive].ctype, PT_PSCN);
    EXPECT_FIELD_CONSISTENT(*sim);
}
} // namespace
