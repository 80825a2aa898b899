#pragma once

#include <memory>
#include <string>
#include <vector>

class Client;
class LocalBrowserView;
class SaveFile;

// What the stamps browser shows: the page of stamps, the selection across pages and the stamp picked to
// be placed. The stamps of a page are loaded by the client and handed to the one view, whose tiles own
// them; the model empties its list before every notice that rebuilds them, so it never holds a stamp
// whose tile is gone. Main thread only.
class LocalBrowserModel
{
public:
    static constexpr int kStampsPerPage = 20;

    // The client is borrowed and outlives the model.
    explicit LocalBrowserModel(Client& client);
    virtual ~LocalBrowserModel();
    LocalBrowserModel(const LocalBrowserModel&) = delete;
    LocalBrowserModel& operator=(const LocalBrowserModel&) = delete;

    // Appends the view (not owned) and tells it the list and the page.
    void AttachView(LocalBrowserView* view);
    // The loaded stamps of the page, in the order of their ids; the view's tiles own them.
    std::vector<SaveFile*> GetSavesList() const { return savesList; }
    // Ids in the order they were selected, without repeats.
    std::vector<std::string> GetSelected() const { return selected; }
    int GetPageNum() const { return currentPage; }
    // The stamps in pages of twenty, rounded up; 1 for none.
    int GetPageCount() const;
    // Loads any page: the views first see an empty page, then the page's stamps (none past the list).
    void UpdateStampsList(int page);
    // Adds an id not selected yet, or removes every entry of it; a change is told to the views.
    void SelectStamp(const std::string& id);
    void DeselectStamp(const std::string& id);
    void ClearSelection();
    // The picked stamp, a copy of its own; null until one is picked.
    SaveFile* GetStamp() const { return stamp.get(); }
    // Keeps a deep copy of the file in place of the picked stamp before.
    void SetStamp(const SaveFile& file);
    bool ShouldPromoteStamp() const { return stampToFront; }
    void SetPromoteStamp(bool promote) { stampToFront = promote; }
    // Rebuilds the stamp list from the stamp folder.
    void RescanStamps();

private:
    Client& client;
    std::vector<std::string> selected;
    std::unique_ptr<SaveFile> stamp;
    std::vector<std::string> stampIDs;
    std::vector<SaveFile*> savesList;
    std::vector<LocalBrowserView*> observers;
    int currentPage = 1;
    bool stampToFront = true;

    void notifySavesListChanged();
    void notifyPageChanged();
    void notifySelectedChanged();
};
