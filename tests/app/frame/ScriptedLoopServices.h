#pragma once

#include <SDL.h>
#include <cstdint>
#include <deque>
#include <vector>

#include "app/frame/LoopServices.h"

namespace frame_test
{
// Stands in for SDL's clock, delay and event queue in frame-loop tests. Constructing it resets the
// platform state and installs it there, with the frame host through which blocking prompts run the loop;
// destroying it resets the state again.
//
// The script is a list of frames, each the events that one pass of the loop drains. Like SDL's queue it
// is shared by every nesting level: a nested loop started by an event drains the rest of that frame
// first, and the outer pass, once the nested loop has returned, drains the next frame. A pass that finds the
// script used up stops the window manager, so that a loop which does not return when it should ends the test
// instead of spinning; `ranOut` tells.
class ScriptedLoopServices : public LoopServices
{
public:
    // What the clock reads now; each reading then moves it on by ticksPerReading.
    uint32_t now = 0;
    uint32_t ticksPerReading = 0;
    // Every delay asked for, in order; each also moves the clock on, unless delays take no time.
    std::vector<uint32_t> delays;
    bool delaysTakeTime = true;
    bool ranOut = false;

    ScriptedLoopServices();
    ~ScriptedLoopServices() override;
    ScriptedLoopServices(const ScriptedLoopServices&) = delete;
    ScriptedLoopServices& operator=(const ScriptedLoopServices&) = delete;

    // Adds one frame to the script.
    void AddFrame(std::vector<SDL_Event> events = {});
    void AddFrames(int count);
    int FramesLeft() const { return static_cast<int>(frames.size()); }
    // How many frames have drained their events so far.
    int FramesRun() const { return framesRun; }

    uint32_t Ticks() override;
    void Delay(uint32_t milliseconds) override;
    bool NextEvent(SDL_Event& event) override;

private:
    std::deque<std::vector<SDL_Event>> frames;
    // Events left of the frame being drained.
    std::deque<SDL_Event> draining;
    bool inFrame = false;
    int framesRun = 0;
};

// Synthetic SDL events as the X11 driver delivers them.
SDL_Event KeyEvent(Uint8 type, SDLKey key, Uint16 character = 0, SDLMod modifiers = KMOD_NONE);
SDL_Event MotionEvent(Uint16 x, Uint16 y);
SDL_Event ButtonEvent(Uint8 type, Uint8 button, Uint16 x, Uint16 y);
SDL_Event QuitEvent();

// SDL's video subsystem on the dummy driver for the test's lifetime: video modes open in memory and
// presentation into surfaces works without a display.
class DummyVideo
{
public:
    DummyVideo();
    ~DummyVideo();
    DummyVideo(const DummyVideo&) = delete;
    DummyVideo& operator=(const DummyVideo&) = delete;
};
} // namespace frame_test
