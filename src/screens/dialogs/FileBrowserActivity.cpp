/*
 * Turns a folder of saves into a grid of tiles in stages driven by OnTick. LoadDirectory clears
 * the previous listing and starts a task; polling that task leads to NotifyDone, which takes over
 * the files it read. Later steps make one tile a tick from those files, and when none are left
 * PlacePendingTiles puts the whole batch into the panel. Files and tiles pass from list to list on
 * the way, and each list has its own rule for who frees its contents. Renaming or deleting a save
 * ends in a fresh load.
 */
#include "screens/dialogs/FileBrowserActivity.h"

#include <unistd.h>

#include "client/Client.h"
#include "client/SaveFile.h"
#include "render/Canvas.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/FileSelectedCallback.h"
#include "screens/dialogs/LoadFilesTask.h"
#include "screens/dialogs/LocalSaveNames.h"
#include "screens/dialogs/TextPrompt.h"
#include "screens/tiles/SaveButton.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/SaveButtonAction.h"
#include "toolkit/ScrollPanel.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"
#include "toolkit/WidgetDrawing.h"

namespace
{
constexpr int kWidth = 450;
constexpr int kHeight = 300;
const ui::Vec2i kStatusSize(200, 17);
// Uses kStatusSize, so it must be defined after it. The result is (125, 162), which the progress
// bar and the empty-folder label share.
const ui::Vec2i kStatusPosition((kWidth - kStatusSize.X) / 2, (kHeight - 66) / 2 + 45);

void LeftMiddle(ui::Component& component)
{
    component.Look.HorizontalPlacement = ui::Style::HLeft;
    component.Look.VerticalPlacement = ui::Style::VMiddle;
}
} // namespace

class FileBrowserActivity::SearchAction : public ui::TextboxAction
{
public:
    explicit SearchAction(FileBrowserActivity* browser) : browser(browser) {}
    void OnTextChanged(ui::Textbox* box) override { browser->DoSearch(box->GetText()); }

private:
    FileBrowserActivity* browser;
};

class FileBrowserActivity::SaveSelectedAction : public ui::SaveButtonAction
{
public:
    explicit SaveSelectedAction(FileBrowserActivity* browser) : browser(browser) {}
    void OnOpen(ui::SaveButton* tile) override { browser->SelectSave(tile->GetSaveFile()); }
    // The tile's second and third actions serve two meanings each; with the local menu set in
    // MakeNextTile they stand for rename and delete.
    void OnHistoryOrRename(ui::SaveButton* tile) override { browser->RenameSave(tile->GetSaveFile()); }
    void OnAuthorOrDelete(ui::SaveButton* tile) override { browser->DeleteSave(tile->GetSaveFile()); }

private:
    FileBrowserActivity* browser;
};

FileBrowserActivity::FileBrowserActivity(std::string directory, FileSelectedCallback* callback,
                                         Client* client, SaveTileRequests* thumbnails)
    : WindowActivity(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, kHeight)), callback(callback),
      client(client ? *client : Client::Instance()), thumbnails(thumbnails), directory(std::move(directory))
{
    Show();
    auto* title = new ui::Label(ui::Vec2i(4, 5), ui::Vec2i(kWidth - 8, 18), "Save Browser");
    LeftMiddle(*title);
    title->TextColour = ui::Palette::Amber;
    AddComponent(title);

    auto* searchBox = new ui::Textbox(ui::Vec2i(8, 25), ui::Vec2i(kWidth - 16, 16), "", "[search]");
    LeftMiddle(*searchBox);
    searchBox->SetAction(new SearchAction(this));
    AddComponent(searchBox);
    SetFocus(searchBox);

    itemPanel = new ui::ScrollPanel(ui::Vec2i(4, 45), ui::Vec2i(kWidth - 8, kHeight - 53));
    itemPanel->Visible = false;
    AddComponent(itemPanel);
    progressBar = new ui::ProgressBar(kStatusPosition, kStatusSize, 0, "");
    AddComponent(progressBar);
    noSavesLabel = new ui::Label(kStatusPosition, kStatusSize, "No saves found");
    AddComponent(noSavesLabel);

    // Each cell gives up a spacing on both sides: a panel 442 by 247 yields 442 / 4 - 4 = 106 by
    // 247 / 3 - 4 = 78 pixels.
    cellWidth = itemPanel->Size.X / kGridColumns - 2 * kGridSpacing;
    cellHeight = itemPanel->Size.Y / kGridRows - 2 * kGridSpacing;
    // The member is named explicitly because the parameter of the same name has been moved from.
    // The load comes last since it uses the panel, the label and the progress bar.
    LoadDirectory(this->directory, "");
}

FileBrowserActivity::~FileBrowserActivity()
{
    // Comes first so that the task is gone before the things it reports to. Placed tiles are not
    // freed below, as they still belong to the panel.
    StopLoad();
    delete callback;
    for (SaveFile* file : files)
        delete file;
    for (ui::SaveButton* tile : pendingTiles)
        delete tile;
    for (ui::SaveButton* tile : retiredTiles)
        delete tile;
}

std::vector<ui::SaveButton*> FileBrowserActivity::GetTiles() const
{
    return placedTiles;
}

void FileBrowserActivity::StopLoad()
{
    if (!loadTask)
        return;
    // The task stops at its next file; deleting it waits for that and frees what it read.
    loadTask->Cancel();
    delete loadTask;
    loadTask = nullptr;
}

void FileBrowserActivity::LoadDirectory(std::string directory, std::string search)
{
    StopLoad();
    for (ui::SaveButton* tile : placedTiles)
    {
        itemPanel->RemoveChild(tile);
        // A rename or delete reaches this point from inside a tile's own action, so deleting the
        // tile now would destroy an object whose method is still running. It is kept aside until
        // NotifyDone.
        retiredTiles.push_back(tile);
    }
    placedTiles.clear();
    // Pending tiles were never put into the panel, so they can be deleted directly.
    for (ui::SaveButton* tile : pendingTiles)
        delete tile;
    pendingTiles.clear();
    for (SaveFile* file : files)
        delete file;
    files.clear();

    noSavesLabel->Visible = false;
    itemPanel->Visible = false;
    progressBar->Visible = true;
    progressBar->SetProgress(-1);
    progressBar->SetStatus("Loading files");

    loadTask = new LoadFilesTask(client, std::move(directory), std::move(search));
    // Set before Start so that the task has its listener from the first report on.
    loadTask->SetListener(this);
    loadTask->Start();
}

void FileBrowserActivity::DoSearch(std::string search)
{
    // loadTask is null again once the files have been read, so typing while tiles are still being
    // made does start a new load, which discards the unfinished batch.
    if (!loadTask)
        LoadDirectory(directory, std::move(search));
}

void FileBrowserActivity::NotifyDone(Task*)
{
    gridX = 0;
    gridY = 0;
    // The results must be taken before loadTask is cleared, because the destructor and
    // LoadDirectory free files from this list, not from the task.
    files = loadTask->TakeResults();
    totalFiles = static_cast<int>(files.size());
    // The tick that polled the task deletes it once the poll has returned.
    loadTask = nullptr;
    if (!files.empty())
    {
        // The progress bar stays visible here, since the tiles still have to be made;
        // PlacePendingTiles hides it.
        itemPanel->Visible = true;
    }
    else
    {
        progressBar->Visible = false;
        noSavesLabel->Visible = true;
    }
    for (ui::SaveButton* tile : retiredTiles)
        delete tile;
    retiredTiles.clear();
}

void FileBrowserActivity::NotifyProgress(Task* task)
{
    progressBar->SetProgress(task->GetProgress());
}

void FileBrowserActivity::OnTick(float dt)
{
    // The pointer is kept in a local because NotifyDone may clear loadTask during the poll. A
    // difference afterwards means the task has finished and is no longer needed, and deleting it
    // any earlier would free it while its own Poll runs.
    if (LoadFilesTask* polled = loadTask)
    {
        polled->Poll();
        if (polled != loadTask)
            delete polled;
    }
    // Placing waits for a tick with no files left, so the tiles appear together and not one by
    // one.
    if (!files.empty())
        MakeNextTile(dt);
    else if (!pendingTiles.empty())
        PlacePendingTiles();
}

void FileBrowserActivity::MakeNextTile(float dt)
{
    // Taken from the back, so the tiles come in the reverse of the order in files. Once popped,
    // the file is no longer freed by this class but goes with its tile.
    SaveFile* file = files.back();
    files.pop_back();
    // The wrap happens before a tile is placed, not after, so gridY always names the last row in
    // use. Four files leave it at 0, and a fifth raises it to 1.
    if (gridX == kGridColumns)
    {
        gridX = 0;
        gridY++;
    }
    const ui::Vec2i cell(kGridSpacing + gridX * (cellWidth + 2 * kGridSpacing),
                         kGridSpacing + gridY * (cellHeight + 2 * kGridSpacing));
    auto* tile = new ui::SaveButton(cell, ui::Vec2i(cellWidth, cellHeight), file, thumbnails);
    tile->BuildContextMenu(ui::SaveButton::LocalMenu);
    tile->Tick(dt);
    tile->SetAction(new SaveSelectedAction(this));
    progressBar->SetStatus("Rendering thumbnails");
    // With 8 files the third tile leaves 5, giving 3 * 100 / 8 = 37 percent. totalFiles cannot be
    // zero here because OnTick calls this only while files remain.
    progressBar->SetProgress((totalFiles - static_cast<int>(files.size())) * 100 / totalFiles);
    pendingTiles.push_back(tile);
    gridX++;
}

void FileBrowserActivity::PlacePendingTiles()
{
    for (ui::SaveButton* tile : pendingTiles)
    {
        placedTiles.push_back(tile);
        itemPanel->AddChild(tile);
    }
    pendingTiles.clear();
    // gridY counts from zero, hence the added one: 8 files end on row 1 and need the height of two
    // rows.
    itemPanel->ContentSize.Y = (cellHeight + 2 * kGridSpacing) * (gridY + 1);
    progressBar->Visible = false;
}

void FileBrowserActivity::SelectSave(SaveFile* file)
{
    if (!file->GetGameSave())
    {
        new ErrorMessage("Error loading save", file->GetLoadError(), nullptr);
        return;
    }
    // The owner gets its own copy, because the original stays with the tile.
    if (callback)
        callback->FileChosen(new SaveFile(*file));
    Dismiss();
}

void FileBrowserActivity::RenameSave(SaveFile* file)
{
    const std::string name = TextPrompt::Blocking("Rename", "Change save name", file->GetTitle(), "", false);
    const std::string problem = local_saves::NameProblem(name, "No save name given");
    // An empty text means the name is acceptable; otherwise it is the message to show.
    if (!problem.empty())
    {
        ErrorMessage::Blocking("Error", problem);
        return;
    }
    const std::string newPath = local_saves::SavePath(directory, name);
    // An unchanged name would ask for the file to be renamed onto itself, so it ends quietly.
    if (newPath == file->GetPath())
        return;
    switch (local_saves::RenameWithoutReplacing(file->GetPath(), newPath))
    {
    // Only a successful rename reads the folder again; the other outcomes leave the listing as it
    // was.
    case local_saves::RenameOutcome::Renamed:
        LoadDirectory(directory, "");
        break;
    case local_saves::RenameOutcome::TargetExists:
        ErrorMessage::Blocking("Error", "A save with that name already exists");
        break;
    case local_saves::RenameOutcome::Failed:
        ErrorMessage::Blocking("Error", "Could not rename file");
        break;
    }
}

void FileBrowserActivity::DeleteSave(SaveFile* file)
{
    if (!ConfirmPrompt::Blocking("Delete Save",
                                 "Are you sure you want to delete " + file->GetTitle() + ".cgs?", "Confirm"))
        return;
    // Only the file itself: unlink leaves a folder of that name alone and says so.
    if (unlink(file->GetPath().c_str()) != 0)
    {
        ErrorMessage::Blocking("Error", "Could not delete file");
        return;
    }
    LoadDirectory(directory, "");
}

void FileBrowserActivity::OnCancelRequested(int)
{
    Dismiss();
}

void FileBrowserActivity::OnMouseDown(int x, int y, unsigned)
{
    const bool inside =
        x > Position.X && x < Position.X + Size.X && y > Position.Y && y < Position.Y + Size.Y;
    if (!inside)
        Dismiss();
}

void FileBrowserActivity::OnDraw()
{
    Canvas& canvas = ui::ScreenCanvas();
    // Starting two pixels outside and adding four to the size clears a margin of two pixels on
    // every side of the window.
    canvas.EraseRectangle(Position.X - 2, Position.Y - 2, Size.X + 4, Size.Y + 4);
    canvas.StrokeRectangle(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
}
