/*
 * Makes an online save or a local file the current one and loads it into the field, and also
 * handles clearing, voting, the clipboard, the save being placed and the magnifier. SetOnlineSave
 * and SetSaveFile both take their copy, drop the other kind, run LoadSaveIntoField and end in
 * FinishSaveChange. A load error travels as text between those steps and is thrown only after the
 * observers have been told. The magnifier's values live in the renderer, and the methods here read
 * or write them there.
 */
#include "screens/game/GameModel.h"

#include "client/Client.h"
#include "client/GameSave.h"
#include "client/ParseException.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "physics/Simulation.h"
#include "physics/air/NewtonianGravity.h"
#include "platform/OwnedPointer.h"
#include "render/field/Renderer.h"
#include "screens/game/GameModelException.h"
#include "screens/game/GameModelObserver.h"

#include <algorithm>

// Applies pause, options and gravity first, then empties the field and imports the content. Import
// damage is returned as text rather than thrown, so that the caller can still finish its
// notifications.
std::string GameModel::LoadSaveIntoField(GameSave* save, bool fromServer)
{
    // A save can pause the game but never resume it: a paused game stays paused even when the save
    // was stored running.
    simulation->SetPaused(simulation->paused || save->paused);
    NotifyAll(&GameModelObserver::NotifyPausedChanged);
    simulation->TakeOptions(*save);
    if (fromServer)
    {
        // Discovery stays off for a server's save until the field is cleared.
        simulation->SuspendDiscovery(true);
    }
    bool running = IsNewtonianGravityOn();
    // A server's save restarts a running solver; a local file leaves it running as it is.
    if (save->gravityEnable && (fromServer || !running))
    {
        simulation->gravity->Start();
    }
    else if (!save->gravityEnable && (fromServer || running))
    {
        simulation->gravity->Stop();
    }
    // The old field and its leftover effects must go before the import, or they would mix with the
    // save's content.
    simulation->Clear();
    renderer->ClearEffectBuffers();
    try
    {
        simulation->ImportSave(save);
    }
    catch (const ParseException& damaged)
    {
        // A packed save is read again here; damage found now leaves the field cleared.
        return std::string("Could not load the save: ") + damaged.what();
    }
    return "";
}

// The exception comes last because the new save is already current by then, and the observers must
// show it even when its content failed to load.
void GameModel::FinishSaveChange(const std::string& loadError)
{
    NotifyAll(&GameModelObserver::NotifySaveChanged);
    NotifyOptionListeners();
    if (!loadError.empty())
    {
        throw GameModelException(loadError);
    }
}

// Passing the current record back skips the copy and reloads its field. Null drops the current
// save but leaves the field as it is.
void GameModel::SetOnlineSave(SaveRecord* save)
{
    if (save != currentSave)
    {
        // The copy is made first: a copy that throws leaves the old record in place.
        ReplaceOwned(currentSave, save ? new SaveRecord(*save) : nullptr);
    }
    // Keeps the rule that at most one of currentSave and currentFile is set.
    delete currentFile;
    currentFile = nullptr;
    std::string loadError;
    if (currentSave && currentSave->GetGameSave())
    {
        loadError = LoadSaveIntoField(currentSave->GetGameSave(), true);
    }
    FinishSaveChange(loadError);
}

// Mirrors SetOnlineSave, except that loading a local file does not suspend discovery.
void GameModel::SetSaveFile(SaveFile* file)
{
    if (file != currentFile)
    {
        ReplaceOwned(currentFile, file ? new SaveFile(*file) : nullptr);
    }
    delete currentSave;
    currentSave = nullptr;
    std::string loadError;
    if (currentFile && currentFile->GetGameSave())
    {
        loadError = LoadSaveIntoField(currentFile->GetGameSave(), false);
    }
    FinishSaveChange(loadError);
}

void GameModel::ClearSimulation()
{
    // The modes and heat options go back to their defaults, the edge to the player's; ambient heat stays.
    FieldOptions cleared;
    cleared.edgeMode = edgeMode;
    cleared.ambientHeat = simulation->Options().ambientHeat;
    simulation->ApplyOptions(cleared);
    simulation->SuspendDiscovery(false);
    simulation->Clear();
    renderer->ClearEffectBuffers();
    NotifyAll(&GameModelObserver::NotifySaveChanged);
    NotifyOptionListeners();
}

// Without an online save this does nothing. The own vote is recorded only after the server
// accepted it, so a failed vote leaves the record unchanged.
void GameModel::Vote(int direction)
{
    if (!currentSave)
    {
        return;
    }
    if (client.Vote(currentSave->GetId(), direction) != ApiOk)
    {
        throw GameModelException("Could not vote: " + client.LastError());
    }
    currentSave->SetOwnVote(direction);
    NotifyAll(&GameModelObserver::NotifySaveChanged);
}

void GameModel::SetClipboard(GameSave* save)
{
    // Handing the clipboard its own save again must not delete it, since the pointer is kept.
    if (save != clipboard)
    {
        delete clipboard;
    }
    clipboard = save;
}

void GameModel::SetPlacedSave(GameSave* save)
{
    if (save != placeSave)
    {
        ReplaceOwned(placeSave, save ? new GameSave(*save) : nullptr);
    }
    NotifyAll(&GameModelObserver::NotifyPlacedSaveChanged);
}

void GameModel::SetZoomEnabled(bool enabled)
{
    renderer->zoomShown = enabled;
    NotifyAll(&GameModelObserver::NotifyZoomChanged);
}

bool GameModel::IsZoomEnabled() const
{
    return renderer->zoomShown;
}

void GameModel::SetZoomSource(ui::Vec2i topLeft)
{
    renderer->zoomSourceX = topLeft.X;
    renderer->zoomSourceY = topLeft.Y;
    NotifyAll(&GameModelObserver::NotifyZoomChanged);
}

ui::Vec2i GameModel::GetZoomSource() const
{
    return ui::Vec2i(renderer->zoomSourceX, renderer->zoomSourceY);
}

void GameModel::SetZoomSourceSize(int size)
{
    renderer->zoomSourceSize = size;
    NotifyAll(&GameModelObserver::NotifyZoomChanged);
}

int GameModel::GetZoomSourceSize() const
{
    return renderer->zoomSourceSize;
}

void GameModel::SetMagnifierPosition(ui::Vec2i topLeft)
{
    renderer->magnifierX = topLeft.X;
    renderer->magnifierY = topLeft.Y;
    NotifyAll(&GameModelObserver::NotifyZoomChanged);
}

ui::Vec2i GameModel::GetMagnifierPosition() const
{
    return ui::Vec2i(renderer->magnifierX, renderer->magnifierY);
}

void GameModel::SetMagnification(int factor)
{
    renderer->magnification = factor;
    NotifyAll(&GameModelObserver::NotifyZoomChanged);
}

int GameModel::GetMagnification() const
{
    return renderer->magnification;
}

bool GameModel::IsInMagnifier(ui::Vec2i point) const
{
    if (!renderer->zoomShown)
    {
        return false;
    }
    // Computed in long long so that a large size times a large factor cannot overflow. Size 32 at
    // factor 8 gives 256, so a magnifier starting at x = 100 accepts 100 to 356.
    long long extent = static_cast<long long>(renderer->zoomSourceSize) * renderer->magnification;
    auto within = [extent](int value, int start) { return value >= start && value <= start + extent; };
    return within(point.X, renderer->magnifierX) && within(point.Y, renderer->magnifierY);
}

ui::Vec2i GameModel::MagnifierToSim(ui::Vec2i point) const
{
    // IsInMagnifier does not rule out a factor of 0, which would divide by zero below.
    if (!IsInMagnifier(point) || renderer->magnification <= 0)
    {
        return point;
    }
    // With the magnifier at 100, factor 8 and source 50, screen x 117 gives 17 / 8 = 2 and so
    // field x 52. For size 32 the far edge, 356, gives 32 and so 82, while the source covers 50 to
    // 81.
    int x = (point.X - renderer->magnifierX) / renderer->magnification + renderer->zoomSourceX;
    int y = (point.Y - renderer->magnifierY) / renderer->magnification + renderer->zoomSourceY;
    // The far edges count as inside the magnifier, and there they map one pixel past the magnified
    // square, which at the field's edge is off the field.
    return ui::Vec2i(std::clamp(x, 0, kFieldWidth - 1), std::clamp(y, 0, kFieldHeight - 1));
}
