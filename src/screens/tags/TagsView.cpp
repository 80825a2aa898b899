/*
 * Shows a save's tags in a window and passes the user's changes on. The constructor builds the
 * fixed widgets; the rows come from NotifyTagsChanged alone, which drops the old ones and builds
 * new ones from the model's save. The Add button and Return in the focused box lead to SubmitTag,
 * a row's delete button to RemoveTagByUser. Both go through the controller in c, which has to be
 * set before the first input arrives, and both turn a TagsModelException into an error dialog.
 */
#include "screens/tags/TagsView.h"

#include <algorithm>
#include <list>

#include "client/Client.h"
#include "client/SaveRecord.h"
#include "render/Canvas.h"
#include "render/IconId.h"
#include "render/TextEscape.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsModel.h"
#include "screens/tags/TagsModelException.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollPanel.h"
#include "toolkit/Textbox.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kWidth = 195;
constexpr int kHeight = 250;
constexpr int kButtonHeight = 16;
constexpr int kMinimumTagLength = 4;
// The rows start under the title; ten of them fit above the new-tag box, the rest scroll.
constexpr int kRowsTop = 35;
constexpr int kRowHeight = 16;
constexpr int kVisibleRows = 10;
// Screen columns of a row, counted from the window's left edge.
constexpr int kTagLabelX = 35;
constexpr int kTagLabelWidth = 120;
constexpr int kDeleteButtonX = 15;
// Counted from the top of the row, unlike the columns: the 12 pixel button leaves 2 pixels free
// above and below it in a 16 pixel row.
constexpr int kDeleteButtonY = 2;
constexpr int kDeleteButtonWidth = 11;
constexpr int kDeleteButtonHeight = 12;
// The panel sits inside the window's outline.
constexpr int kPanelX = 1;

// Nobody logged in removes nothing, also on a save whose author's name is empty.
bool MayRemoveTags(const SessionUser& user, const SaveRecord& save)
{
    // This has to come first: with ID 0 and an empty Username, the comparison below would match a
    // save whose author's name is empty.
    if (user.ID == 0)
        return false;
    return user.Username == save.GetUserName() || user.Elevation == SessionUser::ElevationAdmin ||
           user.Elevation == SessionUser::ElevationModerator;
}
} // namespace

// No rows are made here, and c is still null: the actions keep the view and read c at the click,
// not now.
TagsView::TagsView() : ui::Window(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, kHeight))
{
    class CloseAction : public ui::ButtonAction
    {
    public:
        explicit CloseAction(TagsView* view) : view(view) {}
        void OnClicked(ui::Button*) override { view->c->Close(); }

    private:
        TagsView* view;
    };
    class AddTagAction : public ui::ButtonAction
    {
    public:
        explicit AddTagAction(TagsView* view) : view(view) {}
        void OnClicked(ui::Button*) override { view->SubmitTag(); }

    private:
        TagsView* view;
    };

    closeButton =
        new ui::Button(ui::Vec2i(0, kHeight - kButtonHeight), ui::Vec2i(kWidth, kButtonHeight), "Close", "");
    closeButton->Look.HorizontalPlacement = ui::Style::HLeft;
    closeButton->SetAction(new CloseAction(this));
    AddComponent(closeButton);
    CancelButton = closeButton;

    tagInput =
        new ui::Textbox(ui::Vec2i(8, kHeight - 40), ui::Vec2i(kWidth - 60, kButtonHeight), "", "[new tag]");
    tagInput->Look.HorizontalPlacement = ui::Style::HLeft;
    tagInput->Look.IconId = static_cast<int>(IconId::Tag);
    AddComponent(tagInput);

    // Placed from the box, so the box has to exist first: 8 + 135 + 4 puts the button at column
    // 147, and its 40 pixels end at 187, 8 short of the window's right edge.
    addButton = new ui::Button(ui::Vec2i(tagInput->Position.X + tagInput->Size.X + 4, tagInput->Position.Y),
                               ui::Vec2i(40, kButtonHeight), "Add", "");
    addButton->Look.HorizontalPlacement = ui::Style::HLeft;
    addButton->Look.IconId = static_cast<int>(IconId::Add);
    // Read once, while the window is built: a login or logout while it is open does not change the
    // button.
    addButton->Enabled = Client::Instance().CurrentUser().ID != 0;
    addButton->SetAction(new AddTagAction(this));
    AddComponent(addButton);

    title = new ui::Label(ui::Vec2i(5, 5), ui::Vec2i(185, 28),
                          std::string("Manage tags:    ") + TextEscape::PresetColour +
                              "gTags are only to \nbe used to improve search results");
    title->Look.HorizontalPlacement = ui::Style::HLeft;
    title->Look.VerticalPlacement = ui::Style::VTop;
    title->SetWordWrap(true);
    AddComponent(title);

    // Ten rows of 16 pixels reach from 35 down to 195, which leaves 15 pixels before the new-tag
    // box at 210.
    rowPanel = new ui::ScrollPanel(ui::Vec2i(kPanelX, kRowsTop),
                                   ui::Vec2i(kWidth - 2 * kPanelX, kVisibleRows * kRowHeight));
    AddComponent(rowPanel);
}

TagsView::~TagsView()
{
    tags.clear();
}

void TagsView::NotifyTagsChanged(TagsModel* model)
{
    // The old rows go even when the model has no save, so the list is then empty rather than
    // stale.
    RemoveRows();
    const SaveRecord* save = model->GetSave();
    int rowCount = 0;
    if (save)
    {
        const std::list<std::string> saveTags = save->GetTags();
        for (const std::string& tag : saveTags)
        {
            AddRow(rowCount, tag, MayRemoveTags(Client::Instance().CurrentUser(), *save));
            ++rowCount;
        }
    }
    // The content is at least as high as the panel. Twelve rows need 192 pixels against the
    // panel's 160, so 32 can be scrolled; three rows need 48 and the height stays 160.
    rowPanel->ContentSize = ui::Vec2i(rowPanel->Size.X, std::max(rowPanel->Size.Y, rowCount * kRowHeight));
}

void TagsView::RemoveRows()
{
    // A delete button may be the one whose click is running: the window deletes it once that ends.
    for (ui::Component* component : tags)
    {
        // Taken out of the panel before it is released, so that the panel no longer holds a
        // component that is due for deletion.
        rowPanel->RemoveChild(component);
        ReleaseComponent(component);
    }
    tags.clear();
}

void TagsView::AddRow(int index, const std::string& tag, bool removable)
{
    class DeleteTagAction : public ui::ButtonAction
    {
    public:
        DeleteTagAction(TagsView* view, std::string tag) : view(view), tag(std::move(tag)) {}
        void OnClicked(ui::Button*) override
        {
            // The refresh after a removal deletes this action while the call runs: nothing of it is
            // used afterwards.
            TagsView* owner = view;
            // RemoveTagByUser takes a reference, so it gets a local copy: the member goes away
            // with the action.
            const std::string rowTag = tag;
            owner->RemoveTagByUser(rowTag);
        }

    private:
        TagsView* view;
        std::string tag;
    };

    // Counted inside the panel, which adds its own offset: row 3 lies at 48 there and, unscrolled,
    // at 83 in the window. The columns below lose kPanelX for the same reason.
    const int rowY = index * kRowHeight;
    ui::Label* label =
        new ui::Label(ui::Vec2i(kTagLabelX - kPanelX, rowY), ui::Vec2i(kTagLabelWidth, kRowHeight), tag);
    label->Look.HorizontalPlacement = ui::Style::HLeft;
    // Each part of a row goes into both tags and the panel: RemoveRows finds what it has to remove
    // through tags, so a part missing there would survive the next refresh.
    tags.push_back(label);
    rowPanel->AddChild(label);
    if (!removable)
        return;
    ui::Button* deleteButton = new ui::Button(ui::Vec2i(kDeleteButtonX - kPanelX, rowY + kDeleteButtonY),
                                              ui::Vec2i(kDeleteButtonWidth, kDeleteButtonHeight), "", "");
    deleteButton->Look.IconId = static_cast<int>(IconId::Delete);
    deleteButton->Look.EdgeWidths = ui::Style::Sides{0, 0, 0, 0};
    deleteButton->Look.TextInsets.Top += 2;
    deleteButton->SetAction(new DeleteTagAction(this, tag));
    tags.push_back(deleteButton);
    rowPanel->AddChild(deleteButton);
}

void TagsView::RemoveTagByUser(const std::string& tag)
{
    try
    {
        // A refusal ends here rather than leaving the click handler as an exception.
        c->RemoveTag(tag);
    }
    catch (const TagsModelException& exception)
    {
        new ErrorMessage("Could not remove tag", exception.Message(), nullptr);
    }
}

void TagsView::SubmitTag()
{
    const std::string tag = tagInput->GetText();
    // Counts the chars of the string: "abc" is refused, "abcd" is sent. A refused text stays in
    // the box, so the user can extend it.
    if (tag.size() < kMinimumTagLength)
    {
        new ErrorMessage("Tag not long enough", "Must be at least 4 letters", nullptr);
        return;
    }
    try
    {
        c->AddTag(tag);
    }
    catch (const TagsModelException& exception)
    {
        new ErrorMessage("Could not add tag", exception.Message(), nullptr);
    }
    // Reached after a refusal by the server too, so the box is emptied whether or not the tag was
    // accepted.
    tagInput->SetText("");
}

void TagsView::OnDraw()
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    // Erased before the outline is drawn, and slightly beyond the window, so that what lies behind
    // does not touch the outline.
    canvas.EraseRectangle(Position.X - 2, Position.Y - 2, Size.X + 3, Size.Y + 3);
    canvas.StrokeRectangle(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
}

void TagsView::OnKeyDown(int key, uint16_t, bool, bool, bool)
{
    // Return counts only while the new-tag box has the focus; elsewhere in the window it sends
    // nothing.
    if (ui::Key::IsReturn(key) && IsFocused(tagInput))
        SubmitTag();
}
