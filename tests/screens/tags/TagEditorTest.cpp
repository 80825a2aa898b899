/*
 * Drives the tag editor through simulated clicks and keys against a test server. What happens is
 * checked in up to three places: the rows on screen, the save object handed to the controller, and
 * the server's own tag table. A test settles who is logged in first and then calls Open, which
 * builds the controller and puts its view on the harness's window stack. The helpers find their
 * widgets anew on each call, so they need an open view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "InstanceOnlineFixture.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/SaveRecord.h"
#include "client/SessionUser.h"
#include "screens/CountingCallback.h"
#include "screens/ScreenTexts.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsView.h"
#include "toolkit/Button.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollPanel.h"
#include "toolkit/Textbox.h"

namespace
{
using screens_test::CountingCallback;
using ui_test::UiHarness;

// Save 100 of the seed ("sand", "castle", by alice), opened in the tag editor as the game would open it.
class TagEditorTest : public InstanceOnlineFixture
{
protected:
    void SetUp() override
    {
        InstanceOnlineFixture::SetUp();
        harness.reset(new UiHarness());
    }
    // The resets are explicit because gtest destroys the members only after TearDown, when the
    // base fixture would already have been taken down. The order is the reverse of the building
    // order.
    void TearDown() override
    {
        controller.reset();
        harness.reset();
        InstanceOnlineFixture::TearDown();
    }

    // May be called again in the same test: the new controller is built before reset destroys the
    // old one. It gets the address of save, so edits show up in the test's own object, and the
    // frame runs before a test looks at the rows.
    void Open()
    {
        controller.reset(new TagsController(new CountingCallback(closedCount), &save));
        harness->Push(controller->GetView());
        harness->Frame();
    }

    // Valid only after Open, since it goes through the controller without a null check.
    TagsView& View() const { return *controller->GetView(); }
    ui::ScrollPanel& Rows() const { return *UiHarness::FindOne<ui::ScrollPanel>(View()); }
    // The tags the rows show, in order.
    std::vector<std::string> ShownTags() const
    {
        std::vector<std::string> shown;
        // The panel holds labels and buttons side by side, so the cast picks out the labels and
        // skips the rest.
        for (unsigned i = 0; i < Rows().GetChildCount(); ++i)
            if (auto* label = dynamic_cast<ui::Label*>(Rows().GetChild(i)))
                shown.push_back(label->GetText());
        return shown;
    }
    // Counts every button inside the panel. The Add and Close buttons don't disturb the count as
    // long as they sit outside it.
    int DeleteButtonCount() const
    {
        int count = 0;
        for (unsigned i = 0; i < Rows().GetChildCount(); ++i)
            count += dynamic_cast<ui::Button*>(Rows().GetChild(i)) != nullptr;
        return count;
    }
    ui::Textbox& TagInput() const { return *UiHarness::FindOne<ui::Textbox>(View()); }
    ui::Button& ButtonNamed(const std::string& text) const
    {
        return *UiHarness::FindOne<ui::Button>(View(),
                                               [&](const ui::Button& b) { return b.GetText() == text; });
    }
    // The title and message of the box on top, or empty when the editor is on top.
    std::vector<std::string> ShownMessage() const
    {
        // The cast gives null both for another kind of window and for an empty stack, so an empty
        // result means that no error box is on top.
        ui::Window* top = harness->Current();
        return dynamic_cast<ErrorMessage*>(top) ? screens_test::ShownTexts(*top) : std::vector<std::string>();
    }
    // Call it only with a box on top: in the editor itself Return submits the text, as Submit
    // relies on.
    void DismissMessage()
    {
        harness->PressKey(ui::Key::Return);
        harness->Frame();
    }
    // Counts over the server's whole request log, so a test either compares two readings or
    // expects zero for its whole run.
    int TagRequests() const
    {
        int count = 0;
        for (const Json::Value& request : server->Requests())
            count += request["path"].asString() == "/Browse/EditTag.json";
        return count;
    }
    // One tag per line, each ended by a newline, so two tags give "castle\nsand\n" and none gives
    // an empty string.
    std::string ServerTags() const
    {
        return server->Query("select tag from tags where save = 100 order by tag");
    }
    void ClickFirstDeleteButton()
    {
        ui::Button* deleteButton = nullptr;
        for (unsigned i = 0; i < Rows().GetChildCount() && !deleteButton; ++i)
            deleteButton = dynamic_cast<ui::Button*>(Rows().GetChild(i));
        // A fatal assertion in a helper leaves only the helper; the test that called it goes on.
        ASSERT_NE(deleteButton, nullptr);
        // Taken before the click, because the click can delete the button it lands on.
        const ui::Vec2i centre = UiHarness::CentreOf(*deleteButton);
        harness->Click(centre.X, centre.Y);
    }
    // The click gives the box the focus, without which the typed text would not reach it. The text
    // joins whatever the box already holds.
    void Submit(const std::string& text)
    {
        harness->Click(UiHarness::CentreOf(TagInput()).X, UiHarness::CentreOf(TagInput()).Y);
        harness->Type(text);
        harness->PressKey(ui::Key::Return);
        harness->Frame();
    }

    std::unique_ptr<UiHarness> harness;
    // Passed to the controller by address, so it has to outlive it; TearDown drops the controller
    // first.
    SaveRecord save{100, 3, 5, 1, 0, "alice", "Sand castle", "", true, {"sand", "castle"}};
    std::unique_ptr<TagsController> controller;
    int closedCount = 0;
};

// The limit is three against four characters, and the space in "a b" counts as one without making
// it long enough. Only the last row is sent, so "dune" is the one tag added by the end.
TEST_F(TagEditorTest, ATagOfFourCharactersIsSentAndAShorterOneIsRefusedWithoutARequest)
{
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    struct Case
    {
        std::string text;
        bool sent;
    };
    for (const Case& row : std::vector<Case>{{"", false}, {"dun", false}, {"a b", false}, {"dune", true}})
    {
        SCOPED_TRACE(row.text);
        const int before = TagRequests();
        Submit(row.text);
        if (row.sent)
        {
            EXPECT_TRUE(ShownMessage().empty());
            EXPECT_EQ(TagInput().GetText(), "");
        }
        else
        {
            EXPECT_EQ(ShownMessage(),
                      (std::vector<std::string>{"Tag not long enough", "Must be at least 4 letters"}));
            DismissMessage();
            EXPECT_EQ(TagInput().GetText(), row.text);
            // A refused text stays in the box for the player to correct. It has to be cleared
            // here, or the next row would be typed into it.
            TagInput().SetText("");
        }
        EXPECT_EQ(TagRequests() - before, row.sent ? 1 : 0);
    }
    // The rows show the server's answer, sorted, and the game's save carries it.
    EXPECT_EQ(ShownTags(), (std::vector<std::string>{"castle", "dune", "sand"}));
    EXPECT_EQ(save.GetTags(), (std::list<std::string>{"castle", "dune", "sand"}));
    EXPECT_EQ(ServerTags(), "castle\ndune\nsand\n");
}

// The first tag is typed and sent by the keypad's Enter. The second is put in the box directly, so
// only the click on Add can submit it.
TEST_F(TagEditorTest, KeypadEnterAndTheAddButtonSubmitToo)
{
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    harness->Click(UiHarness::CentreOf(TagInput()).X, UiHarness::CentreOf(TagInput()).Y);
    harness->Type("ruin");
    harness->PressKey(ui::Key::KeypadEnter);
    TagInput().SetText("moat");
    harness->Click(UiHarness::CentreOf(ButtonNamed("Add")).X, UiHarness::CentreOf(ButtonNamed("Add")).Y);
    harness->Frame();
    EXPECT_EQ(ShownTags(), (std::vector<std::string>{"castle", "moat", "ruin", "sand"}));
}

TEST_F(TagEditorTest, ALoggedOutPlayerSeesTheTagsButTheClientRefusesWithoutSending)
{
    Open();
    EXPECT_EQ(ShownTags(), (std::vector<std::string>{"castle", "sand"}));
    EXPECT_EQ(DeleteButtonCount(), 0);
    EXPECT_FALSE(ButtonNamed("Add").Enabled);
    // The disabled button does not block the Return key, so this reaches the client's own check
    // for a login. Unlike a text that is too short, the refused tag leaves the box empty.
    Submit("dune");
    EXPECT_EQ(ShownMessage(), (std::vector<std::string>{"Could not add tag", "Not authenticated"}));
    DismissMessage();
    EXPECT_EQ(TagInput().GetText(), "");
    EXPECT_EQ(TagRequests(), 0);
    EXPECT_EQ(save.GetTags(), (std::list<std::string>{"castle", "sand"}));
}

TEST_F(TagEditorTest, OnlyTheAuthorAnAdminOrAModeratorSeeDeleteButtons)
{
    struct Case
    {
        // Zero stands for nobody logged in and takes the LogOutInstance branch below.
        int32_t id;
        std::string name;
        int32_t elevation;
        std::string author;
        int deleteButtons;
    };
    // A save with two tags shows either two delete buttons or none. The last row pairs a
    // logged-out player with an empty author name: the two names are equal, yet that must not make
    // the player the author.
    const std::vector<Case> cases = {
        {7, "alice", SessionUser::ElevationNone, "alice", 2},
        {8, "bob", SessionUser::ElevationNone, "alice", 0},
        {8, "bob", SessionUser::ElevationModerator, "alice", 2},
        {8, "bob", SessionUser::ElevationAdmin, "alice", 2},
        {0, "", SessionUser::ElevationNone, "", 0},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name + " " + std::to_string(row.elevation));
        if (row.id)
            LogInInstance(row.id, row.name, row.elevation);
        else
            LogOutInstance();
        save.SetUserName(row.author);
        Open();
        EXPECT_EQ(DeleteButtonCount(), row.deleteButtons);
        // Adding needs only a login, so bob without any rank can add tags but not delete them.
        EXPECT_EQ(ButtonNamed("Add").Enabled, row.id != 0);
    }
}

// The rows are sorted, so the first click removes "castle" and leaves "sand", and the second
// leaves nothing.
TEST_F(TagEditorTest, DeletingRowsRemovesThemOnTheServerAndTheLastLeavesAnEmptyOpenEditor)
{
    LogInInstance(7, "alice", SessionUser::ElevationNone);
    Open();
    for (const std::vector<std::string>& remaining :
         {std::vector<std::string>{"sand"}, std::vector<std::string>{}})
    {
        // Its own click deletes the button.
        ClickFirstDeleteButton();
        harness->Frame();
        EXPECT_EQ(ShownTags(), remaining);
    }
    EXPECT_EQ(ServerTags(), "");
    EXPECT_EQ(harness->Current(), &View());
    EXPECT_TRUE(save.GetTags().empty());
}

TEST_F(TagEditorTest, ARefusedRemovalKeepsTheRowsAndSaysWhy)
{
    // The refusal comes in the body of a reply with HTTP status 200, so the client has to read
    // Status to notice it.
    UseInstanceSeed(
        SeedWithOverride("/Browse/EditTag.json", 200, R"({"Status": 0, "Error": "Tag is locked"})"));
    LogInInstance(7, "alice", SessionUser::ElevationNone);
    Open();
    ClickFirstDeleteButton();
    const std::vector<std::string> message = ShownMessage();
    ASSERT_EQ(message.size(), 2u);
    EXPECT_EQ(message[0], "Could not remove tag");
    EXPECT_EQ(message[1], Client::Instance().LastError());
    // Without this, two empty strings would satisfy the comparison above.
    EXPECT_NE(message[1], "");
    DismissMessage();
    EXPECT_EQ(ShownTags(), (std::vector<std::string>{"castle", "sand"}));
    EXPECT_EQ(DeleteButtonCount(), 2);
}

TEST_F(TagEditorTest, TwelveTagsScrollInsideTheirPanelAndNeverCoverTheNewTagBox)
{
    std::list<std::string> twelve;
    // Gives "aaaa" to "llll", each just long enough to be a valid tag.
    for (char letter = 'a'; letter < 'a' + 12; ++letter)
        twelve.push_back(std::string(4, letter));
    save.SetTags(twelve);
    LogInInstance(7, "alice", SessionUser::ElevationNone);
    Open();
    EXPECT_EQ(ShownTags().size(), 12u);
    const ui::ScrollPanel& rows = Rows();
    // The panel's lower edge may touch the top of the box but not pass it.
    EXPECT_LE(rows.Position.Y + rows.Size.Y, TagInput().Position.Y);
    // Twelve rows of 16 pixels make 192, whatever height the panel itself has.
    EXPECT_EQ(rows.ContentSize.Y, 12 * 16);
    // A click in the new-tag box reaches the box, not a row's delete button.
    harness->Click(UiHarness::CentreOf(TagInput()).X, UiHarness::CentreOf(TagInput()).Y);
    harness->Frame();
    EXPECT_TRUE(View().IsFocused(&TagInput()));
    EXPECT_EQ(ShownTags().size(), 12u);
    EXPECT_EQ(TagRequests(), 0);
    // The wheel brings the twelfth row into view.
    const ui::Vec2i panelCentre = UiHarness::CentreOf(rows);
    // Scrolling down makes the offset negative. The thirty frames give the movement time to show,
    // and only its direction is checked.
    harness->Wheel(panelCentre.X, panelCentre.Y, -5);
    harness->Frame(30);
    EXPECT_LT(rows.ScrollOffset.Y, 0);
    harness->Draw();
    harness->SavePng("tag-editor-twelve-tags.png");
}

TEST_F(TagEditorTest, CloseAndEscapeTakeTheViewOffAndTellTheOwnerOnce)
{
    for (bool byEscape : {false, true})
    {
        // Both rounds count into the same variable, so it starts again from zero.
        closedCount = 0;
        Open();
        if (byEscape)
            harness->PressKey(ui::Key::Escape);
        else
            harness->Click(UiHarness::CentreOf(ButtonNamed("Close")).X,
                           UiHarness::CentreOf(ButtonNamed("Close")).Y);
        // The view has left the stack, but the controller is still held by the test, which is why
        // it can be asked for its view and for HasExited here.
        EXPECT_NE(harness->Current(), &View());
        EXPECT_TRUE(controller->HasExited);
        EXPECT_EQ(closedCount, 1);
    }
}
} // namespace
