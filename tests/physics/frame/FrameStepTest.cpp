#include "FrameStepping.h"
#include "SimulationFixture.h"

#include "physics/air/Air.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

// The prologue leaves out the growth of LOVE and LOLZ, the latch of WWLD and the Game of Life while no
// particle of theirs is counted, and the shift of the pipes' commands while no pipe took one. A field
// that runs them all every frame must end every frame as one that skips them. It holds one particle of
// each counted kind off the field, in slots above all others: counted, it keeps every step running, and
// the pass removes it before any other particle could take its slot. With the Game of Life stepping
// every frame its frame counter agrees too.
struct StepsRunEveryFrame
{
    static constexpr int kFirstSlot = 12000;
    static constexpr int kCounted[] = {PT_LOVE, PT_WIRE, PT_LIFE};
    static constexpr int kKept = static_cast<int>(std::size(kCounted));

    static void Prepare(Simulation& field)
    {
        for (int i = 0; i < kKept; i++)
        {
            Particle& kept = field.particles[kFirstSlot + i];
            kept = Particle{};
            kept.type = kCounted[i];
            kept.x = kept.y = -50.0f;
            kept.temp = 295.15f;
        }
        field.highestIndex = kFirstSlot + kKept - 1;
        field.ppipChanged = 1;
    }
    static bool IsKept(int slot) { return slot >= kFirstSlot && slot < kFirstSlot + kKept; }
};

// Clumps of the kinds the prologue steps for, drawn from seed, each kind in about half the fields so
// that its count falls to nothing and rises again: hearts and LOLZ (some by the edge, where the marking
// removes them), WWLD with heads and tails, LIFE that fades or grows, and pipes with batteries and
// switches that power them on and off; among them sand, water and diamond.
void DrawCountedKinds(Simulation& field, unsigned seed)
{
    SeedRandom(seed);
    std::mt19937 draw(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); };
    const std::vector<int> groups[] = {{PT_LOVE}, {PT_LOLZ}, {PT_WIRE}, {PT_LIFE}, {PT_PPIP}};
    std::vector<int> kinds = {PT_SAND, PT_WATR, PT_DMND};
    for (const std::vector<int>& group : groups)
    {
        if (pick(0, 1) == 0)
        {
            kinds.insert(kinds.end(), group.begin(), group.end());
        }
    }
    // Pipes, each under a switch that a battery powers.
    if (std::find(kinds.begin(), kinds.end(), PT_PPIP) != kinds.end())
    {
        for (int pipe = 0; pipe < 6; pipe++)
        {
            const int left = pick(8, 560), y = pick(8, 350), tap = left + pick(0, 30);
            for (int x = left; x <= left + 30; x++)
            {
                field.CreateParticle(-3, x, y, PT_PPIP, -1);
            }
            field.CreateParticle(-3, tap, y + 1, pick(0, 1) == 0 ? PT_PSCN : PT_NSCN, -1);
            field.CreateParticle(-3, tap, y + 2, PT_BTRY, -1);
        }
    }
    for (int clump = 0; clump < 40; clump++)
    {
        const int type = kinds[static_cast<size_t>(pick(0, static_cast<int>(kinds.size()) - 1))];
        const int left = pick(0, 3) == 0 ? pick(590, 600) : pick(8, 580);
        const int top = pick(8, 350);
        const int width = pick(1, 14), height = pick(1, 10);
        for (int y = top; y < top + height; y++)
        {
            for (int x = left; x < left + width; x++)
            {
                if (pick(0, 3) == 0 || field.particleMap[y][x] != 0)
                {
                    continue;
                }
                const int index = field.CreateParticle(-3, x, y, type, -1);
                if (index >= 0 && type == PT_WIRE)
                {
                    field.particles[index].ctype = pick(0, 2);
                }
                if (index >= 0 && type == PT_LIFE)
                {
                    field.particles[index].ctype = 0;
                    field.particles[index].tmp = 1;
                }
            }
        }
    }
}

TEST_F(FrameStep, StepsSkippedForWantOfTheirKindChangeNothing)
{
    auto everyStep = std::make_unique<Simulation>();
    for (unsigned seed = 1; seed <= 8; seed++)
    {
        for (Simulation* field : {sim.get(), everyStep.get()})
        {
            field->Clear();
            DrawCountedKinds(*field, seed);
            ASSERT_LT(field->highestIndex, StepsRunEveryFrame::kFirstSlot / 2);
        }
        for (int frame = 0; frame < 6; frame++)
        {
            SCOPED_TRACE("field " + std::to_string(seed) + ", frame " + std::to_string(frame));
            StepsRunEveryFrame::Prepare(*everyStep);
            const unsigned frameSeed = seed * 100 + static_cast<unsigned>(frame);
            const int skippingDraw = DrawAfter(frameSeed, [&] { RunFrame(*sim); });
            const int everyStepDraw = DrawAfter(frameSeed, [&] { RunFrame(*everyStep); });
            ASSERT_EQ(skippingDraw, everyStepDraw) << "the draws differ";
            ASSERT_EQ(std::memcmp(sim->particleMap, everyStep->particleMap, sizeof sim->particleMap), 0);
            ASSERT_EQ(std::memcmp(sim->photonMap, everyStep->photonMap, sizeof sim->photonMap), 0);
            ASSERT_EQ(std::memcmp(sim->pixelCounts, everyStep->pixelCounts, sizeof sim->pixelCounts), 0);
            ASSERT_EQ(std::memcmp(sim->typeCounts, everyStep->typeCounts, sizeof sim->typeCounts), 0);
            constexpr size_t kAirMap = sizeof(float) * kCellsWide * kCellsHigh;
            ASSERT_EQ(std::memcmp(sim->pressure, everyStep->pressure, kAirMap), 0);
            ASSERT_EQ(std::memcmp(sim->airVelocityX, everyStep->airVelocityX, kAirMap), 0);
            ASSERT_EQ(std::memcmp(sim->airVelocityY, everyStep->airVelocityY, kAirMap), 0);
            // The count of the rebuild, which counted the kept particles.
            ASSERT_EQ(sim->particleCount + StepsRunEveryFrame::kKept, everyStep->particleCount);
            ASSERT_EQ(sim->ppipChanged, everyStep->ppipChanged);
            ASSERT_EQ(sim->lifeFrameCounter, everyStep->lifeFrameCounter);
            for (int i = 0; i < StepsRunEveryFrame::kFirstSlot; i++)
            {
                const Particle& skipped = sim->particles[i];
                const Particle& stepped = everyStep->particles[i];
                // A free slot's life links the free list, which the kept particles lengthen.
                ASSERT_TRUE(skipped.type == 0 ? stepped.type == 0
                                              : std::memcmp(&skipped, &stepped, sizeof(Particle)) == 0)
                    << "slot " << i << ": type " << skipped.type << " tmp " << skipped.tmp << " ctype "
                    << skipped.ctype << " against type " << stepped.type << " tmp " << stepped.tmp
                    << " ctype " << stepped.ctype;
            }
            for (int i = StepsRunEveryFrame::kFirstSlot; i <= everyStep->highestIndex; i++)
            {
                ASSERT_TRUE(StepsRunEveryFrame::IsKept(i) || everyStep->particles[i].type == 0);
            }
        }
    }
}
} // namespace
