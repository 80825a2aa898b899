/*
 * Drives the preview window with simulated clicks, keys and wheel turns, and checks what it draws,
 * where its components lie, which requests it sends and what reaches the server's database. A test
 * installs a seed first, signs in if it needs a user, and then calls Open. The save and its
 * comments arrive over later frames, so most checks wait in FramesUntil for the record or the
 * comment labels. Pixel positions are taken from the window's corner, and the sizes W and H come
 * from the view itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PreviewFixture.h"
#include "PreviewSeeds.h"
#include "ReferenceServer.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/SaveRecord.h"
#include "client/SessionUser.h"
#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/TextPrompt.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/profile/ProfileActivity.h"
#include "toolkit/AvatarButton.h"
#include "toolkit/Button.h"
#include "toolkit/Clipboard.h"
#include "toolkit/CopyTextButton.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollPanel.h"
#include "toolkit/Textbox.h"

namespace
{
using ui_test::UiHarness;

constexpr int W = PreviewView::kWidth;
constexpr int H = PreviewView::kHeight;
constexpr uint32_t kUpBar = 0x39BB39;
constexpr uint32_t kDownBar = 0xBB3939;
constexpr uint32_t kVoteFrame = 0x808080;
// A separator line, white at alpha 100 over the black column.
constexpr uint32_t kSeparator = 0x636363;

// Keeps copied text in a public field, so a test can read what a click copied without touching the
// system clipboard.
class RecordingClipboard : public ui::Clipboard
{
public:
    void SetClipboardText(const std::string& newText) override { text = newText; }
    std::string GetClipboardText() override { return text; }

    std::string text;
};

class PreviewViewTest : public PreviewFixture
{
protected:
    // Asked of the controller on each use, because several tests call Open more than once and a
    // kept pointer would still mean the earlier window.
    PreviewView* View() const { return controller->GetView(); }
    ui::Vec2i Corner() const { return View()->Position; }

    // Both halves are needed: a record can be present while its save data has not been decoded, or
    // cannot be.
    bool RecordWithSaveArrived() const
    {
        return controller->CurrentSave() && controller->CurrentSave()->GetGameSave();
    }
    // Returns void because gtest's ASSERT_TRUE leaves the function with a bare return. Waiting for
    // the exact number of text labels means a page with fewer or more comments than expected fails
    // here.
    void OpenAndWaitForComments(int comments)
    {
        Open();
        ASSERT_TRUE(
            FramesUntil([this, comments]
                        { return RecordWithSaveArrived() && CommentTexts().size() == size_t(comments); }));
        // One more frame, so that pixel checks after this call see the comments drawn and not just
        // present in the column.
        harness->Frame();
    }
    ui::Button* ButtonNamed(const std::string& text) const
    {
        return UiHarness::FindOne<ui::Button>(*View(),
                                              [&text](const ui::Button& b) { return b.GetText() == text; });
    }
    void ClickOn(const ui::Component& component)
    {
        ui::Vec2i centre = UiHarness::CentreOf(component);
        harness->Click(centre.X, centre.Y);
    }
    // The column's labels of one kind: names are bottom-aligned, texts top-aligned.
    std::vector<ui::Label*> ColumnLabels(int verticalPlacement) const
    {
        // Labels are returned in child order, which lets a test take texts[0] as the first
        // comment. Children that are not labels, such as avatars, fail the cast and are skipped.
        std::vector<ui::Label*> labels;
        ui::ScrollPanel* column = View()->CommentColumn();
        for (unsigned i = 0; i < column->GetChildCount(); ++i)
            if (auto* label = dynamic_cast<ui::Label*>(column->GetChild(i)))
                if (label->Look.VerticalPlacement == verticalPlacement)
                    labels.push_back(label);
        return labels;
    }
    std::vector<ui::Label*> CommentTexts() const { return ColumnLabels(ui::Style::VTop); }
    std::vector<ui::Label*> CommentNames() const { return ColumnLabels(ui::Style::VBottom); }
    int ColumnAvatars() const
    {
        int count = 0;
        ui::ScrollPanel* column = View()->CommentColumn();
        for (unsigned i = 0; i < column->GetChildCount(); ++i)
            count += dynamic_cast<ui::AvatarButton*>(column->GetChild(i)) != nullptr;
        return count;
    }
    // Rows of the column that are a whole separator line.
    int SeparatorRows() const
    {
        // A row counts only when all W - 311 pixels from x 308 have the separator's colour, so a
        // few matching pixels in a glyph's edge add nothing. The comparison yields 0 or 1, which
        // is what gets summed. Rows 0 and H - 1 are left out.
        int rows = 0;
        for (int y = 1; y < H - 1; ++y)
            rows += harness->CountPixels(Corner().X + 308, Corner().Y + y, W - 311, 1, kSeparator) == W - 311;
        return rows;
    }
    // A positive delta turns the wheel up and a negative one down; the point lies inside the
    // comment column.
    void WheelOverColumn(int delta) { harness->Wheel(Corner().X + 400, Corner().Y + 100, delta); }
    bool PageShown(const std::string& page) const { return Contains(ShownNow(), page); }
};

TEST_F(PreviewViewTest, VoteBarsAreScaledToTheLargerCountAndGrowLeftwardsFromTheirFramesEnd)
{
    // Lengths are in pixels. Small counts get 5 pixels a vote, so 3 and 7 give 15 and 35. With 120
    // against 30 the larger bar is 50 long and the smaller 30 * 50 / 120 = 12.5, cut to 12.
    struct Votes
    {
        int up;
        int down;
        int upLength;
        int downLength;
    };
    const Votes table[] = {{0, 0, 0, 0}, {5, 0, 25, 0}, {120, 30, 50, 12}, {3, 7, 15, 35}};
    for (const Votes& votes : table)
    {
        SCOPED_TRACE(std::to_string(votes.up) + " up, " + std::to_string(votes.down) + " down");
        UseInstanceSeed(SeedWithSaveOfSize(DefaultSeed(), 4, 4, votes.up, votes.down));
        Open();
        ASSERT_TRUE(FramesUntil([this] { return RecordWithSaveArrived(); }));
        harness->Frame();
        const int x = Corner().X;
        const int y = Corner().Y;
        const bool drawn = votes.up != 0 || votes.down != 0;
        // Without votes not even the frame is drawn, so its corner pixel stays black.
        EXPECT_EQ(harness->Pixel(x + 251, y + 195), drawn ? kVoteFrame : 0u);
        // Each bar is three rows high, hence the length times 3. Counting over the whole frame
        // also catches a bar that is too long or drawn twice.
        EXPECT_EQ(harness->CountPixels(x + 251, y + 195, 53, 14, kUpBar), votes.upLength * 3);
        EXPECT_EQ(harness->CountPixels(x + 251, y + 195, 53, 14, kDownBar), votes.downLength * 3);
        if (votes.upLength > 0)
        {
            // The bar's right end is fixed at column 301 and its left end moves: a length of 25
            // covers columns 277 to 301.
            EXPECT_EQ(harness->Pixel(x + 302 - votes.upLength, y + 198), kUpBar);
            EXPECT_EQ(harness->Pixel(x + 301, y + 197), kUpBar);
        }
        if (votes.downLength > 0)
        {
            EXPECT_EQ(harness->Pixel(x + 302 - votes.downLength, y + 204), kDownBar);
        }
    }
}

TEST_F(PreviewViewTest, TheSavesPictureIsFittedIntoItsAreaAndDrawnCentredAndOpaque)
{
    // Sizes in cells first, then the expected picture in pixels. For 8 by 2 cells the height is
    // 306 * 8 / 32 = 76.5, cut to 76.
    struct Fit
    {
        int widthCells;
        int heightCells;
        int width;
        int height;
    };
    // 612 × 384 is halved; 16 × 16 grows until its height reaches 192; 32 × 8 until its width reaches 306.
    const Fit table[] = {{153, 96, 306, 192}, {4, 4, 192, 192}, {8, 2, 306, 76}};
    for (const Fit& fit : table)
    {
        SCOPED_TRACE(std::to_string(fit.widthCells) + " x " + std::to_string(fit.heightCells) + " cells");
        UseInstanceSeed(SeedWithSaveOfSize(DefaultSeed(), fit.widthCells, fit.heightCells));
        Open();
        ASSERT_TRUE(FramesUntil([this] { return RecordWithSaveArrived(); }));
        harness->Frame();
        const PixelBuffer* picture = View()->Thumbnail();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, fit.width);
        EXPECT_EQ(picture->height, fit.height);

        // Half of the unused space goes on each side, plus 1 for the outline: a picture 192 wide
        // starts at 57 + 1 = 58, one 306 wide at 1.
        const int left = Corner().X + (306 - picture->width) / 2 + 1;
        const int top = Corner().Y + (192 - picture->height) / 2 + 1;
        int lit = 0;
        int mismatches = 0;
        // The last row and column lie under the area's outline.
        for (int j = 0; j < picture->height - 1; ++j)
            for (int i = 0; i < picture->width - 1; ++i)
            {
                // The alpha byte is masked off, since the screen pixel is compared as plain
                // colour. Equality with the picture's own colour is what shows that nothing behind
                // it was blended in.
                uint32_t expected = picture->pixels[j * picture->width + i] & 0xFFFFFF;
                lit += expected != 0;
                mismatches += harness->Pixel(left + i, top + j) != expected;
            }
        // An entirely black picture would match a black background, so some lit pixels are
        // required before the match means anything.
        EXPECT_GT(lit, 0);
        EXPECT_EQ(mismatches, 0);
        // Only a picture narrower than the area leaves a margin to look at; at full width the
        // pixel to its left belongs to the outline.
        if (left > Corner().X + 1)
        {
            EXPECT_EQ(harness->Pixel(left - 1, top + 10), 0u);
        }
    }
}

TEST_F(PreviewViewTest, AFavouriteChangeRendersThePictureAgain)
{
    UseInstanceSeed(SeedWithSaveOfSize(DefaultSeed(), 4, 4));
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    ASSERT_TRUE(FramesUntil([this] { return RecordWithSaveArrived(); }));
    const PixelBuffer* before = View()->Thumbnail();
    ASSERT_NE(before, nullptr);
    ClickOn(*ButtonNamed("Fav"));
    // The picture must be there straight after the click, without waiting for the server again.
    // 192 is the fitted width of a save of 4 by 4 cells.
    ASSERT_NE(View()->Thumbnail(), nullptr);
    EXPECT_EQ(View()->Thumbnail()->width, 192);
    EXPECT_TRUE(controller->CurrentSave()->favourite);
    EXPECT_NE(ButtonNamed("Unfav"), nullptr);
}

TEST_F(PreviewViewTest, ReturnOpensTheSaveExceptFromTheCommentBoxOrWhileOpenIsDisabled)
{
    UseInstanceSeed(SeedWithReadableSave());
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    ASSERT_TRUE(FramesUntil([this] { return RecordWithSaveArrived(); }));
    ASSERT_NE(View()->CommentBox(), nullptr);
    // Puts the focus into the comment box, where both Return keys must leave the save unopened.
    ClickOn(*View()->CommentBox());
    harness->PressKey(ui::Key::Return);
    harness->PressKey(ui::Key::KeypadEnter);
    EXPECT_FALSE(controller->WantsOpen());

    // A click on the picture takes the focus away from the box, so the same key now reaches the
    // window. The request to open is set at once, while the exit that hands the save to the opener
    // is waited for.
    harness->Click(Corner().X + 150, Corner().Y + 100);
    harness->PressKey(ui::Key::KeypadEnter);
    EXPECT_TRUE(controller->WantsOpen());
    ASSERT_TRUE(FramesUntil([this] { return controller->HasExited; }));
    EXPECT_TRUE(opener.gotSave);

    // The default seed's save does not decode.
    UseInstanceSeed(DefaultSeed());
    Open();
    ASSERT_TRUE(FramesUntil([this] { return dynamic_cast<ErrorMessage*>(harness->Current()) != nullptr; }));
    // Escape closes the error box, so that the Return below goes to the preview and meets the
    // disabled Open button.
    harness->PressKey(ui::Key::Escape);
    EXPECT_FALSE(ButtonNamed("Open")->Enabled);
    harness->PressKey(ui::Key::Return);
    EXPECT_FALSE(controller->WantsOpen());
}

TEST_F(PreviewViewTest, ASaveAskedToOpenIsCoveredByTheLoadingBoxUntilItsDataIsDecoded)
{
    UseInstanceSeed(SeedWithReadableSave());
    Open();
    harness->Draw();
    // Corner of a box 200 by 50, centred in the window.
    const int left = Corner().X + W / 2 - 100;
    const int top = Corner().Y + H / 2 - 25;
    EXPECT_EQ(harness->CountPixels(left, top, 200, 50, 0x8C8CFF), 0);
    // The request comes without a wait for the save, because the loading box is due only while its
    // data is still undecoded. The text colour is absent before the call and present after it, so
    // it can only come from the box.
    controller->RequestOpen();
    harness->Draw();
    EXPECT_GT(harness->CountPixels(left, top, 200, 50, 0x8C8CFF), 20);
    EXPECT_EQ(harness->CountPixels(left + 1, top, 140, 1, 0xB3B3B3), 140);
}

TEST_F(PreviewViewTest, WithoutAvatarsTheDetailsAndCommentsStartAtTheLeftEdgeAndAreWider)
{
    struct Layout
    {
        bool avatars;
        int windowAvatars;
        int detailsX;
        int commentX;
        int commentWidth;
    };
    // Without avatars a comment starts 26 pixels further left and is 26 wider, so its right edge
    // stays put: 31 + W - 345 and 5 + W - 319 both give W - 314.
    const Layout table[] = {{true, 1, 39, 31, W - 345}, {false, 0, 5, 5, W - 319}};
    for (const Layout& layout : table)
    {
        SCOPED_TRACE(layout.avatars ? "avatars" : "no avatars");
        // Stored before Open, so that the window is built with the setting under test.
        Client::Instance().StorePref("ShowAvatars", layout.avatars);
        UseInstanceSeed(SeedWithReadableSave());
        OpenAndWaitForComments(2);
        // Expects just the author's avatar here; those beside the comments are counted separately
        // through the column's children.
        EXPECT_EQ(UiHarness::FindAll<ui::AvatarButton>(*View()).size(), size_t(layout.windowAvatars));
        EXPECT_EQ(ColumnAvatars(), layout.avatars ? 2 : 0);
        // The label is picked by its row and width, not by its x, since x is the value being
        // checked.
        auto name = UiHarness::FindOne<ui::Label>(*View(), [](const ui::Label& l)
                                                  { return l.Position.Y == 196 && l.Size.X == 100; });
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->Position.X, layout.detailsX);
        for (ui::Label* label : CommentNames())
        {
            EXPECT_EQ(label->Position.X, layout.commentX);
            EXPECT_EQ(label->Size.X, layout.commentWidth);
        }
        for (ui::Label* label : CommentTexts())
            EXPECT_EQ(label->Size.X, layout.commentWidth);
    }
}

TEST_F(PreviewViewTest, CommentNamesOfTheSignedInUserAndOfTheSavesAuthorAreMarked)
{
    const ui::Colour white{255, 255, 255, 255};
    const ui::Colour own{255, 255, 100, 255};
    const ui::Colour author{255, 100, 100, 255};
    struct Marks
    {
        const char* user;
        int id;
        ui::Colour alice;
        ui::Colour bob;
    };
    // Alice wrote the save; her own rule wins over the author's.
    const Marks table[] = {{"", 0, author, white}, {"alice", 7, own, white}, {"bob", 8, author, own}};
    // A copy of the first comment is reassigned to alice and appended, so the page holds comments
    // by both the save's author and bob, three in all.
    Json::Value seed = SeedWithReadableSave();
    Json::Value byAlice = seed["comments"][0];
    byAlice["user_id"] = 7;
    byAlice["user"] = "alice";
    byAlice["formatted"] = "alice";
    seed["comments"].append(byAlice);
    for (const Marks& marks : table)
    {
        SCOPED_TRACE(marks.id ? marks.user : "visitor");
        UseInstanceSeed(seed);
        // An id of 0 stands for a visitor, for whom nobody is signed in.
        if (marks.id)
            LogInInstance(marks.id, marks.user, SessionUser::ElevationNone);
        OpenAndWaitForComments(3);
        for (ui::Label* name : CommentNames())
        {
            const std::string text = name->GetText();
            const ui::Colour expected = text == "alice" ? marks.alice : text == "bob" ? marks.bob : white;
            SCOPED_TRACE(text);
            EXPECT_EQ(name->TextColour.Red, expected.Red);
            EXPECT_EQ(name->TextColour.Green, expected.Green);
            EXPECT_EQ(name->TextColour.Blue, expected.Blue);
        }
        // Each round ends signed out, so no user carries over into the next one.
        LogOutInstance();
    }
}

TEST_F(PreviewViewTest, CommentsAreStackedWithASeparatorUnderEachAndAnEmptyPageHasNone)
{
    UseInstanceSeed(SeedWithReadableSave());
    OpenAndWaitForComments(2);
    std::vector<ui::Label*> texts = CommentTexts();
    // One line of text is 15 pixels high; each comment takes its text and 20 more.
    EXPECT_EQ(texts[0]->Position.Y, 21);
    EXPECT_EQ(texts[0]->Size.Y, 15);
    // The first comment takes 15 + 20 = 35 pixels, and the second text again sits 21 below the
    // start of its own block, at 56. The content is both blocks plus 4, or 74.
    EXPECT_EQ(texts[1]->Position.Y, 15 + 20 + 21);
    EXPECT_EQ(View()->CommentColumn()->ContentSize.Y, 2 * 35 + 4);
    EXPECT_EQ(SeparatorRows(), 2);
    // The first separator lies 4 pixels below the end of the first text, at 21 + 15 + 4 = 40.
    EXPECT_EQ(harness->CountPixels(Corner().X + 308, Corner().Y + 21 + 15 + 4, W - 311, 1, kSeparator),
              W - 311);

    Json::Value seed = SeedWithReadableSave();
    seed["comments"] = Json::Value(Json::arrayValue);
    UseInstanceSeed(seed);
    Open();
    // A column without labels looks the same before the reply as after it, so the test waits for
    // the request and then for the content height of an empty page: the 4 left over when no
    // comment adds its 35.
    ASSERT_TRUE(FramesUntil(
        [this] { return RecordWithSaveArrived() && CountRequests("/Browse/Comments.json") == 1; }));
    ASSERT_TRUE(FramesUntil([this] { return View()->CommentColumn()->ContentSize.Y == 4; }));
    harness->Frame();
    EXPECT_EQ(CommentTexts().size(), 0u);
    EXPECT_EQ(SeparatorRows(), 0);
}

TEST_F(PreviewViewTest, TheWheelPastEitherEndOfTheColumnTurnsThePage)
{
    // With 20 comments to a page, 45 make pages of 20, 20 and 5.
    UseInstanceSeed(SeedWithReadableSave(45));
    OpenAndWaitForComments(20);
    ui::ScrollPanel* column = View()->CommentColumn();
    EXPECT_TRUE(PageShown("Page 1 of 3"));

    // Up at the top of the first page: there is no page before it.
    WheelOverColumn(1);
    harness->Frame(3);
    EXPECT_EQ(CountRequests("/Browse/Comments.json"), 1);

    // Down in the middle of the column scrolls only.
    column->SetScrollPosition(40);
    harness->Frame();
    WheelOverColumn(-1);
    harness->Frame(3);
    EXPECT_EQ(CountRequests("/Browse/Comments.json"), 1);

    // Far more than the content's height; the column is expected to stop at its end, which
    // GetScrollEdge reports as 1, with -1 for the top.
    column->SetScrollPosition(100000);
    harness->Frame();
    ASSERT_EQ(column->GetScrollEdge(), 1);
    WheelOverColumn(-1);
    // Pages 1 and 2 both hold 20 comments, so the count alone could not tell them apart; the page
    // label does that, and the count makes sure the comments are in place.
    ASSERT_TRUE(FramesUntil([this] { return PageShown("Page 2 of 3") && CommentTexts().size() == 20; }));
    harness->Frame();
    EXPECT_EQ(column->GetScrollEdge(), -1);

    // Back from the top of the second page shows the first from its end.
    WheelOverColumn(1);
    ASSERT_TRUE(FramesUntil([this] { return PageShown("Page 1 of 3") && CommentTexts().size() == 20; }));
    harness->Frame();
    EXPECT_EQ(column->GetScrollEdge(), 1);

    // A release on the scroll bar strip at the end turns forward, as the wheel does.
    harness->Click(Corner().X + column->Position.X + column->Size.X - 2, Corner().Y + 150);
    ASSERT_TRUE(FramesUntil([this] { return PageShown("Page 2 of 3") && CommentTexts().size() == 20; }));
    column->SetScrollPosition(100000);
    harness->Frame();
    WheelOverColumn(-1);
    ASSERT_TRUE(FramesUntil([this] { return PageShown("Page 3 of 3") && CommentTexts().size() == 5; }));
    harness->Frame();

    // The last page fits: its column is at the top, and down turns nothing.
    const int requests = CountRequests("/Browse/Comments.json");
    WheelOverColumn(-1);
    harness->Frame(3);
    EXPECT_EQ(CountRequests("/Browse/Comments.json"), requests);
    EXPECT_TRUE(PageShown("Page 3 of 3"));
}

TEST_F(PreviewViewTest, TheCommentBoxGrowsWithItsTextAndARefusedCommentComesBack)
{
    UseInstanceSeed(SeedWithReadableSave());
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    OpenAndWaitForComments(2);
    ui::Textbox* box = View()->CommentBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(View()->CommentColumn()->Size.Y, H - 20);
    ClickOn(*box);
    harness->Type("a castle with towers all around it");
    harness->Frame(30);
    // The column gives up the height the box gains: the box's lower edge stays at H - 21 and the
    // column ends 1 pixel above its top.
    EXPECT_LT(View()->CommentColumn()->Size.Y, H - 20);
    EXPECT_EQ(box->Size.X, W - 314);
    EXPECT_EQ(box->Position.Y + box->Size.Y, H - 21);
    EXPECT_EQ(View()->CommentColumn()->Size.Y, box->Position.Y - 1);

    // Selects the whole text for Backspace to delete. The emptied box must return to its first
    // layout, 40 pixels narrower than the grown one.
    harness->PressKey('a', 'a', false, true);
    harness->PressKey(ui::Key::Backspace);
    harness->Frame(30);
    EXPECT_EQ(View()->CommentColumn()->Size.Y, H - 20);
    EXPECT_EQ(box->Size.X, W - 354);
    EXPECT_EQ(box->Position.Y, H - 19);

    harness->Type("abc");
    ClickOn(*ButtonNamed("Submit"));
    EXPECT_TRUE(Contains(ShownNow(), "Comment is too short"));
    // Closes the refusal message, after which the text must be back in the box for the user to
    // lengthen.
    harness->PressKey(ui::Key::Escape);
    EXPECT_EQ(box->GetText(), "abc");

    ClickOn(*box);
    harness->PressKey('a', 'a', false, true);
    harness->PressKey(ui::Key::Backspace);
    harness->Type("a fine castle");
    ClickOn(*ButtonNamed("Submit"));
    EXPECT_EQ(box->GetText(), "");
    EXPECT_TRUE(ButtonNamed("Submit")->Enabled);
    // The highest rowid is the newest comment, which shows that the text reached the server and
    // did not just vanish from the box.
    EXPECT_EQ(server->Query("select text from comments where rowid = (select max(rowid) from comments)"),
              "a fine castle\n");
}

TEST_F(PreviewViewTest, AVisitorIsOfferedTheSignInAndGetsTheCommentBoxOnceSignedIn)
{
    UseInstanceSeed(SeedWithReadableSave());
    Open();
    EXPECT_EQ(View()->CommentBox(), nullptr);
    EXPECT_FALSE(ButtonNamed("Fav")->Enabled);
    EXPECT_FALSE(ButtonNamed("Report")->Enabled);
    ClickOn(*ButtonNamed("Login to comment"));
    EXPECT_NE(harness->Current(), View());
    harness->PressKey(ui::Key::Escape);
    EXPECT_EQ(harness->Current(), View());

    // Signing in while the preview is open must swap the sign-in button for the comment box and
    // its Submit button, with no second Open. The box is asked for again because it was null
    // before.
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    ASSERT_NE(View()->CommentBox(), nullptr);
    EXPECT_TRUE(UiHarness::FindAll<ui::Button>(*View(), [](const ui::Button& b)
                                               { return b.GetText() == "Login to comment"; })
                    .empty());
    EXPECT_NE(ButtonNamed("Submit"), nullptr);
}

TEST_F(PreviewViewTest, AReportIsAskedForInAPromptAndFiledWithItsReason)
{
    UseInstanceSeed(SeedWithReadableSave());
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    // Building the comment row for the signed-in user ends the delivery of events until the next tick.
    harness->Frame();
    ClickOn(*ButtonNamed("Report"));
    ASSERT_NE(dynamic_cast<TextPrompt*>(harness->Current()), nullptr);
    std::vector<std::string> shown = ShownNow();
    EXPECT_TRUE(Contains(shown, "Report Save"));
    EXPECT_TRUE(Contains(shown, "please include the ID of the original save"));
    // Typed straight into the prompt, which is now the current window. Return submits it, closes
    // the preview and leaves the confirmation showing.
    harness->Type("stolen from 55");
    harness->PressKey(ui::Key::Return);
    EXPECT_TRUE(controller->HasExited);
    EXPECT_TRUE(Contains(ShownNow(), "Report submitted"));
    EXPECT_EQ(server->Query("select save, user, reason from reports"), "100|7|stolen from 55\n");
}

TEST_F(PreviewViewTest, TheSaveIdBoxBelowTheFrameCopiesTheIdWithoutClosingThePreview)
{
    RecordingClipboard clipboard;
    ui::Clipboard::Install(&clipboard);
    UseInstanceSeed(SeedWithReadableSave());
    Open();
    auto* box = UiHarness::FindOne<ui::CopyTextButton>(*View());
    ASSERT_NE(box, nullptr);
    const int idWidth = Canvas::MeasureText("100");
    EXPECT_EQ(box->GetText(), "100");
    // The box is as wide as its text plus 10 and is centred on the window. Its y of H + 20 lies
    // outside the frame, where the click must still reach the box and leave the preview open.
    EXPECT_EQ(box->Position, ui::Vec2i((W - idWidth - 10) / 2, H + 20));
    ClickOn(*box);
    EXPECT_EQ(clipboard.text, "100");
    EXPECT_EQ(harness->Current(), View());
    EXPECT_TRUE(Contains(ShownNow(), "Copied!"));
    // The installed clipboard is a local of this test, so the pointer to it has to be withdrawn
    // before the test returns.
    ui::Clipboard::Install(nullptr);
}

TEST_F(PreviewViewTest, TheAuthorsAvatarOpensTheirProfileAndAnEmptyOneNothing)
{
    UseInstanceSeed(SeedWithReadableSave());
    Open();
    auto* avatar = UiHarness::FindOne<ui::AvatarButton>(*View());
    ASSERT_NE(avatar, nullptr);
    // The record has not been waited for yet, so the avatar has no user name and the click must
    // open nothing. The same button is filled in once the record arrives.
    ClickOn(*avatar);
    EXPECT_EQ(harness->Current(), View());
    ASSERT_TRUE(FramesUntil([this] { return RecordWithSaveArrived(); }));
    EXPECT_EQ(avatar->GetUserName(), "alice");
    ClickOn(*avatar);
    EXPECT_NE(dynamic_cast<ProfileActivity*>(harness->Current()), nullptr);
    harness->PressKey(ui::Key::Escape);
    EXPECT_EQ(harness->Current(), View());
}

TEST_F(PreviewViewTest, PictureOfAPreviewWithComments)
{
    // The leading :: picks the function that takes a seed. Its six comments survive the outer
    // call, which asks for two but only ever appends.
    Json::Value seed = SeedWithSaveOfSize(::SeedWithReadableSave(DefaultSeed(), 6), 153, 96, 120, 30);
    seed["saves"][0]["description"] = "A castle of sand on a beach, with towers, a moat and a bridge that "
                                      "falls when the water rises.";
    UseInstanceSeed(seed);
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    OpenAndWaitForComments(6);
    harness->Frame(3);
    // The picture is written for looking at; the test itself requires only that a file path comes
    // back.
    const std::string path = harness->SavePng("preview_with_comments.png");
    EXPECT_FALSE(path.empty());
}
} // namespace
