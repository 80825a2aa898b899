#include "FieldPictures.h"
#include "SimulationFixture.h"
#include "physics/ElementIds.h"

#include <gtest/gtest.h>

namespace
{
class FieldSamplingTest : public SimulationFixture
{
};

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
    sim->pressure[10][15] = 2.5f;
    sim->airVelocityX[10][15] = -1.0f;
    sim->airVelocityY[10][15] = 0.25f;
    sim->wallMap[10][15] = WL_FAN;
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
    EXPECT_FLOAT_EQ(sample.ambientHeat, 295.15f);
    EXPECT_EQ(sample.wallType, WL_FAN);
    EXPECT_EQ(sample.particleCount, 2);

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
    sim->wallMap[2][0] = WL_WALL;
    sim->particleCount = 1;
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
    Place(PT_GLAS, 80, 80);
    Place(PT_PHOT, 80, 80);
    EXPECT_TRUE(sim->CellHoldsType(80, 80, PT_GLAS));
    EXPECT_TRUE(sim->CellHoldsType(80, 80, PT_PHOT));
    EXPECT_FALSE(sim->CellHoldsType(80, 80, 0));
    EXPECT_TRUE(sim->CellHoldsType(81, 80, 0));
    EXPECT_FALSE(sim->CellHoldsType(-1, 80, 0));
    EXPECT_FALSE(sim->CellHoldsType(80, 80, 300));
}

TEST_F(FieldSamplingTest, EdgeModesRewriteTheBorderCells)
{
    sim->wallMap[40][0] = WL_FAN;
    sim->wallMap[40][1] = WL_FAN;
    sim->ApplyEdgeMode(1);
    EXPECT_EQ(sim->edgeMode, 1);
    EXPECT_EQ(CountWalls(*sim, WL_WALL), 153 + 153 + 94 + 94);
    EXPECT_EQ(sim->wallMap[0][0], WL_WALL);
    EXPECT_EQ(sim->wallMap[95][152], WL_WALL);
    EXPECT_EQ(sim->wallMap[40][1], WL_FAN);

    sim->ApplyEdgeMode(2);
    EXPECT_EQ(sim->edgeMode, 2);
    EXPECT_EQ(CountWalls(*sim, WL_WALL), 0);

    sim->ApplyEdgeMode(0);
    sim->wallMap[40][0] = WL_FAN;
    sim->ApplyEdgeMode(7);
    EXPECT_EQ(sim->edgeMode, 0);
    EXPECT_EQ(sim->wallMap[40][0], WL_ERASE);
    EXPECT_EQ(sim->wallMap[40][1], WL_FAN);
    EXPECT_FIELD_CONSISTENT(*sim);
}
