// The comment side of the save preview's window: the column of one page of comments, paged by scrolling
// past its ends, and the comment row under it.

#include "client/Client.h"
#include "client/CommentRecord.h"
#include "client/SaveRecord.h"
#include "render/Canvas.h"
#include "screens/dialogs/MessageBoxParts.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewModel.h"
#include "screens/preview/PreviewView.h"
#include "toolkit/AvatarButton.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollPanel.h"
#include "toolkit/StepTowards.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int W = PreviewView::kWidth;
constexpr int H = PreviewView::kHeight;
constexpr int kRowHeight = 19;
// The comment box's width on one line; it widens to the whole column when the text needs more lines.
constexpr int kOneLineBoxWidth = W - 354;
// One more than the button row's 19: the column starts at y 1 and is H - 20 high, so it ends at
// 323, exactly where the row begins.
constexpr int kOneLineRowHeight = 20;
// The strip along the column's right edge where releasing a button turns pages, as the wheel does.
constexpr int kScrollBarStrip = 5;
const ui::Colour kOwnNameColour{255, 255, 100, 255};
const ui::Colour kAuthorNameColour{255, 100, 100, 255};
const ui::Colour kCommentTextColour{180, 180, 180, 255};
} // namespace

void PreviewView::NotifyCommentListChanged(PreviewModel* model)
{
    // Each widget leaves the column before it is released, so the panel keeps no pointer to it.
    for (ui::Component* widget : commentWidgets)
    {
        commentColumn->RemoveChild(widget);
        ReleaseComponent(widget);
    }
    commentWidgets.clear();
    // These labels are also in commentWidgets and have just been released; DrawCommentSeparators
    // would read them if they stayed in this list.
    commentTexts.clear();
    commentColumn->ContentSize = ui::Vec2i(0, 0);
    std::vector<CommentRecord*>* comments = model->Comments();
    // No page is loaded, so the column stays empty. scrollToEnd is left set on this path and waits
    // for the page that does arrive.
    if (!comments)
        return;

    int y = 0;
    for (const CommentRecord* comment : *comments)
        AddComment(model, *comment, y);
    commentColumn->ContentSize = ui::Vec2i(commentColumn->Size.X, y + 4);
    // Set when the player paged back: the earlier page opens at its end, so scrolling upwards
    // reads on without a jump. The scroll follows the new content size and is done once.
    if (scrollToEnd)
    {
        scrollToEnd = false;
        commentColumn->SetScrollPosition(y);
    }
}

// Adds one comment at y and moves y to where the next one starts. The widgets belong to the column
// but are also listed, so that the next rebuild can take them out.
void PreviewView::AddComment(PreviewModel* model, const CommentRecord& comment, int& y)
{
    const int textX = showAvatars ? 31 : 5;
    // Both layouts end at x 202 of the column's 208 (31 + 171 or 5 + 197), which keeps the text
    // clear of the strip at the right edge.
    const int width = showAvatars ? W - 345 : W - 319;
    if (showAvatars)
    {
        ui::AvatarButton* commentAvatar =
            MakeAvatar(ui::Vec2i(2, y + 7), ui::Vec2i(26, 26), comment.authorName);
        commentWidgets.push_back(commentAvatar);
        commentColumn->AddChild(commentAvatar);
    }

    auto* name = new ui::Label(ui::Vec2i(textX, y + 3), ui::Vec2i(width, 16), comment.authorNameFormatted);
    name->Look.HorizontalPlacement = ui::Style::HLeft;
    name->Look.VerticalPlacement = ui::Style::VBottom;
    const SessionUser user = Client::Instance().CurrentUser();
    const SaveRecord* record = model->CurrentRecord();
    // The player's own name wins over the save author's when both match. The ID test keeps a
    // signed-out user from matching, and the record may still be null because it is downloaded
    // separately from the comments.
    if (user.ID != 0 && comment.authorName == user.Username)
        name->TextColour = kOwnNameColour;
    else if (record && comment.authorName == record->GetUserName())
        name->TextColour = kAuthorNameColour;
    commentWidgets.push_back(name);
    commentColumn->AddChild(name);

    auto* text = new ui::Label(ui::Vec2i(textX, y + 21), ui::Vec2i(width, -1), comment.comment);
    text->SetWordWrap(true);
    text->TextColour = kCommentTextColour;
    text->Look.HorizontalPlacement = ui::Style::HLeft;
    text->Look.VerticalPlacement = ui::Style::VTop;
    commentWidgets.push_back(text);
    commentColumn->AddChild(text);
    commentTexts.push_back(text);

    // Uses the label's own height, since wrapping decides it. A text 30 pixels high in a comment
    // at y 0 puts the next comment at 50, its name at 53 and its text at 71.
    y += text->Size.Y + 20;
}

void PreviewView::DrawCommentSeparators() const
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    for (const ui::Label* text : commentTexts)
    {
        // Turns the label's place in the scrolled column into a height in the window. The lines
        // are drawn straight onto the screen, not by the panel, so the test below has to keep them
        // out of the comment row.
        const int v = text->Position.Y + commentColumn->ScrollOffset.Y + text->Size.Y + 4;
        if (v > 0 && v < H - commentBoxHeight)
            canvas.StrokeLine(Position.X + 307, Position.Y + v, Position.X + W - 2, Position.Y + v, 255, 255,
                              255, 100);
    }
}

// Shared by the destructor and NotifyCommentingChanged. Either widget may be missing: the sign-in
// row has no comment box, and before the first notification there is neither.
void PreviewView::RemoveCommentRow()
{
    for (ui::Component* widget :
         {static_cast<ui::Component*>(commentBox), static_cast<ui::Component*>(submitButton)})
    {
        if (!widget)
            continue;
        RemoveComponent(widget);
        ReleaseComponent(widget);
    }
    // A null box is how the fitting, moving, submitting and key handling code knows that there is
    // nothing to type into.
    commentBox = nullptr;
    submitButton = nullptr;
}

void PreviewView::NotifyCommentingChanged(PreviewModel* model)
{
    class AutoCommentSizeAction : public ui::TextboxAction
    {
    public:
        explicit AutoCommentSizeAction(PreviewView* view) : view(view) {}
        void OnTextChanged(ui::Textbox*) override { view->FitCommentBox(); }

    private:
        PreviewView* view;
    };

    RemoveCommentRow();
    if (model->CommentingAllowed())
    {
        // The target starts equal to the box's own place and size, so MoveCommentBox leaves it
        // still until FitCommentBox picks another.
        commentBoxTarget = {310, H - kRowHeight, kOneLineBoxWidth, 17};
        commentBox = new ui::Textbox(ui::Vec2i(310, H - kRowHeight), ui::Vec2i(kOneLineBoxWidth, 17), "",
                                     "Add Comment");
        commentBox->Look.HorizontalPlacement = ui::Style::HLeft;
        commentBox->SetWordWrap(true);
        commentBox->SetAction(new AutoCommentSizeAction(this));
        AddComponent(commentBox);
        submitButton =
            new ui::Button(ui::Vec2i(W - 40, H - kRowHeight), ui::Vec2i(40, kRowHeight), "Submit", "");
        submitButton->SetAction(new message_box::CallAction([this] { SubmitTypedComment(); }));
    }
    else
    {
        submitButton = new ui::Button(ui::Vec2i(306, H - kRowHeight), ui::Vec2i(W - 306, kRowHeight),
                                      "Login to comment", "");
        submitButton->SetAction(new message_box::CallAction([this] { c->OpenSignIn(); }));
    }
    AddComponent(submitButton);
}

// Runs on each text change, after a submit and while the box changes width. It sets the target and
// the column's height; MoveCommentBox does the moving.
void PreviewView::FitCommentBox()
{
    if (!commentBox)
        return;
    const int textWidth = Canvas::MeasureText(commentBox->GetText());
    // The limit is 162 pixels with 14 of them for margins: a text 147 wide stays on one line, one
    // of 148 takes the wide box.
    if (textWidth + 14 < kOneLineBoxWidth)
    {
        commentBoxHeight = kOneLineRowHeight;
        commentBox->Look.VerticalPlacement = ui::Style::VMiddle;
        commentBoxTarget = {310, H - kRowHeight, kOneLineBoxWidth, 16};
    }
    else
    {
        commentBox->Look.VerticalPlacement = ui::Style::VTop;
        // The box only measures here; the tick grows it towards its target.
        const int previousHeight = commentBox->Size.Y;
        commentBox->FitHeightToText();
        const int fittedHeight = commentBox->Size.Y;
        commentBox->Size.Y = previousHeight;
        // For a fitted height of 30 the row takes 54, the column shrinks to 288 and ends at y 289,
        // where the box's target begins; the target is 32 high and ends at 321, just above the
        // button at 323.
        commentBoxHeight = fittedHeight + 24;
        commentBoxTarget = {310, static_cast<float>(H - fittedHeight - 23), W - 314,
                            static_cast<float>(fittedHeight + 2)};
    }
    commentColumn->Size.Y = H - commentBoxHeight;
}

void PreviewView::MoveCommentBox()
{
    if (!commentBox)
        return;
    const ui::Vec2i target(static_cast<int>(commentBoxTarget.x), static_cast<int>(commentBoxTarget.y));
    const ui::Vec2i targetSize(static_cast<int>(commentBoxTarget.width),
                               static_cast<int>(commentBoxTarget.height));
    const ui::Vec2i position = commentBox->Position;
    const ui::Vec2i size = commentBox->Size;
    commentBox->Position =
        ui::Vec2i(ui::StepTowards(position.X, target.X), ui::StepTowards(position.Y, target.Y));
    commentBox->Size =
        ui::Vec2i(ui::StepTowards(size.X, targetSize.X), ui::StepTowards(size.Y, targetSize.Y));
    // The wrapped height depends on the width, so each step in width needs a new fit, which may
    // change the target again. This settles once the width has reached its target.
    if (commentBox->Size.X != size.X)
    {
        commentBox->ClearDrawnFlag();
        FitCommentBox();
        commentBox->UpdateCursorPosition();
    }
    if (commentBox->Size.Y != size.Y)
        commentBox->ClearDrawnFlag();
}

// The text is copied first because the box is emptied before sending. The box and the button are
// used again after SendComment returns, so that call must not remove or rebuild the comment row.
void PreviewView::SubmitTypedComment()
{
    if (!commentBox)
        return;
    const std::string text = commentBox->GetText();
    submitButton->Enabled = false;
    commentBox->SetText("");
    commentBox->SetPlaceholder("Submitting comment");
    SetFocus(nullptr);
    if (!c->SendComment(text))
        commentBox->SetText(text);
    commentBox->SetPlaceholder("Add comment");
    submitButton->Enabled = true;
    // Fits the row to what is left in the box: one line after a sent comment, the old size for a
    // refused one.
    FitCommentBox();
}

// The edge is 1 at the column's end and -1 at its top, so one call turns at most one page.
// scrollToEnd is set only if a page really was turned back; otherwise it would move a later,
// unrelated list.
void PreviewView::PageAtColumnEdge(bool forward, bool back)
{
    const int edge = commentColumn->GetScrollEdge();
    if (forward && edge == 1)
        c->TurnCommentPageForward();
    else if (back && edge == -1 && c->TurnCommentPageBack())
        scrollToEnd = true;
}

void PreviewView::OnMouseWheel(int, int, int delta)
{
    // A negative delta scrolls down and so asks for the next page.
    PageAtColumnEdge(delta<0, delta> 0);
}

void PreviewView::OnMouseUp(int x, int, unsigned)
{
    // The strip begins at x 510 of the window (307 + 208 - 5). A release there has no direction,
    // so both are allowed and the edge the column rests at decides.
    if (x >= Position.X + commentColumn->Position.X + commentColumn->Size.X - kScrollBarStrip)
        PageAtColumnEdge(true, true);
}
