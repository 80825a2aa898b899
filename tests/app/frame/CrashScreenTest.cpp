#include <gtest/gtest.h>

#include <SDL.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Faults.h"
#include "ScriptedLoopServices.h"
#include "UiHarness.h"
#include "app/frame/CrashScreen.h"
#include "app/frame/FatalSignals.h"
#include "app/frame/FrameLoop.h"
#include "app/frame/PlatformState.h"
#include "render/Canvas.h"
#include "support/TestSupport.h"

namespace
{
using frame_test::FaultOnASharedPoolThread;
using frame_test::ReadForbiddenMemory;
using ui_test::UiHarness;

constexpr uint32_t kWhite = 0xFFFFFF;
// How long a crashed child may take to show the panel and end.
constexpr auto kChildBound = std::chrono::seconds(60);

// Why a crashed child ended other than by the closed crash screen.
enum ProbeFailure
{
    kFrameNotShown = 3,
    kNoSleep = 4,
    kStateNotStored = 5,
    kTimedOut = 6,
    kShownMidFrame = 7,
};

// Set while the main thread of a crashed child is in the middle of a frame, where the signal of another
// thread's fault may find it holding a lock that the panel needs.
std::atomic<bool> midFrame{false};

// The white pixels of rows first..last (inclusive) of the canvas, and where the leftmost is.
struct WhiteRun
{
    int count = 0;
    int leftmost = -1;
};

WhiteRun WhitePixels(const UiHarness& harness, int first, int last)
{
    WhiteRun run;
    for (int y = first; y <= last; y++)
        for (int x = 0; x < kScreenWidth; x++)
            if (harness.Pixel(x, y) == kWhite)
            {
                run.count++;
                if (run.leftmost < 0 || x < run.leftmost)
                    run.leftmost = x;
            }
    return run;
}

TEST(CrashScreenTest, PanelBlendsBlueOverTheLastFrameWithThreeAlignedTexts)
{
    UiHarness harness;
    harness.Screen().FillRectangle(0, 0, kScreenWidth, kScreenHeight, 200, 40, 40, 255);
    DrawCrashPanel(harness.Screen(), kScreenWidth, kScreenHeight, "something broke");
    harness.SavePng("crash-screen.png");

    // The last frame (red) still shows a little under the blue.
    const ui::Colour corner = harness.PixelColour(0, 0);
    EXPECT_GT(corner.Blue, corner.Red);
    EXPECT_GT(corner.Red, 17 * 210 / 255);

    int helpWidth = 0;
    int helpHeight = 0;
    const std::string help = std::string("An unrecoverable fault has occurred, please report the error by "
                                         "visiting the website below\n") +
                             kFaultReportAddress;
    Canvas::MeasureTextBlock(help.c_str(), &helpWidth, &helpHeight);
    const int left = kScreenWidth / 2 - helpWidth / 2;
    // Title, details and the two help lines begin 14 pixels apart, from y = 112.
    const struct
    {
        int first;
        int last;
    } lines[] = {{112, 121}, {126, 135}, {140, 161}};
    for (const auto& line : lines)
    {
        const WhiteRun run = WhitePixels(harness, line.first, line.last);
        EXPECT_GT(run.count, 0) << "rows " << line.first;
        EXPECT_GE(run.leftmost, left) << "rows " << line.first;
        EXPECT_LE(run.leftmost, left + 1) << "rows " << line.first;
    }
    EXPECT_EQ(WhitePixels(harness, 0, 111).count, 0);
    EXPECT_EQ(WhitePixels(harness, 162, kScreenHeight - 1).count, 0);
}

TEST(CrashScreenTest, OnlyTheFourFatalSignalsHaveDetailsAndOthersAreIgnored)
{
    const struct
    {
        int signal;
        const char* details;
    } cases[] = {
        {SIGILL, "Program execution exception"},
        {SIGABRT, "Unexpected program abort"},
        {SIGFPE, "Floating point exception"},
        {SIGSEGV, "Memory read/write error"},
        {SIGUSR1, nullptr},
        {SIGTERM, nullptr},
    };
    for (const auto& row : cases)
    {
        const char* details = FatalSignalDetails(row.signal);
        if (row.details)
            EXPECT_STREQ(details, row.details) << row.signal;
        else
            EXPECT_EQ(details, nullptr) << row.signal;
    }
    OnFatalSignal(SIGUSR1);
}

// Scripted input for a crashed child: the screen must be presented with the expected panel and sleep
// between frames before a key, a click and finally the close request arrive.
class CrashProbe : public frame_test::ScriptedLoopServices
{
public:
    std::vector<uint32_t> expected;
    std::string storedMarker;

    bool NextEvent(SDL_Event& event) override
    {
        calls++;
        if (calls == 1)
            return false;
        if (calls == 2)
            Check();
        if (calls == 2 || calls == 3)
        {
            event = calls == 2 ? frame_test::KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 27)
                               : frame_test::ButtonEvent(SDL_MOUSEBUTTONDOWN, 1, 300, 200);
            return true;
        }
        if (calls == 4)
            return false;
        event = frame_test::QuitEvent();
        return true;
    }

private:
    int calls = 0;

    void Check()
    {
        if (!storedMarker.empty() && !std::filesystem::exists(storedMarker))
            _exit(kStateNotStored);
        if (midFrame)
            _exit(kShownMidFrame);
        if (delays.empty())
            _exit(kNoSleep);
        SDL_Surface* surface = Platform().screenSurface;
        for (int y = 0; y < kScreenHeight; y++)
        {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                y * surface->pitch);
            if (std::memcmp(row, &expected[static_cast<size_t>(y) * kScreenWidth], kScreenWidth * 4) != 0)
                _exit(kFrameNotShown);
        }
    }
};

// Runs the trigger inside the guarded section of a child with the dummy video driver, with storeState as
// what is kept before the screen of an exception, and returns the child's exit status. A marker names the
// file that storeState must have written before the panel shows.
int CrashInChild(
    const std::function<void()>& trigger, const char* details,
    const std::function<void()>& storeState = [] {}, const std::string& marker = "")
{
    return testing_support::RunInChildProcess(
        [&]
        {
            // A crash path that hangs fails the test instead of holding it up.
            std::thread(
                []
                {
                    std::this_thread::sleep_for(kChildBound);
                    _exit(kTimedOut);
                })
                .detach();
            frame_test::DummyVideo video;
            CrashProbe probe;
            UiHarness harness;
            Platform().screenSurface = ApplyVideoMode(1, false);
            harness.Screen().FillRectangle(0, 0, kScreenWidth, kScreenHeight, 30, 160, 30, 255);
            Canvas reference;
            std::memcpy(reference.pixels, harness.Screen().pixels, kScreenWidth * kScreenHeight * 4);
            DrawCrashPanel(reference, kScreenWidth, kScreenHeight, details);
            probe.expected.assign(reference.pixels, reference.pixels + kScreenWidth * kScreenHeight);
            probe.storedMarker = marker;
            InstallFatalSignalHandlers();
            RunGuarded(trigger, storeState);
            return 0;
        });
}

// Runs the fault on a thread of its own while the main thread goes on with its frames, each of which is
// busy for a few milliseconds before the loop's next start.
std::function<void()> OnAThreadOfItsOwn(void (*fault)())
{
    return [fault]
    {
        std::thread(fault).detach();
        for (;;)
        {
            midFrame = true;
            const auto frameEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
            while (std::chrono::steady_clock::now() < frameEnd)
            {
            }
            midFrame = false;
            ShowCrashScreenIfAnotherThreadFaulted();
        }
    };
}

TEST(CrashScreenTest, AFatalSignalInAChildShowsItsDetailsUntilTheWindowIsClosedWithStatus255)
{
    const struct
    {
        int signal;
        const char* details;
    } cases[] = {
        {SIGSEGV, "Details: Memory read/write error"},
        {SIGFPE, "Details: Floating point exception"},
        {SIGILL, "Details: Program execution exception"},
        {SIGABRT, "Details: Unexpected program abort"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CrashInChild([&] { std::raise(row.signal); }, row.details + 9), 255) << row.details;
}

TEST(CrashScreenTest, AnEscapingExceptionStoresTheStateFirstThenShowsItsText)
{
    const std::string marker = testing_support::MakeScratchDir("crash") + "/stored";
    EXPECT_EQ(CrashInChild([] { throw std::runtime_error("frame loop gave up"); }, "frame loop gave up",
                           [&] { testing_support::WriteFile(marker, std::string("stored")); }, marker),
              255);
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST(CrashScreenTest, AFaultOnAnyOtherThreadShowsThePanelOnTheMainThread)
{
    const struct
    {
        const char* where;
        std::function<void()> trigger;
        const char* details;
    } cases[] = {
        {"a thread of its own", OnAThreadOfItsOwn(ReadForbiddenMemory), "Memory read/write error"},
        {"a thread that aborts", OnAThreadOfItsOwn(std::abort), "Unexpected program abort"},
        // The main thread never reaches the start of a frame again: it waits, in the first case for the
        // faulted thread, in the second in a job of the pool that never ends.
        {"a thread the main thread waits for", [] { std::thread(ReadForbiddenMemory).join(); },
         "Memory read/write error"},
        {"a thread of the shared pool", FaultOnASharedPoolThread, "Memory read/write error"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CrashInChild(row.trigger, row.details), 255) << row.where;
}

TEST(CrashScreenTest, AFaultWhileTheStateIsStoredSkipsTheStoreAndStillShowsTheExceptionsText)
{
    const struct
    {
        const char* where;
        std::function<void()> storeState;
    } cases[] = {
        {"on the main thread", ReadForbiddenMemory},
        {"on a thread the store waits for", [] { std::thread(ReadForbiddenMemory).join(); }},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CrashInChild([] { throw std::runtime_error("frame loop gave up"); }, "frame loop gave up",
                               row.storeState),
                  255)
            << row.where;
}

TEST(CrashScreenTest, AGuardedSectionThatEndsNormallyReturnsAndLeavesSignalsToTheirDefault)
{
    int ran = 0;
    RunGuarded([&] { ran++; }, [] {});
    EXPECT_EQ(ran, 1);
    // Outside a guarded section a fatal signal kills the process as it would without the handler.
    EXPECT_EQ(testing_support::RunInChildProcess(
                  []
                  {
                      InstallFatalSignalHandlers();
                      std::raise(SIGFPE);
                      return 0;
                  }),
              -1);
    EXPECT_EQ(testing_support::RunInChildProcess(
                  []
                  {
                      InstallFatalSignalHandlers();
                      std::thread(ReadForbiddenMemory).join();
                      return 0;
                  }),
              -1);
}
} // namespace
