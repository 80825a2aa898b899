#pragma once

#include "screens/game/hud/DebugInfo.h"

class Canvas;
class Simulation;

// A bar chart of how many particles of each available element exist, scaled to a smoothed maximum.
class ElementPopulationDebug : public DebugInfo
{
public:
    ElementPopulationDebug(int id, Simulation* sim, Canvas* canvas);
    void Draw() override;

    // Follows the largest population with a lag of about 1.5 % a frame, never below 255.
    float maxAverage = 255.0f;

private:
    Simulation* sim;
    Canvas* canvas;
};
