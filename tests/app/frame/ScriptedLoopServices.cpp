/*
 * Plays a scripted list of frames to the frame loop in place of SDL, and builds the synthetic
 * events that go into them. AddFrame fills the list; NextEvent moves one frame at a time into the
 * draining queue and ends it with a false return. Ticks and Delay share one counter, so a test
 * waits for no real time.
 */
#include "ScriptedLoopServices.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "app/frame/FrameLoop.h"
#include "app/frame/PlatformState.h"
#include "toolkit/WindowManager.h"

namespace frame_test
{
ScriptedLoopServices::ScriptedLoopServices()
{
    // The reset comes first, since it would wipe the pointer set on the next line.
    Platform() = PlatformState();
    Platform().loopServices = this;
    InstallFrameHost();
}

ScriptedLoopServices::~ScriptedLoopServices()
{
    // Also drops the pointer to this object, which is about to end.
    Platform() = PlatformState();
}

void ScriptedLoopServices::AddFrame(std::vector<SDL_Event> events)
{
    frames.push_back(std::move(events));
}

void ScriptedLoopServices::AddFrames(int count)
{
    for (int i = 0; i < count; ++i)
        AddFrame();
}

uint32_t ScriptedLoopServices::Ticks()
{
    const uint32_t reading = now;
    now += ticksPerReading;
    return reading;
}

void ScriptedLoopServices::Delay(uint32_t milliseconds)
{
    delays.push_back(milliseconds);
    if (delaysTakeTime)
        now += milliseconds;
}

// A frame of two events gives true, true, false, and the call after that starts the next frame. An
// empty frame gives false at once but still counts as run.
bool ScriptedLoopServices::NextEvent(SDL_Event& event)
{
    if (!inFrame)
    {
        if (frames.empty())
        {
            ranOut = true;
            ui::WindowManager::Instance().Quit();
            return false;
        }
        draining.assign(frames.front().begin(), frames.front().end());
        frames.pop_front();
        inFrame = true;
        ++framesRun;
    }
    if (draining.empty())
    {
        inFrame = false;
        return false;
    }
    event = draining.front();
    draining.pop_front();
    return true;
}

SDL_Event KeyEvent(Uint8 type, SDLKey key, Uint16 character, SDLMod modifiers)
{
    SDL_Event event{};
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.unicode = character;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event MotionEvent(Uint16 x, Uint16 y)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event ButtonEvent(Uint8 type, Uint8 button, Uint16 x, Uint16 y)
{
    SDL_Event event{};
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event QuitEvent()
{
    SDL_Event event{};
    event.quit.type = SDL_QUIT;
    return event;
}

DummyVideo::DummyVideo()
{
    // SDL chooses its driver in SDL_Init, so the variable must be set before it; the 1 replaces a
    // value already there.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
}

DummyVideo::~DummyVideo()
{
    SDL_Quit();
}
} // namespace frame_test
