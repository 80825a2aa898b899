/*
 * Drives the program frame by frame: RunMainLoop repeats RunFramePass until it returns false. A
 * pass takes its time and input from ActiveLoopServices, passes events to DispatchEvent, then has
 * the window manager tick and draw before presenting. Nested levels enter through SdlFrameHost
 * with averages of their own, but share the window manager and Platform().
 */
#include "app/frame/FrameLoop.h"

#include <SDL.h>

#include "app/frame/FatalSignals.h"
#include "app/frame/FramePresentation.h"
#include "app/frame/FrameRateAverages.h"
#include "app/frame/InputDispatch.h"
#include "app/frame/LoopServices.h"
#include "app/frame/PlatformState.h"
#include "platform/PeriodicPoll.h"
#include "render/Canvas.h"
#include "toolkit/FrameHost.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kWindowDepth = 32;

class SdlLoopServices : public LoopServices
{
public:
    uint32_t Ticks() override { return SDL_GetTicks(); }
    void Delay(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
    bool NextEvent(SDL_Event& event) override { return SDL_PollEvent(&event) != 0; }
};

class SdlFrameHost : public ui::FrameHost
{
public:
    void RunNestedLoop() override { RunMainLoop(); }
    int ModifierState() override { return SDL_GetModState(); }
    void SetSystemCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
};

// Clears a requested loop return and reports whether there was one.
bool TakeLoopReturn(ui::WindowManager& manager)
{
    if (!manager.LoopReturn)
        return false;
    manager.ClearLoopReturn();
    return true;
}

void ApplyChangedVideoMode(const ui::WindowManager& manager)
{
    PlatformState& platform = Platform();
    if (manager.Scale == platform.currentScale && manager.Fullscreen == platform.currentFullscreen)
        return;
    // ApplyVideoMode must run first, because it records the new scale that the next line divides
    // by: scale 2 gives an input scale of 0.5.
    platform.screenSurface = ApplyVideoMode(manager.Scale, manager.Fullscreen);
    platform.inputScale = 1.0f / platform.currentScale;
}

void PollWhenDue(uint32_t startTicks)
{
    PlatformState& platform = Platform();
    if (!PeriodicPollDue(startTicks, platform.lastPollTicks))
        return;
    platform.lastPollTicks = startTicks;
    if (platform.periodicPoll)
        platform.periodicPoll->Poll();
}

void ShowLargeScreenPromptOnce()
{
    PlatformState& platform = Platform();
    if (!platform.showLargeScreenPrompt)
        return;
    // Cleared before the call, since a prompt that runs the loop again would reach this function
    // and ask a second time.
    platform.showLargeScreenPrompt = false;
    if (platform.largeScreenPrompt)
        platform.largeScreenPrompt();
}

// One frame; false when this level of the loop ends.
bool RunFramePass(FrameRateAverages& averages)
{
    ShowCrashScreenIfAnotherThreadFaulted();
    ui::WindowManager& manager = ui::WindowManager::Instance();
    LoopServices& services = ActiveLoopServices();
    // Tested but not reset, so the outer levels see the stop too; a loop return is used up by the
    // level that takes it.
    if (!manager.Running)
        return false;
    const uint32_t startTicks = services.Ticks();
    if (TakeLoopReturn(manager))
        return false;
    SDL_Event event;
    while (services.NextEvent(event))
        DispatchEvent(event);
    // The events of this frame are all handled, but a prompt answered by them is not drawn again.
    if (TakeLoopReturn(manager))
        return false;

    manager.Tick();
    manager.Draw();
    // Belongs before presenting: PresentScreen doubles by the manager's scale, and a surface still
    // sized for scale 1 would be too small.
    ApplyChangedVideoMode(manager);
    PresentScreen();

    averages.AddFrameTime(ElapsedTicks(startTicks, services.Ticks()));
    // The average already holds this frame: a first frame of 10 ms makes it 2, so a limit of 50
    // waits 20 - 2 + 0.5, truncated to 18 ms.
    if (const int delay = averages.LimiterDelay(manager.FpsLimit); delay > 0)
        services.Delay(static_cast<uint32_t>(delay));
    averages.AddCorrectedTime(ElapsedTicks(startTicks, services.Ticks()));
    manager.SetMeasuredFps(averages.MeasuredFps());

    PollWhenDue(startTicks);
    ShowLargeScreenPromptOnce();
    return true;
}
} // namespace

LoopServices& ActiveLoopServices()
{
    static SdlLoopServices sdlServices;
    LoopServices* installed = Platform().loopServices;
    return installed ? *installed : sdlServices;
}

SDL_Surface* ApplyVideoMode(int scale, bool fullscreen)
{
    PlatformState& platform = Platform();
    // Recorded even if SDL refuses the mode, so the loop does not retry it every frame.
    platform.currentScale = scale;
    platform.currentFullscreen = fullscreen;
    return SDL_SetVideoMode(kScreenWidth * scale, kScreenHeight * scale, kWindowDepth,
                            fullscreen ? SDL_FULLSCREEN : 0);
}

void RunMainLoop()
{
    FrameRateAverages averages;
    while (RunFramePass(averages))
    {
    }
}

void InstallFrameHost()
{
    static SdlFrameHost host;
    ui::FrameHost::Install(&host);
}
