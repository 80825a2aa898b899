#pragma once

// Starts SDL's video with key characters, the window icon and the captions, and records the desktop
// size in the platform state before any mode is set. 0 on success; 1, with "Initializing SDL: " and
// SDL's reason on standard error, when SDL could not start. SDL is shut down at exit.
int InitVideo();
