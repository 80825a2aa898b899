#pragma once

#include <cstdint>

struct SDL_Surface;
class LoopServices;
class PeriodicPoll;
class X11Clipboard;

// What the program entry, the frame loop and the presentation share about the open window and the
// pointer. Main thread only.
struct PlatformState
{
    // The desktop as SDL reported it before any video mode was set.
    int desktopWidth = 0;
    int desktopHeight = 0;
    // The mode the window was last opened with; the loop reopens it when the window manager's differ.
    int currentScale = 1;
    bool currentFullscreen = false;
    // 1 / currentScale: turns window pixels into canvas pixels.
    float inputScale = 1.0f;
    // The surface of the open video mode; null until the first mode is set (nothing is presented then).
    SDL_Surface* screenSurface = nullptr;
    // Set when the first run switched to scale 2; the loop asks the player once, after a whole frame.
    bool showLargeScreenPrompt = false;
    // Asks that question; the program entry installs it.
    void (*largeScreenPrompt)() = nullptr;
    // The last pointer position in canvas pixels, where the software cursor is drawn.
    int cursorX = 0;
    int cursorY = 0;
    // Tick count of the last periodic poll, shared by every level of the loop.
    uint32_t lastPollTicks = 0;
    // Polled about once a second; none until the program registers the online client.
    PeriodicPoll* periodicPoll = nullptr;
    // Serves the X11 selection events that reach the loop; none until the program prepares it.
    X11Clipboard* clipboard = nullptr;
    // Time and input of the loop; SDL's while null.
    LoopServices* loopServices = nullptr;
};

// The program's one platform state.
PlatformState& Platform();
