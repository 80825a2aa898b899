/*
 * Routes mouse and key events and keeps the state of the modifier keys. Each event goes to the
 * controller first, and the base window handles it only when the controller returns true. The
 * modifier methods turn Shift, Ctrl and Alt into a draw mode, a tool strength and stroke snapping,
 * and the two snap functions supply the geometry that the stroke previews use.
 */
#include "screens/game/GameController.h"
#include "screens/game/GameView.h"

#include <cstdlib>

namespace
{
constexpr int kIntroGivesWay = 50;
} // namespace

void GameView::DispatchMouseMove(int x, int y, int dx, int dy)
{
    if (controller->HandleMouseMove(x, y, dx, dy))
        ui::Window::DispatchMouseMove(x, y, dx, dy);
    // Runs even when the controller has kept the move from the window.
    ScrollToolStrip(x, y);
}

void GameView::DispatchMouseDown(int x, int y, unsigned button)
{
    // Shortens the intro to its fade-out rather than ending it abruptly, whatever the controller
    // does with the click.
    if (introTimer > kIntroGivesWay)
        introTimer = kIntroGivesWay;
    if (controller->HandleMouseDown(x, y, button))
        ui::Window::DispatchMouseDown(x, y, button);
}

void GameView::DispatchMouseUp(int x, int y, unsigned button)
{
    if (controller->HandleMouseUp(x, y, button, GameController::kRealRelease))
        ui::Window::DispatchMouseUp(x, y, button);
}

void GameView::DispatchMouseWheel(int x, int y, int delta)
{
    if (controller->HandleMouseWheel(x, y, delta))
        ui::Window::DispatchMouseWheel(x, y, delta);
}

void GameView::DispatchKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    if (controller->HandleKeyDown(key, character, shift, ctrl, alt))
        ui::Window::DispatchKeyDown(key, character, shift, ctrl, alt);
}

void GameView::DispatchKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    if (controller->HandleKeyUp(key, character, shift, ctrl, alt))
        ui::Window::DispatchKeyUp(key, character, shift, ctrl, alt);
}

// Flat lines become horizontal, steep ones vertical, and the rest diagonal. From (0,0), an end at
// (40,10) gives (40,0), and (40,30) gives (35,35).
ui::Vec2i GameView::SnapLineEnd(ui::Vec2i start, ui::Vec2i end) const
{
    const int dx = end.X - start.X;
    const int dy = end.Y - start.Y;
    if (std::abs(dy) < std::abs(dx / 2))
        return {end.X, start.Y};
    if (std::abs(dx) < std::abs(dy / 2))
        return {start.X, end.Y};
    return SnapRectCorner(start, end);
}

// Makes both sides equally long by averaging the distances: (10,4) from the origin becomes (7,7),
// and (10,-4) becomes (7,-7). A product of zero takes the last return, so (10,0) becomes (5,-5).
ui::Vec2i GameView::SnapRectCorner(ui::Vec2i start, ui::Vec2i end)
{
    const int dx = end.X - start.X;
    const int dy = end.Y - start.Y;
    // Products of field distances stay far inside int.
    if (dx * dy > 0)
    {
        const int m = (dx + dy) / 2;
        return {start.X + m, start.Y + m};
    }
    return {start.X + (dx - dy) / 2, start.Y + (dy - dx) / 2};
}

namespace
{
constexpr float kStrongTool = 10.0f;
constexpr float kGentleTool = 0.1f;
constexpr float kNormalTool = 1.0f;

} // namespace

// Works from the held flags alone. With both keys down it chooses fill, or points if simToolLast
// is set.
void GameView::RecomputeDrawMode()
{
    if (ctrlHeld)
        drawMode = shiftHeld ? (simToolLast ? DrawPoints : DrawFill) : DrawBox;
    else
        drawMode = shiftHeld ? DrawLine : DrawPoints;
}

void GameView::RecomputeToolStrength()
{
    // Shift wins over Ctrl when both are held.
    controller->SetToolStrength(shiftHeld ? kStrongTool : ctrlHeld ? kGentleTool : kNormalTool);
}

void GameView::ShiftPressed()
{
    // A repeated key-down ends here, so mode and strength are set once per press.
    if (shiftHeld)
        return;
    shiftHeld = true;
    if (DrawModeMayChange())
        drawMode = ctrlHeld ? (simToolLast ? DrawPoints : DrawFill) : DrawLine;
    controller->SetToolStrength(kStrongTool);
}

void GameView::ShiftReleased()
{
    if (!shiftHeld)
        return;
    shiftHeld = false;
    // The flag above is updated even if the mode may not change now, so a later recompute sees the
    // true key state.
    if (DrawModeMayChange())
        RecomputeDrawMode();
    RecomputeToolStrength();
}

void GameView::CtrlPressed()
{
    if (ctrlHeld)
        return;
    ctrlHeld = true;
    if (DrawModeMayChange())
    {
        if (shiftHeld)
            drawMode = simToolLast ? DrawPoints : DrawFill;
        else
            drawMode = DrawBox;
    }
    controller->SetToolStrength(shiftHeld ? kStrongTool : kGentleTool);
    ApplyCtrlLook(true);
}

void GameView::CtrlReleased()
{
    if (!ctrlHeld)
        return;
    ctrlHeld = false;
    // Shift may still be down, in which case the mode returns to lines rather than points.
    if (DrawModeMayChange())
        drawMode = shiftHeld ? DrawLine : DrawPoints;
    controller->SetToolStrength(shiftHeld ? kStrongTool : kNormalTool);
    ApplyCtrlLook(false);
}

void GameView::AltPressed()
{
    if (altHeld)
        return;
    altHeld = true;
    // DrawBrushPreview reads this while a box or line is being drawn.
    snapStrokes = true;
}

void GameView::AltReleased()
{
    if (!altHeld)
        return;
    altHeld = false;
    snapStrokes = false;
}
