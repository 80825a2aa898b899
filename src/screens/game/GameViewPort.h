#pragma once

#include "physics/CellSample.h"
#include "platform/Vec2i.h"
#include "screens/game/GameModelObserver.h"

class GameController;

// What the game controller needs of the game window besides its model notifications.
class GameViewPort : public GameModelObserver
{
public:
    // The controller tells the view of itself before the model attaches the view.
    virtual void SetController(GameController*) {}
    // The pointer's position on the screen.
    virtual ui::Vec2i GetMousePosition() const = 0;
    // What the heads-up display shows about the point under the pointer.
    virtual void SetHoverSample(const CellSample& sample) = 0;
    virtual void SetHudShown(bool shown) = 0;
    virtual bool GetHudShown() const = 0;
    virtual void SetDebugHudShown(bool shown) = 0;
    virtual bool GetDebugHudShown() const = 0;
    // Selecting an area or placing a save, when the field takes no strokes.
    virtual bool IsPlacingSave() const = 0;
    virtual bool IsZoomFollowingMouse() const = 0;
    // Starts selecting the area of a new stamp.
    virtual void EnterStampSelectMode() = 0;
    // Whether a line is being drawn in line mode with a button held, and the screen point it started at.
    virtual bool IsDrawingLine() const = 0;
    virtual ui::Vec2i GetLineStart() const = 0;
    // Whether line ends snap to the fixed directions, and the end a snapped line from start would take.
    virtual bool IsSnapping() const = 0;
    virtual ui::Vec2i SnapLineEnd(ui::Vec2i start, ui::Vec2i end) const = 0;
};
