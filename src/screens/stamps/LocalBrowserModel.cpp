/*
 * Keeps the browser's state and tells each attached view when a part of it changes. Loading a page
 * goes from the page number to a start index, from there to ids and then to loaded stamps. The
 * selection is held as ids, not as stamps, so it survives a change of page.
 */
#include "screens/stamps/LocalBrowserModel.h"

#include <algorithm>

#include "client/Client.h"
#include "client/SaveFile.h"
#include "screens/stamps/LocalBrowserView.h"

LocalBrowserModel::LocalBrowserModel(Client& client) : client(client) {}

// Defined here because deleting the picked stamp needs the complete SaveFile type, which the
// header only declares.
LocalBrowserModel::~LocalBrowserModel() = default;

void LocalBrowserModel::AttachView(LocalBrowserView* view)
{
    observers.push_back(view);
    view->NotifySavesListChanged(this);
    view->NotifyPageChanged(this);
}

// 41 stamps give 2 full pages plus 1, so 3; 40 give 2.
int LocalBrowserModel::GetPageCount() const
{
    const int count = client.StampCount();
    return std::max(1, count / kStampsPerPage + (count % kStampsPerPage != 0 ? 1 : 0));
}

void LocalBrowserModel::UpdateStampsList(int page)
{
    savesList.clear();
    currentPage = page;
    notifyPageChanged();
    notifySavesListChanged();
    // Pages far past the list ask for a start no stamp has, in a form that cannot overflow.
    const long long start = (static_cast<long long>(page) - 1) * kStampsPerPage;
    stampIDs.clear();
    // Page 3 starts at index 40; page 0 would give -20, so its list stays empty.
    if (start >= 0 && start < client.StampCount())
        stampIDs = client.StampIds(static_cast<int>(start), kStampsPerPage);
    for (const std::string& id : stampIDs)
        savesList.push_back(client.LoadStamp(id));
    notifySavesListChanged();
}

void LocalBrowserModel::SelectStamp(const std::string& id)
{
    if (std::find(selected.begin(), selected.end(), id) != selected.end())
        return;
    selected.push_back(id);
    notifySelectedChanged();
}

void LocalBrowserModel::DeselectStamp(const std::string& id)
{
    const auto kept = std::remove(selected.begin(), selected.end(), id);
    if (kept == selected.end())
        return;
    selected.erase(kept, selected.end());
    notifySelectedChanged();
}

void LocalBrowserModel::ClearSelection()
{
    selected.clear();
    notifySelectedChanged();
}

// A copy is needed because the tile that owns the file goes with the next page load.
void LocalBrowserModel::SetStamp(const SaveFile& file)
{
    stamp = std::make_unique<SaveFile>(file);
}

void LocalBrowserModel::RescanStamps()
{
    client.ScanStampDirectory();
}

// The page notice follows because the page controls show or hide with the list.
void LocalBrowserModel::notifySavesListChanged()
{
    for (LocalBrowserView* view : observers)
    {
        view->NotifySavesListChanged(this);
        view->NotifyPageChanged(this);
    }
}

void LocalBrowserModel::notifyPageChanged()
{
    for (LocalBrowserView* view : observers)
        view->NotifyPageChanged(this);
}

void LocalBrowserModel::notifySelectedChanged()
{
    for (LocalBrowserView* view : observers)
        view->NotifySelectedChanged(this);
}
