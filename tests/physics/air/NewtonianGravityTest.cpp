#include "physics/air/NewtonianGravity.h"
#include "physics/tables/SimulationTables.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr int kCells = NewtonianGravity::kCellCount;

struct PointMass
{
    int x, y;
    float mass;
};

struct Field
{
    std::vector<double> x, y, magnitude;
};

// The field by direct summation of the inverse-square pull, scaled by the size of the unnormalised
// transform: every cell feels every other cell with mass, with (dx, dy) measured from the mass.
Field DirectSum(const std::vector<PointMass>& masses)
{
    const double scale = 192.0 * 306.0 * -1.1357911e-5;
    Field field{std::vector<double>(kCells), std::vector<double>(kCells), std::vector<double>(kCells)};
    for (int y = 0; y < kCellsHigh; y++)
        for (int x = 0; x < kCellsWide; x++)
            for (const PointMass& m : masses)
            {
                double dx = x - m.x, dy = y - m.y;
                double r = std::sqrt(dx * dx + dy * dy);
                if (r == 0)
                    continue;
                field.x[y * kCellsWide + x] += scale * m.mass * dx / (r * r * r);
                field.y[y * kCellsWide + x] += scale * m.mass * dy / (r * r * r);
            }
    for (int i = 0; i < kCells; i++)
        field.magnitude[i] = std::hypot(field.x[i], field.y[i]);
    return field;
}

// The maps as one run of cells, for checks over the whole grid.
template <typename T> const T* Flat(T (*map)[kCellsWide])
{
    return &map[0][0];
}

int ThreadCount()
{
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task"))
    {
        while (dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.')
                count++;
        closedir(tasks);
    }
    return count;
}

// A joined thread can still be listed for a moment: the kernel wakes the joiner before it takes the
// thread's entry away. Waits up to two seconds for the count to reach what is expected.
int ThreadCountSettledAt(int expected)
{
    int count = ThreadCount();
    for (int attempt = 0; attempt < 2000 && count != expected; attempt++)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = ThreadCount();
    }
    return count;
}

class NewtonianGravityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gravity = std::make_unique<NewtonianGravity>();
        gravity->wallMap = walls;
        gravity->BuildMask();
    }

    void SetWall(int x, int y, uint8_t type) { walls[y][x] = type; }

    // The outline of a box; gapX/gapY (when inside the outline) is left open.
    void DrawBox(int left, int top, int right, int bottom, int gapX = -1, int gapY = -1)
    {
        for (int x = left; x <= right; x++)
            for (int y = top; y <= bottom; y++)
                if ((x == left || x == right || y == top || y == bottom) && !(x == gapX && y == gapY))
                    SetWall(x, y, WL_GRVTY);
    }

    // Runs frames the way the frame step does (masses written, then the hand-over) until done() holds
    // or ten seconds pass; false on the time-out.
    bool RunFramesUntil(const std::vector<PointMass>& masses, const std::function<bool()>& done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            for (const PointMass& m : masses)
                gravity->mass[m.y][m.x] += m.mass;
            gravity->CollectResults();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    bool ForceAt(int x, int y) const { return gravity->forceX[y][x] != 0 || gravity->forceY[y][x] != 0; }

    bool FieldIsZero() const
    {
        for (int i = 0; i < kCells; i++)
            if (Flat(gravity->forceX)[i] != 0 || Flat(gravity->forceY)[i] != 0 ||
                Flat(gravity->magnitude)[i] != 0)
                return false;
        return true;
    }

    bool LiveMapsAreZero() const
    {
        for (int i = 0; i < kCells; i++)
            if (Flat(gravity->mass)[i] != 0 || Flat(gravity->forceX)[i] != 0 ||
                Flat(gravity->forceY)[i] != 0 || Flat(gravity->magnitude)[i] != 0)
                return false;
        return true;
    }

    void ExpectFieldMatches(const Field& expected) const
    {
        double largest = 0;
        for (int i = 0; i < kCells; i++)
            largest = std::max({largest, std::fabs(expected.x[i]), std::fabs(expected.y[i])});
        const double tolerance = 1e-4 * largest;
        for (int i = 0; i < kCells; i++)
        {
            ASSERT_NEAR(Flat(gravity->forceX)[i], expected.x[i], tolerance) << "cell " << i;
            ASSERT_NEAR(Flat(gravity->forceY)[i], expected.y[i], tolerance) << "cell " << i;
            ASSERT_NEAR(Flat(gravity->magnitude)[i], expected.magnitude[i], tolerance) << "cell " << i;
        }
    }

    uint8_t walls[kCellsHigh][kCellsWide] = {};
    std::unique_ptr<NewtonianGravity> gravity;
};

TEST_F(NewtonianGravityTest, PointMassFieldMatchesDirectSummation)
{
    const std::vector<PointMass> masses = {{76, 48, 2.5f}};
    ASSERT_TRUE(gravity->Start());
    ASSERT_TRUE(RunFramesUntil(masses, [&] { return ForceAt(80, 48); }));
    ExpectFieldMatches(DirectSum(masses));
    // Four cells to the right of the mass the pull points back at it: 58,752 * -1.1357911e-5 * 4 / 64.
    EXPECT_NEAR(gravity->forceX[48][80], -0.0417f * 2.5f, 1e-3f);
    EXPECT_NEAR(gravity->forceY[48][80], 0.0f, 1e-5f);
    gravity->Stop();
    EXPECT_TRUE(LiveMapsAreZero());
}

TEST_F(NewtonianGravityTest, MassesAtOppositeCornersDoNotWrapAround)
{
    const std::vector<PointMass> masses = {{0, 0, 3}, {152, 95, -2}, {10, 90, 1}, {140, 5, 4}};
    ASSERT_TRUE(gravity->Start());
    ASSERT_TRUE(RunFramesUntil(masses, [&] { return ForceAt(1, 0) && ForceAt(151, 95); }));
    ExpectFieldMatches(DirectSum(masses));
}

TEST_F(NewtonianGravityTest, NoMassGivesNoField)
{
    ASSERT_TRUE(gravity->Start());
    for (int frame = 0; frame < 20; frame++)
    {
        gravity->CollectResults();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(FieldIsZero());
}

TEST_F(NewtonianGravityTest, MaskClosesOnlyRegionsCutOffFromTheFieldEdge)
{
    const int left = 40, top = 20, right = 60, bottom = 40;
    struct Case
    {
        const char* name;
        int gapX, gapY;
        bool interiorOpen;
    } cases[] = {
        {"closed", -1, -1, false},        {"gap left", left, 30, true},
        {"gap right", right, 30, true},   {"gap top", 50, top, true},
        {"gap bottom", 50, bottom, true}, {"corner gap only touches diagonally", left, top, false},
    };
    for (const Case& c : cases)
    {
        std::memset(walls, 0, sizeof walls);
        DrawBox(left, top, right, bottom, c.gapX, c.gapY);
        SetWall(100, 50, WL_WALL);
        gravity->BuildMask();
        const uint32_t interior = c.interiorOpen ? NewtonianGravity::kMaskOpen : 0;
        EXPECT_EQ(gravity->mask[30][50], interior) << c.name;
        EXPECT_EQ(gravity->mask[(top + 1)][left + 1], interior) << c.name;
        EXPECT_EQ(gravity->mask[top][45], 0u) << c.name << ": a gravity wall is always masked";
        EXPECT_EQ(gravity->mask[0][0], NewtonianGravity::kMaskOpen) << c.name;
        EXPECT_EQ(gravity->mask[50][100], NewtonianGravity::kMaskOpen) << c.name;
    }
}

TEST_F(NewtonianGravityTest, BoxAgainstTheFieldEdgeIsClosedOnlyWhereItsWallsAre)
{
    // A box drawn on the edge itself: column 0 is wall, so its inside does not reach the edge.
    DrawBox(0, 10, 20, 30);
    gravity->BuildMask();
    EXPECT_EQ(gravity->mask[20][1], 0u);
    // Without its left side the inside reaches column 0.
    for (int y = 11; y < 30; y++)
        SetWall(0, y, 0);
    gravity->BuildMask();
    EXPECT_EQ(gravity->mask[20][1], NewtonianGravity::kMaskOpen);
    EXPECT_EQ(gravity->mask[20][0], NewtonianGravity::kMaskOpen);
}

// The mask as its rule reads: regions of cells that are not gravity wall, found column by column and
// filled one row span per call; a region is open when any of its cells lies on the grid's edge.
struct LiteralMask
{
    explicit LiteralMask(const uint8_t (*wallMap)[kCellsWide]) : walls(wallMap) {}

    const uint8_t (*walls)[kCellsWide];
    uint8_t visited[kCellsHigh][kCellsWide] = {};
    std::vector<std::pair<int, int>> region;
    bool touchesBorder = false;

    bool Free(int x, int y) const { return !visited[y][x] && walls[y][x] != WL_GRVTY; }

    void FillRegion(int x, int y)
    {
        if (x < 0 || x >= kCellsWide || y < 0 || y >= kCellsHigh)
            return;
        int x1 = x, x2 = x;
        while (x1 > 0 && Free(x1 - 1, y))
            x1--;
        while (x2 < kCellsWide - 1 && Free(x2 + 1, y))
            x2++;
        for (int i = x1; i <= x2; i++)
        {
            visited[y][i] = 1;
            region.push_back({i, y});
            touchesBorder = touchesBorder || i == 0 || i == kCellsWide - 1 || y == 0 || y == kCellsHigh - 1;
        }
        if (y > 0)
            for (int i = x1; i <= x2; i++)
                if (Free(i, y - 1))
                    FillRegion(i, y - 1);
        if (y < kCellsHigh - 1)
            for (int i = x1; i <= x2; i++)
                if (Free(i, y + 1))
                    FillRegion(i, y + 1);
    }

    std::vector<uint32_t> Build()
    {
        std::vector<uint32_t> mask(kCells, 0);
        for (int x = 0; x < kCellsWide; x++)
            for (int y = 0; y < kCellsHigh; y++)
                if (Free(x, y))
                {
                    region.clear();
                    touchesBorder = false;
                    FillRegion(x, y);
                    for (auto [cellX, cellY] : region)
                        mask[cellY * kCellsWide + cellX] = touchesBorder ? NewtonianGravity::kMaskOpen : 0;
                }
        return mask;
    }
};

// The mask is filled from the grid's edge instead of region by region; on walls scattered thickly
// enough to close many small pockets both must agree cell for cell.
TEST_F(NewtonianGravityTest, MaskMatchesTheRegionRuleOnScatteredWalls)
{
    std::mt19937 draw(5);
    for (int percent : {30, 45, 55, 65})
    {
        for (int y = 0; y < kCellsHigh; y++)
            for (int x = 0; x < kCellsWide; x++)
                walls[y][x] =
                    static_cast<int>(draw() % 100) < percent ? WL_GRVTY : (draw() % 4 == 0 ? WL_WALL : 0);
        gravity->BuildMask();
        LiteralMask literal(walls);
        std::vector<uint32_t> expected = literal.Build();
        for (int i = 0; i < kCells; i++)
            ASSERT_EQ(Flat(gravity->mask)[i], expected[i]) << "cell " << i << " at " << percent << "% walls";
    }
}

TEST_F(NewtonianGravityTest, ClosedBoxHidesItsMassAndShieldsItsInside)
{
    DrawBox(40, 20, 60, 40);
    gravity->BuildMask();
    const PointMass outside = {100, 70, 1};
    ASSERT_TRUE(gravity->Start());
    ASSERT_TRUE(RunFramesUntil({{50, 30, 5}, outside}, [&] { return ForceAt(100, 60); }));
    // The inside mass counts for nothing; inside the box the forces (not the magnitude) are cleared.
    Field expected = DirectSum({outside});
    for (int y = 20; y <= 40; y++)
        for (int x = 40; x <= 60; x++)
            expected.x[y * kCellsWide + x] = expected.y[y * kCellsWide + x] = 0;
    ExpectFieldMatches(expected);
}

// The frame step hands over before it rebuilds a changed mask, so the worker first sees the new walls
// with the old mask; the closed mask that follows must still count as a change.
TEST_F(NewtonianGravityTest, BoxClosedAroundAMassSwitchesItsPullOff)
{
    const std::vector<PointMass> masses = {{50, 30, 5}};
    ASSERT_TRUE(gravity->Start());
    ASSERT_TRUE(RunFramesUntil(masses, [&] { return ForceAt(80, 30); }));
    DrawBox(40, 20, 60, 40);
    for (const PointMass& m : masses)
        gravity->mass[m.y][m.x] += m.mass;
    gravity->CollectResults();
    gravity->BuildMask();
    EXPECT_TRUE(RunFramesUntil(masses, [&] { return FieldIsZero(); }));
}

TEST_F(NewtonianGravityTest, StopWithoutStartOnlyClearsTheLiveMaps)
{
    gravity->mass[5][6] = 1;
    gravity->forceX[7][8] = 2;
    gravity->Stop();
    EXPECT_EQ(gravity->running, 0);
    EXPECT_TRUE(LiveMapsAreZero());
    gravity->CollectResults();
    EXPECT_TRUE(LiveMapsAreZero());
}

TEST_F(NewtonianGravityTest, RestartKeepsOneWorkerAndComputesAgain)
{
    const int threadsBefore = ThreadCount();
    ASSERT_TRUE(gravity->Start());
    ASSERT_TRUE(gravity->Start());
    EXPECT_EQ(gravity->running, 1);
    // The second start joined the first worker, which can still be listed for a moment.
    EXPECT_EQ(ThreadCountSettledAt(threadsBefore + 1), threadsBefore + 1);
    const std::vector<PointMass> masses = {{20, 20, 1}};
    ASSERT_TRUE(RunFramesUntil(masses, [&] { return ForceAt(30, 20); }));
    gravity->Stop();
    EXPECT_EQ(ThreadCountSettledAt(threadsBefore), threadsBefore);
    EXPECT_TRUE(LiveMapsAreZero());
    ASSERT_TRUE(gravity->Start());
    ASSERT_TRUE(RunFramesUntil(masses, [&] { return ForceAt(30, 20); }));
    ExpectFieldMatches(DirectSum(masses));
}

TEST_F(NewtonianGravityTest, ResetOpensTheMaskAndClearsTheLiveMaps)
{
    DrawBox(40, 20, 60, 40);
    gravity->BuildMask();
    gravity->mass[3][4] = 4;
    gravity->ResetMaps();
    EXPECT_TRUE(LiveMapsAreZero());
    for (int i = 0; i < kCells; i++)
        ASSERT_EQ(Flat(gravity->mask)[i], NewtonianGravity::kMaskOpen);
}

// Two solvers plan and compute at once, as the game's and the thumbnail renderer's simulations may.
TEST_F(NewtonianGravityTest, TwoSolversRunSideBySideAndOneIsDestroyedWhileRunning)
{
    auto other = std::make_unique<NewtonianGravity>();
    other->wallMap = walls;
    other->BuildMask();
    ASSERT_TRUE(other->Start());
    ASSERT_TRUE(gravity->Start());
    const std::vector<PointMass> masses = {{70, 40, 2}};
    ASSERT_TRUE(RunFramesUntil(masses, [&] { return ForceAt(75, 40); }));
    other.reset();
    ExpectFieldMatches(DirectSum(masses));
}
} // namespace
