/*
 * Keeps the browser's query and its results, and fetches saves and tags on one worker thread each.
 * StartQuery empties the page, notifies the observers and starts the workers; each worker leaves
 * its result in a member of its own and sets a flag. Poll sees the flag on the main thread, joins
 * the worker, moves the result into the visible state and notifies again. The running flags belong
 * to the main thread and keep the query unchanged while the list worker reads it.
 */
#include "screens/browse/SearchModel.h"

#include <algorithm>

#include "client/Client.h"
#include "client/SaveRecord.h"
#include "screens/browse/SearchObserver.h"
#include "screens/browse/SearchPages.h"

namespace
{
constexpr int kTagCount = 24;
// The server's word for a failure it gives no reason for; the browser then says no saves were found.
const char kUnspecifiedError[] = "Unspecified Error";
} // namespace

SearchModel::SearchModel() = default;

SearchModel::~SearchModel()
{
    // Joined first, because the workers write the results freed below. A result is still here only
    // if Poll never took it over.
    JoinWorkers();
    if (listResult.saves)
    {
        for (SaveRecord* save : *listResult.saves)
            delete save;
        delete listResult.saves;
    }
    delete tagResult;
}

void SearchModel::JoinWorkers()
{
    // Not joinable when the thread was never started or when Poll has already joined it.
    if (listThread.joinable())
        listThread.join();
    if (tagThread.joinable())
        tagThread.join();
}

// The argument is a pointer to an observer method, called on the views in the order they were
// attached.
template <typename Notification> void SearchModel::NotifyAll(Notification notification)
{
    for (SearchObserver* view : views)
        (view->*notification)(this);
}

void SearchModel::AttachView(SearchObserver* view)
{
    views.push_back(view);
    view->NotifySaveListChanged(this);
    view->NotifyPageChanged(this);
    view->NotifySortChanged(this);
    view->NotifyOwnOnlyChanged(this);
    view->NotifyTagListChanged(this);
}

bool SearchModel::DefaultOrdering() const
{
    // Besides the tag cloud, this selects the page layout in SearchPages, so the fetch and the
    // page count must both ask it.
    return sortOrder == "best" && queryText.empty() && !ownOnly && !favouritesOnly;
}

bool SearchModel::StartQuery(int newPage, const std::string& text)
{
    // Tested before anything is written, because the worker reads queryText, page and the filters
    // without a lock.
    if (listQueryRunning)
        return false;
    queryText = text;
    errorText.clear();
    listLoaded = false;
    page = newPage;
    saves.clear();
    tagCloudShown = page == 1 && DefaultOrdering();

    // Observers see the emptied, not yet loaded page before the worker starts. totalCount keeps
    // its last value, so the page count stays usable until the new total arrives.
    NotifyAll(&SearchObserver::NotifySaveListChanged);
    NotifyAll(&SearchObserver::NotifyTagListChanged);
    NotifyAll(&SearchObserver::NotifyPageChanged);
    // The ids belonged to the page being replaced.
    selectedIds.clear();
    NotifyAll(&SearchObserver::NotifySelectionChanged);

    // Tags are fetched once and then kept; an empty result is asked for again by the next default
    // query of page 1.
    if (tagCloudShown && tags.empty() && !tagQueryRunning)
    {
        tagQueryFinished = false;
        tagQueryRunning = true;
        tagThread = std::thread(&SearchModel::FetchTagList, this);
    }
    // Cleared before the thread starts, or Poll could take the previous query's flag for this
    // one's. The old thread has been joined by TakeSaveList, as assigning to a joinable
    // std::thread ends the program.
    listQueryFinished = false;
    listQueryRunning = true;
    listThread = std::thread(&SearchModel::FetchSaveList, this);
    return true;
}

void SearchModel::FetchSaveList()
{
    Client& client = Client::Instance();
    std::string category;
    if (favouritesOnly)
        category = "Favourites";
    // Tested second, so the own filter would win if both were on. Without a signed-in user it
    // leaves the category as it is.
    if (ownOnly)
    {
        const SessionUser user = client.CurrentUser();
        if (user.ID != 0)
            category = "by:" + user.Username;
    }
    const SearchPages pages(DefaultOrdering());
    int total = 0;
    std::vector<SaveRecord*>* found =
        client.BrowseSaves(pages.Start(page), pages.Count(page), queryText,
                           sortOrder == "new" ? "date" : "votes", category, total);
    listResult.saves = found;
    listResult.total = total;
    // Read on this thread straight after the call; by the time Poll runs, another call could have
    // replaced it.
    listResult.error = client.LastError();
    listQueryFinished.store(true, std::memory_order_release);
}

void SearchModel::FetchTagList()
{
    int total = 0;
    tagResult = Client::Instance().ListTags(0, kTagCount, "", total);
    tagQueryFinished.store(true, std::memory_order_release);
}

void SearchModel::Poll()
{
    if (listQueryRunning && listQueryFinished.load(std::memory_order_acquire))
        TakeSaveList();
    if (tagQueryRunning && tagQueryFinished.load(std::memory_order_acquire))
        TakeTagList();
}

void SearchModel::TakeSaveList()
{
    listQueryRunning = false;
    listThread.join();
    listLoaded = true;
    errorText.clear();
    saves.clear();
    // The records pass to the unique_ptrs, so only the vector that carried them is deleted
    // afterwards.
    for (SaveRecord* save : *listResult.saves)
        saves.emplace_back(save);
    delete listResult.saves;
    listResult.saves = nullptr;
    // An error that comes with saves is dropped, since there is a page to show.
    if (saves.empty() && listResult.error != kUnspecifiedError)
        errorText = listResult.error;
    totalCount = listResult.total;
    NotifyAll(&SearchObserver::NotifyPageChanged);
    NotifyAll(&SearchObserver::NotifySaveListChanged);
}

void SearchModel::TakeTagList()
{
    tagQueryRunning = false;
    tagThread.join();
    tags = std::move(*tagResult);
    delete tagResult;
    tagResult = nullptr;
    NotifyAll(&SearchObserver::NotifyTagListChanged);
}

void SearchModel::SetSort(const std::string& order)
{
    if (!listQueryRunning)
        sortOrder = order;
    // Sent even when the change was refused, so that observers show the order that really holds.
    // The two filter setters do the same.
    NotifyAll(&SearchObserver::NotifySortChanged);
}

void SearchModel::SetOwnOnly(bool own)
{
    if (!listQueryRunning)
        ownOnly = own;
    NotifyAll(&SearchObserver::NotifyOwnOnlyChanged);
}

void SearchModel::SetFavouritesOnly(bool favourites)
{
    if (!listQueryRunning)
        favouritesOnly = favourites;
    NotifyAll(&SearchObserver::NotifyFavouritesOnlyChanged);
}

void SearchModel::SelectSave(int id)
{
    // An id is kept only once, so a bulk action handles each save a single time, in the order of
    // selection.
    if (std::find(selectedIds.begin(), selectedIds.end(), id) != selectedIds.end())
        return;
    selectedIds.push_back(id);
    NotifyAll(&SearchObserver::NotifySelectionChanged);
}

void SearchModel::DeselectSave(int id)
{
    // Taking 7 out of 4, 7, 9 leaves 4, 9 in that order; an id not selected changes nothing and
    // notifies nobody.
    const auto kept = std::remove(selectedIds.begin(), selectedIds.end(), id);
    if (kept == selectedIds.end())
        return;
    selectedIds.erase(kept, selectedIds.end());
    NotifyAll(&SearchObserver::NotifySelectionChanged);
}

void SearchModel::ClearSelection()
{
    selectedIds.clear();
    NotifyAll(&SearchObserver::NotifySelectionChanged);
}

void SearchModel::SetPickedSave(SaveRecord* save)
{
    // Passing the kept record itself changes nothing, so pointers from GetPickedSave stay valid;
    // any other record replaces it and ends them.
    if (save == pickedSave.get())
        return;
    pickedSave.reset(save ? new SaveRecord(*save) : nullptr);
}

std::vector<const SaveRecord*> SearchModel::GetSaveList() const
{
    std::vector<const SaveRecord*> list;
    for (const std::unique_ptr<SaveRecord>& save : saves)
        list.push_back(save.get());
    return list;
}

int SearchModel::GetPageCount() const
{
    return SearchPages(DefaultOrdering()).PageCount(totalCount);
}
