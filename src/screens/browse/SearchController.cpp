/*
 * Drives the save browser from two sides: window actions start model queries or bulk tasks at
 * once, while Poll does the work that has to wait for a later tick. Typed searches, refused
 * queries and reloads asked for by tasks are remembered in flags that Poll retries until the model
 * accepts them. Bulk tasks work on copied ids and share only the reload flag with the controller.
 * A preview reports its choice through a callback, and Poll then deletes the preview and closes
 * the browser if a save was picked.
 */
#include "screens/browse/SearchController.h"

#include <vector>

#include "client/Client.h"
#include "client/SaveRecord.h"
#include "client/SessionUser.h"
#include "platform/SystemServices.h"
#include "render/Canvas.h"
#include "screens/browse/SearchModel.h"
#include "screens/browse/SearchView.h"
#include "screens/dialogs/ConfirmDialogueCallback.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/Task.h"
#include "toolkit/TaskWindow.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int64_t kTypingPauseMs = 600;

// One bulk action on saves: what the task says while it works on a save, the client call, and what
// it reports when the call fails. The id goes in the brackets of both texts.
struct BulkAction
{
    const char* status;
    const char* statusEnd;
    const char* failure;
    // Either "]: " followed by the client's reason, or a fixed ending without it.
    const char* failureEnd;
    bool withReason;
    // The delete and publish actions change what the page lists, so it is queried again.
    bool reloads;
    // Any result but ApiOk counts as a failure and ends the task.
    ApiResult (*call)(Client& client, int saveId);
};

// These wrappers give the client's methods one signature, so that a table row can hold each as a
// plain function pointer.
ApiResult DeleteSave(Client& client, int id)
{
    return client.DeleteOnlineSave(id);
}
ApiResult PublishSave(Client& client, int id)
{
    return client.SetSavePublished(id);
}
ApiResult UnpublishSave(Client& client, int id)
{
    return client.SetSaveUnpublished(id);
}
ApiResult FavouriteSave(Client& client, int id)
{
    return client.SetFavourite(id, true);
}
ApiResult UnfavouriteSave(Client& client, int id)
{
    return client.SetFavourite(id, false);
}

// Indexes kBulkActions, so the order here must match the order of its rows.
enum BulkKind
{
    DeleteSaves,
    PublishSaves,
    UnpublishSaves,
    FavouriteSaves,
    UnfavouriteSaves
};

// clang-format off
const BulkAction kBulkActions[] = {
    // status               end      failure                         ending                    reason  reloads  call
    {"Deleting save [",     "] ...", "\boFailed to delete [",      "]: ",                    true,  true,  DeleteSave},
    {"Publishing save [",   "]",     "\boFailed to publish [",     "], is this save yours?", false, true,  PublishSave},
    {"Unpublishing save [", "]",     "\boFailed to unpublish [",   "]: ",                    true,  true,  UnpublishSave},
    {"Favouring save [",    "]",     "\boFailed to favourite [",   "]: ",                    true,  false, FavouriteSave},
    {"Unfavouring save [",  "]",     "\boFailed to unfavourite [", "]: ",                    true,  false, UnfavouriteSave},
};
// clang-format on

// Runs one bulk action over its own copy of the selected ids, in selection order, stopping at the
// first failure; saves handled before it stay changed.
class SelectedSavesTask : public Task
{
public:
    SelectedSavesTask(const BulkAction& action, std::vector<int> saveIds,
                      std::shared_ptr<std::atomic<bool>> reloadRequested)
        : action(action), saveIds(std::move(saveIds)), reloadRequested(std::move(reloadRequested))
    {
    }
    // The wait belongs in this destructor: Run still reads saveIds and reloadRequested, and both
    // are destroyed before the base destructor gets its turn.
    ~SelectedSavesTask() override { WaitUntilFinished(); }

protected:
    bool Run() override
    {
        Client& client = Client::Instance();
        const size_t count = saveIds.size();
        for (size_t i = 0; i < count; ++i)
        {
            const std::string id = FormatInt(saveIds[i]);
            // For id 12 the delete action shows "Deleting save [12] ...", and a failed publish
            // ends in "[12], is this save yours?".
            SetStatus(action.status + id + action.statusEnd);
            if (action.call(client, saveIds[i]) != ApiOk)
            {
                SetError(action.failure + id + action.failureEnd +
                         (action.withReason ? client.LastError() : ""));
                // Saves handled before the failure have already changed, so the page is out of
                // date here too.
                RequestReload();
                return false;
            }
            // Counts finished saves: with three selected, the first gives 33 and the last 100.
            SetProgress(static_cast<int>(static_cast<float>(i + 1) / static_cast<float>(count) * 100));
        }
        RequestReload();
        return true;
    }

private:
    void RequestReload()
    {
        // Tasks only set the flag and Poll alone clears it, so several requests waiting at once
        // merge into one query.
        if (action.reloads)
            reloadRequested->store(true, std::memory_order_release);
    }

    // A reference, so the action must outlive the task; the rows of kBulkActions last as long as
    // the program.
    const BulkAction& action;
    std::vector<int> saveIds;
    std::shared_ptr<std::atomic<bool>> reloadRequested;
};

// " save" or " saves" after the count, as the questions read.
std::string SavesCounted(size_t count)
{
    return std::to_string(count) + (count > 1 ? " saves" : " save");
}

class OnConfirm : public ConfirmDialogueCallback
{
public:
    explicit OnConfirm(std::function<void()> confirmed) : confirmed(std::move(confirmed)) {}
    void DialogueClosed(PromptResult result) override
    {
        // With any other result the stored function never runs, so the saves and the selection
        // stay as they are.
        if (result == PromptResult::Okay)
            confirmed();
    }

private:
    std::function<void()> confirmed;
};
} // namespace

// Told by the preview when it closes: keeps a copy of the save when the player chose to open it.
class SearchController::OpenCallback : public ControllerCallback
{
public:
    explicit OpenCallback(SearchController& controller) : controller(controller) {}
    void ControllerClosed() override { controller.PreviewClosed(); }

private:
    SearchController& controller;
};

SearchController::SearchController(ControllerCallback* callback, Clock clock)
    : clock(clock ? std::move(clock) : Clock(sys::MonotonicMs)), model(std::make_unique<SearchModel>()),
      view(std::make_unique<SearchView>()), reloadRequested(std::make_shared<std::atomic<bool>>(false))
{
    // The view asks its controller from the model's first notifications on.
    view->AttachController(this);
    // Attached before the first query, so that the view hears of that query's start as well.
    model->AttachView(view.get());
    model->StartQuery(1, "");
    this->callback = callback;
}

// The preview goes first, because its callback reaches back into this controller and its model.
// The window is taken off while the view still exists, and only when it is on top, since PopWindow
// names no window and would take off another one.
SearchController::~SearchController()
{
    preview.reset();
    ui::WindowManager& windows = ui::WindowManager::Instance();
    if (windows.GetWindow() == view.get())
        windows.PopWindow();
    // The model holds a plain pointer to the view, so it is deleted before the view; its
    // destructor joins the workers.
    model.reset();
    view.reset();
    delete callback;
}

// With the list loaded and nobody signed in, favouritesFilter stays unset, and so does ownFilter
// unless the favourites filter is on. Those buttons then keep the state they had, because a loaded
// list alone is no reason to enable them.
SearchController::ButtonAccess SearchController::AccessForList(bool listLoaded, bool favouritesFilterOn,
                                                               const SessionUser& user)
{
    ButtonAccess access;
    const bool signedIn = user.ID != 0;
    access.pages = listLoaded;
    if (!listLoaded)
        access.favouritesFilter = false;
    else if (signedIn)
        access.favouritesFilter = true;
    if (!listLoaded || favouritesFilterOn)
    {
        access.ownFilter = false;
        access.sort = false;
    }
    else
    {
        access.sort = true;
        if (signedIn)
            access.ownFilter = true;
    }
    return access;
}

// For a signed-in player who is not staff, changeSelected and selectTiles stay unset: being signed
// in does not settle them. AccessForFilters decides changeSelected from the filters.
SearchController::ButtonAccess SearchController::AccessForUser(const SessionUser& user)
{
    ButtonAccess access;
    const bool signedIn = user.ID != 0;
    access.ownFilter = signedIn;
    access.favouritesFilter = signedIn;
    access.favourSelected = signedIn;
    if (!signedIn)
    {
        access.changeSelected = false;
        access.selectTiles = false;
    }
    else if (IsStaff(user))
    {
        access.changeSelected = true;
        access.selectTiles = true;
    }
    return access;
}

// With both filters off, a moderator gets true and an ordinary player false; with ownOnly on, both
// get true. The favourites filter makes it false for either.
SearchController::ButtonAccess SearchController::AccessForFilters(bool ownOnly, bool favouritesOnly,
                                                                  const SessionUser& user)
{
    ButtonAccess access;
    access.changeSelected = !favouritesOnly && (ownOnly || IsStaff(user));
    return access;
}

bool SearchController::IsStaff(const SessionUser& user)
{
    // The id is tested as well, so an elevation without a signed-in user gives no staff rights.
    return user.ID != 0 && (user.Elevation == SessionUser::ElevationAdmin ||
                            user.Elevation == SessionUser::ElevationModerator);
}

void SearchController::ListReplaced()
{
    Client::Instance().ClearPendingDownloads();
}

void SearchController::Close()
{
    // The controller lives on after closing, so the flag is dropped here; otherwise the next
    // opening would start with it still set.
    openAtOnce = false;
    ui::WindowManager& windows = ui::WindowManager::Instance();
    if (windows.GetWindow() == view.get())
        windows.PopWindow();
    if (callback)
        callback->ControllerClosed();
}

void SearchController::Poll()
{
    if (reloadRequested->load(std::memory_order_acquire))
    {
        // Repeats the current page and text. When the model refuses because a query still runs,
        // the flag stays set and the next tick tries again.
        if (model->StartQuery(model->GetPage(), model->GetQueryText()))
        {
            reloadRequested->store(false, std::memory_order_relaxed);
            delayedQueryPending = false;
        }
    }
    else if (delayedQueryPending && clock() > delayedQueryDue)
    {
        // A refusal leaves the search pending, so it starts on a later tick instead of being lost.
        if (model->StartQuery(1, delayedQuery))
            delayedQueryPending = false;
    }
    // Runs after the attempts above, so a query that finishes now clears the way for a waiting one
    // on the next tick.
    model->Poll();
    if (preview && preview->HasExited)
    {
        // PreviewClosed only records the choice. Deleting the preview here keeps it from being
        // destroyed inside its own callback.
        preview.reset();
        if (model->GetPickedSave())
            Close();
    }
}

SaveRecord* SearchController::PickedSave() const
{
    return model->GetPickedSave();
}

void SearchController::ClearPickedSave()
{
    model->SetPickedSave(nullptr);
}

void SearchController::QueueSearch(const std::string& text, bool now)
{
    // Stored even for an immediate search, because Poll takes the text from here if the model
    // refuses it now.
    delayedQuery = text;
    if (now)
    {
        // Success also cancels a search typed earlier and still waiting.
        delayedQueryPending = !model->StartQuery(1, text);
        return;
    }
    // Each call moves the due time: with keys at 0, 200 and 400 ms it ends at 1000, and the first
    // tick after that starts one query for the last text.
    delayedQueryDue = clock() + kTypingPauseMs;
    delayedQueryPending = true;
}

void SearchController::SearchFor(const std::string& text)
{
    view->StartSearch(text);
}

void SearchController::PrevPage()
{
    if (model->GetPage() > 1)
        model->StartQuery(model->GetPage() - 1, model->GetQueryText());
}

void SearchController::NextPage()
{
    if (model->GetPage() < model->GetPageCount())
        model->StartQuery(model->GetPage() + 1, model->GetQueryText());
}

void SearchController::GoToPage(int page)
{
    if (page == model->GetPage() || page <= 0 || page > model->GetPageCount())
        return;
    model->StartQuery(page, model->GetQueryText());
}

void SearchController::ToggleSort()
{
    // Any order other than "new" turns into "new", so the button switches between two states.
    // While a query runs, the model keeps its order and refuses the new query, so the click has no
    // effect beyond the notification.
    model->SetSort(model->GetSortOrder() != "new" ? "new" : "best");
    model->StartQuery(1, model->GetQueryText());
}

void SearchController::SetOwnOnly(bool ownOnly)
{
    // The two filters exclude each other, as a query carries a single category. For a signed-in
    // player, setting either one clears the other, even when it is being switched off.
    if (Client::Instance().CurrentUser().ID != 0)
        model->SetFavouritesOnly(false);
    else
        ownOnly = false;
    model->SetOwnOnly(ownOnly);
    model->StartQuery(1, model->GetQueryText());
}

void SearchController::SetFavouritesOnly(bool favouritesOnly)
{
    if (Client::Instance().CurrentUser().ID != 0)
        model->SetOwnOnly(false);
    else
        favouritesOnly = false;
    model->SetFavouritesOnly(favouritesOnly);
    model->StartQuery(1, model->GetQueryText());
}

void SearchController::SetSaveSelected(int saveId, bool selected)
{
    if (Client::Instance().CurrentUser().ID == 0)
        return;
    if (selected)
        model->SelectSave(saveId);
    else
        model->DeselectSave(saveId);
}

void SearchController::ClearSelection()
{
    model->ClearSelection();
}

void SearchController::RemoveSelected()
{
    const size_t count = model->GetSelectedIds().size();
    // The count in the question is taken now, but the ids are read only after the answer. The
    // callback captures this, so the controller must still exist when the prompt is answered.
    new ConfirmPrompt("Delete saves", "Are you sure you want to delete " + SavesCounted(count) + "?",
                      new OnConfirm([this] { RemoveSelectedConfirmed(); }));
}

void SearchController::UnpublishSelected(bool publish)
{
    const size_t count = model->GetSelectedIds().size();
    new ConfirmPrompt(publish ? "Publish Saves" : "Unpublish Saves",
                      std::string("Are you sure you want to ") + (publish ? "publish " : "unpublish ") +
                          SavesCounted(count) + "?",
                      new OnConfirm([this, publish] { UnpublishSelectedConfirmed(publish); }));
}

void SearchController::RemoveSelectedConfirmed()
{
    // GetSelectedIds returns a copy, so clearing the selection below does not touch the ids the
    // task works through.
    new TaskWindow("Removing saves",
                   new SelectedSavesTask(kBulkActions[DeleteSaves], model->GetSelectedIds(), reloadRequested),
                   true);
    model->ClearSelection();
    // This query may still list saves the task has yet to delete; the task's own reload request
    // fetches the page again when it ends.
    model->StartQuery(model->GetPage(), model->GetQueryText());
}

void SearchController::UnpublishSelectedConfirmed(bool publish)
{
    // The selection stays in place while the task runs; the query started by its reload request
    // clears it.
    new TaskWindow(publish ? "Publishing Saves" : "Unpublishing Saves",
                   new SelectedSavesTask(kBulkActions[publish ? PublishSaves : UnpublishSaves],
                                         model->GetSelectedIds(), reloadRequested),
                   true);
}

void SearchController::FavouriteSelected()
{
    const bool unfavour = model->GetFavouritesOnly();
    new TaskWindow(unfavour ? "Unfavouring saves" : "Favouring saves",
                   new SelectedSavesTask(kBulkActions[unfavour ? UnfavouriteSaves : FavouriteSaves],
                                         model->GetSelectedIds(), reloadRequested),
                   true);
    // Favouring asks for no reload, so no query follows that would clear the selection.
    model->ClearSelection();
}

void SearchController::SetOpenAtOnce(bool atOnce)
{
    openAtOnce = atOnce;
}

void SearchController::OpenPreview(int saveId, int date)
{
    preview.reset();
    ui::WindowManager& windows = ui::WindowManager::Instance();
    // The screen copy taken when the preview is pushed, and shown behind it, carries the dark strip.
    if (windows.Screen)
        windows.Screen->FillRectangle(204, 404, 204, 20, 0, 0, 0, 150);
    // The value of openAtOnce at this moment is handed over; a later SetOpenAtOnce affects only
    // previews opened after it.
    preview = std::make_unique<PreviewController>(saveId, date, openAtOnce, new OpenCallback(*this));
    windows.PushWindow(preview->GetView());
}

void SearchController::PreviewClosed()
{
    SaveRecord* save = preview ? preview->CurrentSave() : nullptr;
    // The model copies the record, so the pick outlives the preview. Closing without opening
    // passes null, which also forgets an earlier pick.
    model->SetPickedSave(preview && preview->WantsOpen() ? save : nullptr);
}
