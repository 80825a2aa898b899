#pragma once

#include <string>

class Client;

// The question asked after the first frame when the first run switched to scale 2 on a large desktop.
std::string LargeScreenMessage(int desktopWidth, int desktopHeight);

// Asks it and blocks until answered. Cancelled: the scale goes back to 1, in the preferences and in the
// window manager, whose change the frame loop then applies to the window.
void ShowLargeScreenPrompt(Client& client, int desktopWidth, int desktopHeight);
