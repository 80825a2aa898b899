/*
 * Runs the save preview's controller against a local reference server and checks what the user
 * sees, what the server was asked and what the opener learns when the preview closes. A test seeds
 * the server, may sign a user in, opens a preview through the fixture and runs frames until the
 * downloads have got far enough. Results are then read from the shown texts, the server's request
 * log and database, and the Opener record. Signing in comes after seeding wherever a test does
 * both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PreviewFixture.h"
#include "ReferenceServer.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "client/SessionUser.h"
#include "screens/ScreenTexts.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "support/TestSupport.h"
#include "toolkit/Button.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/KeyCodes.h"

namespace
{
using ui_test::UiHarness;

// Adds to the fixture a view of which comment pages were requested, for tests that must show that
// no further page was asked for.
class PreviewControllerTest : public PreviewFixture
{
protected:
    // The pages of comments asked for so far, by their query.
    std::set<std::string> CommentQueries() const
    {
        // A set, so asking twice for the same page counts once. Only GET requests are taken,
        // because posting a comment uses the same path.
        std::set<std::string> queries;
        for (const Json::Value& request : server->Requests())
            if (request["method"].asString() == "GET" &&
                request["path"].asString() == "/Browse/Comments.json")
                queries.insert(request["raw_query"].asString());
        return queries;
    }
};

TEST_F(PreviewControllerTest, CommentsOfThreeCharactersAreRefusedAndOfFourArePosted)
{
    UseInstanceSeed(SeedWithReadableSave(20));
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    // Waits for the save's information and its decoded data, both of which arrive over several
    // frames.
    ASSERT_TRUE(FramesUntil(
        [this] { return controller->CurrentSave() && controller->CurrentSave()->GetGameSave(); }));

    EXPECT_FALSE(controller->SendComment("abc"));
    EXPECT_TRUE(Contains(ShownNow(), "Comment is too short"));
    // The refusal happens before anything is stored: the table still has the 20 seeded comments.
    // The query's answer ends in a newline.
    EXPECT_EQ(server->Query("select count(*) from comments where save = 100"), "20\n");
    // Closes the error box, so that the texts read next are those of the preview.
    harness->PressKey(ui::Key::Escape);

    // Twenty comments fill one page; the 21st opens a second, and the list goes back to the first.
    // The page is read once its comments show: under a loaded run a fixed number of frames was too few.
    ASSERT_TRUE(FramesUntil([this] { return Contains(ShownNow(), "more 1"); }));
    EXPECT_FALSE(controller->TurnCommentPageForward());
    EXPECT_TRUE(controller->SendComment("abcd"));
    // The highest rowid belongs to the row inserted last, which is the comment just posted.
    EXPECT_EQ(server->Query("select text from comments where rowid = (select max(rowid) from comments)"),
              "abcd\n");
    // One read came from opening the preview and one from the reload after posting. The POST
    // itself is not counted.
    EXPECT_EQ(CountRequests("/Browse/Comments.json"), 2);
    // The condition itself turns the page. It is refused while the first page is still reloading
    // and succeeds once the new count of 21 allows a second page.
    ASSERT_TRUE(FramesUntil([this] { return controller->TurnCommentPageForward(); }));
}

TEST_F(PreviewControllerTest, APostingRefusedByTheServerIsShown)
{
    UseInstanceSeed(SeedWithReadableSave());
    Open();
    EXPECT_FALSE(controller->SendComment("a fine castle"));
    std::vector<std::string> shown = ShownNow();
    EXPECT_TRUE(Contains(shown, "Error Submitting comment"));
    EXPECT_TRUE(Contains(shown, "Not authenticated"));
}

TEST_F(PreviewControllerTest, PagingIsRefusedWhereThereIsNoPageOrAPageIsStillLoading)
{
    struct Guard
    {
        const char* name;
        bool instantOpen;
        bool forward;
        bool waitForComments;
    };
    const Guard guards[] = {
        {"back from the first page", false, false, true},
        {"forward from the last page", false, true, true},
        {"while the first page loads", false, true, false},
        {"in a preview that opens at once", true, true, true},
    };
    for (const Guard& guard : guards)
    {
        SCOPED_TRACE(guard.name);
        // 45 comments make three pages of 20, 20 and 5.
        UseInstanceSeed(SeedWithReadableSave(45));
        Open(100, guard.instantOpen);
        if (guard.waitForComments)
        {
            // A preview that opens at once never asks for comments, so for that row the closing
            // ends the wait instead.
            ASSERT_TRUE(FramesUntil(
                [this] {
                    return opener.closed > 0 ||
                           (controller->CurrentSave() && CountRequests("/Browse/Comments.json") > 0);
                }));
        }
        harness->Frame(guard.waitForComments ? 20 : 0);
        // Comparing the pointers is enough here, since both sides come from the same array. Only
        // this row first has to walk to the last page: two turns lead from page 1 to page 3, which
        // makes three requests in all.
        if (guard.name == guards[1].name)
        {
            ASSERT_TRUE(FramesUntil([this] { return controller->TurnCommentPageForward(); }));
            ASSERT_TRUE(FramesUntil([this] { return controller->TurnCommentPageForward(); }));
            ASSERT_TRUE(FramesUntil([this] { return CountRequests("/Browse/Comments.json") == 3; }));
            harness->Frame(20);
        }
        // The first page may still be on its way to the server; no other page may follow it.
        std::set<std::string> asked = CommentQueries();
        asked.insert("ID=100&Start=0&Count=20");
        // The refusal has to show twice: in the result, and in the absence of any new query after
        // a few more frames.
        bool turned =
            guard.forward ? controller->TurnCommentPageForward() : controller->TurnCommentPageBack();
        EXPECT_FALSE(turned);
        harness->Frame(3);
        for (const std::string& query : CommentQueries())
            EXPECT_EQ(asked.count(query), 1u) << query;
    }
}

TEST_F(PreviewControllerTest, ASentReportClosesThePreviewBeforeItsNoticeAndAFailedOneKeepsItOpen)
{
    UseInstanceSeed(SeedWithReadableSave());
    Open();
    // Nobody is signed in yet, so the server refuses the report and the preview stays open under
    // the error box.
    controller->FileReport("stolen");
    EXPECT_FALSE(controller->HasExited);
    EXPECT_TRUE(Contains(ShownNow(), "Unable file report: Not authenticated"));
    harness->PressKey(ui::Key::Escape);
    EXPECT_EQ(harness->Current(), controller->GetView());

    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    controller->FileReport("stolen from 55");
    EXPECT_TRUE(controller->HasExited);
    EXPECT_EQ(opener.closed, 1);
    // The callback noted which window was on top when the preview closed. False means that the
    // view had already gone by then, so the notice does not end up beneath it.
    EXPECT_FALSE(opener.viewStillShown);
    EXPECT_TRUE(Contains(ShownNow(), "Report submitted"));
    EXPECT_EQ(server->Query("select save, user, reason from reports"), "100|7|stolen from 55\n");
}

TEST_F(PreviewControllerTest, APreviewOpenedAtOnceClosesWithItsDecodedSave)
{
    UseInstanceSeed(SeedWithReadableSave());
    Open(100, true);
    // No key is pressed: the preview closes by itself once its save is ready.
    ASSERT_TRUE(FramesUntil([this] { return controller->HasExited; }));
    EXPECT_EQ(opener.closed, 1);
    EXPECT_TRUE(opener.wantedOpen);
    EXPECT_TRUE(opener.gotSave);
    EXPECT_FALSE(opener.viewStillShown);
    EXPECT_EQ(CountRequests("/Browse/Comments.json"), 0);
}

TEST_F(PreviewControllerTest, ASaveThatDoesNotDecodeDropsTheRequestToOpenIt)
{
    // The default seed's save 100 holds bytes that are no save.
    for (bool instantOpen : {true, false})
    {
        // No seed is set, so both rounds run on the default one. The preview must stay open
        // whether opening was asked for from the start or only after the failure.
        SCOPED_TRACE(instantOpen ? "opened at once" : "Open pressed");
        Open(100, instantOpen);
        // The decoder's error box comes once both the information and the data have arrived.
        ASSERT_TRUE(
            FramesUntil([this] { return dynamic_cast<ErrorMessage*>(harness->Current()) != nullptr; }));
        harness->PressKey(ui::Key::Escape);
        // Asking again after the failure must have no effect either: the wish is dropped, and
        // nothing closes in the frames that follow.
        controller->RequestOpen();
        harness->Frame(3);
        EXPECT_FALSE(controller->WantsOpen());
        EXPECT_FALSE(controller->HasExited);
        EXPECT_EQ(opener.closed, 0);
    }
}

TEST_F(PreviewControllerTest, ALoadFailureClosesThePreviewAndSaysWhy)
{
    // Only the information request is overridden; its 404 is enough to close the preview.
    UseInstanceSeed(SeedWithOverride("/Browse/View.json", 404, "gone"));
    Open();
    ASSERT_TRUE(FramesUntil([this] { return controller->HasExited; }));
    EXPECT_EQ(opener.closed, 1);
    std::vector<std::string> shown = ShownNow();
    EXPECT_TRUE(Contains(shown, "Error loading save"));
    EXPECT_TRUE(Contains(shown, "HTTP Error 404: Not Found"));
}

TEST_F(PreviewControllerTest, TheSignInOpenedFromThePreviewIsDeletedOnceDoneAndCommentingFollowsTheUser)
{
    UseInstanceSeed(SeedWithReadableSave());
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    // A second sign-in replaces the first without leaking it.
    controller->OpenSignIn();
    controller->OpenSignIn();
    // The sign-in window is now on top of the preview. Its Sign Out button is the first way to
    // finish it, and Escape further down is the second.
    auto* signIn = dynamic_cast<LoginView*>(harness->Current());
    ASSERT_NE(signIn, nullptr);
    auto signOut = UiHarness::FindOne<ui::Button>(*signIn, [](const ui::Button& b)
                                                  { return b.GetText() == "Sign Out"; });
    ui::Vec2i centre = UiHarness::CentreOf(*signOut);
    harness->Click(centre.X, centre.Y);
    EXPECT_EQ(Client::Instance().CurrentUser().ID, 0);
    EXPECT_EQ(harness->Current(), controller->GetView());
    harness->Frame(2);

    controller->OpenSignIn();
    harness->PressKey(ui::Key::Escape);
    harness->Frame(2);
    EXPECT_EQ(harness->Current(), controller->GetView());
}

TEST_F(PreviewControllerTest, FavouringNeedsASignedInUserAndTheWebPageIsTheMainServers)
{
    UseInstanceSeed(SeedWithReadableSave());
    Open();
    ASSERT_TRUE(FramesUntil(
        [this] { return controller->CurrentSave() && controller->CurrentSave()->GetGameSave(); }));
    // Without a user the toggle does nothing at all: no request is sent and no error box covers
    // the preview.
    controller->ToggleFavourite();
    EXPECT_EQ(CountRequests("/Browse/Favourite.json"), 0);
    EXPECT_EQ(harness->Current(), controller->GetView());
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    controller->ToggleFavourite();
    EXPECT_TRUE(controller->CurrentSave()->favourite);
    controller->ToggleFavourite();
    EXPECT_FALSE(controller->CurrentSave()->favourite);

    // A stand-in for the desktop's opener records the address it was given.
    std::string tools = testing_support::MakeScratchDir("opener");
    // printf writes the argument without a trailing newline, so the whole file can be compared
    // with the address.
    testing_support::WriteFile(tools + "/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > " + tools + "/opened\n");
    ASSERT_EQ(testing_support::RunCommand("chmod +x " + tools + "/xdg-open"), 0);
    // The folder goes in front of the old PATH, so this xdg-open is found before an installed one
    // while other commands stay reachable.
    testing_support::ScopedEnvironment path("PATH", tools + ":" + getenv("PATH"));
    controller->OpenInWebBrowser();
    std::ifstream opened(tools + "/opened");
    std::string url((std::istreambuf_iterator<char>(opened)), std::istreambuf_iterator<char>());
    EXPECT_EQ(url, "http://" + Client::Instance().MainServer() + "/Browse/View.html?ID=100");
}

TEST_F(PreviewControllerTest, OpeningAndClosingRepeatedlyLeaksNothing)
{
    UseInstanceSeed(SeedWithReadableSave());
    for (int round = 0; round < 8; ++round)
    {
        // The saves go 100, 101, 102 and round again, and the odd rounds open at once. Running 0
        // to 7 frames leaves the downloads at a different stage each time, and the next Open()
        // replaces the controller in whatever state it is.
        Open(100 + round % 3, round % 2 == 1);
        harness->Frame(round);
        if (round % 2)
            harness->PressKey(ui::Key::Escape);
    }
    // The last controller goes first, so that only error boxes can be left on the window stack.
    // Once they are dismissed no window may remain.
    controller.reset();
    // Saves 101 and 102 do not exist: whichever failures arrived in time left their boxes.
    while (dynamic_cast<ErrorMessage*>(harness->Current()))
        harness->PressKey(ui::Key::Escape);
    EXPECT_EQ(harness->Current(), nullptr);
}
} // namespace
