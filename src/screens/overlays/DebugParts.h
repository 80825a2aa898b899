#pragma once

#include "screens/game/hud/DebugInfo.h"

#include <string>

class Canvas;
class Simulation;

// A map of the particle slots over the field, one pixel per slot, with the highest slot in use marked.
class DebugParts : public DebugInfo
{
public:
    DebugParts(int id, Simulation* sim, Canvas* canvas);
    void Draw() override;

    // "used/235008 (p.pp%)" for the highest slot in use.
    static std::string UsageText(int highestIndex);

private:
    Simulation* sim;
    Canvas* canvas;
};
