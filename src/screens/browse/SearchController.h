#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ControllerCallback;
class PreviewController;
class SaveRecord;
class SearchModel;
class SearchView;
class SessionUser;

// Runs the online save browser: owns its model and its window, turns the window's actions into queries
// (delaying those typed), opens the preview of a clicked save and hands a save opened there to the
// opener, and runs the bulk actions on the selected saves as tasks behind progress windows. The game
// screen keeps one for as long as it lives, so query, page and selection survive closing the browser;
// the controller therefore never marks itself exited. Main thread only.
class SearchController
{
public:
    // Milliseconds of a clock that never goes backwards; tests give their own.
    using Clock = std::function<int64_t()>;

    // Owns the callback (null allowed). Starts the query of the first page at once.
    explicit SearchController(ControllerCallback* callback, Clock clock = nullptr);
    // Deletes an open preview and takes the window off the screen when it is on top. A query still
    // running is waited for; a task still running keeps the reload flag it shares alive by itself.
    ~SearchController();
    SearchController(const SearchController&) = delete;
    SearchController& operator=(const SearchController&) = delete;

    SearchView* GetView() const { return view.get(); }
    SearchModel* GetModel() const { return model.get(); }
    int64_t Now() const { return clock(); }

    // Takes the window off the screen and tells the callback; the opener then reads PickedSave.
    void Close();
    // Once a tick of the window: starts a reload or a due delayed query, takes over results and
    // removes a preview that has closed (closing the browser when a save was picked in it).
    void Poll();
    // The save opened in the preview, the model's (null when none); ClearPickedSave frees it.
    SaveRecord* PickedSave() const;
    void ClearPickedSave();

    // A query of page 1: at once (kept for later ticks when one still runs), or 600 ms after the last
    // call without now.
    void QueueSearch(const std::string& text, bool now);
    // Shows the text in the search box and searches for it at once.
    void SearchFor(const std::string& text);
    void PrevPage();
    void NextPage();
    // Nothing for the current page, a page below 1 or above the page count.
    void GoToPage(int page);
    void ToggleSort();
    // The filters need a signed-in player; without one they are switched off. Each queries page 1.
    void SetOwnOnly(bool ownOnly);
    void SetFavouritesOnly(bool favouritesOnly);

    // Only a signed-in player selects saves.
    void SetSaveSelected(int saveId, bool selected);
    void ClearSelection();
    // Ask first, then delete, publish or unpublish the selected saves on a task.
    void RemoveSelected();
    void UnpublishSelected(bool publish);
    // Favours the selected saves, or unfavours them while the favourites filter is on; no question.
    void FavouriteSelected();

    // While a Ctrl key is held, a preview opened opens its save as soon as it has arrived.
    void SetOpenAtOnce(bool atOnce);
    // Opens the preview of the save's version (date 0: the current one), replacing one still held.
    void OpenPreview(int saveId, int date);

    // Which of the window's buttons may be pressed. An unset entry leaves its button as it is.
    struct ButtonAccess
    {
        // The previous and next page.
        std::optional<bool> pages;
        std::optional<bool> sort;
        std::optional<bool> ownFilter;
        std::optional<bool> favouritesFilter;
        // Favouring or unfavouring the selected saves.
        std::optional<bool> favourSelected;
        // Deleting, publishing or unpublishing the selected saves.
        std::optional<bool> changeSelected;
        // Whether the tiles can be selected; tiles that cannot are also deselected.
        std::optional<bool> selectTiles;
    };
    // A list that has not arrived yet leaves nothing to page through, filter or sort; with the
    // favourites filter on, neither the own filter nor sorting applies. The filters need a player.
    static ButtonAccess AccessForList(bool listLoaded, bool favouritesFilterOn, const SessionUser& user);
    // The filters and favouring need a player; changing saves not one's own needs a moderator or an
    // administrator, who may select tiles at once.
    static ButtonAccess AccessForUser(const SessionUser& user);
    // The selected saves are changed only without the favourites filter, and only the player's own
    // unless the player is a moderator or an administrator.
    static ButtonAccess AccessForFilters(bool ownOnly, bool favouritesOnly, const SessionUser& user);
    // A moderator or an administrator.
    static bool IsStaff(const SessionUser& user);

    // The model's list was replaced: downloads still pending for the old one are dropped.
    void ListReplaced();

    // What the game screen tests before deleting a child controller; never set.
    bool HasExited = false;

private:
    class OpenCallback;

    void RemoveSelectedConfirmed();
    void UnpublishSelectedConfirmed(bool publish);
    void PreviewClosed();

    Clock clock;
    std::unique_ptr<SearchModel> model;
    std::unique_ptr<SearchView> view;
    std::unique_ptr<PreviewController> preview;
    ControllerCallback* callback = nullptr;
    int64_t delayedQueryDue = 0;
    std::string delayedQuery;
    bool delayedQueryPending = false;
    bool openAtOnce = false;
    // Set by the delete and publish tasks from their threads when they end (release); Poll reads it
    // (acquire). Shared, so that a task outliving the controller writes into a flag that still exists.
    std::shared_ptr<std::atomic<bool>> reloadRequested;
};
