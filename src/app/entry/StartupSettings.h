#pragma once

#include <json/json.h>
#include <string>
#include <vector>

#include "app/entry/CommandLine.h"

// The start-up preferences as the preferences file holds them ("Scale", "Fullscreen", "Proxy").
struct StoredStartupSettings
{
    int scale = 1;
    bool fullscreen = false;
    std::string proxy;
};

// One preference the start-up stores, in the order it is stored.
struct PreferenceWrite
{
    std::string path;
    Json::Value value;

    bool operator==(const PreferenceWrite& other) const { return path == other.path && value == other.value; }
};

// What the program starts with.
struct StartupSettings
{
    // As asked for; WindowScale turns it into one the window can open with.
    int scale = 1;
    bool fullscreen = false;
    // Empty: no proxy.
    std::string proxy;
    std::vector<PreferenceWrite> preferenceWrites;
    // Set when the first run switched to scale 2 and the player is to be asked once.
    bool showLargeScreenPrompt = false;
};

// The stored settings overridden by the command line: "kiosk" forces and stores full screen, a
// non-empty "scale" is parsed and stored as given, and a non-empty "proxy" is used and stored ("false"
// clears it).
StartupSettings ResolveStartupSettings(const ArgumentTable& arguments, const StoredStartupSettings& stored);

// 1 and 2 stay; every other scale opens the window at 1 (the stored preference keeps what was asked).
int WindowScale(int scale);

// On the first run on a desktop wider than 1308 and taller than 898 pixels the window opens at scale 2,
// whatever was asked, the choice is stored and the player is asked once whether to keep it.
void ApplyFirstRunDesktop(StartupSettings& settings, bool firstRun, int desktopWidth, int desktopHeight);
