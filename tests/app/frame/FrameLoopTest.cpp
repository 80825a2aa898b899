#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EventLog.h"
#include "RecordingWindow.h"
#include "ScriptedLoopServices.h"
#include "UiHarness.h"
#include "app/frame/FrameLoop.h"
#include "app/frame/PlatformState.h"
#include "platform/PeriodicPoll.h"

namespace
{
using frame_test::ButtonEvent;
using frame_test::KeyEvent;
using frame_test::MotionEvent;
using frame_test::QuitEvent;
using ui::Vec2i;
using ui_test::EventLog;
using ui_test::RecordingWindow;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

SDL_Event Press(SDLKey key)
{
    return KeyEvent(SDL_KEYDOWN, key, static_cast<Uint16>(key));
}

std::string KeyLine(const std::string& window, SDLKey key)
{
    return window + ".KeyDown(" + std::to_string(key) + "," + std::to_string(key) + ",0,0,0)";
}

// A UI harness with a scripted clock and event queue and one full-screen window, "outer", that records
// its ticks and draws.
class FrameLoopTest : public ::testing::Test
{
protected:
    frame_test::ScriptedLoopServices services;
    EventLog log;
    UiHarness harness;
    RecordingWindow* outer = harness.Push(new RecordingWindow("outer", Vec2i(0, 0), Vec2i(629, 424), log));

    void SetUp() override
    {
        outer->RecordTicks = true;
        outer->RecordDraws = true;
    }

    // A smaller recording window on top, as a blocking prompt shows one, with its own nested loop.
    RecordingWindow* PushPrompt(const std::string& name)
    {
        auto* prompt = harness.Push(new RecordingWindow(name, Vec2i(100, 100), Vec2i(100, 50), log));
        prompt->RecordTicks = true;
        prompt->RecordDraws = true;
        return prompt;
    }

    // Runs a nested loop inside the handler of the line, with a prompt window on top that is closed
    // once the loop has returned.
    void RunNestedLoopOn(const std::string& line, const std::string& promptName)
    {
        log.When(line,
                 [this, promptName]
                 {
                     RecordingWindow* prompt = PushPrompt(promptName);
                     RunMainLoop();
                     log.Record(promptName + " loop returned");
                     harness.Pop();
                     delete prompt;
                 });
    }

    std::vector<std::string> TakeFrameLines()
    {
        std::vector<std::string> lines;
        for (const std::string& line : log.Take())
            if (line.find(".Move(") == std::string::npos && line.find(".Focus") == std::string::npos)
                lines.push_back(line);
        return lines;
    }
};

TEST_F(FrameLoopTest, NestedLoopReturnsOnItsRequestBeforeDrawingAndTheOuterPassGoesOn)
{
    RunNestedLoopOn(KeyLine("outer", SDLK_n), "inner");
    log.When(KeyLine("inner", SDLK_r), [this] { harness.Manager().RequestLoopReturn(); });
    services.AddFrame({Press(SDLK_n)});
    services.AddFrame({Press(SDLK_r)});
    services.AddFrame({Press(SDLK_m)});
    services.AddFrame({QuitEvent()});

    RunMainLoop();

    // The inner loop's second pass handles its events and returns without a tick or a draw; the outer
    // pass that started it goes on draining the queue, then ticks and draws.
    EXPECT_EQ(TakeFrameLines(),
              (Lines{KeyLine("outer", SDLK_n), "inner.Tick", "inner.Draw", KeyLine("inner", SDLK_r),
                     "inner loop returned", "inner.~", KeyLine("outer", SDLK_m), "outer.Tick", "outer.Draw",
                     "outer.Tick", "outer.Draw"}));
    EXPECT_FALSE(harness.Manager().LoopReturn);
    EXPECT_FALSE(services.ranOut);
}

TEST_F(FrameLoopTest, ALoopReturnRequestedBeforeAFrameEndsTheLoopAtItsStart)
{
    harness.Manager().RequestLoopReturn();
    services.AddFrame();
    RunMainLoop();
    EXPECT_FALSE(harness.Manager().LoopReturn);
    EXPECT_EQ(services.FramesLeft(), 1);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(FrameLoopTest, StoppingEndsEveryLevelAfterItsCurrentPass)
{
    RunNestedLoopOn(KeyLine("outer", SDLK_n), "middle");
    RunNestedLoopOn(KeyLine("middle", SDLK_n), "inner");
    log.When(KeyLine("inner", SDLK_q), [this] { harness.Manager().Quit(); });
    services.AddFrame({Press(SDLK_n)});
    services.AddFrame({Press(SDLK_n)});
    services.AddFrame({Press(SDLK_q)});
    services.AddFrames(3);

    RunMainLoop();

    // Each level finishes the pass it is in (draining one more, empty, frame) and returns at the start
    // of its next one; no level runs a further frame.
    EXPECT_EQ(TakeFrameLines(),
              (Lines{KeyLine("outer", SDLK_n), "middle.Tick", "middle.Draw", KeyLine("middle", SDLK_n),
                     "inner.Tick", "inner.Draw", KeyLine("inner", SDLK_q), "inner.Tick", "inner.Draw",
                     "inner loop returned", "inner.~", "middle.Tick", "middle.Draw", "middle loop returned",
                     "middle.~", "outer.Tick", "outer.Draw"}));
    EXPECT_EQ(services.FramesLeft(), 1);
}

TEST_F(FrameLoopTest, AStoppedWindowManagerEndsTheLoopWithoutTouchingTheLoopReturn)
{
    harness.Manager().Quit();
    harness.Manager().RequestLoopReturn();
    services.AddFrame();
    RunMainLoop();
    EXPECT_TRUE(harness.Manager().LoopReturn);
    EXPECT_EQ(services.FramesLeft(), 1);
}

TEST_F(FrameLoopTest, PassesShorterThanAMillisecondReportAnInfiniteRateAndTheTimeStepBecomesZero)
{
    services.ticksPerReading = 0;
    services.delaysTakeTime = false;
    services.AddFrame({QuitEvent()});
    RunMainLoop();
    EXPECT_TRUE(std::isinf(harness.Manager().GetFps()));
    EXPECT_EQ(harness.Manager().GetTimeStep(), 0.0f);
}

TEST_F(FrameLoopTest, TheLimiterSleepsTheRestOfTheFrameAndTheRateCountsTheSleep)
{
    services.ticksPerReading = 2;
    services.AddFrame({QuitEvent()});
    RunMainLoop();
    // The pass took 2 ms to present: frame average 0.4, wait 16.27 → 16 ms; the corrected time is the
    // 20 ms from the start to after the sleep, average 1.0.
    EXPECT_EQ(services.delays, (std::vector<uint32_t>{16}));
    EXPECT_FLOAT_EQ(harness.Manager().GetFps(), 1000.0f);
    EXPECT_FLOAT_EQ(harness.Manager().GetTimeStep(), 0.06f);
}

TEST_F(FrameLoopTest, ALimitOfTwoOrLessNeverSleeps)
{
    harness.Manager().FpsLimit = 2.0f;
    services.ticksPerReading = 1;
    services.AddFrames(3);
    services.AddFrame({QuitEvent()});
    RunMainLoop();
    EXPECT_TRUE(services.delays.empty());
}

class CountingPoll : public PeriodicPoll
{
public:
    std::vector<uint32_t> pollTicks;
    void Poll() override { pollTicks.push_back(Platform().lastPollTicks); }
};

TEST_F(FrameLoopTest, PeriodicWorkIsPolledOnceMoreThanASecondHasPassed)
{
    CountingPoll poll;
    Platform().periodicPoll = &poll;
    harness.Manager().FpsLimit = 0.0f;
    // Three clock readings a pass, 100 ms apart: passes start at 0, 300, 600, ...
    services.ticksPerReading = 100;
    services.AddFrames(9);
    services.AddFrame({QuitEvent()});
    RunMainLoop();
    EXPECT_EQ(poll.pollTicks, (std::vector<uint32_t>{1200, 2400}));
}

TEST_F(FrameLoopTest, TheLargeScreenQuestionIsAskedOnceAfterTheFirstWholeFrame)
{
    static EventLog* promptLog = nullptr;
    promptLog = &log;
    Platform().showLargeScreenPrompt = true;
    Platform().largeScreenPrompt = [] { promptLog->Record("prompt"); };
    services.AddFrame();
    services.AddFrame({QuitEvent()});
    RunMainLoop();
    EXPECT_EQ(TakeFrameLines(), (Lines{"outer.Tick", "outer.Draw", "prompt", "outer.Tick", "outer.Draw"}));
    EXPECT_FALSE(Platform().showLargeScreenPrompt);
}

TEST_F(FrameLoopTest, AScaleChangeReopensTheWindowAtTheEndOfTheFrameAndRescalesTheMouse)
{
    frame_test::DummyVideo video;
    log.When(KeyLine("outer", SDLK_2), [this] { harness.Manager().Scale = 2; });
    log.When(KeyLine("outer", SDLK_1), [this] { harness.Manager().Scale = 1; });
    services.AddFrame({Press(SDLK_2)});
    services.AddFrame({MotionEvent(1257, 847), Press(SDLK_1)});
    services.AddFrame({ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 600, 400)});
    services.AddFrame({QuitEvent()});
    std::vector<Vec2i> surfaceSizes;
    log.When("outer.Tick",
             [&]
             {
                 if (SDL_Surface* surface = Platform().screenSurface)
                     surfaceSizes.push_back(Vec2i(surface->w, surface->h));
             });

    RunMainLoop();

    EXPECT_EQ(surfaceSizes, (std::vector<Vec2i>{Vec2i(1258, 848), Vec2i(629, 424), Vec2i(629, 424)}));
    EXPECT_EQ(Platform().currentScale, 1);
    EXPECT_FLOAT_EQ(Platform().inputScale, 1.0f);
    const Lines lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "outer.Move(628,423,628,423)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "outer.Down(600,400,1)"), lines.end());
}
} // namespace
