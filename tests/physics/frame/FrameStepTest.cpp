#include "FrameStepping.h"
#include "SimulationFixture.h"

#include "physics/air/Air.h"
#include "physics/tables/ElementIds.h"

#include <cmath>

namespace
{
class FrameStep : public SimulationFixture
{
};

TEST_F(FrameStep, PausedFrameRebuildsMapsAndFreeListButFreezesTheField)
{
    int sand = Place(PT_SAND, 100, 100);
    int fire = Place(PT_FIRE, 200, 100);
    int gap = Place(PT_DMND, 300, 100);
    int last = Place(PT_DMND, 301, 100);
    sim->particles[fire].life = 5;
    sim->RemoveParticle(gap);
    // A particle that moved without telling the maps, and a map entry that went stale.
    sim->particles[sand].x = 110.0f;
    sim->particleMap[150][150] = PackMapEntry(PT_SAND, 7);
    sim->paused = 1;
    const int ticks = sim->tickCount;

    sim->PreUpdate();

    EXPECT_EQ(IndexAt(110, 100), sand);
    EXPECT_EQ(IndexAt(100, 100), -1);
    EXPECT_EQ(sim->particleMap[150][150], 0);
    EXPECT_EQ(sim->pixelCounts[100][110], 1);
    EXPECT_EQ(sim->particleCount, 3);
    EXPECT_EQ(sim->highestIndex, last);
    EXPECT_EQ(sim->freeHead, gap) << "the free list is rebuilt in ascending order";
    EXPECT_EQ(sim->particles[fire].life, 5) << "life does not count down while paused";
    EXPECT_EQ(sim->tickCount, ticks);
    EXPECT_FIELD_CONSISTENT(*sim, InvariantOptions{true});
}

TEST_F(FrameStep, RunningFrameCountsDownLivesAndKeepsEveryFreedSlot)
{
    // The first slot dies before any free slot is met; it must still be on the new free list.
    int dying = Place(PT_FIRE, 100, 100);
    int burning = Place(PT_FIRE, 110, 100);
    Place(PT_DMND, 120, 100);
    sim->particles[dying].life = 1;
    sim->particles[burning].life = 30;

    sim->PreUpdate();

    EXPECT_EQ(sim->particles[dying].type, 0);
    EXPECT_EQ(sim->particles[burning].life, 29);
    EXPECT_EQ(sim->typeCounts[PT_FIRE], 1);
    EXPECT_EQ(sim->tickCount, 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(FrameStep, HigherIndexOwnsASharedPixelUnlessItYieldsIt)
{
    Place(PT_SAND, 100, 100);
    int over = Place(PT_DMND, 100, 100);
    int lower = Place(PT_DMND, 200, 100);
    Place(PT_FILT, 200, 100);
    sim->paused = 1;
    sim->PreUpdate();
    EXPECT_EQ(IndexAt(100, 100), over);
    EXPECT_EQ(IndexAt(200, 100), lower);
    EXPECT_EQ(sim->pixelCounts[100][100], 2);
}

TEST_F(FrameStep, FullFieldLeavesNoFreeSlot)
{
    for (int i = 0; i < kMaxParticles; i++)
    {
        Particle& particle = sim->particles[i];
        particle.type = PT_DMND;
        particle.x = static_cast<float>(i % kFieldWidth);
        particle.y = static_cast<float>(i / kFieldWidth);
    }
    sim->highestIndex = kMaxParticles - 1;
    sim->paused = 1;
    sim->PreUpdate();
    EXPECT_EQ(sim->freeHead, -1);
    EXPECT_EQ(sim->highestIndex, kMaxParticles - 1);
    EXPECT_EQ(sim->particleCount, kMaxParticles);
}

TEST_F(FrameStep, FlashDecaysByAFractionAndTwo)
{
    const int expected[][2] = {{100, 94}, {94, 89}, {1, 0}, {0, 0}};
    for (const auto& [before, after] : expected)
    {
        sim->flashIntensity = before;
        sim->PreUpdate();
        EXPECT_EQ(sim->flashIntensity, after) << "from " << before;
    }
}

TEST_F(FrameStep, SandEffectFollowsASine)
{
    const int expected[][2] = {{0, 0}, {90, 20}, {270, -20}, {359, 0}};
    sim->paused = 1;
    for (const auto& [angle, shift] : expected)
    {
        sim->sandEffectAngle = angle;
        sim->PreUpdate();
        EXPECT_EQ(sim->sandEffectShift, shift) << "at " << angle;
        EXPECT_EQ(sim->sandEffectAngle, (angle + 1) % 360);
    }
}

TEST_F(FrameStep, LoveGrowsAHeartOnItsSquareAndDiesNearTheEdge)
{
    static const char* const heart[9] = {"..##.##..", ".#..#..#.", "#.......#", "#.......#", ".#.....#.",
                                         ".#.....#.", "..#...#..", "...#.#...", "....#...."};
    Place(PT_LOVE, 605, 100);
    Place(PT_LOVE, 20, 20);
    sim->PreUpdate();
    EXPECT_EQ(IndexAt(605, 100), -1);
    for (int dy = 0; dy < 9; dy++)
    {
        for (int dx = 0; dx < 9; dx++)
        {
            bool love = MapEntryType(sim->particleMap[18 + dy][18 + dx]) == PT_LOVE;
            EXPECT_EQ(love, heart[dy][dx] == '#') << "at (" << 18 + dx << ", " << 18 + dy << ")";
        }
    }
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(FrameStep, PowerDecaysAndWallsBlockAirAndHeat)
{
    sim->wallMap[10][10] = WL_EWALL;
    sim->electricMap[10][10] = 1;
    sim->wallMap[10][11] = WL_GRVTY;
    sim->electricMap[10][12] = 5;
    sim->PreUpdate();
    EXPECT_EQ(sim->electricMap[10][10], 0);
    EXPECT_EQ(sim->electricMap[10][12], 4);
    EXPECT_NE(sim->air->airBlocked[10][10], 0) << "an unpowered e-wall blocks air";
    EXPECT_NE(sim->air->heatBlocked[10][10], 0);
    EXPECT_EQ(sim->air->airBlocked[10][11], 0) << "a gravity wall blocks only heat";
    EXPECT_NE(sim->air->heatBlocked[10][11], 0);
}

TEST_F(FrameStep, SingleFrameRunsOnePassWhilePaused)
{
    int sand = Place(PT_SAND, 100, 100);
    sim->paused = 1;
    sim->singleFrame = 1;
    RunFrame(*sim);
    EXPECT_EQ(sim->singleFrame, 0);
    EXPECT_GT(sim->particles[sand].y, 100.0f);
    const float y = sim->particles[sand].y;
    RunFrame(*sim);
    EXPECT_EQ(sim->particles[sand].y, y);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(FrameStep, PausedLifeDoesNotStep)
{
    for (int x = 99; x <= 101; x++)
    {
        int cell = Place(PT_LIFE, x, 100);
        sim->particles[cell].ctype = 0;
        sim->particles[cell].tmp = 1;
    }
    sim->paused = 1;
    RunFrame(*sim);
    EXPECT_GE(IndexAt(99, 100), 0);
    EXPECT_EQ(IndexAt(100, 99), -1);
    sim->paused = 0;
    RunFrame(*sim);
    EXPECT_EQ(IndexAt(99, 100), -1) << "the blinker turned";
    EXPECT_GE(IndexAt(100, 99), 0);
}

TEST_F(FrameStep, PostUpdateConsumesTheFramesEmpTriggers)
{
    sim->pendingEmpTriggers = 3;
    sim->PostUpdate();
    EXPECT_EQ(sim->pendingEmpTriggers, 0);
}
} // namespace
