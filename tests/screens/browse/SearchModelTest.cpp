/*
 * Drives the search model without any window, against the reference server, and checks what it
 * asks for, what it keeps and what it tells its observer. A query runs on a worker thread:
 * StartQuery sends it off, and the result is taken over as the test polls, so most tests start a
 * query, poll until the list is loaded and then compare. Holding a path on the server stops a
 * worker in the middle of its request, which makes the overlapping cases repeatable. The page
 * arithmetic is checked by itself, with no server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InstanceOnlineFixture.h"
#include "client/Client.h"
#include "client/SaveRecord.h"
#include "client/SessionUser.h"
#include "screens/browse/SearchModel.h"
#include "screens/browse/SearchObserver.h"
#include "screens/browse/SearchPages.h"
#include "support/TestSupport.h"

namespace
{
// Writes down every notification it hears, by name.
class RecordingObserver : public SearchObserver
{
public:
    // Each notification appends one short word and ignores the model it came from, so a test can
    // compare both which notifications came and in what order.
    void NotifySaveListChanged(SearchModel*) override { heard.push_back("saves"); }
    void NotifyTagListChanged(SearchModel*) override { heard.push_back("tags"); }
    void NotifyPageChanged(SearchModel*) override { heard.push_back("page"); }
    void NotifySortChanged(SearchModel*) override { heard.push_back("sort"); }
    void NotifyOwnOnlyChanged(SearchModel*) override { heard.push_back("own"); }
    void NotifyFavouritesOnlyChanged(SearchModel*) override { heard.push_back("favourites"); }
    void NotifySelectionChanged(SearchModel*) override { heard.push_back("selection"); }

    // Keeps growing until it is cleared, so a test clears it before the step whose notifications
    // it wants to see alone.
    std::vector<std::string> heard;
};

using Names = std::vector<std::string>;

class SearchModelTest : public InstanceOnlineFixture
{
protected:
    void SetUp() override
    {
        InstanceOnlineFixture::SetUp();
        model = std::make_unique<SearchModel>();
        model->AttachView(&observer);
        // Attaching tells the view the present state at once; those notifications are dropped so
        // that each test starts with an empty record.
        observer.heard.clear();
    }
    void TearDown() override
    {
        // The model's destructor waits for its workers, which may still be talking to the server,
        // so the model has to go before the base fixture is torn down.
        model.reset();
        InstanceOnlineFixture::TearDown();
    }

    // Polls as the browser's ticks do until the condition holds (five seconds at most).
    bool PollUntil(const std::function<bool()>& condition)
    {
        // Poll runs on the test's own thread between two looks at the condition; without it a
        // finished worker's list would not be taken over.
        return testing_support::StepUntil(condition, [this] { model->Poll(); });
    }
    bool Loaded()
    {
        return PollUntil([this] { return model->GetListLoaded(); });
    }
    Names SaveNames() const
    {
        Names names;
        for (const SaveRecord* save : model->GetSaveList())
            names.push_back(save->GetName());
        return names;
    }
    Json::Value LastBrowseQuery() const
    {
        // Later requests overwrite earlier ones, and the path check passes over tag requests,
        // which another worker may send in between. With no list request at all the result stays a
        // null value.
        Json::Value last;
        for (const Json::Value& request : server->Requests())
            if (request["path"].asString() == "/Browse.json")
                last = request["query"];
        return last;
    }

    // Declared before the model and so destroyed after it, since the model holds a pointer to it.
    RecordingObserver observer;
    std::unique_ptr<SearchModel> model;
};

TEST_F(SearchModelTest, AttachingAViewTellsItTheListPageOrderOwnFilterAndTags)
{
    RecordingObserver second;
    model->AttachView(&second);
    // The favourites filter and the selection are not among the things told on attaching.
    EXPECT_EQ(second.heard, (Names{"saves", "page", "sort", "own", "tags"}));
}

TEST_F(SearchModelTest, AQueryClearsTheSelectionNotifiesAndBringsThePageInServerOrder)
{
    model->SelectSave(100);
    observer.heard.clear();
    ASSERT_TRUE(model->StartQuery(1, ""));
    // All four are told inside StartQuery, before any reply is polled for; the new list brings its
    // own notifications later.
    EXPECT_EQ(observer.heard, (Names{"saves", "tags", "page", "selection"}));
    EXPECT_TRUE(model->GetSelectedIds().empty());
    EXPECT_FALSE(model->GetListLoaded());
    observer.heard.clear();
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(SaveNames(), (Names{"Sand castle", "Water wheel"}));
    EXPECT_EQ(model->GetTotalCount(), 2);
    EXPECT_EQ(model->GetErrorText(), "");
    // The tag list may arrive before or after it.
    observer.heard.erase(std::remove(observer.heard.begin(), observer.heard.end(), "tags"),
                         observer.heard.end());
    // The page is told before the saves.
    EXPECT_EQ(observer.heard, (Names{"page", "saves"}));

    // An empty selection is cleared and told all the same.
    observer.heard.clear();
    ASSERT_TRUE(model->StartQuery(1, "wheel"));
    EXPECT_EQ(observer.heard.back(), "selection");
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(SaveNames(), (Names{"Water wheel"}));
}

TEST_F(SearchModelTest, AQueryStartedWhileOneRunsIsRefusedAndChangesNothing)
{
    server->Hold("/Browse.json");
    ASSERT_TRUE(model->StartQuery(1, "castle"));
    // The selection can still change while a query runs, unlike the order and the filters set
    // below.
    model->SelectSave(100);
    model->SetSort("new");
    model->SetOwnOnly(true);
    model->SetFavouritesOnly(true);
    // Cleared here so that the empty record further down speaks for the refused query alone.
    observer.heard.clear();

    EXPECT_FALSE(model->StartQuery(3, "wheel"));
    EXPECT_TRUE(observer.heard.empty());
    EXPECT_EQ(model->GetPage(), 1);
    EXPECT_EQ(model->GetQueryText(), "castle");
    EXPECT_EQ(model->GetSelectedIds(), std::vector<int>{100});
    // The setters kept the query that the worker reads.
    EXPECT_EQ(model->GetSortOrder(), "best");
    EXPECT_FALSE(model->GetOwnOnly());
    EXPECT_FALSE(model->GetFavouritesOnly());

    server->Release("/Browse.json");
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(SaveNames(), (Names{"Sand castle"}));
    // Once the list has been taken over, a new query is accepted again. Nobody waits for this one;
    // deleting the model in TearDown does.
    EXPECT_TRUE(model->StartQuery(2, "wheel"));
}

TEST_F(SearchModelTest, OnlyTheDefaultViewShowsTheTagCloudAndOneTagWorkerFetchesItOnce)
{
    struct Case
    {
        const char* name;
        int page;
        std::string text;
        std::string sort;
        bool own;
        bool favourites;
        bool cloud;
    };
    const Case cases[] = {
        {"default view", 1, "", "best", false, false, true},
        {"second page", 2, "", "best", false, false, false},
        {"text", 1, "sand", "best", false, false, false},
        {"by date", 1, "", "new", false, false, false},
        {"own saves", 1, "", "best", true, false, false},
        {"favourites", 1, "", "best", false, true, false},
    };
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    // Held before the first query, whose default view starts the tag worker, so that the worker is
    // still busy during the other rows.
    server->Hold("/Browse/Tags.json");
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        model->SetSort(row.sort);
        model->SetOwnOnly(row.own);
        model->SetFavouritesOnly(row.favourites);
        ASSERT_TRUE(model->StartQuery(row.page, row.text));
        // Known as soon as the query is started, before its list has come.
        EXPECT_EQ(model->GetTagCloudShown(), row.cloud);
        ASSERT_TRUE(Loaded());
    }
    // The tag worker of the first query was still held through all of them, so no other was started.
    ASSERT_TRUE(server->WaitForRequests("/Browse/Tags.json", 1));
    server->Release("/Browse/Tags.json");
    ASSERT_TRUE(PollUntil([this] { return !model->GetTagList().empty(); }));
    EXPECT_EQ(model->GetTagList(), (std::vector<std::pair<std::string, int>>{{"castle", 1}, {"sand", 1}}));
    // The last row was the favourites view, which has no tag cloud and so asks for a full page of
    // 20.
    EXPECT_EQ(LastBrowseQuery()["Count"].asString(), "20");

    // Once filled, the tags are not fetched again.
    model->SetFavouritesOnly(false);
    // Back in the default view, where the cloud takes up room and the first page asks for 15.
    ASSERT_TRUE(model->StartQuery(1, ""));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(server->RequestCount("/Browse/Tags.json"), 1u);
    EXPECT_EQ(LastBrowseQuery()["Count"].asString(), "15");
}

TEST_F(SearchModelTest, CategoryAndSortReachTheServerAsItReceivesThem)
{
    struct Case
    {
        const char* name;
        bool loggedIn;
        bool own;
        bool favourites;
        std::string sort;
        std::string text;
        const char* searchQuery; // null: not sent
        const char* category;    // null: not sent
    };
    // Sorting by date travels inside the query text: "sand" with "new" becomes "sand sort:date",
    // joined by one space, and an empty text becomes "sort:date" alone. Sorting by votes adds
    // nothing. The filters travel as a category, which for the own saves carries the player's name
    // and is left out when nobody is logged in.
    const Case cases[] = {
        {"votes", false, false, false, "best", "", "", nullptr},
        {"date", false, false, false, "new", "", "sort:date", nullptr},
        {"date and text", false, false, false, "new", "sand", "sand sort:date", nullptr},
        {"favourites", true, false, true, "best", "", "", "Favourites"},
        {"own saves", true, true, false, "best", "", "", "by:alice"},
        {"own saves, nobody logged in", false, true, false, "best", "", "", nullptr},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // The model and the session carry over from row to row, so each row sets the login, the
        // order and both filters anew.
        if (row.loggedIn)
            LogInInstance(7, "alice", SessionUser::ElevationModerator);
        else
            LogOutInstance();
        model->SetSort(row.sort);
        model->SetOwnOnly(row.own);
        model->SetFavouritesOnly(row.favourites);
        ASSERT_TRUE(model->StartQuery(1, row.text));
        ASSERT_TRUE(Loaded());
        const Json::Value query = LastBrowseQuery();
        // A parameter that was not sent reads as an empty string too, so the rows expecting ""
        // hold either way.
        EXPECT_EQ(query["Search_Query"].asString(), row.searchQuery);
        EXPECT_EQ(query.isMember("Category"), row.category != nullptr);
        if (row.category)
        {
            EXPECT_EQ(query["Category"].asString(), row.category);
        }
    }
}

TEST_F(SearchModelTest, PagesAskTheServerForTheirStartAndCount)
{
    struct Case
    {
        std::string sort;
        int page;
        const char* start;
        const char* count;
    };
    // By votes the first page has 15 saves and the later ones 20, so page 3 starts at 15 + 20 =
    // 35. By date all pages have 20 and page 3 starts at 2 * 20 = 40. The seed has only two public
    // saves, so the model asks for the page it is given without checking it against the total.
    const Case cases[] = {
        {"best", 1, "0", "15"}, {"best", 2, "15", "20"}, {"best", 3, "35", "20"},
        {"new", 1, "0", "20"},  {"new", 3, "40", "20"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.sort + " page " + std::to_string(row.page));
        model->SetSort(row.sort);
        ASSERT_TRUE(model->StartQuery(row.page, ""));
        ASSERT_TRUE(Loaded());
        EXPECT_EQ(LastBrowseQuery()["Start"].asString(), row.start);
        EXPECT_EQ(LastBrowseQuery()["Count"].asString(), row.count);
    }
}

// Every save lands on exactly one page and the count is the same from every page.
TEST(SearchPagesTest, PagesCoverEverySaveOnceAndCountThemAlike)
{
    struct Case
    {
        bool shortFirstPage;
        int total;
        int pages;
    };
    // With a short first page the count is one page for the first 15 saves and one for each
    // further 20 or part of them: 36 leaves 21 and makes 1 + 2 = 3. An empty or negative total
    // still has one page. The largest int leaves 2147483632 after the first page, hence 107374182
    // more pages and 107374183 in all.
    const Case cases[] = {
        {true, 0, 1},
        {true, 15, 1},
        {true, 16, 2},
        {true, 35, 2},
        {true, 36, 3},
        {false, 0, 1},
        {false, 20, 1},
        {false, 21, 2},
        {false, 40, 2},
        {false, 41, 3},
        {true, -5, 1},
        {false, -5, 1},
        {true, 2147483647, 107374183},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(std::to_string(row.shortFirstPage) + " " + std::to_string(row.total));
        const SearchPages pages(row.shortFirstPage);
        EXPECT_EQ(pages.PageCount(row.total), row.pages);
        // Negative totals have no saves to walk over, and the largest would take over a hundred
        // million steps.
        if (row.total < 0 || row.total > 1000)
            continue;
        int next = 0;
        for (int page = 1; page <= row.pages; ++page)
        {
            // Each page must start exactly where the one before ended, so no save is skipped or
            // shown twice.
            EXPECT_EQ(pages.Start(page), next);
            next += pages.Count(page);
        }
        EXPECT_GE(next, row.total);
        // The last page must start before the total, or it would be empty. For 36 saves the pages
        // start at 0, 15 and 35, and 35 < 36. The lower bound of 1 lets the single page of an
        // empty list pass.
        EXPECT_LT(next - pages.Count(row.pages), std::max(row.total, 1));
    }
    EXPECT_EQ(SearchPages(true).Count(1), 15);
    EXPECT_EQ(SearchPages(false).Count(1), 20);
    // The true start would be far beyond an int, so it stops at the largest value instead of
    // overflowing.
    EXPECT_EQ(SearchPages(true).Start(2147483647), 2147483647);
}

// The list's error is the one its own worker read, whatever the tag worker or the main thread did.
TEST_F(SearchModelTest, AFailedListKeepsItsOwnErrorWhenTheTagsSucceedAfterIt)
{
    UseInstanceSeed(SeedWithOverride("/Browse.json", 500, "down"));
    Client::Instance().SetLastError("the main thread's own reason");
    // Held so that the tags arrive after the list has failed and would have the chance to wipe out
    // its error.
    server->Hold("/Browse/Tags.json");
    ASSERT_TRUE(model->StartQuery(1, ""));
    ASSERT_TRUE(Loaded());
    server->Release("/Browse/Tags.json");
    ASSERT_TRUE(PollUntil([this] { return !model->GetTagList().empty(); }));
    EXPECT_TRUE(model->GetSaveList().empty());
    // The text is built from the status, not from the body "down".
    EXPECT_EQ(model->GetErrorText(), "HTTP Error 500: Internal Server Error");
    // A worker's error does not replace the one the main thread had set.
    EXPECT_EQ(Client::Instance().LastError(), "the main thread's own reason");
}

TEST_F(SearchModelTest, AnUnspecifiedErrorReadsAsNoSavesAndSavesFoundNeverCarryAnError)
{
    // Status 0 without an "Error" text: the list is empty and the error stays empty, the same as a
    // search that finds nothing.
    UseInstanceSeed(SeedWithOverride("/Browse.json", 200, R"({"Status": 0})"));
    ASSERT_TRUE(model->StartQuery(1, ""));
    ASSERT_TRUE(Loaded());
    EXPECT_TRUE(model->GetSaveList().empty());
    EXPECT_EQ(model->GetErrorText(), "");

    UseInstanceSeed(SeedWithOverride("/Browse.json", 200, R"({"Status": 0, "Error": "Search is down"})"));
    ASSERT_TRUE(model->StartQuery(1, ""));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(model->GetErrorText(), "Search is down");
}

TEST_F(SearchModelTest, SelectionNotifiesOnlyOnChange)
{
    model->SelectSave(5);
    model->SelectSave(5);
    model->SelectSave(6);
    model->DeselectSave(7);
    // Selecting 5 twice tells once, and taking out 7, which was never selected, tells nothing;
    // that leaves one for 5 and one for 6.
    EXPECT_EQ(observer.heard, (Names{"selection", "selection"}));
    model->DeselectSave(5);
    EXPECT_EQ(model->GetSelectedIds(), std::vector<int>{6});
    model->ClearSelection();
    // Taking out 5 and clearing the remaining 6 add one notification each.
    EXPECT_EQ(observer.heard.size(), 4u);
    EXPECT_TRUE(model->GetSelectedIds().empty());
}

TEST_F(SearchModelTest, ThePickedSaveIsACopyThatTheModelFrees)
{
    // Lives on the stack, so a model that kept or freed this very object would fail.
    SaveRecord save(100, 3, 5, 1, "alice", "Sand castle");
    model->SetPickedSave(&save);
    ASSERT_NE(model->GetPickedSave(), nullptr);
    EXPECT_NE(model->GetPickedSave(), &save);
    EXPECT_EQ(model->GetPickedSave()->GetName(), "Sand castle");
    // Handing the model its own copy must work too: it has to be copied before the old one is
    // freed.
    model->SetPickedSave(model->GetPickedSave());
    EXPECT_EQ(model->GetPickedSave()->GetId(), 100);
    model->SetPickedSave(nullptr);
    EXPECT_EQ(model->GetPickedSave(), nullptr);
}

// Deleting the model while both workers wait on the server joins them once the server answers and
// frees what they brought (the sanitizer build checks for leaks).
TEST_F(SearchModelTest, DeletingTheModelWaitsForItsWorkersAndFreesTheirResults)
{
    server->Hold("/Browse.json");
    server->Hold("/Browse/Tags.json");
    ASSERT_TRUE(model->StartQuery(1, ""));
    // Both requests must have reached the server, or the model might be deleted before its workers
    // are really waiting.
    ASSERT_TRUE(server->WaitForRequests("/Browse.json", 1));
    ASSERT_TRUE(server->WaitForRequests("/Browse/Tags.json", 1));
    // Released before the reset, because the destructor blocks this thread and no later line could
    // let the replies go. Nothing polls in between, so the results are still with the workers when
    // the model goes.
    server->Release("/Browse.json");
    server->Release("/Browse/Tags.json");
    model.reset();
}
} // namespace
