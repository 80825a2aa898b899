#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class SaveRecord;
class SearchObserver;

// The state of the online save browser: the query (text, order, page, own-saves and favourites
// filters), the saves of the current page, the popular tags, the selection for bulk actions and the
// save picked in the preview. The server is asked on worker threads; Poll takes their results over on
// the main thread and tells the observers. Everything but the workers runs on the main thread.
//
// While a save-list query runs, the query it reads is frozen: StartQuery refuses and the setters keep
// their old values (they still notify).
class SearchModel
{
public:
    SearchModel();
    // Waits for the workers still running (the HTTP time-outs bound the wait) and frees what they
    // brought.
    virtual ~SearchModel();
    SearchModel(const SearchModel&) = delete;
    SearchModel& operator=(const SearchModel&) = delete;

    // Not owned. Tells it the save list, page, order, own filter and tags at once.
    void AttachView(SearchObserver* view);
    // Starts the query of a page (counted from 1) for the text; false, changing nothing, while the
    // previous one still runs.
    bool StartQuery(int page, const std::string& text);
    // Once a tick: takes over finished results.
    void Poll();

    void SetSort(const std::string& order);
    void SetOwnOnly(bool ownOnly);
    void SetFavouritesOnly(bool favouritesOnly);

    void SelectSave(int id);
    void DeselectSave(int id);
    void ClearSelection();

    // Keeps a copy of the record (null forgets the one kept).
    void SetPickedSave(SaveRecord* save);
    SaveRecord* GetPickedSave() const { return pickedSave.get(); }

    // The saves of the current page in server order; they stay the model's until the next query.
    std::vector<const SaveRecord*> GetSaveList() const;
    std::vector<std::pair<std::string, int>> GetTagList() const { return tags; }
    bool GetTagCloudShown() const { return tagCloudShown; }
    int GetPageCount() const;

    std::string GetSortOrder() const { return sortOrder; }
    std::string GetQueryText() const { return queryText; }
    std::string GetErrorText() const { return errorText; }
    std::vector<int> GetSelectedIds() const { return selectedIds; }
    int GetPage() const { return page; }
    int GetTotalCount() const { return totalCount; }
    bool GetOwnOnly() const { return ownOnly; }
    bool GetFavouritesOnly() const { return favouritesOnly; }
    bool GetListLoaded() const { return listLoaded; }

private:
    // What the save-list worker hands over: its saves, the server's total and the client's error of
    // its own call.
    struct ListResult
    {
        std::vector<SaveRecord*>* saves = nullptr;
        int total = 0;
        std::string error;
    };

    bool DefaultOrdering() const;
    void FetchSaveList();
    void FetchTagList();
    void TakeSaveList();
    void TakeTagList();
    void JoinWorkers();
    template <typename Notification> void NotifyAll(Notification notification);

    std::unique_ptr<SaveRecord> pickedSave;
    std::string sortOrder = "best";
    std::string queryText;
    std::string errorText;
    std::vector<int> selectedIds;
    std::vector<SearchObserver*> views;
    std::vector<std::unique_ptr<SaveRecord>> saves;
    std::vector<std::pair<std::string, int>> tags;
    int page = 1;
    int totalCount = 0;
    bool ownOnly = false;
    bool favouritesOnly = false;
    bool tagCloudShown = true;
    bool listLoaded = false;

    // Each worker writes its result, then sets its finished flag last (release); Poll reads the flag
    // (acquire) and joins the worker before it reads the result.
    bool listQueryRunning = false;
    std::atomic<bool> listQueryFinished{false};
    std::thread listThread;
    ListResult listResult;
    bool tagQueryRunning = false;
    std::atomic<bool> tagQueryFinished{false};
    std::thread tagThread;
    std::vector<std::pair<std::string, int>>* tagResult = nullptr;
};
