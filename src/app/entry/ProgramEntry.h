#pragma once

// The whole program: start-up in its fixed order, the guarded frame loop, and shutdown. Returns the
// exit status: 0 after a normal shutdown, 1 when the video could not be set up.
int RunProgram(int argc, char** argv);
