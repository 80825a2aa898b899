/*
 * Tests the preview's model without its controller: which requests it sends, how it reads the
 * answers and what it tells its views. Load() builds a model, attaches a recording view and starts
 * the downloads, which advance only when a test polls them. The view keeps every notification as a
 * short text, so order and number can be compared. Server answers come from a seed, in which a
 * path's reply can be overridden to try broken or extreme data. The view outlives the models, so
 * its events and failures add up over several loads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "InstanceOnlineFixture.h"
#include "PreviewSeeds.h"
#include "ReferenceServer.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "client/SessionUser.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/preview/PreviewModel.h"
#include "screens/preview/PreviewModelException.h"
#include "screens/preview/PreviewView.h"

namespace
{
using ui_test::UiHarness;

// Writes down every notification in order, with what the model held at the time.
class RecordingView : public PreviewView
{
public:
    // Each handler stores the model's state as text at the moment of the call, because the model
    // may have moved on by the time a test looks.
    void NotifyRecordChanged(PreviewModel* model) override
    {
        SaveRecord* record = model->CurrentRecord();
        events.push_back(record ? "record " + record->GetName() : "record none");
    }
    void NotifyCommentListChanged(PreviewModel* model) override
    {
        events.push_back(model->Comments() ? "comments " + std::to_string(model->Comments()->size())
                                           : "comments none");
    }
    void NotifyCommentPagingChanged(PreviewModel* model) override
    {
        // Written as current page, slash, page count, so "page 3/1" is the third page of one.
        events.push_back("page " + std::to_string(model->CommentPage()) + "/" +
                         std::to_string(model->CommentPageCount()));
    }
    void NotifyCommentingChanged(PreviewModel* model) override
    {
        events.push_back(model->CommentingAllowed() ? "commenting on" : "commenting off");
    }
    void ShowLoadFailure(const std::string& message) override { failures.push_back(message); }

    std::vector<std::string> events;
    std::vector<std::string> failures;
};

class PreviewModelTest : public InstanceOnlineFixture
{
protected:
    void SetUp() override
    {
        InstanceOnlineFixture::SetUp();
        harness.reset(new UiHarness());
    }
    // The model goes first, while the harness it may have opened an error box in is still there.
    void TearDown() override
    {
        model.reset();
        harness.reset();
        InstanceOnlineFixture::TearDown();
    }

    // The leading :: picks the free function, which this member of the same name would otherwise
    // hide.
    static Json::Value SeedWithReadableSave() { return ::SeedWithReadableSave(DefaultSeed()); }

    void Load(int id, int date, bool openAtOnce = false)
    {
        // The view is attached before loading so that it hears every notification of the load. The
        // wish to open at once is also set beforehand, since it decides whether comments are
        // requested.
        model.reset(new PreviewModel());
        model->AttachView(&view);
        model->SetOpenRequested(openAtOnce);
        model->LoadSave(id, date);
    }
    // Polls as the frame loop would until the condition holds; the downloads run on loopback.
    bool PollUntil(const std::function<bool()>& condition)
    {
        // The condition is asked once more after the loop, so on success it is evaluated twice in
        // a row. It must therefore only look at state and not change it. The loop gives up after
        // 3000 polls, at least three seconds.
        for (int i = 0; i < 3000 && !condition(); ++i)
        {
            model->PollDownloads();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // Ends on a reported failure as well as on a complete load, so true alone does not mean that a
    // record is there; tests check the failures or the record separately.
    bool PollUntilLoaded()
    {
        return PollUntil([this] { return !view.failures.empty() || (model->CommentsReady() && Loaded()); });
    }
    bool Loaded() const
    {
        // A save that did not decode never gets its data attached, so a record that cannot be
        // opened counts as loaded too. Otherwise such a load would wait until the limit.
        return model->CurrentRecord() && (model->CurrentRecord()->GetGameSave() || !model->Openable());
    }
    std::vector<Json::Value> RequestsFor(const std::string& path) const
    {
        std::vector<Json::Value> found;
        for (const Json::Value& request : server->Requests())
            if (request["path"].asString() == path)
                found.push_back(request);
        return found;
    }

    std::unique_ptr<UiHarness> harness;
    RecordingView view;
    std::unique_ptr<PreviewModel> model;
};

TEST_F(PreviewModelTest, AVisitorAsksForTheSaveItsInfoAndTheFirstPageWithoutCredentials)
{
    UseInstanceSeed(SeedWithReadableSave());
    Load(100, 0);
    ASSERT_TRUE(PollUntilLoaded());
    EXPECT_TRUE(view.failures.empty());

    ASSERT_EQ(RequestsFor("/100.cgs").size(), 1u);
    std::vector<Json::Value> info = RequestsFor("/Browse/View.json");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0]["raw_query"].asString(), "ID=100");
    std::vector<Json::Value> comments = RequestsFor("/Browse/Comments.json");
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0]["raw_query"].asString(), "ID=100&Start=0&Count=20");
    // Checks every request the server saw, so a session header on any path would fail, not just on
    // the three named above.
    for (const Json::Value& request : server->Requests())
    {
        EXPECT_FALSE(request["headers"].isMember("x-auth-user-id")) << request["path"];
        EXPECT_FALSE(request["headers"].isMember("x-auth-session-key")) << request["path"];
    }

    EXPECT_EQ(model->CurrentRecord()->GetName(), "Sand castle");
    EXPECT_TRUE(model->Openable());
    ASSERT_TRUE(model->Comments());
    ASSERT_EQ(model->Comments()->size(), 2u);
    EXPECT_EQ((*model->Comments())[0]->authorNameFormatted, "bob");
    EXPECT_EQ((*model->Comments())[0]->authorId, 8);
    // The bot's name is marked light blue.
    EXPECT_EQ((*model->Comments())[1]->authorNameFormatted, "\btGritboxBot");
}

TEST_F(PreviewModelTest, ASignedInUserSendsItsSessionAndAVersionIsAskedForByDate)
{
    UseInstanceSeed(SeedWithReadableSave());
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Load(100, 3);
    PollUntilLoaded();

    // The version's date becomes part of the data file's name, 100_3, but a separate Date
    // parameter in the information request. The comments have no version.
    EXPECT_EQ(RequestsFor("/100_3.cgs").size(), 1u);
    std::vector<Json::Value> info = RequestsFor("/Browse/View.json");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0]["raw_query"].asString(), "ID=100&Date=3");
    for (const char* path : {"/Browse/View.json", "/Browse/Comments.json"})
    {
        std::vector<Json::Value> requests = RequestsFor(path);
        ASSERT_EQ(requests.size(), 1u) << path;
        EXPECT_EQ(requests[0]["headers"]["x-auth-user-id"].asString(), "7") << path;
        EXPECT_EQ(requests[0]["headers"]["x-auth-session-key"].asString(), "sid-7") << path;
    }
    // The data file is fetched without the session, even though the user is signed in.
    EXPECT_FALSE(RequestsFor("/100_3.cgs")[0]["headers"].isMember("x-auth-user-id"));
}

TEST_F(PreviewModelTest, TheRecordReachesTheViewsOnlyOnceBothTheInfoAndTheDataHaveArrived)
{
    UseInstanceSeed(SeedWithReadableSave());
    Load(100, 0);
    ASSERT_TRUE(PollUntilLoaded());
    // Whichever came first, the record is told once, with its save attached.
    std::vector<std::string> records;
    // Keeps the record events only; those for comments, paging and commenting start with other
    // words.
    for (const std::string& event : view.events)
        if (event.rfind("record", 0) == 0)
            records.push_back(event);
    // Two empty notices come before the single one with the name. An early notice with only half
    // of the data would show up here as an extra entry.
    EXPECT_EQ(records, (std::vector<std::string>{"record none", "record none", "record Sand castle"}));
    EXPECT_NE(model->CurrentRecord()->GetGameSave(), nullptr);
    EXPECT_EQ(view.events.front(), "record none");
    EXPECT_EQ(view.events[3], "commenting off");
}

struct InfoFailure
{
    const char* name;
    int status;
    const char* body;
    const char* shown;
};

// Each row is a way for the information request to go wrong: an HTTP error, an empty body, cut-off
// JSON, and valid JSON whose name is a list. The last two give the user the same message.
TEST_F(PreviewModelTest, AnInfoAnswerThatCannotBeUsedIsReportedToTheViews)
{
    const InfoFailure failures[] = {
        {"not found", 404, "gone", "HTTP Error 404: Not Found"},
        {"200 without a body", 200, "", "HTTP Error 603: Malformed Response"},
        {"not JSON", 200, "{\"ID\": 1", "Could not parse save info"},
        {"a member of the wrong type", 200, "{\"ID\": 100, \"Name\": [1]}", "Could not parse save info"},
    };
    for (const InfoFailure& failure : failures)
    {
        SCOPED_TRACE(failure.name);
        // The view is shared by all rows, so the previous row's message is cleared; the comparison
        // below then also shows that a failure is reported exactly once.
        view.failures.clear();
        UseInstanceSeed(SeedWithOverride("/Browse/View.json", failure.status, failure.body));
        Load(100, 0);
        // The comments are awaited as well: they arrive independently of the failed information
        // and must not bring a record into being.
        ASSERT_TRUE(PollUntil([this] { return !view.failures.empty() && model->CommentsReady(); }));
        EXPECT_EQ(view.failures, std::vector<std::string>{failure.shown});
        EXPECT_EQ(model->CurrentRecord(), nullptr);
    }
}

TEST_F(PreviewModelTest, SaveDataThatDoesNotDecodeDisablesOpeningAndSaysWhy)
{
    // The default seed's save 100 holds four bytes that are no save.
    Load(100, 0);
    ASSERT_TRUE(PollUntilLoaded());
    // The record itself is kept, without a save attached, so the information can still be shown.
    // The reason appears in an error box in the window manager.
    EXPECT_FALSE(model->Openable());
    ASSERT_NE(model->CurrentRecord(), nullptr);
    EXPECT_EQ(model->CurrentRecord()->GetGameSave(), nullptr);
    EXPECT_NE(dynamic_cast<ErrorMessage*>(harness->Current()), nullptr);
}

TEST_F(PreviewModelTest, CommentPagesAskForTwentyFromTheirStartAndWaitForThePageBefore)
{
    UseInstanceSeed(SeedWithReadableSave());
    Load(100, 0);
    ASSERT_TRUE(PollUntilLoaded());
    // Page 3 starts at comment (3 - 1) * 20 = 40. The request for page 4 is dropped rather than
    // queued, so only two requests are seen in all, the first page's and this one.
    model->LoadCommentPage(3);
    model->LoadCommentPage(4); // the third page is still loading
    EXPECT_EQ(model->CommentPage(), 3);
    ASSERT_TRUE(PollUntil([this] { return model->CommentsReady(); }));

    std::vector<Json::Value> comments = RequestsFor("/Browse/Comments.json");
    ASSERT_EQ(comments.size(), 2u);
    EXPECT_EQ(comments[1]["raw_query"].asString(), "ID=100&Start=40&Count=20");
    // Nothing is on the third page, and the views heard of the new page.
    ASSERT_TRUE(model->Comments());
    EXPECT_TRUE(model->Comments()->empty());
    // The two seeded comments make one page, yet the model takes page 3 as asked: it does not
    // clamp the number to the count.
    EXPECT_EQ(view.events.back(), "page 3/1");
}

TEST_F(PreviewModelTest, APreviewThatOpensAtOnceNeverAsksForComments)
{
    UseInstanceSeed(SeedWithReadableSave());
    Load(100, 0, true);
    ASSERT_TRUE(PollUntil([this] { return Loaded(); }));
    // Asking for a page explicitly is ignored too, and the current page stays at 1.
    model->LoadCommentPage(2);
    EXPECT_TRUE(RequestsFor("/Browse/Comments.json").empty());
    EXPECT_EQ(model->Comments(), nullptr);
    EXPECT_FALSE(model->CommentsReady());
    EXPECT_EQ(model->CommentPage(), 1);
}

TEST_F(PreviewModelTest, CommentRepliesAreReadWithinTheirBounds)
{
    // Builds a valid reply of 10000 comments, far more than the 20 asked for. The model keeps one
    // page's worth and ignores the rest.
    std::string many = "[";
    for (int i = 0; i < 10000; ++i)
        many += std::string(i ? "," : "") +
                R"({"UserID":"12abc","Username":"u","FormattedUsername":"u","Text":"t"})";
    many += "]";
    Json::Value seed = SeedWithReadableSave();
    seed["overrides"]["/Browse/Comments.json"]["status"] = 200;
    seed["overrides"]["/Browse/Comments.json"]["body"] = many;
    UseInstanceSeed(seed);
    Load(100, 0);
    ASSERT_TRUE(PollUntilLoaded());
    ASSERT_TRUE(model->Comments());
    EXPECT_EQ(model->Comments()->size(), 20u);
    // The id is read from the leading digits, so "12abc" gives 12.
    EXPECT_EQ((*model->Comments())[0]->authorId, 12);

    // An id without leading digits gives 0. This entry also has no FormattedUsername, and the
    // comment is still taken.
    seed["overrides"]["/Browse/Comments.json"]["body"] = R"([{"UserID":"bot","Username":"x","Text":"y"}])";
    UseInstanceSeed(seed);
    Load(100, 0);
    ASSERT_TRUE(PollUntilLoaded());
    ASSERT_EQ(model->Comments()->size(), 1u);
    EXPECT_EQ((*model->Comments())[0]->authorId, 0);
}

TEST_F(PreviewModelTest, TheLargestAndNegativeCommentCountsPageWithoutOverflow)
{
    struct Count
    {
        long long comments;
        int pages;
        const char* lastStart;
    };
    // The count is divided by 20 and rounded up, with one page as the least: 21 gives 2 pages, and
    // 0 or -5 still give 1. The largest 32-bit count gives 107374183 pages, the last of which
    // starts at 107374182 * 20 = 2147483640, just within range. Adding 19 in 32 bits before
    // dividing would overflow.
    const Count counts[] = {
        {0, 1, "0"}, {-5, 1, "0"}, {20, 1, "0"}, {21, 2, "20"}, {2147483647, 107374183, "2147483640"}};
    for (const Count& count : counts)
    {
        SCOPED_TRACE(count.comments);
        std::string info = R"({"ID":100,"Name":"n","Comments":)" + std::to_string(count.comments) + "}";
        Json::Value seed = SeedWithReadableSave();
        seed["overrides"]["/Browse/View.json"]["status"] = 200;
        seed["overrides"]["/Browse/View.json"]["body"] = info;
        UseInstanceSeed(seed);
        Load(100, 0);
        ASSERT_TRUE(PollUntilLoaded());
        EXPECT_EQ(model->CommentPageCount(), count.pages);
        model->LoadCommentPage(model->CommentPageCount());
        ASSERT_TRUE(PollUntil([this] { return model->CommentsReady(); }));
        EXPECT_EQ(RequestsFor("/Browse/Comments.json").back()["raw_query"].asString(),
                  std::string("ID=100&Start=") + count.lastStart + "&Count=20");
        // One more comment on top of the largest count must not wrap round to a negative number,
        // which would make the pages fewer.
        model->CountNewComment();
        EXPECT_GE(model->CommentPageCount(), count.pages);
    }
}

TEST_F(PreviewModelTest, FavouringNeedsTheServersConsentAndCommentingIsToldOnlyOnChange)
{
    UseInstanceSeed(SeedWithReadableSave());
    Load(100, 0);
    ASSERT_TRUE(PollUntilLoaded());
    try
    {
        // Reaching the line after this call means that nothing was thrown, which is itself a
        // failure.
        model->ChangeFavourite(true);
        ADD_FAILURE() << "a visitor cannot favour";
    }
    catch (const PreviewModelException& exception)
    {
        EXPECT_EQ(std::string(exception.what()), "Error, could not fav. the save: Not authenticated");
    }
    // The flag changes only after the server has agreed, so the refused attempt leaves it as it
    // was.
    EXPECT_FALSE(model->CurrentRecord()->favourite);

    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    model->ChangeFavourite(true);
    EXPECT_TRUE(model->CurrentRecord()->favourite);
    // An accepted change is announced as a change of the record, since the flag is part of it.
    EXPECT_EQ(view.events.back(), "record Sand castle");

    size_t before = view.events.size();
    // Commenting is already off, as signing in does not by itself tell the model. Setting the same
    // value again must therefore add no event.
    model->SetCommentingAllowed(false);
    EXPECT_EQ(view.events.size(), before);
    model->SetCommentingAllowed(true);
    EXPECT_EQ(view.events.back(), "commenting on");
}
} // namespace
