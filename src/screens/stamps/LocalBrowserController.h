#pragma once

#include <string>

class Client;
class ControllerCallback;
class LocalBrowserModel;
class LocalBrowserView;
class SaveFile;

// The stamps browser: owns its model and its window, pages through the stamps, picks one for the game
// to place, and deletes or rescans stamps after asking. Stamp ids that reach it from tiles are checked
// before the client turns them into paths. Main thread, apart from the deletion task's worker.
class LocalBrowserController
{
public:
    // The client is borrowed; the callback (null allowed) is owned and deleted with the controller.
    // Loads page 1.
    LocalBrowserController(Client& client, ControllerCallback* callback);
    // Pops the view when it is still the top window, then deletes the callback, the model and the view
    // (and with the view the tiles and their stamps).
    virtual ~LocalBrowserController();
    LocalBrowserController(const LocalBrowserController&) = delete;
    LocalBrowserController& operator=(const LocalBrowserController&) = delete;

    LocalBrowserView* View() const { return browserView; }

    // A tile was opened: the model keeps a copy of its stamp, and the next poll closes the browser.
    void PickStamp(const SaveFile& file);
    // The picked stamp (the model's, alive until the controller goes), or null when none was picked.
    SaveFile* PickedStamp() const;
    // Whether the picked stamp goes to the front of the stamp list; false while Ctrl was held.
    bool ShouldPromoteStamp() const;
    void SetPromoteStamp(bool promote);
    // A tile's selection mark changed.
    void Selected(const std::string& id, bool selected);
    void NextPage();
    void PrevPage();
    // A page other than the current one, from 1 to the page count; anything else is ignored.
    void SetPage(int page);
    // Once a frame, from the view: closes the browser once a stamp has been picked.
    void Poll();
    // Closes without looking for a picked stamp: pops the view when it is on top, tells the callback,
    // marks the controller exited.
    void Close();
    // Asks, then rebuilds the stamp list from the stamp folder and reloads the page.
    void RescanStamps();
    void rescanStampsC();
    // Asks, then deletes the selected stamps in a task with a progress window.
    void RemoveSelected();
    void removeSelectedC();
    // Empties the selection and loads the current page again.
    void RefreshSavesList();
    void ClearSelection();

    bool HasExited = false;

private:
    Client& client;
    ControllerCallback* callback;
    LocalBrowserView* browserView;
    LocalBrowserModel* browserModel;
};
