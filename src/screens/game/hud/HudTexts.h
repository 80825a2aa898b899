#pragma once

#include "physics/CellSample.h"
#include "toolkit/Colour.h"

#include <functional>
#include <string>

// The names the heads-up texts ask the game for.
struct HudNames
{
    // The element's name, for LIFE the rule's name by the ctype.
    std::function<std::string(int type, int ctype)> elementName;
    std::function<bool(int type)> elementEnabled;
    std::function<std::string(int wallType)> wallName;
};

// What the game switches that the mode line reports.
struct HudModes
{
    float fps = 0.0f;
    bool debug = false;
    int particleCount = 0;
    int replaceFlags = 0; // bit 1 replace mode, bit 2 specific delete
    int gridSize = 0;
    bool spotlight = false;
};

// The texts of the game window's heads-up display, built from what lies under the pointer and the
// game's state; numbers with two decimals.
namespace hud
{
// What lies under the pointer: the particle's name and fields, else the wall, else "Empty".
std::string SampleLine(const CellSample& sample, bool debug, const HudNames& names);
// The debug line: particle index, position, gravity and ambient heat.
std::string DebugLine(const CellSample& sample, bool ambientHeatOn);
std::string ModeLine(const HudModes& modes);
std::string RecordingLine(int frameCounter);
// Whether the type carries a set of 30 wavelength bits in its ctype.
bool CarriesWavelengths(int type);
// The colour of wavelength bit 0..29 in the bar.
ui::Colour WavelengthColour(int bit);
// The text shown over the field at start.
std::string IntroText();
} // namespace hud
