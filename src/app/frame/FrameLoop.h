#pragma once

struct SDL_Surface;

// Runs frames until the window manager stops running or a loop return is requested: each frame drains
// the input into the window manager, ticks and draws its top window, reopens the window when the scale
// or full-screen setting changed, presents the canvas, holds the frame rate to the window manager's
// limit, reports the measured rate, polls the registered periodic work about once a second and shows
// the first-run large-screen question once. Re-entrant: a blocking prompt runs it again inside a frame,
// and a loop return ends only the innermost level (clearing the request); a stop of the window manager
// ends every level. Main thread only.
void RunMainLoop();

// Lets the screens run the frame loop inside a frame, read the keyboard's modifiers and show or hide the
// system cursor (see ui::FrameHost), with the frame loop above and SDL's state.
void InstallFrameHost();

// Opens the window for the scale and full-screen flag (629 × scale by 424 × scale, 32 bits per pixel),
// records both as the current mode and returns SDL's surface (null when SDL refused the mode).
SDL_Surface* ApplyVideoMode(int scale, bool fullscreen);
