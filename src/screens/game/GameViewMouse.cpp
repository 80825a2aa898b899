/*
 * Turns pointer, wheel and focus events into brush strokes, area selections and save placement on
 * the field. A press picks the tool slot and draw mode and takes one undo snapshot, moves extend
 * the stroke, and the release finishes it. The same strokeActive flag also marks a press made
 * while selecting, so the release handler looks at selectMode to tell the two apart. The tick
 * repeats a held stroke when no move has painted since the last tick, using movedThisFrame to
 * avoid painting twice. A corner of -1 means that the selection has not been started.
 */
#include "physics/SimulationConstants.h"
#include "physics/painting/Sign.h"
#include "render/PixelBuffer.h"
#include "render/field/SaveRenderer.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"
#include "toolkit/FrameHost.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr unsigned kLeftButton = 1;
constexpr unsigned kMiddleButton = 2;
constexpr unsigned kRightButton = 3;
// These two tell HandleMouseUp why a stroke ended when no button was released; both calls pass
// button 0.
constexpr int kFocusLostRelease = 1;
constexpr int kEdgeRelease = 2;
constexpr int kFieldRight = 611;
constexpr int kFieldBottom = 383;
constexpr int kBarTop = 407;
constexpr int kFullFade = 120;
constexpr size_t kLinkTargetRoom = 256;
const char* const kInstructionColour = "\x0F\xEF\xEF\x10";

// The top-left corner that keeps a w × h save around the point and inside the field.
ui::Vec2i PlacedCorner(ui::Vec2i centre, int w, int h)
{
    int x = centre.X - w / 2;
    int y = centre.Y - h / 2;
    // A 50-wide save centred on X = 10 would start at 10 - 25 = -15, so it is pushed back to 0.
    if (x < 0)
        x = 0;
    if (x + w > kFieldRight)
        x = kFieldWidth - w;
    if (y < 0)
        y = 0;
    if (y + h > kFieldBottom)
        y = kFieldHeight - h;
    return {x, y};
}
} // namespace

void GameView::OnMouseDown(int x, int y, unsigned button)
{
    pointerScreen = {x, y};
    // Alt alone turns any press into a middle one; with Shift or Ctrl also held the real button
    // stands.
    if (altHeld && !shiftHeld && !ctrlHeld)
        button = kMiddleButton;
    // While the magnifier still follows the pointer, a press paints nothing; its release pins the
    // magnifier in OnMouseUp.
    if (magnifierOn && !magnifierPinned)
        return;
    if (selectMode != SelectNone)
    {
        // Set for every button, so that releasing the right one also reaches FinishSelection,
        // which then cancels.
        strokeActive = true;
        if (button == kLeftButton && selectionStart.X == -1)
            selectionStart = selectionEnd = controller->ScreenToSim({x, y});
        return;
    }
    // A press outside the field never sets strokeActive, so moves and the release that follow it
    // paint nothing.
    if (x < 0 || y < 0 || x > kFieldRight || y > kFieldBottom)
        return;
    if (button == kLeftButton)
        strokeSlot = GameController::kLeftSlot;
    else if (button == kRightButton)
        strokeSlot = GameController::kRightSlot;
    else if (button == kMiddleButton)
        strokeSlot = GameController::kMiddleSlot;
    controller->SetLastTool(controller->GetActiveTool(strokeSlot));
    RecomputeDrawMode();
    strokeActive = true;
    // The snapshot comes before the first paint and once per press, so a whole drag is undone in
    // one step.
    controller->PushUndoSnapshot();
    const ui::Vec2i point = controller->ScreenToSim({x, y});
    switch (drawMode)
    {
    // Lines and boxes only note their start here; FinishStroke paints them on release.
    case DrawLine:
    case DrawBox:
        lineStart = point;
        lineStartScreen = {x, y};
        break;
    case DrawPoints:
        // Both ends are the same point, so a click without any movement still paints.
        strokePoint = strokeLastPoint = point;
        controller->StrokePoints(strokeSlot, strokeLastPoint, strokePoint, false);
        break;
    case DrawFill:
        controller->StrokeFill(strokeSlot, point);
        break;
    }
}

void GameView::OnMouseMove(int x, int y, int, int)
{
    const bool inside = controller->IsInMagnifier({x, y});
    pointerField = controller->ScreenToSim({x, y});
    pointerScreen = {x, y};
    if (selectMode != SelectNone)
    {
        // A save being placed has no dragged corner: its start follows the pointer, which also
        // keeps it from staying at -1.
        if (selectMode == PlaceSave)
            selectionStart = pointerField;
        // Until a press has set the start, the end stays unset too.
        if (selectionStart.X != -1)
            selectionEnd = pointerField;
    }
    else if (strokeActive)
    {
        // A freehand or fill stroke ends when the pointer crosses the magnifier's edge, so points
        // inside and outside are not joined. Lines and boxes carry on, since they need only their
        // two ends.
        if (inside != pointerInMagnifier && (drawMode == DrawPoints || drawMode == DrawFill))
        {
            strokeActive = false;
            drawMode = DrawPoints;
            controller->HandleMouseUp(x, y, 0, kEdgeRelease);
        }
        else if (drawMode == DrawPoints)
        {
            strokePoint = pointerField;
            controller->StrokePoints(strokeSlot, strokeLastPoint, strokePoint, true);
            // Each segment starts where the last one ended, which keeps a fast drag unbroken.
            strokeLastPoint = strokePoint;
            movedThisFrame = true;
        }
        else if (drawMode == DrawFill)
        {
            controller->StrokeFill(strokeSlot, pointerField);
            movedThisFrame = true;
        }
    }
    // Updated only after the comparison above, which needs the value from the previous move.
    pointerInMagnifier = inside;
    // Hovering a menu button only records its index, see MenuAction; the switch happens here. The
    // field is cleared before the call, so an index recorded during it is not lost.
    if (pendingMenu != -1)
    {
        const int menu = pendingMenu;
        pendingMenu = -1;
        controller->SelectMenu(menu);
    }
}

void GameView::OnMouseUp(int x, int y, unsigned button)
{
    pointerScreen = {x, y};
    if (magnifierOn && !magnifierPinned)
    {
        magnifierPinned = true;
        strokeActive = false;
        RecomputeDrawMode();
        return;
    }
    if (strokeActive)
    {
        // Cleared before finishing, so the stroke is already over for whatever the controller
        // calls back.
        strokeActive = false;
        if (selectMode != SelectNone)
            FinishSelection(button);
        else
            FinishStroke(controller->ScreenToSim({x, y}));
        return;
    }
    // Reached when the release had no counted press, as after BeginAreaSelection cleared
    // strokeActive; a left release then leaves the selection waiting.
    if (selectMode != SelectNone && button != kLeftButton)
        selectMode = SelectNone;
    RecomputeDrawMode();
}

void GameView::FinishSelection(unsigned button)
{
    const bool cornersSet =
        selectionStart.X != -1 && selectionStart.Y != -1 && selectionEnd.X != -1 && selectionEnd.Y != -1;
    if (button == kLeftButton && cornersSet)
    {
        // The corners are sorted so that a drag may go in any direction: from (50, 20) to (10, 80)
        // gives (10, 20) and (50, 80).
        const ui::Vec2i from{std::min(selectionStart.X, selectionEnd.X),
                             std::min(selectionStart.Y, selectionEnd.Y)};
        const ui::Vec2i to{std::max(selectionStart.X, selectionEnd.X),
                           std::max(selectionStart.Y, selectionEnd.Y)};
        switch (selectMode)
        {
        case PlaceSave:
            // Releasing below kBarTop drops the save without placing it. The pointer marks the
            // save's centre, not its corner.
            if (placeThumbnail && pointerScreen.Y <= kBarTop)
                controller->PlaceSavedArea(
                    PlacedCorner(selectionEnd, placeThumbnail->width, placeThumbnail->height));
            break;
        case SelectCopy:
            controller->CopyRegionToClipboard(from, to);
            break;
        case SelectCut:
            controller->CutRegionToClipboard(from, to);
            break;
        case SelectStamp:
            controller->SaveRegionAsStamp(from, to);
            break;
        case SelectNone:
            break;
        }
    }
    // Each selection lasts for one release, whether it was carried out or cancelled.
    selectMode = SelectNone;
}

void GameView::FinishStroke(ui::Vec2i point)
{
    switch (drawMode)
    {
    case DrawLine:
    case DrawBox:
        // lineEnd keeps the unsnapped point; only the local copy is snapped.
        lineEnd = point;
        if (snapStrokes)
            point =
                drawMode == DrawLine ? SnapLineEnd(lineStart, lineEnd) : SnapRectCorner(lineStart, lineEnd);
        if (drawMode == DrawBox)
            controller->StrokeRect(strokeSlot, lineStart, point);
        else
            controller->StrokeLine(strokeSlot, lineStart, point);
        break;
    case DrawPoints:
        // Paints the stretch since the last move first, then gives the tool its single click at
        // the release point.
        controller->StrokePoints(strokeSlot, strokeLastPoint, point, true);
        controller->ClickTool(strokeSlot, point);
        break;
    case DrawFill:
        controller->StrokeFill(strokeSlot, point);
        break;
    }
    // Comes last because the switch needs the mode the stroke was drawn in.
    RecomputeDrawMode();
}

void GameView::OnMouseWheel(int, int, int delta)
{
    if (delta == 0 || selectMode != SelectNone)
        return;
    if (IsZoomFollowingMouse())
        controller->ChangeZoomSourceSize(delta, false);
    else
        controller->ChangeBrushRadius(delta, false, shiftHeld, ctrlHeld);
}

void GameView::OnFocusLost()
{
    // Key and button releases may go to another window once focus is lost, so the modifiers and
    // the stroke are ended here.
    AltReleased();
    CtrlReleased();
    ShiftReleased();
    strokeActive = false;
    drawMode = DrawPoints;
    controller->HandleMouseUp(0, 0, 0, kFocusLostRelease);
    if (ui::FrameHost::Current().ModifierState() != 0)
        controller->HandleKeyUp(0, 0, false, false, false);
}

void GameView::OnTick(float dt)
{
    // Placing needs a thumbnail for its size, so the mode is dropped without one.
    if (selectMode == PlaceSave && !placeThumbnail)
        selectMode = SelectNone;
    if (IsZoomFollowingMouse())
        controller->PlaceZoom(pointerScreen);
    ContinueStroke();
    ShowSignLinkInfo();
    AdvanceFades(dt);
    controller->UpdateFrame();
}

void GameView::ContinueStroke()
{
    // A move has already painted since the last tick. The flag is used up here, so a pointer at
    // rest paints again from the next tick on.
    if (movedThisFrame)
    {
        movedThisFrame = false;
        return;
    }
    if (selectMode != SelectNone || !strokeActive)
        return;
    if (drawMode == DrawPoints)
    {
        controller->StrokePoints(strokeSlot, strokeLastPoint, strokePoint, true);
        strokeLastPoint = strokePoint;
    }
    else if (drawMode == DrawFill)
    {
        controller->StrokeFill(strokeSlot, controller->ScreenToSim(pointerScreen));
    }
    else if (drawMode == DrawLine && windToolActive)
    {
        const ui::Vec2i end = controller->ScreenToSim(pointerScreen);
        controller->StrokeLine(strokeSlot, lineStart, snapStrokes ? SnapLineEnd(lineStart, end) : end);
    }
}

void GameView::ShowSignLinkInfo()
{
    const Sign* sign = controller->FindSignAt(pointerField);
    if (!sign)
        return;
    char kind = 0;
    const int bar = Sign::ParseLink(sign->text.c_str(), &kind);
    // The bar's index must exceed 3 for the target to have a character: in "{c:123|Go}" it is 6,
    // so substr takes 6 - 3 = 3 characters, "123".
    if (bar <= 3 || (kind != 'c' && kind != 's' && kind != 't'))
        return;
    // The target runs from after "{c:" to the bar.
    std::string target = sign->text.substr(3, static_cast<size_t>(bar) - 3);
    // Longer targets are cut to 255 characters.
    if (target.size() >= kLinkTargetRoom)
        target.resize(kLinkTargetRoom - 1);
    std::string info;
    if (kind == 's')
        info = "Search for " + target;
    else if (kind == 't')
        info = "Open forum thread " + target + " in browser";
    else
        info = "Go to save ID:" + target;
    ShowToolTip({0, Size.Y}, info);
}

void GameView::BeginAreaSelection(SelectMode mode, const char* instructions)
{
    selectMode = mode;
    // Without this, releasing a button that was already down would end the new selection at once.
    strokeActive = false;
    selectionStart = selectionEnd = {-1, -1};
    infoText = std::string(kInstructionColour) + instructions;
    infoFade = kFullFade;
}

void GameView::EnterStampSelectMode()
{
    BeginAreaSelection(SelectStamp,
                       "Click-and-drag to specify an area to create a stamp (right click = cancel)");
}

void GameView::StartPlacingAtPointer()
{
    strokeActive = false;
    selectionStart = selectionEnd = pointerField;
}

void GameView::NotifyPlacedSaveChanged(GameModel* model)
{
    // The view owns the thumbnail. It is cleared before the model is asked, so no stale pointer is
    // left when there is no save.
    delete placeThumbnail;
    placeThumbnail = nullptr;
    if (GameSave* placed = model->GetPlacedSave())
    {
        placeThumbnail = SaveRenderer::Instance().Render(placed, true, true);
        selectMode = PlaceSave;
        selectionEnd = pointerField;
    }
    else
    {
        selectMode = SelectNone;
    }
}
