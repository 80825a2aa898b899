/*
 * Sends the client's background requests to a reference server and checks the results handed back.
 * A request made by one of the client's Async methods goes to a RequestBroker; its outcome reaches
 * the listener when the test's thread calls DeliverCompleted, or Poll for the client's own broker.
 * Results travel as void pointers, so a test must cast each to the type its request yields and
 * free it. The server's record of requests then shows the paths, queries and headers used.
 */
#include "OnlineFixture.h"
#include "client/APIRequest.h"
#include "client/CommentRecord.h"
#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "client/SaveRecord.h"
#include "client/UserInfo.h"
#include "client/WebRequest.h"
#include "platform/SystemServices.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
// Keeps the one result it gets, freed by the test through the free function it is given. Given a
// client, a failure also keeps that client's last error as the listener reads it while it hears of it.
class ResultListener : public RequestListener
{
public:
    explicit ResultListener(Client* errorSource = nullptr) : errorSource(errorSource) {}
    void NotifyRequestDone(void* delivered, int identifier) override
    {
        result = delivered;
        this->identifier = identifier;
        outcomes++;
        done = true;
    }
    void NotifyRequestFailed(int identifier) override
    {
        // Read inside the callback, because the reason is not left for this thread afterwards:
        // RejectedRepliesFailAndLeaveTheReason finds the last error empty once Run has returned.
        if (errorSource)
            error = errorSource->LastError();
        this->identifier = identifier;
        outcomes++;
    }

    Client* errorSource;
    std::string error;
    void* result = nullptr;
    // Starts at a value Run never submits, so an identifier that was not delivered shows up.
    int identifier = -1;
    // Counts successes and failures together; Run takes 0 as a timeout and more than 1 as a
    // repeated notice.
    int outcomes = 0;
    bool done = false;
};

class AsyncRequestsTest : public OnlineFixture
{
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // The broker works on the fixture's client, so it is made after the base SetUp and dropped
        // before the base TearDown.
        broker = std::make_unique<RequestBroker>(*client);
    }
    void TearDown() override
    {
        broker.reset();
        OnlineFixture::TearDown();
    }

    // Submits the request with identifier 5 and delivers until the listener hears of it.
    void Run(RequestBroker::Request* request, ResultListener& listener)
    {
        broker->Submit(request, &listener, 5);
        int64_t deadline = sys::MonotonicMs() + 5000;
        // Outcomes are handed over only inside DeliverCompleted, so waiting without calling it
        // would always run into the deadline.
        while (listener.outcomes == 0 && sys::MonotonicMs() < deadline)
        {
            broker->DeliverCompleted();
            sys::SleepMs(1);
        }
        // A failed assertion leaves only this helper, not the test that called it, which is why
        // tests check done before they use the result.
        ASSERT_EQ(listener.outcomes, 1);
        EXPECT_EQ(listener.identifier, 5);
    }

    std::unique_ptr<RequestBroker> broker;
};

TEST_F(AsyncRequestsTest, UserInfoArrivesAsAProfile)
{
    ResultListener listener;
    Run(client->GetUserInfoAsync("alice"), listener);
    ASSERT_TRUE(listener.done);
    // Takes ownership at once, so the profile is freed even if a later check fails.
    std::unique_ptr<UserInfo> info(static_cast<UserInfo*>(listener.result));
    EXPECT_EQ(info->userId, 7);
    EXPECT_EQ(info->userName, "alice");
    EXPECT_EQ(info->location, "Sandbank");
    EXPECT_EQ(info->saveCount, 3);
    EXPECT_EQ(info->topicCount, 0) << "no Forum object";
}

TEST_F(AsyncRequestsTest, SaveInfoCommentsAndDataArrive)
{
    ResultListener info, comments, data;
    // Run waits for each outcome before the next request is sent, so the server's list has a fixed
    // order to index below. A date of 0 adds no Date to the query.
    Run(client->GetSaveAsync(100, 0), info);
    Run(client->GetCommentsAsync(100, 0, 20), comments);
    Run(client->FetchSaveDataAsync(100, 0), data);
    ASSERT_TRUE(info.done && comments.done && data.done);

    std::unique_ptr<SaveRecord> record(static_cast<SaveRecord*>(info.result));
    EXPECT_EQ(record->GetId(), 100);
    EXPECT_EQ(record->GetVotesUp(), 5);
    std::unique_ptr<std::vector<CommentRecord>> list(
        static_cast<std::vector<CommentRecord>*>(comments.result));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].authorName, "bob");
    // The bot account's name gets a backspace character and a 't' put before it, while bob's above
    // is checked plain.
    EXPECT_EQ((*list)[1].authorNameFormatted, "\bt" + client->BotAccountName());
    std::unique_ptr<std::vector<unsigned char>> bytes(static_cast<std::vector<unsigned char>*>(data.result));
    EXPECT_EQ(*bytes, (std::vector<unsigned char>{0x4f, 0x47, 0x53, 0x31}));

    std::vector<Json::Value> requests = server->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["path"].asString(), "/Browse/View.json");
    EXPECT_EQ(requests[0]["raw_query"].asString(), "ID=100");
    EXPECT_EQ(requests[1]["raw_query"].asString(), "ID=100&Start=0&Count=20");
    EXPECT_EQ(requests[2]["path"].asString(), "/100.cgs");
}

// The same date is written in two ways: as Date=3 in the API query and as the suffix in
// /100_3.cgs. Only the API request carries the user's ID and session key.
TEST_F(AsyncRequestsTest, ApiRequestsCarryTheLoginAndWebRequestsDoNot)
{
    LogIn();
    ResultListener info, data;
    Run(client->GetSaveAsync(100, 3), info);
    Run(client->FetchSaveDataAsync(100, 3), data);
    // The cast back to the real type is needed for the right destructor to run. If a request had
    // failed, the pointer would still be null and the delete would do nothing.
    delete static_cast<SaveRecord*>(info.result);
    delete static_cast<std::vector<unsigned char>*>(data.result);
    std::vector<Json::Value> requests = server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["raw_query"].asString(), "ID=100&Date=3");
    EXPECT_EQ(requests[0]["headers"]["x-auth-user-id"].asString(), "7");
    EXPECT_EQ(requests[0]["headers"]["x-auth-session-key"].asString(), "sid-7");
    EXPECT_EQ(requests[1]["path"].asString(), "/100_3.cgs");
    EXPECT_FALSE(requests[1]["headers"].isMember("x-auth-session-key"));
}

// The ampersand in the biography shows that the text survives the form encoding; it is checked in
// the posted field and again in the stored row.
TEST_F(AsyncRequestsTest, ProfileIsSavedWithItsFieldsAndTheServersVerdict)
{
    LogIn();
    UserInfo info;
    info.location = "Dune";
    info.biography = "Sand & more";
    ResultListener saved;
    Run(client->SaveUserInfoAsync(info), saved);
    EXPECT_TRUE(saved.done);
    EXPECT_NE(saved.result, nullptr);
    std::vector<Json::Value> requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"].asString(), "POST");
    EXPECT_EQ(ReferenceServer::FieldBytes(requests[0], "Location"), "Dune");
    EXPECT_EQ(ReferenceServer::FieldBytes(requests[0], "Biography"), "Sand & more");
    EXPECT_EQ(server->Query("select location, biography from users where id = 7"), "Dune|Sand & more\n");
}

TEST_F(AsyncRequestsTest, RejectedRepliesFailAndLeaveTheReason)
{
    struct Case
    {
        const char* path;
        int status;
        const char* body;
        bool saveProfile;
        // Empty where the rest of the message is the JSON reader's own wording; then only the
        // "Could not read response: " prefix is checked.
        const char* lastError;
    };
    // A reply with Status 0 passes on the server's own text. JSON that parses but lacks the
    // expected content, text that is not JSON and an HTTP error each leave a different reason.
    const Case cases[] = {
        {"/Profile.json", 200, "{\"Status\":0,\"Error\":\"Too long\"}", true, "Too long"},
        {"/Profile.json", 200, "{}", true,
         "Could not read response: the reply does not hold what was asked for"},
        {"/User.json", 200, "{\"User\": 5}", false,
         "Could not read response: the reply does not hold what was asked for"},
        {"/User.json", 200, "not json", false, ""},
        {"/User.json", 500, "{}", false, "HTTP Error 500: Internal Server Error"},
    };
    for (const Case& test : cases)
    {
        UseSeed(SeedWithOverride(test.path, test.status, test.body));
        LogIn();
        ResultListener listener(client.get());
        Run(test.saveProfile ? client->SaveUserInfoAsync(UserInfo()) : client->GetUserInfoAsync("alice"),
            listener);
        EXPECT_FALSE(listener.done) << test.body;
        if (*test.lastError)
            EXPECT_EQ(listener.error, test.lastError) << test.body;
        else
            EXPECT_EQ(listener.error.rfind("Could not read response: ", 0), 0u) << listener.error;
        EXPECT_EQ(client->LastError(), "") << "the test's own thread made no call";
    }
}

// A reason set before the request must still be there after a successful one.
TEST_F(AsyncRequestsTest, CommentsReplyIsAnArrayAndLeavesTheLastErrorAlone)
{
    client->SetLastError("earlier");
    ResultListener comments;
    Run(client->GetCommentsAsync(100, 0, 20), comments);
    ASSERT_TRUE(comments.done);
    delete static_cast<std::vector<CommentRecord>*>(comments.result);
    EXPECT_EQ(client->LastError(), "earlier");
}

// Uses the broker inside the client instead of the fixture's. Start makes it the provider of
// avatars, Poll delivers its outcomes, Stop ends its worker, and destroying the client takes it
// out of AvatarRequests again.
TEST_F(AsyncRequestsTest, ClientStartServesAvatarsAndPollDeliversThroughItsBroker)
{
    client->Start("");
    EXPECT_EQ(ui::AvatarRequests::Installed(), &client->Broker());
    ResultListener listener;
    client->Broker().Submit(client->GetUserInfoAsync("alice"), &listener, 5);
    int64_t deadline = sys::MonotonicMs() + 5000;
    while (listener.outcomes == 0 && sys::MonotonicMs() < deadline)
    {
        client->Poll();
        sys::SleepMs(1);
    }
    ASSERT_TRUE(listener.done);
    delete static_cast<UserInfo*>(listener.result);
    client->Stop();
    EXPECT_FALSE(client->Broker().WorkerRunning());
    client.reset();
    EXPECT_EQ(ui::AvatarRequests::Installed(), nullptr);
}
} // namespace
