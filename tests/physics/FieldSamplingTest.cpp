/*
 * Checks what can be read from a field at one pixel, and how edge modes and options are applied to
 * it. The sampling tests write known values into the maps and compare them with the sample
 * returned, on the field and just off it. The later tests paint walls on and beside the border,
 * change the mode and count or read the cells to see which were rewritten.
 */
#include "FieldPictures.h"
#include "SimulationFixture.h"
#include "physics/air/Air.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
class FieldSamplingTest : public SimulationFixture
{
};

// Only the values that belong to a cell are checked; inField and the particle count are left to
// the caller.
void ExpectNoCellValues(const CellSample& sample)
{
    EXPECT_EQ(sample.particle.type, 0);
    EXPECT_EQ(sample.index, 0);
    EXPECT_EQ(sample.pressure, 0.0f);
    EXPECT_EQ(sample.ambientHeat, 0.0f);
    EXPECT_EQ(sample.wallType, 0);
}
} // namespace

TEST_F(FieldSamplingTest, ReportsTheParticleAndAirOfThePixel)
{
    Place(PT_DUST, 50, 50);
    int water = Place(PT_WATR, 60, 41);
    // Pixel (60, 41) lies in cell (60 / 4, 41 / 4) = (15, 10), and the maps are indexed row first.
    sim->pressure[10][15] = 2.5f;
    sim->airVelocityX[10][15] = -1.0f;
    sim->airVelocityY[10][15] = 0.25f;
    sim->wallMap[10][15] = WL_FAN;
    // Set by hand because no frame runs here to recount it.
    sim->particleCount = 2;

    CellSample sample = sim->SampleAt(60, 41);
    EXPECT_TRUE(sample.inField);
    EXPECT_EQ(sample.index, water);
    EXPECT_EQ(sample.particle.type, PT_WATR);
    EXPECT_EQ(sample.x, 60);
    EXPECT_EQ(sample.y, 41);
    EXPECT_EQ(sample.pressure, 2.5f);
    EXPECT_EQ(sample.airVelocityX, -1.0f);
    EXPECT_EQ(sample.airVelocityY, 0.25f);
    // Nothing above sets this: it is the ambient heat of a new field, 22 degrees Celsius in
    // kelvin.
    EXPECT_FLOAT_EQ(sample.ambientHeat, 295.15f);
    EXPECT_EQ(sample.wallType, WL_FAN);
    EXPECT_EQ(sample.particleCount, 2);

    // The next pixel is empty but lies in the same cell, 61 / 4 = 15, so it shares the air and the
    // wall.
    CellSample empty = sim->SampleAt(61, 41);
    EXPECT_EQ(empty.index, 0);
    EXPECT_EQ(empty.particle.type, 0);
    EXPECT_EQ(empty.wallType, WL_FAN);
    EXPECT_EQ(empty.pressure, 2.5f);
}

TEST_F(FieldSamplingTest, PhotonIsReportedBeforeTheParticleUnderIt)
{
    Place(PT_GLAS, 80, 80);
    int photon = Place(PT_PHOT, 80, 80);
    CellSample sample = sim->SampleAt(80, 80);
    EXPECT_EQ(sample.index, photon);
    EXPECT_EQ(sample.particle.type, PT_PHOT);
}

TEST_F(FieldSamplingTest, PixelsOffTheFieldReportOnlyTheCount)
{
    Place(PT_DUST, 50, 50);
    // The cell that (-1, 10) would reach if it were divided unchecked, as -1 / 4 is 0 and 10 / 4
    // is 2. A wall reported below would give that away.
    sim->wallMap[2][0] = WL_WALL;
    sim->particleCount = 1;
    // One step past each side of a field of 612 by 384 pixels.
    for (auto [x, y] : {std::pair{-1, 10}, {612, 10}, {10, -1}, {10, 384}})
    {
        CellSample sample = sim->SampleAt(x, y);
        EXPECT_FALSE(sample.inField) << x << "," << y;
        ExpectNoCellValues(sample);
        EXPECT_EQ(sample.particleCount, 1);
    }
}

TEST_F(FieldSamplingTest, GravityIsZeroWhileTheSolverIsOff)
{
    // Values left in the cell of pixel (21, 21), 21 / 4 = 5, which the sample must not pass on.
    sim->gravityX[5][5] = 3.0f;
    sim->gravityY[5][5] = 4.0f;
    sim->gravityMagnitude[5][5] = 5.0f;
    CellSample sample = sim->SampleAt(21, 21);
    EXPECT_EQ(sample.gravityX, 0.0f);
    EXPECT_EQ(sample.gravityY, 0.0f);
    EXPECT_EQ(sample.gravityMagnitude, 0.0f);
}

TEST_F(FieldSamplingTest, CellHoldsTypeLooksInTheMapOfTheType)
{
    // Glass and photon share the pixel, each in its own map, so both must be found.
    Place(PT_GLAS, 80, 80);
    Place(PT_PHOT, 80, 80);
    EXPECT_TRUE(sim->CellHoldsType(80, 80, PT_GLAS));
    EXPECT_TRUE(sim->CellHoldsType(80, 80, PT_PHOT));
    // Type 0 asks whether the pixel is empty. Off the field the answer is false even for 0.
    EXPECT_FALSE(sim->CellHoldsType(80, 80, 0));
    EXPECT_TRUE(sim->CellHoldsType(81, 80, 0));
    EXPECT_FALSE(sim->CellHoldsType(-1, 80, 0));
    EXPECT_FALSE(sim->CellHoldsType(80, 80, 300));
}

TEST_F(FieldSamplingTest, EdgeModesRewriteTheBorderCells)
{
    // One fan on the border and one just inside it; only the first may be rewritten.
    sim->wallMap[40][0] = WL_FAN;
    sim->wallMap[40][1] = WL_FAN;
    sim->ApplyEdgeMode(1);
    EXPECT_EQ(sim->edgeMode, 1);
    // Two full rows of 153 cells and two columns of 96 - 2 = 94, so that the corners count once.
    EXPECT_EQ(CountWalls(*sim, WL_WALL), 153 + 153 + 94 + 94);
    EXPECT_EQ(sim->wallMap[0][0], WL_WALL);
    EXPECT_EQ(sim->wallMap[95][152], WL_WALL);
    EXPECT_EQ(sim->wallMap[40][1], WL_FAN);

    sim->ApplyEdgeMode(2);
    EXPECT_EQ(sim->edgeMode, 2);
    EXPECT_EQ(CountWalls(*sim, WL_WALL), 0);

    sim->ApplyEdgeMode(0);
    sim->wallMap[40][0] = WL_FAN;
    // Mode 7 is stored as 0, the mode already set, yet the border is cleared: this call rewrites
    // it even when the mode stays the same.
    sim->ApplyEdgeMode(7);
    EXPECT_EQ(sim->edgeMode, 0);
    EXPECT_EQ(sim->wallMap[40][0], WL_ERASE);
    EXPECT_EQ(sim->wallMap[40][1], WL_FAN);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Options are checked as they are applied: a mode the program does not know becomes the default. Only a
// change of edge mode rewrites the border, so switching another option keeps walls painted there.
TEST_F(FieldSamplingTest, OptionsAreCheckedAndOnlyANewEdgeModeRewritesTheBorder)
{
    // The rows run in order on one field, so each starts from the edge mode that the row before it
    // left.
    const struct
    {
        FieldOptions given;
        int edgeMode, gravityMode, airMode;
    } rows[] = {
        {{EdgeVoid, 2, Air::kAirFrozen, true, true, true}, EdgeVoid, 2, Air::kAirFrozen},
        {{EdgeLoop, 1, Air::kAirOff, false, false, false}, EdgeLoop, 1, Air::kAirOff},
        {{3, 3, 5, false, true, false}, EdgeVoid, 0, Air::kAirOn},
        {{INT_MIN, INT_MAX, -1, true, false, true}, EdgeVoid, 0, Air::kAirOn},
        {{-1, -1, INT_MAX, false, false, false}, EdgeVoid, 0, Air::kAirOn},
    };
    for (const auto& row : rows)
    {
        // Painted afresh for each row, as the row before may have erased it.
        sim->wallMap[40][0] = WL_FAN;
        sim->ApplyOptions(row.given);
        const FieldOptions applied = sim->Options();
        EXPECT_EQ(applied.edgeMode, row.edgeMode) << row.given.edgeMode;
        EXPECT_EQ(applied.gravityMode, row.gravityMode) << row.given.gravityMode;
        EXPECT_EQ(applied.airMode, row.airMode) << row.given.airMode;
        EXPECT_EQ(applied.legacyHeat, row.given.legacyHeat);
        EXPECT_EQ(applied.waterEqualisation, row.given.waterEqualisation);
        EXPECT_EQ(applied.ambientHeat, row.given.ambientHeat);
        // The loop row changes the edge mode and the row after it changes it back.
        const bool edgeChanged = &row == &rows[1] || &row == &rows[2];
        EXPECT_EQ(sim->wallMap[40][0], edgeChanged ? WL_ERASE : WL_FAN) << row.given.edgeMode;
    }
    // Only the edge mode is changed, so the air mode left by the last row must survive.
    sim->ChangeOptions([](FieldOptions& options) { options.edgeMode = EdgeSolid; });
    EXPECT_EQ(CountWalls(*sim, WL_WALL), 153 + 153 + 94 + 94);
    EXPECT_EQ(sim->air->airMode, Air::kAirOn);
}
