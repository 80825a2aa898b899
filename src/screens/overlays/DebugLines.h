#pragma once

#include "screens/game/hud/DebugInfo.h"

class Canvas;
class GameController;
class GameViewPort;

// Guide lines through both ends of a line being drawn, with their coordinates and distances.
class DebugLines : public DebugInfo
{
public:
    DebugLines(int id, GameViewPort* view, GameController* controller, Canvas* canvas);
    void Draw() override;

private:
    GameViewPort* view;
    GameController* controller;
    Canvas* canvas;
};
