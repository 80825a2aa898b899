/*
 * Moves saves between the simulation, the model, local files, stamps and the upload window.
 * Loading goes through OpenSave, which turns a GameModelException into an error window, while
 * exporting goes through CaptureRegion for a rectangle or ExportWholeField for everything. A save
 * to be placed passes BeginPlacing first, may then be transformed or moved, and reaches the field
 * in PlaceSavedArea. Cutting and placing take an undo snapshot before they touch the field.
 * Exports travel as unique_ptr and are released where a model, file or record takes them over.
 */
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/ParseException.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "physics/Simulation.h"
#include "physics/SimulationConstants.h"
#include "physics/Snapshot.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/FileSavedCallback.h"
#include "screens/dialogs/LocalSaveNames.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameModelException.h"
#include "screens/game/GameViewPort.h"
#include "screens/game/ScreenOpener.h"
#include "toolkit/ControllerCallback.h"

void GameController::ShowCurrentSavePreview()
{
    if (SaveRecord* save = gameModel->GetOnlineSave())
        opener->ShowSavePreview(save->GetId(), 0, false);
}

void GameController::ReloadSimulation()
{
    // Handing the model its own current save loads it again; a damaged save stays current after its
    // first load failed, so the reload meets the damage again.
    OpenSave(
        [this]
        {
            // The online save is tried first. If there is none, or it carries no game data, the
            // local file is used under the same condition, and with neither the call does nothing.
            if (SaveRecord* save = gameModel->GetOnlineSave(); save && save->GetGameSave())
                gameModel->SetOnlineSave(save);
            else if (SaveFile* file = gameModel->GetSaveFile(); file && file->GetGameSave())
                gameModel->SetSaveFile(file);
        });
}

// The shared error path for loads: the callable runs inside the try block, so a GameModelException
// becomes a window instead of leaving the controller. Other exception types still pass through.
// The template body lives in this source file, so callers elsewhere should use OpenSaveFile or
// OpenOnlineSave.
template <typename Load> void GameController::OpenSave(Load load)
{
    try
    {
        load();
    }
    catch (const GameModelException& error)
    {
        new ErrorMessage("Cannot open save", error.what(), nullptr);
    }
}

void GameController::OpenSaveFile(SaveFile* file)
{
    OpenSave([this, file] { gameModel->SetSaveFile(file); });
}

void GameController::OpenOnlineSave(SaveRecord* save)
{
    OpenSave([this, save] { gameModel->SetOnlineSave(save); });
}

void GameController::ClearSimulation()
{
    gameModel->SetOnlineSave(nullptr);
    gameModel->ClearSimulation();
}

void GameController::VoteOnSave(int direction)
{
    SaveRecord* save = gameModel->GetOnlineSave();
    // Voting needs an open save with a non-zero id, a logged-in user (ID other than 0) and no
    // earlier vote by that user. If any of these is missing, the call returns silently.
    if (!save || gameModel->GetUser().ID == 0 || save->GetId() == 0 || save->GetOwnVote() != 0)
        return;
    try
    {
        gameModel->Vote(direction);
    }
    catch (const GameModelException& error)
    {
        new ErrorMessage("Error while voting", error.what(), nullptr);
    }
}

void GameController::RemoveNotification(Notification* notification)
{
    gameModel->RemoveNotification(notification);
}

void GameController::PushUndoSnapshot()
{
    std::deque<Snapshot*> history = gameModel->GetUndoHistory();
    // The oldest snapshot, which the new one replaces, lends it its storage.
    std::unique_ptr<Snapshot> snapshot;
    if (history.empty())
        snapshot = std::make_unique<Snapshot>();
    else
    {
        snapshot.reset(history.front());
        history.pop_front();
    }
    gameModel->GetSimulation()->TakeSnapshot(*snapshot);
    history.push_back(snapshot.release());
    gameModel->SetUndoHistory(history);
}

void GameController::Undo()
{
    std::deque<Snapshot*> history = gameModel->GetUndoHistory();
    if (history.empty())
        return;
    gameModel->GetSimulation()->RestoreSnapshot(*history.back());
    // The last remaining snapshot is kept, so undoing again restores the same state rather than
    // finding the history empty. With two snapshots, the first undo restores and drops the newer
    // one, and later undos restore the older.
    if (history.size() > 1)
    {
        delete history.back();
        history.pop_back();
        gameModel->SetUndoHistory(history);
    }
}

std::unique_ptr<GameSave> GameController::CaptureRegion(ui::Vec2i from, ui::Vec2i to) const
{
    std::unique_ptr<GameSave> save = gameModel->GetSimulation()->ExportSave(from.X, from.Y, to.X, to.Y);
    // The pause state belongs to the model's view of the simulation, so it is added after the
    // export. A null export is passed on, and callers must check for it.
    if (save)
        save->paused = gameModel->IsPaused();
    return save;
}

std::string GameController::SaveRegionAsStamp(ui::Vec2i from, ui::Vec2i to)
{
    std::unique_ptr<GameSave> save = CaptureRegion(from, to);
    if (!save)
    {
        new ErrorMessage("Could not create stamp", "Error generating save file", nullptr);
        return "";
    }
    // The client only gets a raw pointer here, and the unique_ptr still frees the save on return.
    // An empty id signals failure, to this method and to its callers alike.
    std::string id = client.StoreStamp(save.get());
    if (id.empty())
        new ErrorMessage("Could not create stamp", "Unable to write stamp file.", nullptr);
    return id;
}

void GameController::CopyRegionToClipboard(ui::Vec2i from, ui::Vec2i to)
{
    if (std::unique_ptr<GameSave> save = CaptureRegion(from, to))
        gameModel->SetClipboard(save.release());
}

void GameController::CutRegionToClipboard(ui::Vec2i from, ui::Vec2i to)
{
    std::unique_ptr<GameSave> save = CaptureRegion(from, to);
    if (!save)
        return;
    // The copy has to be taken before the area is erased, and the snapshot sits between the two so
    // that Undo brings the cut area back. If the capture failed, nothing has been erased.
    gameModel->SetClipboard(save.release());
    PushUndoSnapshot();
    // Unlike ExportSave, which takes two corners, this takes a corner and a size: from (10, 20) to
    // (50, 80) gives a width of 40 and a height of 60.
    gameModel->GetSimulation()->EraseRect(from.X, from.Y, to.X - from.X, to.Y - from.Y);
}

// Makes the save the placed one and unpacks the model's instance, not the caller's argument. Both
// steps may throw ParseException. On failure the placed save is cleared, so later transforms and
// placing find null and return early.
bool GameController::BeginPlacing(GameSave* save)
{
    try
    {
        // Copying a packed save checks its bytes again.
        gameModel->SetPlacedSave(save);
        GameSave* placed = gameModel->GetPlacedSave();
        if (placed->IsPacked())
            placed->Unpack();
    }
    catch (const ParseException& error)
    {
        gameModel->SetPlacedSave(nullptr);
        new ErrorMessage("Error loading stamp", error.what(), nullptr);
        return false;
    }
    return true;
}

bool GameController::PasteClipboard()
{
    GameSave* clipboard = gameModel->GetClipboard();
    // False covers both an empty clipboard and a save that failed to unpack; only the second case
    // opens an error window.
    return clipboard && BeginPlacing(clipboard);
}

void GameController::PlaceStamp(GameSave* save)
{
    if (save)
        BeginPlacing(save);
}

void GameController::PlacePickedStamp(const SaveFile& stamp, bool promote)
{
    // A file that failed to load is rejected before promotion, so a damaged stamp does not change
    // the stamp order.
    if (!stamp.GetLoadError().empty())
    {
        new ErrorMessage("Error loading stamp", stamp.GetLoadError(), nullptr);
        return;
    }
    // The id names a file only through the client, and only in the form the client makes.
    if (promote && Client::IsStampId(stamp.GetPath()))
        client.PromoteStamp(stamp.GetPath());
    // The game save may be null even without a load error; PlaceStamp ignores it then.
    PlaceStamp(stamp.GetGameSave());
}

void GameController::TransformPlacedSave(Mat2 transform, ui::Vec2i translation)
{
    GameSave* placed = gameModel->GetPlacedSave();
    if (!placed)
        return;
    // The placed save is unpacked when placing begins, so the transform has nothing left to parse.
    placed->UnpackAndTransform(
        transform, Vec2Make(static_cast<float>(translation.X), static_cast<float>(translation.Y)));
    gameModel->SetPlacedSave(placed);
}

void GameController::TransformPlacedSave(Mat2 transform)
{
    TransformPlacedSave(transform, {0, 0});
}

void GameController::MovePlacedSave(ui::Vec2i offset)
{
    // By whole wall cells: a smaller step moves the particles but never the walls, which the transform
    // puts back on the cell they stood on, so repeated steps would slide a stamp off its own walls.
    TransformPlacedSave(Mat2Make(1, 0, 0, 1), ui::Vec2i(offset.X * kCellSize, offset.Y * kCellSize));
}

void GameController::PlaceSavedArea(ui::Vec2i topLeft)
{
    GameSave* placed = gameModel->GetPlacedSave();
    if (!placed)
        return;
    PushUndoSnapshot();
    gameModel->GetSimulation()->ImportSave(topLeft.X, topLeft.Y, placed);
    // Placing can pause the game but never resumes it: a running save dropped into a paused game
    // leaves it paused, and a paused save stops a running one.
    gameModel->SetPaused(gameModel->IsPaused() || placed->paused);
}

// Returns null after showing its own error, so callers just stop. The simulation options and the
// pause state are added here because the plain export is followed by separate steps for them.
std::unique_ptr<GameSave> GameController::ExportWholeField() const
{
    Simulation* sim = gameModel->GetSimulation();
    std::unique_ptr<GameSave> save = sim->ExportSave();
    if (!save)
    {
        new ErrorMessage("Error", "Unable to build save.", nullptr);
        return nullptr;
    }
    sim->StoreOptions(save.get());
    save->paused = gameModel->IsPaused();
    return save;
}

void GameController::OpenLocalSaveWindow(bool asCurrent)
{
    class FileSaved : public FileSavedCallback
    {
    public:
        explicit FileSaved(GameController* controller) : controller(controller) {}
        void SaveFileWritten(SaveFile* file) override { controller->OpenSaveFile(file); }

    private:
        GameController* controller;
    };

    std::unique_ptr<GameSave> save = ExportWholeField();
    if (!save)
        return;
    const SaveFile* current = gameModel->GetSaveFile();
    // Overwriting needs a current file. Without one, the request falls through to the window,
    // which then starts with an empty path and title.
    if (asCurrent && current)
    {
        WriteOverCurrentFile(std::move(save));
        return;
    }
    SaveFile file(current ? current->GetPath() : "");
    file.SetTitle(current ? current->GetTitle() : "");
    file.SetGameSave(save.release());
    opener->OpenLocalSaveWindow(file, new FileSaved(this));
}

void GameController::WriteOverCurrentFile(std::unique_ptr<GameSave> save)
{
    const SaveFile* current = gameModel->GetSaveFile();
    // Path and title are copied into a file of its own before OpenSaveFile replaces the model's
    // current file, so current must not be used after that call.
    SaveFile file(current->GetPath());
    file.SetTitle(current->GetTitle());
    file.SetGameSave(save.release());
    OpenSaveFile(&file);
    client.CreateDirectory(local_saves::kSavesFolder);
    std::vector<unsigned char> bytes = file.GetGameSave()->ToByteVector();
    // Empty bytes count as a failed write, so an existing file is not replaced by an empty one. By
    // now the new content is already the model's current file, and a failed write does not undo
    // that.
    if (bytes.empty() || client.WriteWholeFile(bytes, file.GetPath()) != 0)
    {
        new ErrorMessage("Error", "Unable to write save file.", nullptr);
        return;
    }
    gameModel->SetStatusBanner("Saved Successfully");
}

void GameController::UploadField(SaveRecord record, std::unique_ptr<GameSave> save, bool uploadAtOnce,
                                 bool ownVote)
{
    // The record takes over the save from here. It was passed by value, so the caller's record
    // stays as it was.
    record.SetGameSave(save.release());
    opener->OpenUploadWindow(record, uploadAtOnce,
                             [this, ownVote](SaveRecord uploaded)
                             {
                                 if (ownVote)
                                 {
                                     // A non-zero own vote also makes VoteOnSave return early for
                                     // this save, so the user cannot vote on it a second time.
                                     uploaded.SetOwnVote(1);
                                     uploaded.SetVotesUp(1);
                                 }
                                 // The address is that of the lambda's parameter and is valid only
                                 // during this call.
                                 OpenOnlineSave(&uploaded);
                             });
}

void GameController::OpenSaveWindow()
{
    const SessionUser user = gameModel->GetUser();
    if (user.ID == 0)
    {
        new ErrorMessage("Error", "You need to login to upload saves.", nullptr);
        return;
    }
    std::unique_ptr<GameSave> save = ExportWholeField();
    if (!save)
        return;
    const SaveRecord* current = gameModel->GetOnlineSave();
    // An open online save is copied so that its details carry over to the upload. Otherwise a
    // blank record with id 0 is made under the user's name.
    UploadField(current ? SaveRecord(*current) : SaveRecord(0, 0, 0, 0, user.Username, ""), std::move(save),
                false, true);
}

void GameController::SaveAsCurrent()
{
    const SaveRecord* current = gameModel->GetOnlineSave();
    const SessionUser user = gameModel->GetUser();
    // Direct upload is only for the user's own save, matched by user name. All other cases,
    // including not being logged in, go to OpenSaveWindow, which has its own login check.
    if (current && user.ID != 0 && current->GetUserName() == user.Username)
    {
        if (std::unique_ptr<GameSave> save = ExportWholeField())
            UploadField(SaveRecord(*current), std::move(save), true, false);
        return;
    }
    OpenSaveWindow();
}

class GameController::TagsCallback : public ControllerCallback
{
public:
    explicit TagsCallback(GameController* controller) : controller(controller) {}
    // The tags window works on the model's own save, so no setter announces the change. The view
    // is told directly once the window closes.
    void ControllerClosed() override { controller->gameView->NotifySaveChanged(controller->gameModel.get()); }

private:
    GameController* controller;
};

void GameController::OpenSaveTags()
{
    SaveRecord* save = gameModel->GetOnlineSave();
    if (save && save->GetId() != 0)
    {
        opener->OpenSaveTags(save, new TagsCallback(this));
    }
    else
    {
        new ErrorMessage("Error", "No save open", nullptr);
    }
}
