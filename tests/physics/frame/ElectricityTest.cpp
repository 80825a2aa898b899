/*
 * Checks how power spreads through conducting walls and how sparks spread through conducting
 * particles. The wall tests draw lines into the wall map, start a flood at one cell and count the
 * cells that ended at full power; the particle tests place wires, spark them and look at what each
 * pixel became. The expected counts of the small cases are worked out by hand. For random grids a
 * plain recursive flood runs on a second simulation holding the same walls and charges, and the
 * two electricity maps must agree byte for byte after each start.
 */
#include "SimulationFixture.h"

#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace
{
// The charge a flood leaves in a cell. The counting helpers compare for equality, so a cell preset
// to 7 or 8 is not counted as powered until a flood has overwritten it.
constexpr uint8_t kPowered = 16;

class WallElectricity : public SimulationFixture
{
protected:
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
    // The same six types are spelled out again in LiteralWallFlood::Conducts; a change to what
    // conducts has to reach both lists.
    const uint8_t conducting[] = {WL_CNDTW, WL_EWALL, WL_DTECT, WL_LIQD, WL_CNDTR, WL_EHOLE};
    for (int wall = 0; wall < kWallTypeCount; wall++)
    {
        sim->wallMap[10][10] = static_cast<uint8_t>(wall);
        bool expected = std::find(std::begin(conducting), std::end(conducting), wall) != std::end(conducting);
        EXPECT_EQ(sim->CellConducts(10, 10), expected) << "wall " << wall;
    }
    EXPECT_FALSE(sim->CellConducts(-1, 10));
    EXPECT_FALSE(sim->CellConducts(kCellsWide, 10));
}

TEST_F(WallElectricity, CrossingLinesAreSeparateWires)
{
    PlacePlus();
    sim->ElectrifyWalls(45, 50);
    EXPECT_EQ(PoweredInRow(40, 60, 50), 21) << "the horizontal line with the crossing";
    EXPECT_EQ(PoweredCells(), 21) << "and nothing of the vertical line";

    // The power of the first flood has to be gone here, or its 21 cells would be added to the
    // count for the vertical line.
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
        // The column has 21 cells and the row 41, but they share the corner (20, 30), which leaves
        // 40 for the row. The corner is an end of its row span, so it is a bend and not a
        // crossing, and power turns there from either side.
        EXPECT_EQ(PoweredCells(), 21 + 40) << (fromTop ? "from the top" : "from the end of the foot");
    }
}

TEST_F(WallElectricity, FloodStopsAtChargedAndNonConductingCells)
{
    WallRow(10, 30, 20);
    sim->wallMap[20][31] = WL_WALL;
    WallRow(32, 40, 20);
    // 8 is the lowest charge that blocks a flood and 7, used below, the highest that still takes
    // power, so the two halves of this test pin the limit from both sides.
    sim->electricMap[20][25] = 8;
    sim->ElectrifyWalls(10, 20);
    EXPECT_EQ(PoweredInRow(10, 24, 20), 15);
    EXPECT_EQ(sim->electricMap[20][25], 8);
    EXPECT_EQ(PoweredInRow(26, 40, 20), 0);

    sim->electricMap[20][25] = 7;
    sim->ElectrifyWalls(25, 20);
    // Only cells 25 to 30 are new: the flood cannot run left, because cell 24 already holds 16
    // from the first call.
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
    // The start is the foot of the last tooth. The grid is 153 cells wide, so its last column,
    // 152, is even and has a tooth; with an even width this cell would be bare and nothing would
    // flood.
    sim->ElectrifyWalls(kCellsWide - 1, kCellsHigh - 1);
    // The bar gives 153 cells and the 77 teeth give 95 each below it, 7,468 in all.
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
            // An empty pixel has a negative index, so the index is tested before the particle is
            // read.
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

    ParticleAt(400, 100).life = 3;
    EXPECT_EQ(sim->FloodSpark(320, 100, PT_SPRK, PT_INST), 1);
    // The flood starts in the middle and runs both ways: left to the gap at 300, right to the
    // pixel before 400, which makes 301 to 399.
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
    EXPECT_FALSE(sim->SparkConductorAt(101, 100, PT_METL));
    EXPECT_FALSE(sim->SparkConductorAt(102, 100, PT_METL));
    EXPECT_FALSE(sim->SparkConductorAt(103, 100, PT_METL));
    EXPECT_FALSE(sim->SparkConductorAt(-1, 100, PT_METL));

    int positive = Place(PT_PSCN, 200, 100);
    // This call must leave the PSCN idle, since the same particle has to take the spark once its
    // neighbour is placed.
    sim->SparkPscnAt(200, 100);
    EXPECT_EQ(sim->particles[positive].type, PT_PSCN) << "no NSCN beside it";
    Place(PT_NSCN, 200, 99);
    sim->SparkPscnAt(200, 100);
    EXPECT_EQ(sim->particles[positive].type, PT_SPRK);
    EXPECT_EQ(sim->particles[positive].ctype, PT_PSCN);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// The wall flood as the rule reads it, recursing from each cell it reaches.
struct LiteralWallFlood
{
    Simulation& field;

    bool Conducts(int cx, int cy) const
    {
        // Flood asks about neighbours up to two rows away without checking them first, so cells
        // outside the grid must answer false before the map is read. The limits are plain numbers
        // for a grid of 153 by 96 and do not follow kCellsWide and kCellsHigh.
        if (cx < 0 || cx > 152 || cy < 0 || cy > 95)
        {
            return false;
        }
        const int wall = field.wallMap[cy][cx];
        return wall == WL_CNDTW || wall == WL_EWALL || wall == WL_DTECT || wall == WL_LIQD ||
               wall == WL_CNDTR || wall == WL_EHOLE;
    }
    bool Fillable(int cx, int cy) const { return Conducts(cx, cy) && field.electricMap[cy][cx] <= 7; }

    void Flood(int cx, int cy)
    {
        if (!Fillable(cx, cy))
        {
            return;
        }
        int x1 = cx, x2 = cx;
        while (x1 > 0 && Fillable(x1 - 1, cy))
        {
            x1--;
        }
        while (x2 < 152 && Fillable(x2 + 1, cy))
        {
            x2++;
        }
        for (int x = x1; x <= x2; x++)
        {
            // The whole span is powered before any recursion. At 16 its cells are no longer
            // fillable, which keeps the calls from coming back to it and ends the recursion.
            field.electricMap[cy][x] = kPowered;
        }
        // A one-cell span facing a three-cell row with a single conductor behind it is a wire
        // meeting a crossing, so the flood jumps that row. The test asks Conducts, not Fillable,
        // so a crossing line that already has power is still recognised. Downwards it works alike:
        // from (50, 49) in the plus, row 50 is skipped and the flood goes on at (50, 51).
        if (x1 == x2 && cy > 1 && Conducts(x1 - 1, cy - 1) && Conducts(x1, cy - 1) &&
            Conducts(x1 + 1, cy - 1) && !Conducts(x1 - 1, cy - 2) && !Conducts(x1 + 1, cy - 2) &&
            Conducts(x1, cy - 2))
        {
            Flood(x1, cy - 2);
        }
        else if (cy > 0)
        {
            for (int x = x1; x <= x2; x++)
            {
                // Inside a span, a cell with conductors above and below but none on the four
                // diagonals is where another wire crosses, and power does not turn into it. The
                // ends of the span are exempt, so bends still conduct.
                const bool crossing = x != x1 && x != x2 && cy < 95 && !Conducts(x - 1, cy - 1) &&
                                      !Conducts(x + 1, cy - 1) && !Conducts(x - 1, cy + 1) &&
                                      !Conducts(x + 1, cy + 1) && Conducts(x, cy + 1);
                if (Fillable(x, cy - 1) && !crossing)
                {
                    Flood(x, cy - 1);
                }
            }
        }
        if (x1 == x2 && cy < 94 && Conducts(x1 - 1, cy + 1) && Conducts(x1, cy + 1) &&
            Conducts(x1 + 1, cy + 1) && !Conducts(x1 - 1, cy + 2) && !Conducts(x1 + 1, cy + 2) &&
            Conducts(x1, cy + 2))
        {
            Flood(x1, cy + 2);
        }
        else if (cy < 95)
        {
            for (int x = x1; x <= x2; x++)
            {
                // On row 0 the cell above is outside and does not conduct, so nothing counts as a
                // crossing there and power runs down from every fillable place.
                const bool crossing = x != x1 && x != x2 && !Conducts(x - 1, cy + 1) &&
                                      !Conducts(x + 1, cy + 1) && !Conducts(x - 1, cy - 1) &&
                                      !Conducts(x + 1, cy - 1) && Conducts(x, cy - 1);
                if (Fillable(x, cy + 1) && !crossing)
                {
                    Flood(x, cy + 1);
                }
            }
        }
    }
};
} // namespace

// Grids of random conductive and other walls, thin lines that cross and charged cells, flooded from random
// cells up to the grid's edges: every cell must end with the electricity the recursion gives it.
TEST_F(WallElectricity, FloodsFillAsTheRecursionReads)
{
    auto literal = std::make_unique<Simulation>();
    // WL_ERASE is listed twice, so it is drawn twice as often as each of the others.
    const int walls[] = {WL_CNDTW, WL_EWALL, WL_DTECT, WL_LIQD,  WL_CNDTR,
                         WL_EHOLE, WL_WALL,  WL_ERASE, WL_ERASE, WL_GAS};
    for (int round = 0; round < 200; round++)
    {
        SeedRandom(static_cast<unsigned>(round) + 11);
        const int density = 30 + Random() % 60;
        for (Simulation* field : {sim.get(), literal.get()})
        {
            std::memset(field->wallMap, 0, sizeof field->wallMap);
            std::memset(field->electricMap, 0, sizeof field->electricMap);
        }
        for (int cy = 0; cy < kCellsHigh; cy++)
        {
            for (int cx = 0; cx < kCellsWide; cx++)
            {
                // Lines one cell wide along every fifth row and column cross the random cells.
                const bool line = (cx % 5 == 0 || cy % 5 == 0) && Random() % 3 != 0;
                const uint8_t wall = line || Random() % 100 < density
                                         ? static_cast<uint8_t>(walls[Random() % std::size(walls)])
                                         : 0;
                // About one cell in ten gets a charge from 0 to 16, which falls on both sides of
                // the limit between 7 and 8.
                const uint8_t charge = Random() % 10 == 0 ? static_cast<uint8_t>(Random() % 17) : 0;
                // Wall and charge are drawn once and written to both fields; drawing them per
                // field would make the grids differ.
                for (Simulation* field : {sim.get(), literal.get()})
                {
                    field->wallMap[cy][cx] = wall;
                    field->electricMap[cy][cx] = charge;
                }
            }
        }
        // The maps are not reset between the three starts, so the later floods also meet the power
        // left by earlier ones. A start on a cell that cannot take power must change neither map.
        for (int start = 0; start < 3; start++)
        {
            const int cx = Random() % kCellsWide, cy = Random() % kCellsHigh;
            sim->ElectrifyWalls(cx, cy);
            LiteralWallFlood{*literal}.Flood(cx, cy);
            ASSERT_EQ(std::memcmp(sim->electricMap, literal->electricMap, sizeof sim->electricMap), 0)
                << "round " << round << ", from cell (" << cx << ", " << cy << ")";
        }
    }
}
