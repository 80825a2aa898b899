#pragma once

#include <SDL.h>
#include <cstdint>

// Where the frame loop takes its time and its input from: SDL's clock, delay and event queue in the
// program, a scripted clock and event list in tests.
class LoopServices
{
public:
    virtual ~LoopServices() = default;
    // Milliseconds since start; wraps after 49 days.
    virtual uint32_t Ticks() = 0;
    virtual void Delay(uint32_t milliseconds) = 0;
    // The next waiting event, or false when none is left for this frame.
    virtual bool NextEvent(SDL_Event& event) = 0;
};

// The services the loop uses now: the installed ones, or SDL's.
LoopServices& ActiveLoopServices();
