/*
 * Runs small scenes for a number of frames and compares where the particles of a type are before
 * and after. Tests place rectangles of elements, measure them with ExtentOf or SurfaceOf, and step
 * through RunFrames, which checks the bookkeeping after each frame. The expectations are about
 * shape and direction, such as piling, levelling and rising, and not about exact positions. Since
 * y grows downward, a smaller y is higher up throughout.
 */
#include "FieldScenes.h"
#include "FrameStepping.h"
#include "SimulationFixture.h"

#include "physics/air/Air.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
// Frame after frame on a small part of the field, checking the bookkeeping after every frame.
class FieldScenario : public SimulationFixture
{
protected:
    // Frozen air keeps these scenes to the particles' own motion, and the frames fast.
    void FreezeAir() { sim->air->airMode = Air::kAirFrozen; }
    // A failed assertion returns from this function only, so the calling test goes on to its own
    // checks.
    void RunFrames(int frames)
    {
        for (int frame = 0; frame < frames; frame++)
        {
            RunFrame(*sim);
            std::vector<std::string> violations = FieldInvariantViolations(*sim);
            // The message is built only on failure, so violations[0] is not read while the list is
            // empty.
            ASSERT_TRUE(violations.empty()) << "frame " << frame << ": " << violations[0];
        }
    }
    struct Extent
    {
        int count = 0;
        // Reversed limits, so that the first particle found sets all four. With a count of 0 they
        // stay reversed and say nothing about position.
        int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        double meanY = 0.0;
    };
    Extent ExtentOf(int type) const
    {
        Extent extent;
        for (int i = 0; i <= sim->highestIndex; i++)
        {
            const Particle& particle = sim->particles[i];
            if (particle.type != type)
            {
                continue;
            }
            // Rounds to the nearest pixel: 99.6 becomes 100 and 99.4 becomes 99.
            const int x = static_cast<int>(particle.x + 0.5f);
            const int y = static_cast<int>(particle.y + 0.5f);
            extent.count++;
            extent.left = std::min(extent.left, x);
            extent.right = std::max(extent.right, x);
            extent.top = std::min(extent.top, y);
            extent.bottom = std::max(extent.bottom, y);
            extent.meanY += y;
        }
        // meanY holds the sum until here, and stays 0 when no particle matched.
        if (extent.count)
        {
            extent.meanY /= extent.count;
        }
        return extent;
    }
    // The highest particle of type in each column from left to right; -1 where there is none.
    std::vector<int> SurfaceOf(int type, int left, int right) const
    {
        std::vector<int> surface;
        for (int x = left; x <= right; x++)
        {
            int top = -1;
            // Scans downward and stops at the first match, which is therefore the highest.
            for (int y = 0; y < kFieldHeight && top < 0; y++)
            {
                if (MapEntryType(sim->particleMap[y][x]) == type)
                {
                    top = y;
                }
            }
            surface.push_back(top);
        }
        return surface;
    }
};

TEST_F(FieldScenario, SandFallsOntoStoneAndPiles)
{
    FreezeAir();
    sim->ApplyEdgeMode(1);
    PlaceRect(PT_DMND, 100, 370, 180, 370);
    PlaceRect(PT_STNE, 100, 366, 180, 369);
    PlaceRect(PT_SAND, 136, 300, 143, 339);
    const Extent start = ExtentOf(PT_SAND);
    RunFrames(70);
    const Extent sand = ExtentOf(PT_SAND);
    const Extent stone = ExtentOf(PT_STNE);
    EXPECT_EQ(sand.count, start.count) << "no sand is lost";
    // Columns 100 to 180 and rows 366 to 369, both ends included.
    EXPECT_EQ(stone.count, 81 * 4);
    EXPECT_LT(sand.bottom, stone.top) << "sand rests on the stone";
    EXPECT_EQ(stone.top, 366) << "the stone stays put";
    // The column is 8 wide, 143 - 136 = 7 between its edges, so the pile must span more than 11.
    EXPECT_GT(sand.right - sand.left, start.right - start.left + 4) << "the pile spreads";
    EXPECT_LT(sand.bottom - sand.top, start.bottom - start.top) << "and is lower than the column";
    // A pile: higher in the middle than at its flanks.
    std::vector<int> surface = SurfaceOf(PT_SAND, sand.left, sand.right);
    EXPECT_LT(*std::min_element(surface.begin(), surface.end()), surface.front());
    EXPECT_LT(*std::min_element(surface.begin(), surface.end()), surface.back());
}

TEST_F(FieldScenario, FullBoxOfSandStaysPut)
{
    field_scenes::SettledSand(*sim);
    // The field of 612 by 384 less four pixels, one cell, on each side.
    ASSERT_EQ(sim->typeCounts[PT_SAND], 604 * 376);
    RunFrames(2);
    EXPECT_EQ(sim->typeCounts[PT_SAND], 604 * 376);
    // The count alone would miss sand that moved, so a grid of every 25th pixel is checked as
    // well.
    for (int y = field_scenes::kTop; y <= field_scenes::kBottom; y += 25)
    {
        for (int x = field_scenes::kLeft; x <= field_scenes::kRight; x += 25)
        {
            ASSERT_EQ(MapEntryType(sim->particleMap[y][x]), PT_SAND) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(FieldScenario, WaterLevelsInABasin)
{
    FreezeAir();
    sim->ApplyEdgeMode(1);
    PlaceRect(PT_DMND, 100, 360, 160, 361);
    PlaceRect(PT_DMND, 100, 300, 101, 359);
    PlaceRect(PT_DMND, 159, 300, 160, 359);
    // 10 by 40 = 400 particles in a basin 57 columns wide inside, enough for about seven rows once
    // level.
    PlaceRect(PT_WATR, 102, 320, 111, 359);
    const int water = ExtentOf(PT_WATR).count;
    RunFrames(120);
    const Extent level = ExtentOf(PT_WATR);
    EXPECT_EQ(level.count, water);
    EXPECT_EQ(level.bottom, 359);
    std::vector<int> surface = SurfaceOf(PT_WATR, 102, 158);
    // These are the smallest and largest y. A column without water gives -1, so the first check
    // below also proves that none is bare.
    const auto [lowest, highest] = std::minmax_element(surface.begin(), surface.end());
    EXPECT_GE(*lowest, 0) << "water covers the whole floor";
    EXPECT_LE(*highest - *lowest, 2) << "the surface is level";
}

TEST_F(FieldScenario, SteamRises)
{
    FreezeAir();
    sim->ApplyEdgeMode(1);
    // A sparse cloud, so that the particles do not stand in each other's way.
    for (int x = 300; x < 330; x += 3)
    {
        for (int y = 300; y < 330; y += 3)
        {
            // Steam that turned into something else would be missing from the count compared
            // below.
            sim->particles[Place(PT_WTRV, x, y)].temp = 500.0f;
        }
    }
    const Extent start = ExtentOf(PT_WTRV);
    RunFrames(40);
    const Extent steam = ExtentOf(PT_WTRV);
    EXPECT_EQ(steam.count, start.count);
    EXPECT_LT(steam.meanY, start.meanY - 2.5);
}

TEST_F(FieldScenario, WaterGathersAroundTheCentreUnderRadialGravity)
{
    FreezeAir();
    sim->gravityMode = 2;
    // A block centred on (306, 192), the middle of the field, with the water placed above it.
    PlaceRect(PT_DMND, 296, 182, 316, 202);
    PlaceRect(PT_WATR, 296, 120, 316, 135);
    const Extent start = ExtentOf(PT_WATR);
    RunFrames(40);
    const Extent water = ExtentOf(PT_WATR);
    EXPECT_EQ(water.count, start.count);
    EXPECT_GT(water.meanY, start.meanY + 10.0) << "it falls toward the centre";
    // 182 is the top row of the diamond.
    EXPECT_LT(water.bottom, 182) << "and lands on the diamond there";
    EXPECT_GT(water.right - water.left, start.right - start.left) << "flowing around it";
}

TEST_F(FieldScenario, CoreElementsStepTogether)
{
    sim->ApplyEdgeMode(1);
    // Unlike most scenes here, this one runs with ambient heat on and the air left moving.
    sim->ambientHeatEnable = 1;
    PlaceRect(PT_DMND, 200, 360, 300, 361);
    PlaceRect(PT_STNE, 200, 340, 230, 359);
    PlaceRect(PT_WATR, 240, 330, 260, 359);
    PlaceRect(PT_SAND, 270, 330, 290, 345);
    PlaceRect(PT_FIRE, 235, 320, 265, 325);
    PlaceRect(PT_OIL, 275, 300, 285, 310);
    PlaceRect(PT_LAVA, 210, 300, 220, 310);
    const Extent fire = ExtentOf(PT_FIRE);
    RunFrames(40);
    EXPECT_LT(ExtentOf(PT_FIRE).meanY, fire.meanY) << "fire rises";
    // 31 by 20 stones were placed, so a larger count means that new stone has formed.
    EXPECT_GT(sim->typeCounts[PT_STNE], 31 * 20) << "the lava set into stone";
}
} // namespace
