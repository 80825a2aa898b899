/*
 * Lays out the fixed controls once in the constructor, then updates the tiles, tag buttons and
 * page controls as the model notifies. Clicks, keys and the wheel go to the controller, which
 * starts null and must be attached before a list notification or input arrives, since those use it
 * unchecked. Each tick frees the components retired earlier, lets the controller poll for results,
 * then applies a page edit that has come due. Components that go for good pass through retired,
 * while the message of the day and the tag heading are taken out and put back.
 */
#include "screens/browse/SearchView.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include "client/Client.h"
#include "client/SaveRecord.h"
#include "client/SessionUser.h"
#include "platform/TextHelpers.h"
#include "render/Canvas.h"
#include "render/IconId.h"
#include "screens/browse/SearchController.h"
#include "screens/browse/SearchModel.h"
#include "screens/dialogs/MessageBoxParts.h"
#include "screens/tiles/SaveButton.h"
#include "toolkit/Button.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/RichLabel.h"
#include "toolkit/SaveButtonAction.h"
#include "toolkit/Spinner.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kWidth = 629;
constexpr int kHeight = 424;
constexpr int kColumns = 5;
constexpr int kBottomRowY = 406;
// A typed text of one to three characters is too short to search for.
constexpr size_t kShortestQuery = 4;
// How long the page box must go without an edit before its page is opened.
constexpr int64_t kPageEditDelayMs = 600;
constexpr int kTagColumns = 6;
constexpr int kTagRows = 4;
constexpr int kTagGap = 2;
constexpr int kTagsTop = 61;
// The page controls sit left of these columns, as wide as the page count's text makes them.
constexpr int kPageLabelRight = 294;
constexpr int kPageBoxRight = 325;
const ui::Colour kBlack{0, 0, 0, 255};
const ui::Colour kSearchEdge{170, 170, 170, 255};

// Adapts a plain function to the textbox's action interface. The function isn't given the textbox,
// so it has to reach the box through what it captured.
class CallOnEdit : public ui::TextboxAction
{
public:
    explicit CallOnEdit(std::function<void()> onEdit) : onEdit(std::move(onEdit)) {}
    void OnTextChanged(ui::Textbox*) override { onEdit(); }

private:
    std::function<void()> onEdit;
};

// The new button isn't in a window yet: the caller has to pass it to AddComponent, or nothing will
// show or free it.
ui::Button* MakeButton(ui::Vec2i position, ui::Vec2i size, const std::string& text,
                       std::function<void()> onClick)
{
    auto* button = new ui::Button(position, size, text, "");
    button->SetAction(new message_box::CallAction(std::move(onClick)));
    return button;
}

ui::Button* MakeToggle(ui::Vec2i position, ui::Vec2i size, const std::string& text, IconId icon,
                       std::function<void()> onClick)
{
    ui::Button* button = MakeButton(position, size, text, std::move(onClick));
    button->SetToggleMode(true);
    button->SetIcon(static_cast<int>(icon));
    return button;
}

// An empty optional leaves the button as it is, which differs from false: one access decision can
// thus change some buttons without touching the rest.
void Enable(ui::Button* button, std::optional<bool> enabled)
{
    if (enabled)
        button->Enabled = *enabled;
}

// How bright a tag of the cloud is drawn: the first (most used) tag at 255, a tag used by nobody at 127.
uint8_t TagBrightness(int count, int firstCount)
{
    // Without this case the division below would be by zero; every tag then gets the same middling
    // grey.
    if (firstCount == 0)
        return 192;
    // The count is widened before multiplying so that a large one can't overflow. With a first tag
    // used 200 times, a tag used 50 times gets 50 * 128 / 200 + 127 = 159.
    const int64_t brightness = static_cast<int64_t>(count) * 128 / firstCount + 127;
    // A tag used more often than the first one would come out above 255 and wrap around to a dark
    // shade in the cast.
    return static_cast<uint8_t>(std::clamp<int64_t>(brightness, 0, 255));
}

struct GridLayout
{
    int rows;
    int top;
    int rowHeight;
};

// Three rows under the tag cloud in the default view, four otherwise.
GridLayout GridFor(bool tagCloudShown)
{
    const int rows = tagCloudShown ? 3 : 4;
    const int top = tagCloudShown ? (kHeight - 46) / 4 + 26 : 28;
    const int gridHeight = tagCloudShown ? kHeight - top - 18 : kHeight - 46;
    return GridLayout{rows, top, gridHeight / rows};
}
} // namespace

SearchView::SearchView() : ui::Window(ui::Vec2i(0, 0), ui::Vec2i(kWidth, kHeight))
{
    Client::Instance().Subscribe(this);

    pageLabel = new ui::Label(ui::Vec2i(0, kBottomRowY), ui::Vec2i(30, 16), "Page");
    pageLabel->Look.HorizontalPlacement = ui::Style::HRight;
    AddComponent(pageLabel);
    pageCountLabel = new ui::Label(ui::Vec2i(320, kBottomRowY), ui::Vec2i(50, 16), "");
    pageCountLabel->Look.HorizontalPlacement = ui::Style::HLeft;
    AddComponent(pageCountLabel);
    pageBox = new ui::Textbox(ui::Vec2i(283, kBottomRowY), ui::Vec2i(41, 16), "", "");
    pageBox->SetInputKind(ui::Textbox::InputDigits);
    pageBox->SetAction(new CallOnEdit([this] { PageTextEdited(); }));
    AddComponent(pageBox);

    // The click handlers read the controller member when they run, not when they are created, so
    // it may still be null here. Sorting is simply flipped by the controller, while the two
    // filters hand over their button's state.
    sortButton = MakeToggle(ui::Vec2i(489, 10), ui::Vec2i(61, 17), "Sort", IconId::SortByVotes,
                            [this] { controller->ToggleSort(); });
    AddComponent(sortButton);
    ownButton = MakeToggle(ui::Vec2i(559, 10), ui::Vec2i(61, 17), "My Own", IconId::MyOwn,
                           [this] { controller->SetOwnOnly(ownButton->IsToggledOn()); });
    AddComponent(ownButton);

    const ui::Vec2i searchPosition(60, 10);
    const ui::Vec2i searchSize(391, 17);
    favouritesButton = MakeToggle(ui::Vec2i(searchPosition.X + searchSize.X + 15, searchPosition.Y),
                                  ui::Vec2i(17, 17), "", IconId::Favourite,
                                  [this] { controller->SetFavouritesOnly(favouritesButton->IsToggledOn()); });
    favouritesButton->Look.TextInsets.Left += 2;
    favouritesButton->Look.EdgeNormal = kSearchEdge;
    AddComponent(favouritesButton);
    auto* clearSearchButton = MakeButton(ui::Vec2i(searchPosition.X + searchSize.X - 1, searchPosition.Y),
                                         ui::Vec2i(17, 17), "", [this] { ClearSearch(); });
    clearSearchButton->SetIcon(static_cast<int>(IconId::ClearSearch));
    clearSearchButton->Look.TextInsets.Top += 2;
    clearSearchButton->Look.TextInsets.Left += 2;
    clearSearchButton->Look.EdgeNormal = kSearchEdge;
    AddComponent(clearSearchButton);

    nextButton = MakeButton(ui::Vec2i(577, kBottomRowY), ui::Vec2i(50, 16), "Next \x95",
                            [this] { controller->NextPage(); });
    nextButton->Look.HorizontalPlacement = ui::Style::HRight;
    nextButton->Visible = false;
    AddComponent(nextButton);
    prevButton = MakeButton(ui::Vec2i(2, kBottomRowY), ui::Vec2i(50, 16), "\x96 Prev",
                            [this] { controller->PrevPage(); });
    prevButton->Look.HorizontalPlacement = ui::Style::HLeft;
    prevButton->Visible = false;
    AddComponent(prevButton);

    searchBox = new ui::Textbox(searchPosition, searchSize, "", "[search]");
    searchBox->Look.IconId = static_cast<int>(IconId::Search);
    searchBox->Look.HorizontalPlacement = ui::Style::HLeft;
    searchBox->Look.VerticalPlacement = ui::Style::VMiddle;
    searchBox->SetAction(new CallOnEdit([this] { SearchTextEdited(); }));
    AddComponent(searchBox);

    spinner = new ui::Spinner(ui::Vec2i(302, 224), ui::Vec2i(24, 24));
    AddComponent(spinner);
    auto* searchCaption = new ui::Label(ui::Vec2i(10, 10), ui::Vec2i(50, 16), "Search:");
    searchCaption->Look.HorizontalPlacement = ui::Style::HLeft;
    AddComponent(searchCaption);

    deleteButton = MakeButton(ui::Vec2i(107, kBottomRowY), ui::Vec2i(100, 16), "Delete",
                              [this] { controller->RemoveSelected(); });
    // publishSelected is read at the click, so the action matches the text that
    // NotifySelectionChanged last put on the button.
    publishButton = MakeButton(ui::Vec2i(212, kBottomRowY), ui::Vec2i(100, 16), "Unpublish",
                               [this] { controller->UnpublishSelected(publishSelected); });
    favouriteButton = MakeButton(ui::Vec2i(317, kBottomRowY), ui::Vec2i(100, 16), "Favourite",
                                 [this] { controller->FavouriteSelected(); });
    clearSelectionButton = MakeButton(ui::Vec2i(422, kBottomRowY), ui::Vec2i(100, 16), "Clear selection",
                                      [this] { controller->ClearSelection(); });
    // These buttons share the bottom row with the page controls and overlap them, so they start
    // hidden and NotifySelectionChanged swaps the two sets.
    for (ui::Button* button : {deleteButton, publishButton, favouriteButton, clearSelectionButton})
    {
        button->Visible = false;
        AddComponent(button);
    }

    // Neither label is added to the window here; NotifyTagListChanged does that when the tag cloud
    // is shown. The view keeps both for its whole life and deletes them itself.
    motdLabel = new ui::RichLabel(ui::Vec2i(51, 30), ui::Vec2i(527, 16), Client::Instance().Motd());
    tagsHeading = new ui::Label(ui::Vec2i(270, 44), ui::Vec2i(89, 16), "\boPopular Tags:");

    SetFocus(searchBox);
    // The controller isn't attached yet, so this only enables or disables buttons for the current
    // user.
    UpdateAccess();
}

SearchView::~SearchView()
{
    Client::Instance().Unsubscribe(this);
    // The labels must leave the window before they are deleted, or it would still hold pointers to
    // them when its own destructor runs.
    if (tagCloudInWindow)
    {
        TakeOut(motdLabel);
        TakeOut(tagsHeading);
    }
    delete motdLabel;
    delete tagsHeading;
    // Retired components have already left the window, so the view is the one that has to free
    // them.
    for (ui::Component* component : retired)
        delete component;
}

void SearchView::AttachController(SearchController* searchController)
{
    controller = searchController;
}

void SearchView::TakeOut(ui::Component* component)
{
    RemoveComponent(component);
    component->SetParentWindow(nullptr);
}

// The caller must also drop its own pointer, as the component is gone after the next tick.
void SearchView::Discard(ui::Component* component)
{
    RemoveComponent(component);
    retired.push_back(component);
}

void SearchView::FreeRetired()
{
    for (ui::Component* component : retired)
        delete component;
    retired.clear();
}

void SearchView::RemoveTiles()
{
    for (ui::SaveButton* tile : tiles)
        Discard(tile);
    tiles.clear();
}

void SearchView::NotifySaveListChanged(SearchModel* model)
{
    const std::vector<const SaveRecord*> saves = model->GetSaveList();
    favouriteButton->SetText(model->GetFavouritesOnly() ? "Unfavourite" : "Favourite");
    // The controller hears of the new list while the old tiles still exist; they are discarded
    // right after.
    controller->ListReplaced();
    RemoveTiles();

    const SessionUser user = Client::Instance().CurrentUser();
    const bool loaded = model->GetListLoaded();
    ApplyAccess(SearchController::AccessForList(loaded, favouritesButton->IsToggledOn(), user));
    spinner->Visible = false;

    // An empty list has three meanings: still loading, failed with an error text, or loaded
    // without a match. Only the first shows the spinner, which was hidden above for all the
    // others.
    if (saves.empty())
    {
        // The label is kept from one empty list to the next, so going from loading to a result
        // only changes its text.
        if (!statusLabel)
        {
            statusLabel = new ui::Label(ui::Vec2i(214, 206), ui::Vec2i(200, 12), "");
            AddComponent(statusLabel);
        }
        if (!loaded)
        {
            ShowStatus("Loading...");
            spinner->Visible = true;
        }
        else
            ShowStatus("\bo" + (model->GetErrorText().empty() ? std::string("No saves found")
                                                              : model->GetErrorText()));
        return;
    }

    if (statusLabel)
    {
        Discard(statusLabel);
        // Without the reset, the next empty list would write to a label that has been deleted.
        statusLabel = nullptr;
    }
    // Connects a tile's events to the view. The two callbacks with double names start searches
    // here, for the save's history or for its author, so save 123 leads to the query
    // "history:123".
    class SaveOpenAction : public ui::SaveButtonAction
    {
    public:
        explicit SaveOpenAction(SearchView* view) : view(view) {}
        void OnOpen(ui::SaveButton* tile) override
        {
            view->controller->OpenPreview(tile->GetSave()->GetId(), tile->GetSave()->GetVersion());
        }
        void OnHistoryOrRename(ui::SaveButton* tile) override
        {
            view->StartSearch("history:" + FormatInt(tile->GetSave()->GetId()));
        }
        void OnAuthorOrDelete(ui::SaveButton* tile) override
        {
            view->StartSearch("user:" + tile->GetSave()->GetUserName());
        }
        void OnSelectionChanged(ui::SaveButton* tile) override
        {
            view->controller->SetSaveSelected(tile->GetSave()->GetId(), tile->GetSelected());
        }

    private:
        SearchView* view;
    };

    const GridLayout grid = GridFor(model->GetTagCloudShown());
    const int columnWidth = kWidth / kColumns;
    // The model may hold more saves than the grid has cells, or fewer on the last page, so the
    // smaller number wins.
    const size_t shown = std::min(saves.size(), static_cast<size_t>(grid.rows * kColumns));
    for (size_t i = 0; i < shown; ++i)
    {
        // Tiles fill the grid row by row. In the full grid, index 7 is column 2 of row 1, at x = 2
        // * 125 + 2 = 252 and y = 94 + 28 + 1 = 123.
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // The tile gets its own copy of the record, so it doesn't point into the model's list.
        auto* tile =
            new ui::SaveButton(ui::Vec2i(column * columnWidth + 2, row * grid.rowHeight + grid.top + 1),
                               ui::Vec2i(columnWidth - 2, grid.rowHeight - 2), new SaveRecord(*saves[i]));
        tile->BuildContextMenu(ui::SaveButton::OnlineMenu);
        tile->SetAction(new SaveOpenAction(this));
        tile->SetSelectable(user.ID != 0);
        // Votes show on the user's own saves, or on every save for staff. An ID of 0 turns off
        // both votes and selection, whatever the names say.
        tile->SetShowVotes(user.ID != 0 &&
                           (saves[i]->GetUserName() == user.Username || SearchController::IsStaff(user)));
        tiles.push_back(tile);
        AddComponent(tile);
    }
}

void SearchView::ShowStatus(const std::string& text)
{
    statusLabel->SetText(text);
}

void SearchView::NotifyTagListChanged(SearchModel* model)
{
    const std::vector<std::pair<std::string, int>> tags = model->GetTagList();
    // Taking the labels out first keeps them from being added twice when the cloud is shown again,
    // and leaves them out when it isn't.
    if (tagCloudInWindow)
    {
        TakeOut(motdLabel);
        TakeOut(tagsHeading);
        tagCloudInWindow = false;
    }
    // A tag's click starts a search that can lead back here, so the buttons are retired rather
    // than deleted on the spot.
    for (ui::Button* button : tagButtons)
        Discard(button);
    tagButtons.clear();
    if (!model->GetTagCloudShown())
        return;

    tagsHeading->Position.Y = 44;
    AddComponent(tagsHeading);
    motdLabel->Position.Y = 30;
    AddComponent(motdLabel);
    tagCloudInWindow = true;

    class TagAction : public ui::ButtonAction
    {
    public:
        TagAction(SearchView* view, std::string tag) : view(view), tag(std::move(tag)) {}
        void OnClicked(ui::Button*) override { view->StartSearch(tag); }

    private:
        SearchView* view;
        std::string tag;
    };
    // Six columns of 629 / 6 - 2 = 102 pixels, and rows of 12. The fourth row starts at 61 + 3 *
    // 14 = 103 and ends at 115, just above the grid's top at 120.
    const int tagWidth = kWidth / kTagColumns - kTagGap;
    const int tagHeight = ((kHeight - (kHeight - 46) / 4 - 44) / 3 - 39) / 4 - kTagGap;
    const size_t shown = std::min(tags.size(), static_cast<size_t>(kTagColumns * kTagRows));
    for (size_t i = 0; i < shown; ++i)
    {
        const int column = static_cast<int>(i) % kTagColumns;
        const int row = static_cast<int>(i) / kTagColumns;
        auto* button = new ui::Button(
            ui::Vec2i(kTagGap + column * (tagWidth + kTagGap), kTagsTop + row * (tagHeight + kTagGap)),
            ui::Vec2i(tagWidth, tagHeight), tags[i].first, "");
        button->SetAction(new TagAction(this, tags[i].first));
        // Reading the first tag is valid because the loop doesn't run on an empty list. The
        // brightness relies on that tag being the most used.
        const uint8_t v = TagBrightness(tags[i].second, tags[0].second);
        button->Look.EdgeNormal = kBlack;
        button->Look.EdgeHover = kBlack;
        button->Look.EdgePressed = kBlack;
        button->Look.FillHover = kBlack;
        button->Look.TextNormal = ui::Colour{v, v, v, 255};
        // Only red and green are dimmed, which gives a bluish tint: 255 becomes 212, 212, 255.
        const auto hoverShade = static_cast<uint8_t>(v * 5 / 6);
        button->Look.TextHover = ui::Colour{hoverShade, hoverShade, v, 255};
        AddComponent(button);
        tagButtons.push_back(button);
    }
}

void SearchView::NotifyPageChanged(SearchModel* model)
{
    // Kept because PageTextEdited limits typed pages to it between notifications.
    pageCount = model->GetPageCount();
    const bool hasSaves = !model->GetSaveList().empty();
    if (hasSaves)
    {
        pageCountLabel->SetText("of " + FormatInt(pageCount));
        // The label and box shift left as the count's text grows, since the text itself starts at
        // a fixed column. For a width of 40 the label goes to 254 and the box to 285, 36 wide.
        const int width = Canvas::MeasureText(pageCountLabel->GetText());
        pageLabel->Position.X = kPageLabelRight - width;
        pageBox->Position.X = kPageBoxRight - width;
        pageBox->Size.X = width - 4;
        pageBox->SetText(FormatInt(model->GetPage()));
    }
    pageLabel->Visible = hasSaves;
    pageCountLabel->Visible = hasSaves;
    pageBox->Visible = hasSaves;
    // These two depend on the page alone, not on there being saves, so an empty page after the
    // first still offers a way back.
    prevButton->Visible = model->GetPage() != 1;
    nextButton->Visible = model->GetPage() < pageCount;
}

void SearchView::NotifySortChanged(SearchModel* model)
{
    // Any order other than "best" is shown as sorting by date.
    const bool byDate = model->GetSortOrder() != "best";
    sortButton->SetToggledOn(byDate);
    sortButton->SetText(byDate ? "By date" : "By votes");
    sortButton->SetIcon(static_cast<int>(byDate ? IconId::SortByDate : IconId::SortByVotes));
}

void SearchView::ApplyAccess(const SearchController::ButtonAccess& access)
{
    Enable(nextButton, access.pages);
    Enable(prevButton, access.pages);
    Enable(sortButton, access.sort);
    Enable(ownButton, access.ownFilter);
    Enable(favouritesButton, access.favouritesFilter);
    Enable(favouriteButton, access.favourSelected);
    Enable(publishButton, access.changeSelected);
    Enable(deleteButton, access.changeSelected);
    // As with the buttons, no value means the tiles keep their state.
    if (!access.selectTiles)
        return;
    for (ui::SaveButton* tile : tiles)
    {
        tile->SetSelectable(*access.selectTiles);
        // A tile that can no longer be selected must not stay marked as selected.
        if (!*access.selectTiles)
            tile->SetSelected(false);
    }
}

void SearchView::NotifyOwnOnlyChanged(SearchModel* model)
{
    ownButton->SetToggledOn(model->GetOwnOnly());
    ApplyAccess(
        SearchController::AccessForFilters(model->GetOwnOnly(), false, Client::Instance().CurrentUser()));
}

void SearchView::NotifyFavouritesOnlyChanged(SearchModel* model)
{
    favouritesButton->SetToggledOn(model->GetFavouritesOnly());
    ApplyAccess(SearchController::AccessForFilters(model->GetOwnOnly(), model->GetFavouritesOnly(),
                                                   Client::Instance().CurrentUser()));
}

void SearchView::NotifySelectionChanged(SearchModel* model)
{
    const std::vector<int> selected = model->GetSelectedIds();
    size_t published = 0;
    for (ui::SaveButton* tile : tiles)
    {
        const bool isSelected =
            std::find(selected.begin(), selected.end(), tile->GetSave()->GetId()) != selected.end();
        tile->SetSelected(isSelected);
        // Counts only selected saves that have a tile on this page, while the comparison below
        // uses the whole selection.
        published += isSelected && tile->GetSave()->GetPublished();
    }
    if (!selected.empty())
    {
        for (ui::Button* button : {deleteButton, publishButton, favouriteButton, clearSelectionButton})
            button->Visible = true;
        pageBox->Visible = false;
        pageLabel->Visible = false;
        pageCountLabel->Visible = false;
        // Publishing is offered when at most half of the selection is published. With 3 selected
        // the limit is 1, so one published save gives "Publish" and two give "Unpublish".
        publishSelected = published <= selected.size() / 2;
        publishButton->SetText(publishSelected ? "Publish" : "Unpublish");
    }
    else if (deleteButton->Visible)
    {
        for (ui::Button* button : {deleteButton, publishButton, favouriteButton, clearSelectionButton})
            button->Visible = false;
        pageBox->Visible = true;
        pageLabel->Visible = true;
        pageCountLabel->Visible = true;
    }
}

void SearchView::NotifySessionUserChanged(Client*)
{
    UpdateAccess();
}

void SearchView::NotifyMotdChanged(Client* client)
{
    motdLabel->SetText(client->Motd());
}

void SearchView::UpdateAccess()
{
    // The constructor calls this before a controller is attached, when there is no selection or
    // filter to reset.
    if (controller)
    {
        controller->ClearSelection();
        // Active filters go through their button's own action, so the controller is told the same
        // way as by a click.
        if (ownButton->IsToggledOn())
            ownButton->TriggerAction();
        if (favouritesButton->IsToggledOn())
            favouritesButton->TriggerAction();
    }
    // This comes last so that the user's access has the final say over button states changed by
    // the calls above.
    ApplyAccess(SearchController::AccessForUser(Client::Instance().CurrentUser()));
}

void SearchView::StartSearch(const std::string& text)
{
    searchBox->SetText(text);
    controller->QueueSearch(text, true);
}

void SearchView::SearchTextEdited()
{
    const std::string text = searchBox->GetText();
    // Empty text passes, so deleting the whole query searches again without one. "abc" queues
    // nothing and leaves the current results up, while "abcd" is queued.
    if (text.empty() || text.size() >= kShortestQuery)
        controller->QueueSearch(text, false);
}

void SearchView::ClearSearch()
{
    searchBox->SetText("");
    controller->QueueSearch(searchBox->GetText(), true);
}

void SearchView::PageTextEdited()
{
    // Out-of-range pages are corrected in the box itself: with 8 pages, typing 12 turns into 8 and
    // a negative number into 1. Zero is left as typed.
    const int page = ParseInt(pageBox->GetText());
    if (page < 0)
        pageBox->SetText("1");
    else if (page > pageCount)
        pageBox->SetText(FormatInt(pageCount));
    pageEdited = true;
    // Each edit pushes the time back, so typing "12" without a long pause opens page 12 and not
    // page 1 first.
    pageEditDue = controller->Now() + kPageEditDelayMs;
}

void SearchView::DispatchTick(float dt)
{
    // Taking a result over and the page box's delayed page rebuild the grid and the tag cloud.
    // Removing components ends the window's current event, and a removal from inside its own tick would
    // also swallow the next key press or click; done before the tick starts, it ends only that tick.
    FreeRetired();
    if (controller)
    {
        // Components discarded from here on stay in retired until the next tick, because the list
        // was emptied before polling.
        controller->Poll();
        if (pageEdited && pageEditDue < controller->Now())
        {
            // Cleared before the page is opened, so that an edit made during that call would be
            // scheduled and not lost.
            pageEdited = false;
            controller->GoToPage(std::max(0, ParseInt(pageBox->GetText())));
        }
    }
    ui::Window::DispatchTick(dt);
}

void SearchView::OnFocusLost()
{
    if (controller)
        controller->SetOpenAtOnce(false);
}

void SearchView::OnDraw()
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    // Erases slightly beyond the window's edges, so nothing drawn underneath shows around the
    // frame.
    canvas.EraseRectangle(Position.X - 2, Position.Y - 2, Size.X + 3, Size.Y + 3);
    canvas.StrokeRectangle(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
}

// Confirming searches for whatever is in the box, so a text of one to three characters, which
// SearchTextEdited ignores, can still be searched for this way.
void SearchView::OnConfirmRequested(int)
{
    controller->QueueSearch(searchBox->GetText(), true);
}

void SearchView::OnMouseWheel(int, int, int delta)
{
    // A negative delta goes forward and a positive one back; zero does nothing.
    if (delta < 0)
        controller->NextPage();
    else if (delta > 0)
        controller->PrevPage();
}

void SearchView::OnKeyDown(int key, uint16_t, bool, bool, bool)
{
    if (key == ui::Key::Escape)
        controller->Close();
    else if (ui::Key::IsCtrl(key))
        controller->SetOpenAtOnce(true);
}

void SearchView::OnKeyUp(int key, uint16_t, bool, bool, bool)
{
    if (ui::Key::IsCtrl(key))
        controller->SetOpenAtOnce(false);
}
