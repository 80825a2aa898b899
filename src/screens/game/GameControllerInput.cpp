/*
 * Handles the game window's input and the strokes and view changes that follow from it. Mouse and
 * key events go to the command interface first; if it answers false, the signs, figures, shortcuts
 * and overlays here are not consulted. A press on a sign is remembered in pressedSign until the
 * real release, which may then follow the sign's link. Strokes share one helper that records the
 * tool and sets its strength before applying it. Screen positions are mapped through the model's
 * magnifier before they are compared with anything on the field.
 */
#include "screens/game/GameController.h"

#include "client/Client.h"

#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/painting/Brush.h"
#include "physics/tables/ElementIds.h"
#include "platform/TextHelpers.h"
#include "screens/game/CommandInterface.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameViewPort.h"
#include "screens/game/ScreenOpener.h"
#include "screens/game/tools/Tool.h"
#include "toolkit/KeyCodes.h"

#include <algorithm>

namespace
{
// The keys that steer the two player figures and the command bit of each.
struct FigureKey
{
    int key;
    bool secondFigure;
    uint8_t command;
};
// The letters s, w and d also have shortcut meanings in HandleKeyDown, so a change here must be
// checked against its switch.
const FigureKey kFigureKeys[] = {
    {ui::Key::Left, false, kFigureLeft},
    {ui::Key::Right, false, kFigureRight},
    {ui::Key::Up, false, kFigureUp},
    {ui::Key::Down, false, kFigureEmit},
    {'a', true, kFigureLeft},
    {'d', true, kFigureRight},
    {'w', true, kFigureUp},
    {'s', true, kFigureEmit},
};

constexpr int kMaxBrushRadius = 200;
constexpr int kMinZoomSize = 5;
constexpr int kMaxZoomSize = 64;
constexpr int kMagnifiedSide = 256;
constexpr int kLeftButton = 1;

// Indexed by mode, so the order and the length must match the modes: CycleGravityMode cycles
// through 3 and CycleAirMode through 5.
const char* const kGravityModeBanners[] = {"Gravity: Vertical", "Gravity: Off", "Gravity: Radial"};
const char* const kAirModeBanners[] = {"Air: On", "Air: Pressure Off", "Air: Velocity Off", "Air: Off",
                                       "Air: No Update"};

ui::Vec2i ClampToField(ui::Vec2i point)
{
    return ui::Vec2i(std::clamp(point.X, 0, kFieldWidth - 1), std::clamp(point.Y, 0, kFieldHeight - 1));
}

// The mode after mode in a cycle of count modes; a stray value from a save re-enters the cycle.
int NextMode(int mode, int count)
{
    // The remainder of a negative number is negative in C++, hence the second step. With a count
    // of 3, mode 2 gives 0, a stray 7 gives 2, and a stray -5 gives -1, then 2.
    return ((mode + 1) % count + count) % count;
}

// Larger brushes change faster: at radius 23 a delta of 2 becomes 2 * 4 = 8. Up to radius 4 the
// division would give 0 and the brush could not grow, so the plain delta is used.
int RadiusStep(int delta, int radius, bool logarithmic)
{
    return logarithmic && radius > 4 ? delta * (radius / 5) : delta;
}
} // namespace

bool GameController::HandleMouseMove(int x, int y, int dx, int dy)
{
    return commandInterface->HandleMouseMove(x, y, dx, dy);
}

bool GameController::HandleMouseWheel(int x, int y, int delta)
{
    return commandInterface->HandleMouseWheel(x, y, delta);
}

bool GameController::HandleTick()
{
    return commandInterface->HandleTick();
}

// The interpreter draws after the overlays, so its output can cover theirs.
void GameController::HandleAfterDraw()
{
    for (const std::unique_ptr<DebugInfo>& overlay : debugInfo)
    {
        if (OverlayEnabled(*overlay))
        {
            overlay->Draw();
        }
    }
    commandInterface->HandleDraw();
}

// The overlay may not be null: drawing and key handling dereference each entry to read its ID.
void GameController::AddDebugOverlay(std::unique_ptr<DebugInfo> overlay)
{
    debugInfo.push_back(std::move(overlay));
}

// While a save is being placed, clicks serve the placement, so signs do not react to them.
bool GameController::FieldTakesStrokes(int x, int y) const
{
    return x < kFieldWidth && y < kFieldHeight && !gameView->IsPlacingSave();
}

bool GameController::LeftToolIsSignTool() const
{
    Tool* left = gameModel->GetActiveTool(kLeftSlot);
    return left && left->GetIdentifier() == "DEFAULT_UI_SIGN";
}

// Looks for a sign under the press and holds back the press if that sign is a link. The
// interpreter's answer is returned unchanged in the other cases.
bool GameController::HandleMouseDown(int x, int y, unsigned button)
{
    bool result = commandInterface->HandleMouseDown(x, y, button);
    if (!result || !FieldTakesStrokes(x, y) || gameView->IsZoomFollowingMouse())
    {
        return result;
    }
    ui::Vec2i point = gameModel->MagnifierToSim(ui::Vec2i(x, y));
    // With the sign tool on the left button, a left click must reach the tool even on a link, so
    // that the sign can be worked on instead of followed.
    if (LeftToolIsSignTool() && button == kLeftButton)
    {
        return result;
    }
    // HandleMouseUp just tests this for null and looks up the sign under the release afresh, so a
    // change to the sign list in between does not leave it reading a stale pointer.
    pressedSign = FindSignAt(point);
    // A press on a link starts no stroke: the release follows the link.
    if (pressedSign && Sign::ParseLink(pressedSign->text.c_str(), nullptr))
    {
        return false;
    }
    return result;
}

bool GameController::HandleMouseUp(int x, int y, unsigned button, int releaseKind)
{
    bool result = commandInterface->HandleMouseUp(x, y, button, releaseKind);
    // A stroke cut short at an edge or by another window keeps pressedSign, so the real release
    // that comes later can still follow the link.
    if (releaseKind != kRealRelease)
    {
        return result;
    }
    if (result && pressedSign && FieldTakesStrokes(x, y))
    {
        ui::Vec2i point = gameModel->MagnifierToSim(ui::Vec2i(x, y));
        if (LeftToolIsSignTool() && button == kLeftButton)
        {
            pressedSign = nullptr;
            return result;
        }
        Sign* released = FindSignAt(point);
        if (released && Sign::ParseLink(released->text.c_str(), nullptr))
        {
            FollowSignLink(*released);
            // The link has used up this release, so the window must not act on it as well.
            result = false;
        }
    }
    // Reached even when the interpreter refused the release, so that a press never carries over to
    // a later click.
    pressedSign = nullptr;
    return result;
}

void GameController::FollowSignLink(const Sign& sign)
{
    char kind = 0;
    int bar = Sign::ParseLink(sign.text.c_str(), &kind);
    // A b link acts on the field, sparking the sign's own position, and needs no target, so it
    // returns before one is cut out.
    if (kind == 'b')
    {
        gameModel->GetSimulation()->CreateParticle(kCreateWherePossible, sign.x, sign.y, PT_SPRK, -1);
        gameModel->DeliverDiscoveries();
        return;
    }
    // "{c:" and the rest up to the bar.
    constexpr int kTargetStart = 3;
    // In "{c:123|text}" the bar is at 6, so 3 characters from position 3 give "123". With the bar
    // at 3 or before, the target is empty.
    std::string target = bar > kTargetStart ? sign.text.substr(kTargetStart, bar - kTargetStart) : "";
    switch (kind)
    {
    case 'c':
        // A target that parses to 0 opens nothing.
        if (int saveId = ParseInt(target))
        {
            ShowSavePreview(saveId, 0, false);
        }
        break;
    case 't':
        // The target comes from the field (a save may carry it): encoded, it stays one query value.
        opener->OpenUrl("http://" + client.MainServer() +
                        "/Discussions/Thread/View.html?Thread=" + UrlEncode(target));
        break;
    case 's':
        OpenOnlineSearch(target);
        break;
    default:
        break;
    }
}

Sign* GameController::FindSignAt(ui::Vec2i point) const
{
    Simulation* sim = gameModel->GetSimulation();
    // Walked from the back so that, where signs overlap, the later one wins. The result points
    // into the simulation's own list and is good only until that list changes.
    for (auto sign = sim->signs.rbegin(); sign != sim->signs.rend(); ++sign)
    {
        int left, top, width, height;
        // The box is measured on the text as displayed, not on the raw text that holds the link.
        sign->Bounds(sign->DisplayText(sim), &left, &top, &width, &height);
        if (left <= point.X && point.X <= left + width && top <= point.Y && point.Y <= top + height)
        {
            return &*sign;
        }
    }
    return nullptr;
}

// Figures, shortcuts and overlays are served in turn, and just an overlay can make the answer
// false: a key that steers a figure or triggers a shortcut still goes on to the window.
bool GameController::HandleKeyDown(int key, int character, bool shift, bool ctrl, bool alt)
{
    if (!commandInterface->HandleKeyPress(key, character, shift, ctrl, alt))
    {
        return false;
    }
    Simulation* sim = gameModel->GetSimulation();
    // Modifiers are not looked at here, so Ctrl+s both presses the second figure's command and,
    // below, enters stamp selection.
    for (const FigureKey& binding : kFigureKeys)
    {
        if (binding.key == key)
        {
            (binding.secondFigure ? sim->stickman2 : sim->stickman1).Press(binding.command);
        }
    }
    // While a second figure is on the field its keys steer it; their other meanings need Ctrl then.
    if (sim->typeCounts[PT_STKM2] == 0 || ctrl)
    {
        switch (key)
        {
        case 's':
            gameView->EnterStampSelectMode();
            break;
        case 'w':
            CycleGravityMode();
            break;
        case 'd':
            gameView->SetDebugHudShown(!gameView->GetDebugHudShown());
            break;
        default:
            break;
        }
    }
    bool result = true;
    // Every enabled overlay sees the key, whatever the ones before it answered.
    for (const std::unique_ptr<DebugInfo>& overlay : debugInfo)
    {
        // The mask is tested first, so a disabled overlay never sees the key and cannot hold it
        // back.
        if (OverlayEnabled(*overlay) &&
            !overlay->OnKeyDown(key, character, shift, ctrl, alt, gameView->GetMousePosition()))
        {
            result = false;
        }
    }
    return result;
}

// Undoes the presses of HandleKeyDown through the same table. Overlays are not told of releases
// and so cannot stop one.
bool GameController::HandleKeyUp(int key, int character, bool shift, bool ctrl, bool alt)
{
    if (!commandInterface->HandleKeyRelease(key, character, shift, ctrl, alt))
    {
        return false;
    }
    Simulation* sim = gameModel->GetSimulation();
    for (const FigureKey& binding : kFigureKeys)
    {
        if (binding.key != key)
        {
            continue;
        }
        (binding.secondFigure ? sim->stickman2 : sim->stickman1).Release(binding.command);
    }
    return true;
}

// Strength is set on the tool inside the callback, right before use, so nothing left by an earlier
// stroke matters. The template is defined here, so it can be used only from this source file.
template <typename Operation> void GameController::Stroke(int slot, float strength, Operation operation)
{
    gameModel->SetLastTool(gameModel->GetActiveTool(slot));
    gameModel->ApplyToolInSlot(slot,
                               [&](Tool& tool, Simulation* sim, Brush* brush)
                               {
                                   tool.strength = strength;
                                   operation(tool, sim, brush);
                               });
}

// The freehand stroke is the one that uses the strength chosen in the model; lines, rectangles and
// fills pass 1. A drag joins the two points, so a fast pointer leaves no gaps; otherwise from is
// ignored.
void GameController::StrokePoints(int slot, ui::Vec2i from, ui::Vec2i to, bool dragging)
{
    Stroke(slot, gameModel->GetToolStrength(),
           [&](Tool& tool, Simulation* sim, Brush* brush)
           {
               if (dragging)
               {
                   tool.ApplyLine(sim, brush, from, to, true);
               }
               else
               {
                   tool.ApplyPoint(sim, brush, to);
               }
           });
}

void GameController::StrokeLine(int slot, ui::Vec2i from, ui::Vec2i to)
{
    Stroke(slot, 1.0f,
           [&](Tool& tool, Simulation* sim, Brush* brush) { tool.ApplyLine(sim, brush, from, to, false); });
}

void GameController::StrokeRect(int slot, ui::Vec2i from, ui::Vec2i to)
{
    Stroke(slot, 1.0f,
           [&](Tool& tool, Simulation* sim, Brush* brush) { tool.ApplyRect(sim, brush, from, to); });
}

void GameController::StrokeFill(int slot, ui::Vec2i pos)
{
    Stroke(slot, 1.0f, [&](Tool& tool, Simulation* sim, Brush* brush) { tool.ApplyFill(sim, brush, pos); });
}

// Bypasses Stroke, so a click changes neither the last tool nor the tool's strength.
void GameController::ClickTool(int slot, ui::Vec2i pos)
{
    gameModel->ApplyToolInSlot(slot, [&](Tool& tool, Simulation* sim, Brush* brush)
                               { tool.ApplyClick(sim, brush, pos); });
}

ui::Vec2i GameController::ScreenToSim(ui::Vec2i point) const
{
    // Clamping first makes a point beyond the field count as its nearest edge: an X of kFieldWidth
    // + 10 becomes kFieldWidth - 1 before the magnifier is considered.
    return gameModel->MagnifierToSim(ClampToField(point));
}

bool GameController::IsInMagnifier(ui::Vec2i point) const
{
    return gameModel->IsInMagnifier(ClampToField(point));
}

ui::Vec2i GameController::SnapToWallGrid(ui::Vec2i point)
{
    // Integer division drops the part within the cell, so 2 * kCellSize + 1 becomes 2 * kCellSize,
    // the cell's top-left corner.
    return ui::Vec2i(point.X / kCellSize * kCellSize, point.Y / kCellSize * kCellSize);
}

void GameController::ChangeBrushRadius(int delta, bool logarithmic, bool xOnly, bool yOnly)
{
    Brush* brush = gameModel->GetBrush();
    // Each flag restores the other axis, so both together would change nothing.
    if (!brush || (xOnly && yOnly))
    {
        return;
    }
    ui::Vec2i old = brush->radius;
    // Each axis steps by its own radius, which keeps the shape roughly: (10, 50) with a
    // logarithmic delta of 1 becomes (12, 60). Results stay within 0 to 200.
    ui::Vec2i grown(std::clamp(old.X + RadiusStep(delta, old.X, logarithmic), 0, kMaxBrushRadius),
                    std::clamp(old.Y + RadiusStep(delta, old.Y, logarithmic), 0, kMaxBrushRadius));
    if (xOnly)
    {
        grown.Y = old.Y;
    }
    if (yOnly)
    {
        grown.X = old.X;
    }
    brush->SetRadius(grown);
}

void GameController::SetBrushRadius(ui::Vec2i radius)
{
    if (Brush* brush = gameModel->GetBrush())
    {
        brush->SetRadius(radius);
    }
}

void GameController::ChangeZoomSourceSize(int delta, bool logarithmic)
{
    int size = gameModel->GetZoomSourceSize();
    // A tenth of the size per step once it reaches 10; below that the tenth would be 0, so 1 is
    // used. At size 32 a logarithmic delta of 2 adds 2 * 3 = 6.
    int step = delta * (logarithmic && size > 9 ? size / 10 : 1);
    int newSize = std::clamp(size + step, kMinZoomSize, kMaxZoomSize);
    gameModel->SetZoomSourceSize(newSize);
    // Keeps the magnified view at most 256 pixels wide, whatever the source size: 38 gives a
    // factor of 6 and 228 pixels, 64 gives 4 and 256. The lower clamp of 5 rules out a division by
    // zero.
    gameModel->SetMagnification(kMagnifiedSide / newSize);
}

void GameController::PlaceZoom(ui::Vec2i point)
{
    int size = gameModel->GetZoomSourceSize();
    int half = size / 2;
    // Centres the source on the pointer but keeps it inside the field: with size 32, an X of 10
    // would start at -6 and is moved to 0, and near the right edge it stops at kFieldWidth - 32.
    int left = std::min(std::max(0, point.X - half), kFieldWidth - size);
    int top = std::min(std::max(0, point.Y - half), kFieldHeight - size);
    // The magnified view goes to the side of the field away from the pointer.
    int magnifierLeft =
        point.X <= kFieldWidth / 2 - 1 ? kFieldWidth - size * gameModel->GetMagnification() : 0;
    gameModel->SetZoomSource(ui::Vec2i(left, top));
    gameModel->SetMagnifierPosition(ui::Vec2i(magnifierLeft, 0));
}

void GameController::CycleGravityMode()
{
    Simulation* sim = gameModel->GetSimulation();
    sim->ChangeOptions([](FieldOptions& options) { options.gravityMode = NextMode(options.gravityMode, 3); });
    // The mode is read back from the simulation, so the banner names the mode in force after the
    // change.
    gameModel->SetStatusBanner(kGravityModeBanners[sim->gravityMode]);
}

void GameController::CycleAirMode()
{
    Simulation* sim = gameModel->GetSimulation();
    sim->ChangeOptions([](FieldOptions& options) { options.airMode = NextMode(options.airMode, 5); });
    // The air object holds the mode in force, so the banner is chosen from there and not from the
    // simulation's own fields.
    gameModel->SetStatusBanner(kAirModeBanners[sim->air->airMode]);
}
