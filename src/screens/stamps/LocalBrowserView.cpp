/*
 * Builds the stamps window and updates it on the model's notices. Clicks, wheel and keys go to the
 * controller, which changes the model, which in turn calls the Notify methods here; the view does
 * not load stamps itself. A number typed in the page box takes a slower path: textChanged corrects
 * it and sets a deadline, and OnTick passes it on once that has gone by. OnTick also polls the
 * controller, which is how the browser closes after a pick.
 */
#include "screens/stamps/LocalBrowserView.h"

#include <algorithm>
#include <string>

#include "client/Client.h"
#include "client/SaveFile.h"
#include "platform/SystemServices.h"
#include "platform/TextHelpers.h"
#include "render/Canvas.h"
#include "screens/stamps/LocalBrowserController.h"
#include "screens/stamps/LocalBrowserModel.h"
#include "screens/tiles/SaveButton.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/SaveButtonAction.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"

namespace
{
constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;
// Columns times rows must match the model's kStampsPerPage of 20: a page with more stamps than
// places would leave some without a tile.
constexpr int kColumns = 5;
constexpr int kRows = 4;
// The grid starts under an empty strip and ends above the bottom row.
constexpr int kGridTop = 52;
constexpr int kGridMargin = 68;
constexpr int kTileGap = 4;
constexpr int kBottomRowY = 406;
constexpr int kRowHeight = 16;
// The page label and box end at these columns, left of the "of" label.
constexpr int kPageLabelRight = 294;
constexpr int kPageBoxRight = 325;
// The bitmap font's arrow glyphs.
constexpr char kRightArrow = '\x95';
constexpr char kLeftArrow = '\x96';

// A button whose click runs one operation of the controller.
class ControllerAction : public ui::ButtonAction
{
public:
    using Operation = void (LocalBrowserController::*)();
    // Keeps the view, not the controller: the buttons are made in the view's constructor, when c
    // is still null, and c is read only at the click.
    ControllerAction(LocalBrowserView* view, Operation operation) : view(view), operation(operation) {}
    void OnClicked(ui::Button*) override { (view->c->*operation)(); }

private:
    LocalBrowserView* view;
    Operation operation;
};

ui::Button* MakeButton(LocalBrowserView* view, int x, int width, const std::string& text, int placement,
                       ControllerAction::Operation operation)
{
    auto* button = new ui::Button(ui::Vec2i(x, kBottomRowY), ui::Vec2i(width, kRowHeight), text, "");
    button->Look.HorizontalPlacement = placement;
    button->Look.VerticalPlacement = ui::Style::VMiddle;
    button->SetAction(new ControllerAction(view, operation));
    view->AddComponent(button);
    return button;
}

ui::Label* MakeLabel(LocalBrowserView* view, int x, int width, const std::string& text, int placement)
{
    auto* label = new ui::Label(ui::Vec2i(x, kBottomRowY), ui::Vec2i(width, kRowHeight), text);
    label->Look.HorizontalPlacement = placement;
    label->Look.VerticalPlacement = ui::Style::VMiddle;
    view->AddComponent(label);
    return label;
}
} // namespace

LocalBrowserView::LocalBrowserView()
    : ui::Window(ui::Vec2i(0, 0), ui::Vec2i(kWidth, kHeight)), clock(sys::MonotonicMs)
{
    class PageNumAction : public ui::TextboxAction
    {
    public:
        explicit PageNumAction(LocalBrowserView* view) : view(view) {}
        void OnTextChanged(ui::Textbox*) override { view->textChanged(); }

    private:
        LocalBrowserView* view;
    };

    nextButton = MakeButton(this, 577, 50, std::string("Next ") + kRightArrow, ui::Style::HRight,
                            &LocalBrowserController::NextPage);
    // The arrow becomes a string first, because adding a char to a literal would move a pointer
    // instead of joining text.
    previousButton = MakeButton(this, 2, 50, std::string(1, kLeftArrow) + " Prev", ui::Style::HLeft,
                                &LocalBrowserController::PrevPage);
    undeleteButton =
        MakeButton(this, 507, 60, "Rescan", ui::Style::HCentre, &LocalBrowserController::RescanStamps);
    pageLabel = MakeLabel(this, 0, 30, "Page", ui::Style::HRight);
    pageCountLabel = MakeLabel(this, 320, 50, "", ui::Style::HLeft);
    pageTextbox = new ui::Textbox(ui::Vec2i(283, kBottomRowY), ui::Vec2i(41, kRowHeight), "", "");
    pageTextbox->Look.VerticalPlacement = ui::Style::VMiddle;
    pageTextbox->SetInputKind(ui::Textbox::InputDigits);
    pageTextbox->SetAction(new PageNumAction(this));
    AddComponent(pageTextbox);
    // Spans x 264 to 364, across the page box and into the "of" label, so it starts hidden.
    removeSelected =
        MakeButton(this, 264, 100, "Delete", ui::Style::HCentre, &LocalBrowserController::RemoveSelected);
    removeSelected->Visible = false;
}

LocalBrowserView::~LocalBrowserView() = default;

void LocalBrowserView::NotifySavesListChanged(LocalBrowserModel* model)
{
    class SaveOpenAction : public ui::SaveButtonAction
    {
    public:
        explicit SaveOpenAction(LocalBrowserView* view) : view(view) {}
        // Only records the pick; the window closes on a later tick, not inside the tile's own
        // event.
        void OnOpen(ui::SaveButton* tile) override
        {
            if (tile->GetSaveFile())
                view->c->PickStamp(*tile->GetSaveFile());
        }
        void OnSelectionChanged(ui::SaveButton* tile) override
        {
            if (tile->GetSaveFile())
                view->c->Selected(tile->GetSaveFile()->GetPath(), tile->GetSelected());
        }

    private:
        LocalBrowserView* view;
    };

    // A tile may be the one whose event is running: the window deletes it once that has ended.
    for (ui::SaveButton* tile : stampButtons)
    {
        RemoveComponent(tile);
        ReleaseComponent(tile);
    }
    // The old pointers must go now, since NotifySelectedChanged walks this list at the end.
    stampButtons.clear();

    const int columnWidth = Size.X / kColumns;
    // Of the 68 pixels kept free, 52 lie above the grid, which leaves 16 below it.
    const int rowHeight = (Size.Y - kGridMargin) / kRows;
    const std::vector<SaveFile*> stamps = model->GetSavesList();
    const size_t shown = std::min(stamps.size(), static_cast<size_t>(kColumns * kRows));
    for (size_t k = 0; k < shown; ++k)
    {
        // Tiles fill row by row: stamp 7, counted from 0, goes to column 2 of row 1.
        const int column = static_cast<int>(k) % kColumns;
        const int row = static_cast<int>(k) / kColumns;
        auto* tile = new ui::SaveButton(ui::Vec2i(columnWidth * column + 2, rowHeight * row + kGridTop),
                                        ui::Vec2i(columnWidth - kTileGap, rowHeight - kTileGap), stamps[k]);
        tile->SetSelectable(true);
        tile->SetAction(new SaveOpenAction(this));
        stampButtons.push_back(tile);
        AddComponent(tile);
    }
    // Puts the marks on the new tiles, so stamps selected before a page change show as selected
    // again when their page returns.
    NotifySelectedChanged(model);
}

void LocalBrowserView::NotifyPageChanged(LocalBrowserModel* model)
{
    pageCount = model->GetPageCount();
    // With no stamps, the text and positions are left as they were, since the controls are hidden
    // below.
    if (!model->GetSavesList().empty())
    {
        const std::string ofPages = "of " + FormatInt(pageCount);
        pageCountLabel->SetText(ofPages);
        const int width = Canvas::MeasureText(ofPages);
        // The controls move left as the count's text grows. At 40 pixels the page label, 30 wide,
        // covers 254 to 284, and the box starts at 285 and is 36 wide, ending at 321.
        pageLabel->Position.X = kPageLabelRight - width;
        pageTextbox->Position.X = kPageBoxRight - width;
        pageTextbox->Size.X = width - 4;
        pageTextbox->SetText(FormatInt(model->GetPageNum()));
    }
    ShowPageOrDeleteControls(model);
    previousButton->Visible = model->GetPageNum() != 1;
    nextButton->Visible = model->GetPageNum() != pageCount;
}

void LocalBrowserView::NotifySelectedChanged(LocalBrowserModel* model)
{
    const std::vector<std::string> selected = model->GetSelected();
    for (ui::SaveButton* tile : stampButtons)
    {
        const std::string id = tile->GetSaveFile() ? tile->GetSaveFile()->GetPath() : std::string();
        tile->SetSelected(std::find(selected.begin(), selected.end(), id) != selected.end());
    }
    ShowPageOrDeleteControls(model);
}

void LocalBrowserView::ShowPageOrDeleteControls(LocalBrowserModel* model)
{
    const bool anySelected = !model->GetSelected().empty();
    const bool pageShown = !anySelected && !model->GetSavesList().empty();
    removeSelected->Visible = anySelected;
    pageTextbox->Visible = pageShown;
    pageCountLabel->Visible = pageShown;
    pageLabel->Visible = pageShown;
}

void LocalBrowserView::textChanged()
{
    // With 5 pages, 12 becomes 5 and a negative number becomes 1. A 0 stays in the box, and
    // SetPage later ignores it.
    const int typed = ParseInt(pageTextbox->GetText());
    if (typed < 0)
        pageTextbox->SetText("1");
    else if (typed > pageCount)
        pageTextbox->SetText(FormatInt(pageCount));
    changed = true;
    // Holds the deadline, not the time of the edit: an edit at 1000 is applied on the first tick
    // after 1600, and each further edit moves the deadline on.
    lastChanged = clock() + kPageNumberDelay;
}

void LocalBrowserView::OnTick(float)
{
    c->Poll();
    // Polling may have closed the browser, and no page should load after that.
    if (c->HasExited || !changed || clock() <= lastChanged)
        return;
    changed = false;
    c->SetPage(std::max(0, ParseInt(pageTextbox->GetText())));
}

// No bounds are checked here, as NextPage and PrevPage stop at the ends themselves.
void LocalBrowserView::OnMouseWheel(int, int, int delta)
{
    if (delta < 0)
        c->NextPage();
    else if (delta > 0)
        c->PrevPage();
}

void LocalBrowserView::OnKeyDown(int key, uint16_t, bool, bool, bool)
{
    if (key == ui::Key::Escape)
        c->Close();
    else if (ui::Key::IsCtrl(key))
        c->SetPromoteStamp(false);
}

// Without this, one press of Ctrl would leave promotion off for later picks.
void LocalBrowserView::OnKeyUp(int key, uint16_t, bool, bool, bool)
{
    if (ui::Key::IsCtrl(key))
        c->SetPromoteStamp(true);
}
