#include "physics/air/Air.h"
#include "physics/Simulation.h"
#include "physics/tables/SimulationTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
constexpr int kCentreX = 76;
constexpr int kCentreY = 48;
constexpr float kRoomTemperature = 295.15f;

// A simulation (always on the heap: it is large) with an air object of its own, every map zeroed.
class AirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sim = std::make_unique<Simulation>();
        std::memset(sim->wallMap, 0, sizeof sim->wallMap);
        std::memset(sim->fanVelocityX, 0, sizeof sim->fanVelocityX);
        std::memset(sim->fanVelocityY, 0, sizeof sim->fanVelocityY);
        sim->gravityMode = 0;
        air = std::make_unique<Air>(*sim);
    }

    std::unique_ptr<Air> MakeAir() const { return std::make_unique<Air>(*sim); }

    void BlockAirColumn(int x)
    {
        for (int y = 0; y < kCellsHigh; y++)
            air->airBlocked[y][x] = Air::kAirBlockedValue;
    }

    void RunFlow(int steps)
    {
        for (int i = 0; i < steps; i++)
            air->UpdateFlow();
    }

    double TotalPressure() const
    {
        double total = 0;
        for (auto& row : air->pressure)
            for (float p : row)
                total += p;
        return total;
    }

    std::unique_ptr<Simulation> sim;
    std::unique_ptr<Air> air;
};

bool MapIsZero(const float (*map)[kCellsWide])
{
    for (int y = 0; y < kCellsHigh; y++)
        for (int x = 0; x < kCellsWide; x++)
            if (map[y][x] != 0)
                return false;
    return true;
}

TEST_F(AirTest, StartsOnAtRoomTemperatureWithNormalisedKernel)
{
    EXPECT_EQ(air->airMode, Air::kAirOn);
    EXPECT_FLOAT_EQ(air->ambientTemperature, kRoomTemperature);
    EXPECT_TRUE(MapIsZero(air->ambientHeat));
    EXPECT_NEAR(air->kernel[4], 0.619347f, 1e-6f);
    for (int edge : {1, 3, 5, 7})
        EXPECT_NEAR(air->kernel[edge], 0.083819f, 1e-6f);
    for (int corner : {0, 2, 6, 8})
        EXPECT_NEAR(air->kernel[corner], 0.011344f, 1e-6f);
}

TEST_F(AirTest, StillAirStaysStill)
{
    RunFlow(3);
    EXPECT_TRUE(MapIsZero(air->pressure));
    EXPECT_TRUE(MapIsZero(air->velocityX));
    EXPECT_TRUE(MapIsZero(air->velocityY));
}

TEST_F(AirTest, CornerPressureIsDampedTwiceThenSmoothedWithItsOnlyInnerNeighbour)
{
    air->pressure[0][0] = 100;
    air->UpdateFlow();
    // 100 * 0.8 * 0.8 from the two border passes; the diagonal neighbour (1, 1) holds 0.
    EXPECT_NEAR(air->pressure[0][0], 64.0f * (1.0f - 0.011344f), 1e-3f);
    EXPECT_NEAR(air->pressure[0][0], 63.27f, 0.01f);
}

TEST_F(AirTest, PressurePulseSpreadsEvenlyAndKeepsItsDecayingTotal)
{
    air->pressure[kCentreY][kCentreX] = 100;
    const int steps = 8;
    RunFlow(steps);
    // The pulse stays far from the borders, where damping would remove pressure, and the smoothing
    // weights sum to 1, so only the 0.9999 decay per step changes the total.
    EXPECT_NEAR(TotalPressure(), 100.0 * std::pow(0.9999, steps), 1e-3);
    // The scheme treats x and y alike, so the spread is the same along both axes; it reaches both sides
    // of the pulse, though not evenly (velocities sit between cells, advection treats them as centred).
    for (int a = -6; a <= 6; a++)
        for (int b = -6; b <= 6; b++)
            ASSERT_NEAR(air->pressure[kCentreY + a][kCentreX + b], air->pressure[kCentreY + b][kCentreX + a],
                        1e-4f)
                << a << "," << b;
    for (int d = 2; d <= 4; d++)
    {
        float left = air->pressure[kCentreY][kCentreX - d], right = air->pressure[kCentreY][kCentreX + d];
        EXPECT_GT(left, 0.1f) << d;
        EXPECT_GT(left, 0.3f * right) << d;
        EXPECT_GT(right, 0.3f * left) << d;
    }
}

TEST_F(AirTest, WallStopsAPressurePulse)
{
    const int wallX = kCentreX + 6;
    auto probe = [&](Air& a)
    {
        float most = 0;
        for (int y = 0; y < kCellsHigh; y++)
            for (int x = wallX + 1; x < kCellsWide; x++)
                most = std::max({most, std::fabs(a.pressure[y][x]), std::fabs(a.velocityX[y][x]),
                                 std::fabs(a.velocityY[y][x])});
        return most;
    };
    auto open = MakeAir();
    air->pressure[kCentreY][kCentreX] = open->pressure[kCentreY][kCentreX] = 100;
    BlockAirColumn(wallX);
    for (int i = 0; i < 30; i++)
    {
        air->UpdateFlow();
        open->UpdateFlow();
    }
    EXPECT_GT(probe(*open), 0.01f);
    EXPECT_EQ(probe(*air), 0.0f);
}

TEST_F(AirTest, ValuesStayWithinTheFlowLimit)
{
    air->pressure[kCentreY][kCentreX] = 10000;
    air->velocityX[kCentreY][kCentreX + 20] = -10000;
    air->UpdateFlow();
    EXPECT_EQ(air->pressure[kCentreY][kCentreX], Air::kFlowLimit);
    EXPECT_EQ(air->velocityX[kCentreY][kCentreX + 20], -Air::kFlowLimit);
}

// A uniform flow towards a wall column: cell (63, y) draws its air from 7 cells upstream. Flowing right
// the path back is walked and cut at the wall (x = 60), so the air comes from x = 61; flowing left no
// walk is made, so it comes from beyond the wall at x = 66. The expected values follow the step by
// hand: away from the wall vx is 9.99 after the gradient step, next to it 8.79.
TEST_F(AirTest, OnlyFlowToTheRightWalksTheAdvectionPath)
{
    struct Case
    {
        float flow;
        int wallX;
        float expected;
    } cases[] = {
        {10.0f, 60, 0.7f * 9.99f + 0.3f * 8.79f},
        {-10.0f, 66, 0.7f * (-9.99f + 0.106507f * 1.2f) + 0.3f * -9.99f},
    };
    for (const Case& c : cases)
    {
        SetUp();
        for (auto& row : air->velocityX)
            for (float& v : row)
                v = c.flow;
        BlockAirColumn(c.wallX);
        air->UpdateFlow();
        EXPECT_NEAR(air->velocityX[kCentreY][63], c.expected, 2e-3f) << c.flow;
    }
}

TEST_F(AirTest, FanAddsItsVelocityToItsOwnCellOnly)
{
    const int fanX = 50, fanY = 40;
    auto plainSim = std::make_unique<Simulation>();
    std::memset(plainSim->wallMap, 0, sizeof plainSim->wallMap);
    auto plain = std::make_unique<Air>(*plainSim);
    for (Air* a : {air.get(), plain.get()})
    {
        a->pressure[fanY + 2][fanX - 3] = 40;
        a->velocityX[fanY][fanX + 1] = 5;
    }
    sim->wallMap[fanY][fanX] = WL_FAN;
    sim->fanVelocityX[fanY][fanX] = 3;
    sim->fanVelocityY[fanY][fanX] = -2;
    // Fan velocities outside fan walls are ignored.
    sim->fanVelocityX[fanY][fanX + 5] = 7;
    air->UpdateFlow();
    plain->UpdateFlow();
    for (int y = 0; y < kCellsHigh; y++)
        for (int x = 0; x < kCellsWide; x++)
        {
            bool fan = x == fanX && y == fanY;
            ASSERT_NEAR(air->velocityX[y][x], plain->velocityX[y][x] + (fan ? 3.0f : 0.0f), 1e-5f)
                << x << "," << y;
            ASSERT_NEAR(air->velocityY[y][x], plain->velocityY[y][x] + (fan ? -2.0f : 0.0f), 1e-5f)
                << x << "," << y;
            ASSERT_EQ(air->pressure[y][x], plain->pressure[y][x]);
        }

    sim->fanVelocityX[fanY][fanX] = 300;
    air->UpdateFlow();
    EXPECT_EQ(air->velocityX[fanY][fanX], Air::kFlowLimit);
}

TEST_F(AirTest, AirModesForceTheirMapsToZeroOrFreezeTheFlow)
{
    struct Case
    {
        int mode;
        bool pressureZero, velocityZero, frozen;
    } cases[] = {
        {Air::kAirOn, false, false, false},      {Air::kPressureOff, true, false, false},
        {Air::kVelocityOff, false, true, false}, {Air::kAirOff, true, true, false},
        {Air::kAirFrozen, false, false, true},
    };
    for (const Case& c : cases)
    {
        SetUp();
        air->airMode = c.mode;
        air->pressure[kCentreY][kCentreX] = 50;
        air->velocityX[kCentreY + 3][kCentreX] = 4;
        auto before = MakeAir();
        std::memcpy(before->pressure, air->pressure, sizeof air->pressure);
        std::memcpy(before->velocityX, air->velocityX, sizeof air->velocityX);
        air->UpdateFlow();
        EXPECT_EQ(MapIsZero(air->pressure), c.pressureZero) << c.mode;
        EXPECT_EQ(MapIsZero(air->velocityX) && MapIsZero(air->velocityY), c.velocityZero) << c.mode;
        bool unchanged = std::memcmp(before->pressure, air->pressure, sizeof air->pressure) == 0 &&
                         std::memcmp(before->velocityX, air->velocityX, sizeof air->velocityX) == 0;
        EXPECT_EQ(unchanged, c.frozen) << c.mode;
    }
}

TEST_F(AirTest, FrozenAirStillCarriesAmbientHeat)
{
    air->airMode = Air::kAirFrozen;
    air->ResetAmbientHeat();
    air->ambientHeat[kCentreY][kCentreX] = 395.15f;
    air->UpdateFlow();
    air->UpdateAmbientHeat();
    EXPECT_GT(air->ambientHeat[kCentreY][kCentreX + 1], kRoomTemperature + 1);
}

double ExcessHeat(const Air& air)
{
    double total = 0;
    for (auto& row : air.ambientHeat)
        for (float h : row)
            total += h - kRoomTemperature;
    return total;
}

TEST_F(AirTest, AmbientHeatDiffusesEvenlyAndKeepsItsTotal)
{
    sim->gravityMode = 1; // no rising air, so the velocities stay 0
    air->ResetAmbientHeat();
    air->ambientHeat[kCentreY][kCentreX] += 100;
    for (int i = 0; i < 10; i++)
        air->UpdateAmbientHeat();
    EXPECT_NEAR(ExcessHeat(*air), 100.0, 0.05);
    EXPECT_LT(air->ambientHeat[kCentreY][kCentreX], kRoomTemperature + 20);
    for (int d = 1; d <= 4; d++)
    {
        float right = air->ambientHeat[kCentreY][kCentreX + d];
        EXPECT_GT(right, kRoomTemperature + 0.01f) << d;
        EXPECT_NEAR(air->ambientHeat[kCentreY][kCentreX - d], right, 1e-3f) << d;
        EXPECT_NEAR(air->ambientHeat[kCentreY - d][kCentreX], right, 1e-3f) << d;
    }
    EXPECT_TRUE(MapIsZero(air->velocityY));
}

TEST_F(AirTest, AmbientHeatIsPinnedAtTheBorders)
{
    air->ResetAmbientHeat();
    air->ambientHeat[1][kCentreX] = 1000;
    air->ambientHeat[kCentreY][kCellsWide - 2] = 1000;
    air->UpdateAmbientHeat();
    EXPECT_NEAR(air->ambientHeat[1][kCentreX], kRoomTemperature, 1e-3f);
    EXPECT_NEAR(air->ambientHeat[kCentreY][kCellsWide - 2], kRoomTemperature, 1e-3f);
}

TEST_F(AirTest, OnlyTheHeatBlockingBitStopsAmbientHeat)
{
    const int wallX = kCentreX + 2;
    struct Case
    {
        uint8_t blockValue;
        bool blocks;
    } cases[] = {{Air::kHeatBlockedBit, true}, {Air::kHeatBlockedBit - 1, false}};
    for (const Case& c : cases)
    {
        SetUp();
        sim->gravityMode = 1;
        air->ResetAmbientHeat();
        air->ambientHeat[kCentreY][kCentreX] += 100;
        for (int y = 0; y < kCellsHigh; y++)
            air->heatBlocked[y][wallX] = c.blockValue;
        for (int i = 0; i < 20; i++)
            air->UpdateAmbientHeat();
        float beyond = air->ambientHeat[kCentreY][wallX + 2] - kRoomTemperature;
        if (c.blocks)
            EXPECT_LT(std::fabs(beyond), 1e-3f);
        else
            EXPECT_GT(beyond, 0.05f);
    }
}

TEST_F(AirTest, WarmAirAboveLiftsOnlyInVerticalGravity)
{
    struct Case
    {
        int gravityMode;
        bool blockAbove;
        float expectedVelocity;
    } cases[] = {{0, false, -0.002f}, {0, true, 0.0f}, {1, false, 0.0f}, {2, false, 0.0f}};
    for (const Case& c : cases)
    {
        SetUp();
        sim->gravityMode = c.gravityMode;
        air->ResetAmbientHeat();
        air->ambientHeat[kCentreY][kCentreX] -= 10;
        if (c.blockAbove)
            air->heatBlocked[kCentreY - 1][kCentreX] = Air::kHeatBlockedBit;
        air->UpdateAmbientHeat();
        EXPECT_NEAR(air->velocityY[kCentreY][kCentreX], c.expectedVelocity, 1e-6f) << c.gravityMode;
        // The cell above is warmer than nothing above it; the cell below is warmer than the cold one.
        EXPECT_EQ(air->velocityY[kCentreY + 1][kCentreX], 0.0f);
    }
}

TEST_F(AirTest, ClearResetAndNegateActOnTheLiveMaps)
{
    air->pressure[3][4] = 7;
    air->velocityX[5][6] = -2;
    air->velocityY[7][8] = 3;
    air->prevPressure[3][4] = 9;
    air->Negate();
    EXPECT_EQ(air->pressure[3][4], -7);
    EXPECT_EQ(air->velocityX[5][6], 2);
    EXPECT_EQ(air->velocityY[7][8], -3);
    air->ClearPressureAndVelocity();
    EXPECT_TRUE(MapIsZero(air->pressure));
    EXPECT_TRUE(MapIsZero(air->velocityX));
    EXPECT_TRUE(MapIsZero(air->velocityY));
    EXPECT_EQ(air->prevPressure[3][4], 9);
    air->ambientTemperature = 300;
    air->ResetAmbientHeat();
    EXPECT_EQ(air->ambientHeat[0][0], 300);
    EXPECT_EQ(air->ambientHeat[kCellsHigh - 1][kCellsWide - 1], 300);
}

TEST(AirStretchGrid, ResamplesBilinearlyAndClampsAtTheLastCell)
{
    const float source[] = {0, 10, 20, 30};
    float stretched[16];
    Air::StretchGrid(source, stretched, 2, 2, 4, 4);
    const float expected[] = {0, 5, 10, 10, 10, 15, 20, 20, 20, 25, 30, 30, 20, 25, 30, 30};
    for (int i = 0; i < 16; i++)
        EXPECT_FLOAT_EQ(stretched[i], expected[i]) << i;
}
} // namespace

// A row without a blocked cell is smoothed without testing the blocking mask; a row with one is tested
// cell by cell. Both must give the same bits: a blocked cell at an end of the columns the smoothing
// takes, for the flow and for the ambient heat, whose limits stop a column earlier, sends the rows
// around it through the tested path, and every cell beyond its reach must match the field without it.
TEST_F(AirTest, RowsWithABlockedCellSmoothTheCellsBeyondItLikeOpenRows)
{
    constexpr int kBlockedY = 40;
    // A blocked cell changes the flow of the cells up to two away, the smoothing one further and the
    // advection, at these speeds, at most two beyond that.
    constexpr int kReach = 6;
    struct Case
    {
        const char* name;
        int airBlockedX, heatBlockedX;
        int firstCompared, lastCompared;
    };
    const Case cases[] = {
        {"blocked at the left end", 1, 1, 1 + kReach, kCellsWide - 1},
        {"blocked at the right end", kCellsWide - 2, kCellsWide - 3, 0, kCellsWide - 3 - kReach},
    };
    auto stir = [](Air& stirred)
    {
        for (int y = 0; y < kCellsHigh; y++)
            for (int x = 0; x < kCellsWide; x++)
            {
                const float wave = std::sin(0.37f * static_cast<float>(x) + 0.71f * static_cast<float>(y));
                stirred.pressure[y][x] = 3.0f * wave;
                stirred.velocityX[y][x] = 0.6f * std::cos(0.23f * static_cast<float>(x * y));
                stirred.velocityY[y][x] = 0.6f * wave;
                stirred.ambientHeat[y][x] = kRoomTemperature + 40.0f * wave;
                // Counts below the blocking bit leave the heat's rows open.
                stirred.heatBlocked[y][x] = static_cast<uint8_t>((x + y) % Air::kHeatBlockedBit);
            }
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        SetUp();
        auto open = MakeAir();
        stir(*open);
        stir(*air);
        air->airBlocked[kBlockedY][test.airBlockedX] = Air::kAirBlockedValue;
        air->heatBlocked[kBlockedY][test.heatBlockedX] = Air::kHeatBlockedBit;

        for (Air* stepped : {open.get(), air.get()})
        {
            stepped->UpdateFlow();
            stepped->UpdateAmbientHeat();
        }

        const char* names[] = {"pressure", "velocityX", "velocityY", "ambientHeat"};
        const float(*openMaps[])[kCellsWide] = {open->pressure, open->velocityX, open->velocityY,
                                                open->ambientHeat};
        const float(*blockedMaps[])[kCellsWide] = {air->pressure, air->velocityX, air->velocityY,
                                                   air->ambientHeat};
        for (int m = 0; m < 4; m++)
            for (int y = kBlockedY - 1; y <= kBlockedY + 1; y++)
                for (int x = test.firstCompared; x <= test.lastCompared; x++)
                    ASSERT_EQ(openMaps[m][y][x], blockedMaps[m][y][x]) << names[m] << " at " << x << "," << y;
    }
}

// Cells whose smoothing could take a blocked neighbour's value, at both ends of the columns the
// smoothing takes and inside, where a row with one blocked cell must not be taken for an open one.
// The flow: a blocked cell's pressure, alone on the field, keeps every velocity at zero and reaches no
// other cell.
TEST_F(AirTest, ABlockedCellsPressureStaysOutOfItsNeighboursAtEitherEndOfTheRow)
{
    for (const int blockedX : {1, kCentreX, kCellsWide - 2})
    {
        SCOPED_TRACE(blockedX);
        SetUp();
        air->airBlocked[kCentreY][blockedX] = Air::kAirBlockedValue;
        air->pressure[kCentreY][blockedX] = 50.0f;

        air->UpdateFlow();

        for (int y = kCentreY - 2; y <= kCentreY + 2; y++)
            for (int x = std::max(blockedX - 2, 0); x <= std::min(blockedX + 2, kCellsWide - 1); x++)
            {
                if (x != blockedX || y != kCentreY)
                {
                    ASSERT_EQ(air->pressure[y][x], 0.0f) << "at " << x << "," << y;
                }
            }
    }
}

// The ambient heat: a warm cell beside a heat-blocked one keeps its own heat in place of the blocked
// cell's, which the columns pinned at the borders hold at room temperature.
TEST_F(AirTest, AWarmCellBesideAHeatBlockedOneSmoothsWithItsOwnHeatAtEitherEndOfTheRow)
{
    struct Case
    {
        int blockedX, warmX;
    } cases[] = {{1, 2}, {kCentreX, kCentreX + 1}, {kCellsWide - 3, kCellsWide - 4}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.blockedX);
        float warmAfter[2];
        for (const bool blocked : {false, true})
        {
            SetUp();
            air->ResetAmbientHeat();
            air->ambientHeat[kCentreY][test.warmX] = kRoomTemperature + 100.0f;
            air->heatBlocked[kCentreY][test.blockedX] = blocked ? Air::kHeatBlockedBit : 0;
            air->UpdateAmbientHeat();
            warmAfter[blocked] = air->ambientHeat[kCentreY][test.warmX];
        }
        EXPECT_GT(warmAfter[true] - warmAfter[false], 1.0f);
    }
}

// The frame rebuilds both masks from the walls: conducting walls, plain walls and air-proof walls block
// air and heat, an e-wall only while unpowered (its power decays by one first), a gravity wall only
// heat, every other wall neither. One row of cells holds each wall, powered and not.
TEST_F(AirTest, TheFrameBlocksAirAndHeatByTheWallAndItsPower)
{
    struct Case
    {
        int wall;
        int power; // before the frame's decay
        bool blocksAir, blocksHeat;
    } cases[] = {
        {WL_ERASE, 0, false, false}, {WL_CNDTW, 3, true, true},   {WL_WALL, 0, true, true},
        {WL_NOAIR, 0, true, true},   {WL_EWALL, 0, true, true},   {WL_EWALL, 1, true, true},
        {WL_EWALL, 2, false, false}, {WL_GRVTY, 0, false, true},  {WL_GRVTY, 2, false, true},
        {WL_FAN, 0, false, false},   {WL_DTECT, 0, false, false}, {WL_EHOLE, 0, false, false},
        {WL_ABSRB, 0, false, false}, {WL_ENRGY, 0, false, false}, {WL_ERASEA, 0, false, false},
    };
    constexpr int kRow = 20;
    int x = 1;
    for (const Case& test : cases)
    {
        sim->wallMap[kRow][x] = static_cast<uint8_t>(test.wall);
        sim->electricMap[kRow][x] = static_cast<uint8_t>(test.power);
        x += 2;
    }

    sim->PreUpdate();

    x = 1;
    for (const Case& test : cases)
    {
        SCOPED_TRACE("wall " + std::to_string(test.wall) + " at power " + std::to_string(test.power));
        EXPECT_EQ(sim->electricMap[kRow][x], std::max(test.power - 1, 0));
        EXPECT_EQ(sim->air->airBlocked[kRow][x], test.blocksAir ? Air::kAirBlockedValue : 0);
        EXPECT_EQ(sim->air->heatBlocked[kRow][x], test.blocksHeat ? Air::kHeatBlockedBit : 0);
        x += 2;
    }
}
