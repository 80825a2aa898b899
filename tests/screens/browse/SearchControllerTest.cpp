#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BrowseFixture.h"
#include "PreviewSeeds.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "client/SessionUser.h"
#include "platform/SystemServices.h"
#include "screens/browse/SearchController.h"
#include "screens/browse/SearchModel.h"
#include "screens/browse/SearchView.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/preview/PreviewView.h"
#include "screens/tiles/SaveButton.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/TaskWindow.h"

namespace
{
using Texts = std::vector<std::string>;

class SearchControllerTest : public BrowseFixture
{
protected:
    size_t Searches() const { return server->RequestCount("/Browse.json"); }
    void Select(const std::vector<int>& ids)
    {
        for (int id : ids)
            controller->SetSaveSelected(id, true);
    }
    // The first two texts of the box on top.
    Texts TitleAndMessage() const
    {
        const Texts texts = TopTexts();
        return texts.size() < 2 ? texts : Texts(texts.begin(), texts.begin() + 2);
    }
    std::string ServerSaves() const { return server->Query("select id from saves order by id"); }
    // The browser over the default saves, the first of them (id 100) with data the game can open.
    void OpenOnAReadableSave()
    {
        Json::Value seed = SeedWithReadableSave(DefaultSeed());
        seed["saves"][0]["version"] = 0;
        UseInstanceSeed(seed);
        Open();
    }
};

TEST_F(SearchControllerTest, ATypedQueryWaitsForAPauseOfMoreThan600Milliseconds)
{
    Open();
    const size_t before = Searches();
    controller->QueueSearch("sand", false);
    now += 400;
    controller->QueueSearch("sand castle", false);
    now += 600;
    harness->Frame();
    EXPECT_EQ(Searches(), before) << "each edit restarts the wait, and the due time itself is not past";
    now += 1;
    harness->Frame();
    ASSERT_TRUE(WaitForList());
    EXPECT_EQ(Searches(), before + 1);
    EXPECT_EQ(LastBrowseQuery()["Search_Query"].asString(), "sand castle");
    EXPECT_EQ(Model().GetPage(), 1);
}

TEST_F(SearchControllerTest, ASearchRefusedWhileAQueryRunsIsStartedOnALaterTick)
{
    Open();
    server->Hold("/Browse.json");
    controller->NextPage(); // nothing: one page
    controller->ToggleSort();
    controller->QueueSearch("wheel", true);
    EXPECT_EQ(Model().GetQueryText(), "");
    server->Release("/Browse.json");
    ASSERT_TRUE(FramesUntil([this] { return Model().GetQueryText() == "wheel" && Model().GetListLoaded(); }));
    EXPECT_EQ(Model().GetSaveList().size(), 1u);
}

TEST_F(SearchControllerTest, PageMovesOutsideThePagesAskNothing)
{
    UseInstanceSeed(SeedWithSaves(40)); // 42 saves: pages of 15, 20 and 7
    Open();
    ASSERT_EQ(Model().GetPageCount(), 3);
    const size_t before = Searches();
    controller->PrevPage();
    controller->GoToPage(0);
    controller->GoToPage(-3);
    controller->GoToPage(1);
    controller->GoToPage(4);
    EXPECT_EQ(Searches(), before);
    controller->GoToPage(3);
    ASSERT_TRUE(WaitForList());
    EXPECT_EQ(Model().GetPage(), 3);
    EXPECT_EQ(Model().GetSaveList().size(), 7u);
    controller->NextPage();
    EXPECT_EQ(Searches(), before + 1);
    controller->PrevPage();
    ASSERT_TRUE(WaitForList());
    EXPECT_EQ(Model().GetPage(), 2);
}

TEST_F(SearchControllerTest, FiltersNeedASignedInPlayerAndExcludeEachOther)
{
    Open();
    controller->SetOwnOnly(true);
    ASSERT_TRUE(WaitForList());
    EXPECT_FALSE(Model().GetOwnOnly());
    EXPECT_FALSE(LastBrowseQuery().isMember("Category"));

    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    ASSERT_TRUE(WaitForList());
    controller->SetFavouritesOnly(true);
    ASSERT_TRUE(WaitForList());
    controller->SetOwnOnly(true);
    ASSERT_TRUE(WaitForList());
    EXPECT_TRUE(Model().GetOwnOnly());
    EXPECT_FALSE(Model().GetFavouritesOnly());
    EXPECT_EQ(LastBrowseQuery()["Category"].asString(), "by:alice");
    // Her own list holds her private save too.
    EXPECT_EQ(Model().GetSaveList().size(), 3u);
}

TEST_F(SearchControllerTest, TheQuestionsCountTheSelectedSavesAndCancelKeepsThem)
{
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    struct Case
    {
        std::vector<int> ids;
        bool publish;
        bool remove;
        Texts texts;
    };
    const Case cases[] = {
        {{100}, false, true, {"Delete saves", "Are you sure you want to delete 1 save?"}},
        {{100, 101}, false, true, {"Delete saves", "Are you sure you want to delete 2 saves?"}},
        {{100}, true, false, {"Publish Saves", "Are you sure you want to publish 1 save?"}},
        {{100, 101}, false, false, {"Unpublish Saves", "Are you sure you want to unpublish 2 saves?"}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.texts[1]);
        controller->ClearSelection();
        Select(row.ids);
        const size_t before = Searches();
        if (row.remove)
            controller->RemoveSelected();
        else
            controller->UnpublishSelected(row.publish);
        ASSERT_NE(dynamic_cast<ConfirmPrompt*>(harness->Current()), nullptr);
        EXPECT_EQ(TitleAndMessage(), row.texts);
        harness->PressKey(ui::Key::Escape);
        harness->Frame();
        EXPECT_EQ(harness->Current(), &View());
        EXPECT_EQ(Model().GetSelectedIds(), row.ids);
        EXPECT_EQ(Searches(), before);
    }
    EXPECT_EQ(ServerSaves(), "100\n101\n102\n");
}

// The delete task stops at the save the server refuses: the one before is gone, the one after kept,
// the refusal is shown with the server's reason and the page is queried again.
TEST_F(SearchControllerTest, ADeleteFailingAtTheSecondOfThreeSavesStopsThereShowsWhyAndReloads)
{
    Json::Value seed = SeedWithSaves(0);
    seed["refusals"]["/Browse/Delete.json"]["101"] = "Save is locked";
    UseInstanceSeed(seed);
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    controller->SetOwnOnly(true);
    ASSERT_TRUE(WaitForList());
    Select({100, 101, 102});
    controller->RemoveSelected();
    harness->PressKey(ui::Key::Return);
    EXPECT_TRUE(Model().GetSelectedIds().empty());
    ASSERT_NE(dynamic_cast<TaskWindow*>(harness->Current()), nullptr);
    ASSERT_TRUE(FramesUntil([this] { return dynamic_cast<ErrorMessage*>(harness->Current()) != nullptr; }));
    EXPECT_EQ(TitleAndMessage(), (Texts{"Error", "\boFailed to delete [101]: Save is locked"}));
    EXPECT_EQ(ServerSaves(), "101\n102\n");

    const size_t before = Searches();
    harness->PressKey(ui::Key::Return);
    ASSERT_TRUE(WaitForBrowser());
    ASSERT_TRUE(FramesUntil([&] { return Searches() > before && Model().GetListLoaded(); }));
    EXPECT_EQ(Model().GetSaveList().size(), 2u);
    EXPECT_EQ(Model().GetPage(), 1);
}

TEST_F(SearchControllerTest, PublishingAnotherPlayersSaveFailsWithoutTheServersText)
{
    Json::Value seed = SeedWithSaves(1);
    seed["refusals"]["/Browse/View.json"]["201"] = "Not yours";
    UseInstanceSeed(seed);
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    Select({201});
    controller->UnpublishSelected(true);
    harness->PressKey(ui::Key::Return);
    ASSERT_TRUE(FramesUntil([this] { return dynamic_cast<ErrorMessage*>(harness->Current()) != nullptr; }));
    EXPECT_EQ(TopTexts()[1], "\boFailed to publish [201], is this save yours?");
}

TEST_F(SearchControllerTest, FavouringClearsTheSelectionAtOnceAndReloadsNothing)
{
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    Select({101, 100});
    const size_t before = Searches();
    controller->FavouriteSelected();
    EXPECT_TRUE(Model().GetSelectedIds().empty());
    ASSERT_TRUE(WaitForBrowser());
    harness->Frame(3);
    EXPECT_EQ(server->Query("select save from favourites where user = 7 order by rowid"), "101\n100\n");
    EXPECT_EQ(Searches(), before);

    // With the favourites filter on, the same action unfavours.
    controller->SetFavouritesOnly(true);
    ASSERT_TRUE(WaitForList());
    Select({100});
    controller->FavouriteSelected();
    ASSERT_TRUE(WaitForBrowser());
    EXPECT_EQ(server->Query("select save from favourites where user = 7"), "101\n");
}

// The controller goes while its query waits on the server and a delete task is still running: the
// model waits for its worker, and the task, which outlives the controller, sets the reload flag it
// shares (the sanitizer build would report a write into freed memory).
TEST_F(SearchControllerTest, DeletingTheControllerWhileAQueryAndATaskRunLeavesNothingBehind)
{
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    Select({100});
    server->Hold("/Browse/Delete.json");
    controller->RemoveSelected();
    harness->PressKey(ui::Key::Return);
    ASSERT_TRUE(server->WaitForRequests("/Browse/Delete.json", 1));
    server->Hold("/Browse.json");
    controller->QueueSearch("castle", true);
    // The held replies are let go while the controller waits for its query in its destructor.
    std::thread releaser(
        [this]
        {
            sys::SleepMs(50);
            server->Release("/Browse.json");
            server->Release("/Browse/Delete.json");
        });
    controller.reset();
    releaser.join();
    ASSERT_TRUE(FramesUntil([this] { return harness->Current() == nullptr; }));
    EXPECT_EQ(ServerSaves(), "101\n102\n");
}

// A tile opens its preview; with Ctrl held the save is opened as soon as it has arrived, which closes
// the browser with the save picked. A preview closed without opening leaves the browser as it was.
TEST_F(SearchControllerTest, APreviewOpenedWithCtrlHeldPicksTheSaveAndClosesTheBrowser)
{
    OpenOnAReadableSave();
    ASSERT_FALSE(Tiles().empty());
    ClickOn(*Tiles()[0]);
    ASSERT_NE(dynamic_cast<PreviewView*>(harness->Current()), nullptr);
    harness->PressKey(ui::Key::Escape);
    ASSERT_TRUE(WaitForBrowser());
    harness->Frame();
    EXPECT_EQ(closedCount, 0);
    EXPECT_EQ(controller->PickedSave(), nullptr);

    harness->KeyDown(ui::Key::LeftCtrl);
    ClickOn(*Tiles()[0]);
    harness->KeyUp(ui::Key::LeftCtrl);
    ASSERT_TRUE(FramesUntil([this] { return closedCount == 1; }));
    ASSERT_NE(controller->PickedSave(), nullptr);
    EXPECT_EQ(controller->PickedSave()->GetId(), 100);
    EXPECT_NE(controller->PickedSave()->GetGameSave(), nullptr);
    EXPECT_EQ(harness->Current(), nullptr);
    controller->ClearPickedSave();
    EXPECT_EQ(controller->PickedSave(), nullptr);
}

// Ctrl let go while the preview is on top never reaches the browser: the browser forgets the key when it
// loses the keyboard, so that the next tile clicked without Ctrl opens its preview as usual.
TEST_F(SearchControllerTest, CtrlLetGoOverThePreviewLeavesTheNextTileToOpenAsUsual)
{
    OpenOnAReadableSave();
    ASSERT_FALSE(Tiles().empty());
    harness->KeyDown(ui::Key::LeftCtrl);
    ClickOn(*Tiles()[0]);
    ASSERT_NE(dynamic_cast<PreviewView*>(harness->Current()), nullptr);
    harness->KeyUp(ui::Key::LeftCtrl);
    harness->PressKey(ui::Key::Escape);
    ASSERT_TRUE(WaitForBrowser());
    harness->Frame();
    ASSERT_EQ(closedCount, 0);

    const size_t downloads = server->RequestCount("/100.cgs");
    ClickOn(*Tiles()[0]);
    ASSERT_NE(dynamic_cast<PreviewView*>(harness->Current()), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return server->RequestCount("/100.cgs") > downloads; }));
    harness->Frame(20);
    EXPECT_EQ(closedCount, 0);
    EXPECT_NE(dynamic_cast<PreviewView*>(harness->Current()), nullptr);
    EXPECT_EQ(controller->PickedSave(), nullptr);
}

// The browser lives on between openings: it shows again what it showed, and the search box, which has
// the focus from the start, takes typing again at once.
TEST_F(SearchControllerTest, ClosingKeepsTheQueryAndTellsTheOpenerOnce)
{
    UseInstanceSeed(SeedWithSaves(40));
    Open();
    harness->Type("Save");
    now += 601;
    ASSERT_TRUE(FramesUntil([this] { return Model().GetQueryText() == "Save" && Model().GetListLoaded(); }));
    controller->GoToPage(2);
    ASSERT_TRUE(WaitForList());
    const size_t searches = Searches();
    harness->PressKey(ui::Key::Escape);
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(harness->Current(), nullptr);
    EXPECT_FALSE(controller->HasExited);
    harness->Push(controller->GetView());
    harness->Frame();
    EXPECT_EQ(Model().GetPage(), 2);
    EXPECT_EQ(Model().GetQueryText(), "Save");
    EXPECT_EQ(Tiles().size(), 20u);
    EXPECT_EQ(Searches(), searches);

    harness->Type(" 1");
    now += 601;
    ASSERT_TRUE(
        FramesUntil([this] { return Model().GetQueryText() == "Save 1" && Model().GetListLoaded(); }));
    EXPECT_EQ(Model().GetPage(), 1);
}
} // namespace
