/*
 * Checks the debug overlays: the stepper that updates the field a few particles at a time, the map
 * of particle slots in use, and the graph of element counts. Stepping tests place stones, press
 * 'f' with different modifiers, and read the result from debugParticleIndex and from the log lines
 * the observer recorded. That index is the next particle to update, and 0 when no frame is half
 * done. The drawing tests call Draw() directly and look at the canvas pixels or the running
 * average.
 */
#include "physics/Simulation.h"
#include "physics/SimulationFixture.h"
#include "physics/tables/ElementIds.h"
#include "screens/game/GameModelFixture.h"
#include "screens/overlays/DebugParts.h"
#include "screens/overlays/ElementPopulationDebug.h"
#include "screens/overlays/ParticleDebug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

class DebugOverlaysTest : public GameModelFixture
{
protected:
    void SetUp() override
    {
        GameModelFixture::SetUp();
        BuildModel();
        // The stepper is handed raw pointers to the simulation and the model, so it is built after
        // BuildModel().
        stepper = std::make_unique<ParticleDebug>(8, &Sim(), model.get());
    }
    int Place(int type, int x, int y) { return Sim().CreateParticle(kCreateForced, x, y, type, -1); }
    // Presses 'f' with the modifiers; returns whether the key went on to the window.
    bool PressF(bool shift, bool alt, ui::Vec2i mouse = {0, 0})
    {
        return stepper->OnKeyDown('f', 'f', shift, false, alt, mouse);
    }
    // The log lines written since the last call, oldest first.
    std::vector<std::string> NewLogLines()
    {
        // Taking the record empties it, so entries of other kinds are dropped here too and a later
        // call will not see them. The four characters cut off are the "Log:" prefix.
        std::vector<std::string> lines;
        for (const std::string& entry : observer.TakeRecord())
        {
            if (entry.rfind("Log:", 0) == 0)
            {
                lines.push_back(entry.substr(4));
            }
        }
        return lines;
    }

    std::unique_ptr<ParticleDebug> stepper;
};
} // namespace

TEST_F(DebugOverlaysTest, SteppingAnEmptyFieldDoesNothing)
{
    EXPECT_FALSE(PressF(false, true));
    EXPECT_TRUE(NewLogLines().empty());
    EXPECT_EQ(Sim().debugParticleIndex, 0);
    EXPECT_TRUE(stepper->OnKeyDown('g', 'g', false, false, true, {0, 0}));
}

TEST_F(DebugOverlaysTest, AltStepsOneParticleAtATimeAndEndsTheFrame)
{
    int first = Place(PT_STNE, 100, 100);
    int second = Place(PT_STNE, 200, 100);
    Sim().RebuildBookkeeping();
    int tick = Sim().tickCount;
    ASSERT_LT(first, second);
    PressF(false, true);
    PressF(false, true);
    // Two steps have updated both stones, so the index stands just past the second. The third step
    // finds no particle left, ends the frame and returns the index to 0.
    EXPECT_EQ(Sim().debugParticleIndex, second + 1);
    PressF(false, true);
    EXPECT_EQ(Sim().debugParticleIndex, 0);
    EXPECT_EQ(NewLogLines(), (std::vector<std::string>{"Updated particle #" + std::to_string(first),
                                                       "Updated particle #" + std::to_string(second),
                                                       "End of particles reached, updated sim"}));
    // The next step starts a new frame with its prologue.
    PressF(false, true);
    EXPECT_EQ(Sim().debugParticleIndex, first + 1);
    EXPECT_GE(Sim().tickCount, tick);
    EXPECT_FIELD_CONSISTENT(Sim());
}

TEST_F(DebugOverlaysTest, ShiftStepsUpToThePointedParticleOrFinishesTheFrame)
{
    Place(PT_STNE, 100, 100);
    int second = Place(PT_STNE, 200, 100);
    Sim().RebuildBookkeeping();
    PressF(true, false, {200, 100});
    EXPECT_EQ(Sim().debugParticleIndex, second + 1);
    // The pointed stone has the lower index and was already updated in this frame, so there is
    // nothing to step up to and the rest of the frame is run instead.
    PressF(true, false, {100, 100}); // before the current index
    EXPECT_EQ(Sim().debugParticleIndex, 0);
    EXPECT_EQ(NewLogLines(),
              (std::vector<std::string>{"Updated particles #0 through #" + std::to_string(second),
                                        "Updated particles from #" + std::to_string(second + 1) +
                                            " to end, updated sim"}));
}

TEST_F(DebugOverlaysTest, PlainFFinishesAHalfDoneFrameOrStepsAWholeOne)
{
    int first = Place(PT_STNE, 100, 100);
    Place(PT_STNE, 200, 100);
    Sim().RebuildBookkeeping();
    PressF(false, true);
    // Discards the line logged by the single step, so that the check below sees only what plain
    // 'f' writes.
    NewLogLines();
    EXPECT_FALSE(PressF(false, false));
    EXPECT_EQ(Sim().debugParticleIndex, 0);
    EXPECT_TRUE(model->IsPaused());
    EXPECT_EQ(NewLogLines(), std::vector<std::string>{"Updated particles from #" + std::to_string(first + 1) +
                                                      " to end, updated sim"});
    // With no frame half done, plain 'f' asks for one whole frame through singleFrame, pauses
    // again and logs nothing.
    model->SetPaused(false);
    PressF(false, false);
    EXPECT_EQ(Sim().singleFrame, 1);
    EXPECT_TRUE(model->IsPaused());
    EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(DebugOverlaysTest, SlotMapMarksLiveSlotsAndReportsTheHighestInUse)
{
    // 1000 / 235008 is 0.4255 percent, shown rounded to two decimals.
    EXPECT_EQ(DebugParts::UsageText(1000), "1000/235008 (0.43%)");
    EXPECT_EQ(DebugParts::UsageText(0), "0/235008 (0.00%)");
    Place(PT_STNE, 100, 100);
    Sim().RebuildBookkeeping();
    // The canvas is blacked out first, so a pixel that is not 0 afterwards was drawn by the
    // overlay.
    std::fill_n(canvas.pixels, kScreenWidth * kScreenHeight, 0u);
    DebugParts parts(1, &Sim(), &canvas);
    parts.Draw();
    // Slot 0 holds the stone: its pixel brightens; slot 3 (empty, away from the marks) stays black.
    EXPECT_NE(canvas.pixels[0], 0u);
    // Pixels are stored row by row, so this is column 3 of row 200.
    EXPECT_EQ(canvas.pixels[3 + 200 * kScreenWidth], 0u);
}

TEST_F(DebugOverlaysTest, PopulationScaleFollowsTheLargestCountSlowly)
{
    ElementPopulationDebug population(2, &Sim(), &canvas);
    // Places 600 stones, at x = 10 to 609.
    for (int x = 10; x < 610; x++)
    {
        Place(PT_STNE, x, 200);
    }
    Sim().RebuildBookkeeping();
    population.Draw();
    // One draw moves the average 1.5 percent of the way from 255 to the largest count: 9 + 251.175
    // = 260.175.
    EXPECT_FLOAT_EQ(population.maxAverage, 600 * 0.015f + 255.0f * 0.985f);
    for (int frame = 0; frame < 1000; frame++)
    {
        population.Draw();
    }
    // The gap of about 340 shrinks by the factor 0.985 with each draw, so after 1000 more draws
    // next to nothing is left of it.
    EXPECT_NEAR(population.maxAverage, 600.0f, 1.0f);
}
