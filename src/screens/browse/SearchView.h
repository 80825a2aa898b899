#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/ClientListener.h"
#include "screens/browse/SearchController.h"
#include "screens/browse/SearchObserver.h"
#include "toolkit/Window.h"

namespace ui
{
class Button;
class Label;
class RichLabel;
class SaveButton;
class Spinner;
class Textbox;
} // namespace ui

// The window of the online save browser, covering the screen: the search box with the favourites, sort
// and own-saves buttons, the grid of save tiles, in the default view the message of the day and the
// popular tags above a smaller grid, the page controls, and the bulk-action buttons that replace them
// while saves are selected. It shows its model and hands every action to its controller.
class SearchView : public ui::Window, public ClientListener, public SearchObserver
{
public:
    SearchView();
    // Unsubscribes from the client.
    ~SearchView() override;

    // Not owned; set once, by the controller that owns the view.
    void AttachController(SearchController* controller);

    void NotifySaveListChanged(SearchModel* model) override;
    void NotifyTagListChanged(SearchModel* model) override;
    void NotifyPageChanged(SearchModel* model) override;
    void NotifySortChanged(SearchModel* model) override;
    void NotifyOwnOnlyChanged(SearchModel* model) override;
    void NotifyFavouritesOnlyChanged(SearchModel* model) override;
    void NotifySelectionChanged(SearchModel* model) override;

    void NotifySessionUserChanged(Client* client) override;
    void NotifyMotdChanged(Client* client) override;

    // Shows the text in the search box and searches for it at once.
    virtual void StartSearch(const std::string& text);

    // Once a frame while on top: takes over query results and applies an edited page, then ticks the
    // window.
    void DispatchTick(float dt) override;

protected:
    void OnDraw() override;
    // Keys let go while another window is on top never arrive here: a Ctrl held then is forgotten.
    void OnFocusLost() override;
    void OnConfirmRequested(int method) override;
    void OnMouseWheel(int x, int y, int delta) override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
    void OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
    void UpdateAccess();
    void SearchTextEdited();
    void PageTextEdited();
    void ClearSearch();
    void EnableListButtons(SearchModel* model);
    void RemoveTiles();
    void ShowStatus(const std::string& text);
    void ApplyAccess(const SearchController::ButtonAccess& access);
    // Takes a component out of the window; it is deleted at the next tick, because the running event,
    // in this window or a tile's context menu, may be its own click.
    void Discard(ui::Component* component);
    void FreeRetired();
    // Takes a kept component out of the window so that it can be added again later.
    void TakeOut(ui::Component* component);

    SearchController* controller = nullptr;
    std::vector<ui::SaveButton*> tiles;
    std::vector<ui::Button*> tagButtons;
    ui::Button* favouritesButton;
    ui::Button* nextButton;
    ui::Button* prevButton;
    ui::Label* statusLabel = nullptr;
    ui::Textbox* searchBox;
    ui::Textbox* pageBox;
    ui::Label* pageLabel;
    ui::Label* pageCountLabel;
    ui::Label* tagsHeading;
    ui::RichLabel* motdLabel;
    ui::Button* sortButton;
    ui::Button* ownButton;
    ui::Spinner* spinner;
    ui::Button* deleteButton;
    ui::Button* publishButton;
    ui::Button* favouriteButton;
    ui::Button* clearSelectionButton;
    // The page box applies its page a while after its last edit; the first tick applies it once.
    bool pageEdited = true;
    int64_t pageEditDue = 0;
    int pageCount = 0;
    bool publishSelected = false;
    // Whether tagsHeading and motdLabel are in the window (they are kept when they are not).
    bool tagCloudInWindow = false;
    std::vector<ui::Component*> retired;
};
