/*
 * Lays out the preview's fixed widgets, fills them when the model reports a change, and draws the
 * picture, vote bars and frame by hand. The constructor runs before any controller is known, so
 * the button actions look up c only when clicked, and BindController has to follow before the
 * first tick. A record change drops the old picture, copies the texts and vote totals out of the
 * record and renders a new picture; OnDraw then works from what is kept here without asking the
 * model. A load failure is only noted when it is reported, and OnTick acts on it after polling the
 * controller.
 */
#include "screens/preview/PreviewView.h"

#include <algorithm>

#include "client/Client.h"
#include "client/ParseException.h"
#include "client/SaveRecord.h"
#include "platform/TextHelpers.h"
#include "render/Canvas.h"
#include "render/IconId.h"
#include "render/ImageScaling.h"
#include "render/PixelBuffer.h"
#include "render/TextEscape.h"
#include "render/field/SaveRenderer.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/MessageBoxParts.h"
#include "screens/dialogs/TextDialogueCallback.h"
#include "screens/dialogs/TextPrompt.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewModel.h"
#include "screens/profile/ProfileActivity.h"
#include "toolkit/AvatarButton.h"
#include "toolkit/AvatarButtonAction.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/CopyTextButton.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/ScrollPanel.h"
#include "toolkit/Textbox.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int W = PreviewView::kWidth;
constexpr int H = PreviewView::kHeight;
constexpr int kButtonHeight = 19;
// The vote bars' frames sit just below the picture's lower right corner; the bars grow leftwards.
constexpr int kVoteFrameX = 251;
constexpr int kVoteFrameWidth = 53;
// Exclusive right end of both bars: the longest bar fills x 252 to 301, inside a frame that covers
// 251 to 303.
constexpr int kVoteBarRight = 302;
constexpr int kLongestVoteBar = 50;
// Below this many votes the bars are drawn as if there were this many.
constexpr int kFewestScaledVotes = 10;
const ui::Colour kDescriptionColour{180, 180, 180, 255};
const ui::Colour kCopyHintColour{150, 150, 150, 255};
const char* const kCopyHint = "Click the box below to copy the save ID";
const char* const kReportMessage =
    "Things to consider when reporting:\n\bw1)\bg When reporting stolen saves, please include the ID of "
    "the original save.\n\bw2)\bg Do not waste staff time with fake or bogus reports, doing so may "
    "result in a ban.";

// Two characters, the escape and a colour letter; the colour holds for the text after it, so
// callers switch again for the next part.
std::string Coloured(char colour)
{
    return std::string(1, TextEscape::PresetColour) + colour;
}

// A user ID of 0 means nobody is signed in.
bool SomeoneSignedIn()
{
    return Client::Instance().CurrentUser().ID != 0;
}

// The button is not attached to anything yet; the caller adds it to the window, which then owns
// it.
ui::Button* MakeBottomButton(int x, int width, const std::string& text, IconId icon)
{
    auto* button = new ui::Button(ui::Vec2i(x, H - kButtonHeight), ui::Vec2i(width, kButtonHeight), text, "");
    button->Look.HorizontalPlacement = ui::Style::HLeft;
    button->Look.VerticalPlacement = ui::Style::VMiddle;
    button->SetIcon(static_cast<int>(icon));
    return button;
}

ui::Label* MakeLabel(ui::Vec2i position, ui::Vec2i size, int horizontal, int vertical)
{
    auto* label = new ui::Label(position, size, "");
    label->Look.HorizontalPlacement = horizontal;
    label->Look.VerticalPlacement = vertical;
    return label;
}

// A bar's length in pixels for the votes, scaled to the larger count (at least ten) and limited to the
// frame. A negative count from the server draws no bar.
int VoteBarLength(int32_t votes, int32_t most)
{
    // Both branches give 50 pixels to a count equal to most. With most at 200 a pixel stands for 4
    // votes, so 100 votes draw 25 pixels; with most at 10 a vote takes 5 pixels, so 3 votes draw
    // 15. Fractions of a pixel are cut off.
    float length;
    if (most >= kLongestVoteBar)
    {
        float votesPerPixel = static_cast<float>(most) * 0.02f;
        length = static_cast<float>(votes) / votesPerPixel;
    }
    else
    {
        float pixelsPerVote = 50.0f / static_cast<float>(most);
        length = static_cast<float>(votes) * pixelsPerVote;
    }
    return static_cast<int>(std::clamp(length, 0.0f, static_cast<float>(kLongestVoteBar)));
}
} // namespace

PreviewView::PreviewView()
    : ui::Window(ui::Vec2i(-1, -1), ui::Vec2i(W, H)),
      showAvatars(Client::Instance().PrefBool("ShowAvatars", true))
{
    // The left three buttons start at 0, 50 and 100 but are 51 wide, so neighbours share a
    // one-pixel border.
    favButton = MakeBottomButton(50, 51, "Fav", IconId::Favourite);
    favButton->Enabled = SomeoneSignedIn();
    favButton->SetAction(new message_box::CallAction([this] { c->ToggleFavourite(); }));
    AddComponent(favButton);

    reportButton = MakeBottomButton(100, 51, "Report", IconId::Warning);
    reportButton->Enabled = SomeoneSignedIn();
    reportButton->SetAction(new message_box::CallAction([this] { OpenReportPrompt(); }));
    AddComponent(reportButton);

    openButton = MakeBottomButton(0, 51, "Open", IconId::Open);
    openButton->SetAction(new message_box::CallAction([this] { c->RequestOpen(); }));
    AddComponent(openButton);

    browserOpenButton = MakeBottomButton(199, 108, "Open in browser", IconId::Open);
    browserOpenButton->SetAction(new message_box::CallAction([this] { c->OpenInWebBrowser(); }));
    AddComponent(browserOpenButton);

    // The avatar covers x 4 to 37, so the texts beside it start at 39; without avatars they move
    // to the left margin.
    const int detailsX = showAvatars ? 39 : 5;
    nameLabel = MakeLabel(ui::Vec2i(detailsX, 196), ui::Vec2i(100, 16), ui::Style::HLeft, ui::Style::VMiddle);
    AddComponent(nameLabel);

    // Both layouts end at y 321, two pixels above the button row at 323: 232 + 89 with avatars,
    // 230 + 91 without. A change to the top offset needs the matching change in the height.
    descriptionLabel =
        MakeLabel(ui::Vec2i(5, showAvatars ? 232 : 230), ui::Vec2i(296, H - (showAvatars ? 253 : 251)),
                  ui::Style::HLeft, ui::Style::VTop);
    descriptionLabel->SetWordWrap(true);
    descriptionLabel->TextColour = kDescriptionColour;
    AddComponent(descriptionLabel);

    authorDateLabel = MakeLabel(ui::Vec2i(detailsX, 211), ui::Vec2i(showAvatars ? 180 : 200, 16),
                                ui::Style::HLeft, ui::Style::VMiddle);
    AddComponent(authorDateLabel);

    if (showAvatars)
    {
        avatar = MakeAvatar(ui::Vec2i(4, 196), ui::Vec2i(34, 34), "");
        AddComponent(avatar);
    }

    viewsLabel = MakeLabel(ui::Vec2i(226, 211), ui::Vec2i(80, 16), ui::Style::HRight, ui::Style::VMiddle);
    AddComponent(viewsLabel);

    pageIndicator = new ui::Label(ui::Vec2i(391, H + 1), ui::Vec2i(70, 16), "Page 1 of 1");
    AddComponent(pageIndicator);

    commentColumn = new ui::ScrollPanel(ui::Vec2i(307, 1), ui::Vec2i(W - 308, H - commentBoxHeight));
    AddComponent(commentColumn);
}

PreviewView::~PreviewView()
{
    // Takes the comment row out of the window before releasing it, so the base destructor, which
    // deletes the widgets still attached, does not meet it again.
    RemoveCommentRow();
    delete thumbnail;
}

// The name is read at the click, not here, so the main avatar can be made with an empty name and
// given one by ShowRecord; until then a click does nothing.
ui::AvatarButton* PreviewView::MakeAvatar(ui::Vec2i position, ui::Vec2i size, const std::string& userName)
{
    class AvatarAction : public ui::AvatarButtonAction
    {
    public:
        void OnClicked(ui::AvatarButton* button) override
        {
            // The profile shows itself and deletes itself when dismissed.
            if (!button->GetUserName().empty())
                new ProfileActivity(button->GetUserName());
        }
    };
    auto* button = new ui::AvatarButton(position, size, userName);
    button->SetAction(new AvatarAction());
    return button;
}

// Call it once, before the first tick: OnTick uses c unchecked, and each call would add another
// save id row. The id is turned into text here and does not follow later changes.
void PreviewView::BindController(PreviewController* controller)
{
    c = controller;
    const std::string saveId = FormatInt(c->SaveId());
    const int hintWidth = Canvas::MeasureText(kCopyHint);
    const int idWidth = Canvas::MeasureText(saveId);

    copyHint =
        new ui::Label(ui::Vec2i((W - hintWidth - 20) / 2, H + 5), ui::Vec2i(hintWidth + 20, 16), kCopyHint);
    copyHint->TextColour = kCopyHintColour;
    AddComponent(copyHint);

    // The caption ends just left of the box whatever the id's width: for an id 40 pixels wide it
    // covers x 191 to 230 and the box starts at 233.
    saveIdCaption =
        new ui::Label(ui::Vec2i((W - idWidth - 20) / 2 - 37, H + 22), ui::Vec2i(40, 16), "Save ID:");
    AddComponent(saveIdCaption);

    // The box is handed the hint label, so the label has to be built first.
    saveIdBox = new ui::CopyTextButton(ui::Vec2i((W - idWidth - 10) / 2, H + 20), ui::Vec2i(idWidth + 10, 18),
                                       saveId, copyHint);
    AddComponent(saveIdBox);
}

void PreviewView::NotifyRecordChanged(PreviewModel* model)
{
    // The old picture goes before anything else, because RenderThumbnail can return early and
    // would otherwise leave the previous save's picture on show.
    delete thumbnail;
    thumbnail = nullptr;
    if (model->CurrentRecord())
        ShowRecord(model);
    else
    {
        // With both totals at zero DrawVoteBars draws nothing, so the bars vanish along with the
        // texts.
        votesUp = 0;
        votesDown = 0;
        nameLabel->SetText("");
        authorDateLabel->SetText("");
        descriptionLabel->SetText("");
        favButton->Enabled = false;
    }
    if (!model->Openable())
        openButton->Enabled = false;
}

void PreviewView::ShowRecord(PreviewModel* model)
{
    SaveRecord* record = model->CurrentRecord();
    votesUp = record->GetVotesUp();
    votesDown = record->GetVotesDown();
    nameLabel->SetText(record->GetName());

    const std::string date = Coloured('g') + "Date:" + Coloured('w') + " " + FormatTimeShort(record->date);
    if (showAvatars)
    {
        avatar->SetUserName(record->GetUserName());
        authorDateLabel->SetText(Coloured('w') + record->GetUserName() + " " + date);
    }
    else
        authorDateLabel->SetText(Coloured('g') + "Author:" + Coloured('w') + " " + record->GetUserName() +
                                 " " + date);
    viewsLabel->SetText(Coloured('g') + "Views:" + Coloured('w') + " " + FormatInt(record->views));
    descriptionLabel->SetText(record->GetDescription());

    if (record->favourite)
    {
        // A favourite can be removed without the sign-in check that adding one needs below.
        favButton->Enabled = true;
        favButton->SetText("Unfav");
    }
    else
    {
        favButton->SetText("Fav");
        favButton->Enabled = SomeoneSignedIn();
    }
    RenderThumbnail(model);
}

void PreviewView::RenderThumbnail(PreviewModel* model)
{
    // A record can be here before its save data is; the details are then shown without a picture.
    GameSave* save = model->CurrentRecord()->GetGameSave();
    if (!save)
        return;
    try
    {
        thumbnail = SaveRenderer::Instance().Render(save, false, true);
    }
    catch (const ParseException&)
    {
        // A save the renderer cannot unpack leaves the picture area empty.
        return;
    }
    if (!thumbnail || thumbnail->width < 1 || thumbnail->height < 1)
        return;
    if (thumbnail->width == kThumbnailWidth && thumbnail->height == kThumbnailHeight)
        return;
    // The smaller of the two ratios keeps the proportions and fits the whole picture in the area.
    // A 612 x 192 picture gets min(0.5, 1) and becomes 306 x 96; a 153 x 48 one gets min(2, 4) and
    // is enlarged to the same size.
    const float factor =
        std::min(static_cast<float>(kThumbnailWidth) / static_cast<float>(thumbnail->width),
                 static_cast<float>(kThumbnailHeight) / static_cast<float>(thumbnail->height));
    const int width = static_cast<int>(static_cast<float>(thumbnail->width) * factor);
    const int height = static_cast<int>(static_cast<float>(thumbnail->height) * factor);
    if (!ReplaceWithScaled(thumbnail->pixels, thumbnail->width, thumbnail->height, width, height, true))
    {
        // When scaling fails the picture is dropped, since OnDraw would blit it at whatever size
        // it has, past the area's edges if larger.
        delete thumbnail;
        thumbnail = nullptr;
    }
}

void PreviewView::NotifyCommentPagingChanged(PreviewModel* model)
{
    pageIndicator->SetText("Page " + FormatInt(model->CommentPage()) + " of " +
                           FormatInt(model->CommentPageCount()));
}

void PreviewView::ShowLoadFailure(const std::string& message)
{
    // Only noted here, because the report can arrive from inside the controller's poll, where
    // closing the preview would pull it down in the middle of the notification.
    loadFailed = true;
    loadFailureText = message;
}

void PreviewView::OnTick(float)
{
    MoveCommentBox();
    // Polling comes before the failure check, so a failure reported during this poll is handled in
    // the same tick.
    c->Poll();
    if (!loadFailed)
        return;
    // Cleared before closing, so one failure brings up one error box.
    loadFailed = false;
    // The preview goes first and the box is not waited for, so that it shows over whatever was below
    // and no frames run inside this tick while the preview is half closed.
    c->Close();
    // The text is a member of this window, so Close must leave the window alive until this tick
    // has ended.
    new ErrorMessage("Error loading save", loadFailureText, nullptr);
}

void PreviewView::OnDraw()
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    const int x = Position.X;
    const int y = Position.Y;
    canvas.FillRectangle(x - 2, y - 2, W + 4, H + 4, 0, 0, 0, 255);
    // Centres a picture smaller than the area and steps one pixel in past the border: a 306 x 96
    // picture starts at x + 1, y + 49.
    if (thumbnail)
        canvas.BlitBuffer(thumbnail, x + (kThumbnailWidth - thumbnail->width) / 2 + 1,
                          y + (kThumbnailHeight - thumbnail->height) / 2 + 1, 255);
    canvas.StrokeRectangle(x, y, kThumbnailWidth + 1, kThumbnailHeight + 1, 255, 255, 255, 100);
    canvas.StrokeLine(x + kThumbnailWidth, y + 1, x + kThumbnailWidth, y + H - 2, 200, 200, 200, 255);
    DrawVoteBars();
}

void PreviewView::DrawVoteBars() const
{
    if (votesUp == 0 && votesDown == 0)
        return;
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    const int x = Position.X;
    const int y = Position.Y;
    // One scale for both bars keeps their lengths comparable, and the minimum of ten keeps
    // VoteBarLength from dividing by zero. With 3 votes up and 1 down, most is 10 and the bars are
    // 15 and 5 pixels long.
    const int32_t most = std::max({votesUp, votesDown, kFewestScaledVotes});
    const int upLength = VoteBarLength(votesUp, most);
    const int downLength = VoteBarLength(votesDown, most);

    // The two frames are 7 pixels high but only 6 apart, so they share the border row at y + 201.
    // The outlines come after both fills, or the second fill would cover that row.
    canvas.FillRectangle(x + kVoteFrameX, y + 195, kVoteFrameWidth, 7, 0, 107, 10, 255);
    canvas.FillRectangle(x + kVoteFrameX, y + 201, kVoteFrameWidth, 7, 107, 10, 0, 255);
    canvas.StrokeRectangle(x + kVoteFrameX, y + 195, kVoteFrameWidth, 7, 128, 128, 128, 255);
    canvas.StrokeRectangle(x + kVoteFrameX, y + 201, kVoteFrameWidth, 7, 128, 128, 128, 255);
    canvas.FillRectangle(x + kVoteBarRight - upLength, y + 197, upLength, 3, 57, 187, 57, 255);
    canvas.FillRectangle(x + kVoteBarRight - downLength, y + 203, downLength, 3, 187, 57, 57, 255);
}

void PreviewView::DispatchDraw()
{
    // The base class draws first, so that the separators, the loading box and the outer frame end
    // up on top of the widgets.
    ui::Window::DispatchDraw();
    DrawCommentSeparators();
    // The window may be drawn before BindController has run, hence the test of c.
    if (c && c->WantsOpen())
        DrawLoadingBox();
    ui::WindowManager::Instance().Screen->StrokeRectangle(Position.X, Position.Y, W, H, 255, 255, 255, 255);
}

void PreviewView::DrawLoadingBox() const
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    const int centreX = Position.X + W / 2;
    const int centreY = Position.Y + H / 2;
    // The fill reaches one pixel beyond the outline on each side, which sets the box off from what
    // lies behind it.
    canvas.FillRectangle(centreX - 101, centreY - 26, 202, 52, 0, 0, 0, 210);
    canvas.StrokeRectangle(centreX - 100, centreY - 25, 200, 50, 255, 255, 255, 180);
    const char* text = "Loading save...";
    const ui::Colour& colour = ui::Palette::Lavender;
    canvas.PrintText(centreX - Canvas::MeasureText(text) / 2, centreY - 5, text, colour.Red, colour.Green,
                     colour.Blue, colour.Alpha);
}

void PreviewView::OnCancelRequested(int)
{
    c->Close();
}

void PreviewView::OnKeyDown(int key, uint16_t, bool, bool, bool)
{
    if (!ui::Key::IsReturn(key))
        return;
    // Return typed into the comment box belongs to the text and must not open the save.
    if (commentBox && commentBox->IsFocused())
        return;
    // Runs the Open button's own action, so the key and a click take the same path.
    openButton->TriggerAction();
}

void PreviewView::OpenReportPrompt()
{
    // Holds a plain pointer to the view, so the view has to outlive the prompt. Any result but
    // Okay is dropped; an accepted reason goes to the controller as typed, even when empty.
    class ReportPromptCallback : public TextDialogueCallback
    {
    public:
        explicit ReportPromptCallback(PreviewView* view) : view(view) {}
        void TextEntered(PromptResult result, std::string reason) override
        {
            if (result == PromptResult::Okay)
                view->c->FileReport(reason);
        }

    private:
        PreviewView* view;
    };
    new TextPrompt("Report Save", kReportMessage, "", "[reason]", true, new ReportPromptCallback(this));
}
