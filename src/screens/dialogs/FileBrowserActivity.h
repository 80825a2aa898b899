#pragma once

#include <string>
#include <vector>

#include "toolkit/TaskListener.h"
#include "toolkit/WindowActivity.h"

class Client;
class FileSelectedCallback;
class LoadFilesTask;
class SaveFile;
class SaveTileRequests;
namespace ui
{
class Label;
class ProgressBar;
class SaveButton;
class ScrollPanel;
} // namespace ui

// The local save browser: the save files of a folder as tiles four to a row, filtered by a search box,
// read on a background task and turned into tiles one a frame. A tile opens its save; its menu also
// renames and deletes the file, asking first. Closed by Escape, a click outside or opening a save.
class FileBrowserActivity : public TaskListener, public WindowActivity
{
public:
    // Shows the browser on the folder and starts reading it. Takes the callback over (null allowed).
    // The client reads the folder (null: the program's), the requests draw the thumbnails (null: the
    // program's request broker); both must outlive the browser.
    FileBrowserActivity(std::string directory, FileSelectedCallback* callback, Client* client = nullptr,
                        SaveTileRequests* thumbnails = nullptr);
    // Stops a load still running without hearing from it, and frees every file and tile it holds.
    ~FileBrowserActivity() override;

    // Starts reading the folder afresh for the search text.
    virtual void LoadDirectory(std::string directory, std::string search);
    // A new load for the text, unless one is running.
    virtual void DoSearch(std::string search);
    // Hands a copy of the file to the owner and closes; a file that did not load shows why instead.
    virtual void SelectSave(SaveFile* file);
    // Ask for a new name and rename the file, never over another; then read the folder again.
    virtual void RenameSave(SaveFile* file);
    // Ask, then delete the file alone; then read the folder again.
    virtual void DeleteSave(SaveFile* file);

    void NotifyDone(Task* task) override;
    void NotifyProgress(Task* task) override;

    // The tiles shown in the panel, in the order added.
    std::vector<ui::SaveButton*> GetTiles() const;
    // While the folder is read or its tiles are still being made.
    bool IsBusy() const { return loadTask || !files.empty() || !pendingTiles.empty(); }

protected:
    void OnTick(float dt) override;
    void OnDraw() override;
    void OnCancelRequested(int method) override;
    void OnMouseDown(int x, int y, unsigned button) override;

private:
    class SearchAction;
    class SaveSelectedAction;

    static constexpr int kGridColumns = 4;
    static constexpr int kGridRows = 3;
    static constexpr int kGridSpacing = 2;

    LoadFilesTask* loadTask = nullptr;
    FileSelectedCallback* callback;
    Client& client;
    SaveTileRequests* thumbnails;
    ui::ScrollPanel* itemPanel = nullptr;
    ui::Label* noSavesLabel = nullptr;
    ui::ProgressBar* progressBar = nullptr;
    std::vector<SaveFile*> files;
    std::vector<ui::SaveButton*> placedTiles;
    // Taken out of the panel by a new load; deleted when it completes.
    std::vector<ui::SaveButton*> retiredTiles;
    std::vector<ui::SaveButton*> pendingTiles;
    std::string directory;
    int totalFiles = 0;
    int gridX = 0;
    int gridY = 0;
    int cellWidth = 0;
    int cellHeight = 0;

    void StopLoad();
    void MakeNextTile(float dt);
    void PlacePendingTiles();
};
