/*
 * Checks the client's blocking browse calls against a reference server: the query each one sends,
 * the values read from the reply and the reason left in LastError. Canned replies, put in place
 * with UseSeed, bring in failures and malformed JSON. Two tests add a second thread, to show that
 * errors are kept per thread and that one held request does not block another. The last two feed
 * the reply parsers directly, first with written JSON and then with the server's own output.
 */
#include "client/Client.h"
#include "client/Http.h"
#include "client/SaveRecord.h"
#include "client/ServerReplies.h"

#include "OnlineFixture.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
class ClientBrowseTest : public OnlineFixture
{
protected:
    // Runs a search and gives the names found.
    std::vector<std::string> Search(int start, int count, const std::string& query, const std::string& sort,
                                    const std::string& category, int& total)
    {
        // The caller owns both the vector and the records it points to, so the records are deleted
        // one by one in the loop and the vector by its unique_ptr.
        std::unique_ptr<std::vector<SaveRecord*>> saves(
            client->BrowseSaves(start, count, query, sort, category, total));
        std::vector<std::string> names;
        for (SaveRecord* save : *saves)
        {
            names.push_back(save->GetName());
            delete save;
        }
        return names;
    }
};

TEST_F(ClientBrowseTest, SearchBuildsItsQueryAndReadsTheSaves)
{
    // Sorting by votes adds no sort term but still sends an empty Search_Query, while an empty
    // sort leaves the parameter out. Sorting by date joins the text as another word, so "castle"
    // becomes castle%20sort%3Adate. The server's order shows in the names: the castle comes first
    // by votes and the wheel by date.
    const struct
    {
        int start;
        const char* query;
        const char* sort;
        const char* category;
        const char* rawQuery;
        std::vector<std::string> names;
        // Counts the matches, not the page: starting at 20 gives no names but still a total of 2.
        int total;
    } cases[] = {
        {0, "", "votes", "", "Start=0&Count=20&Search_Query=", {"Sand castle", "Water wheel"}, 2},
        {0, "", "", "", "Start=0&Count=20", {"Sand castle", "Water wheel"}, 2},
        {0, "", "date", "", "Start=0&Count=20&Search_Query=sort%3Adate", {"Water wheel", "Sand castle"}, 2},
        {0, "castle", "date", "", "Start=0&Count=20&Search_Query=castle%20sort%3Adate", {"Sand castle"}, 1},
        {20, "", "votes", "by:alice", "Start=20&Count=20&Search_Query=&Category=by%3Aalice", {}, 2},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.rawQuery);
        // Starts at -1 so that a call which leaves the total unset is noticed.
        int total = -1;
        EXPECT_EQ(Search(entry.start, 20, entry.query, entry.sort, entry.category, total), entry.names);
        EXPECT_EQ(total, entry.total);
        EXPECT_EQ(client->LastError(), "");
        EXPECT_EQ(server->Requests().back()["raw_query"].asString(), entry.rawQuery);
        EXPECT_FALSE(server->Requests().back()["headers"].isMember("x-auth-user-id"));
    }

    // Comes after the loop, which checks that requests without a login carry no user ID.
    LogIn();
    int total = 0;
    std::unique_ptr<std::vector<SaveRecord*>> saves(client->BrowseSaves(0, 20, "", "votes", "", total));
    ASSERT_EQ(saves->size(), 2u);
    SaveRecord* first = (*saves)[0];
    EXPECT_EQ(first->GetId(), 100);
    EXPECT_EQ(first->date, 3);
    EXPECT_EQ(first->GetVotesUp(), 5);
    EXPECT_EQ(first->GetVotesDown(), 1);
    EXPECT_EQ(first->GetUserName(), "alice");
    EXPECT_EQ(first->GetVersion(), 91);
    EXPECT_TRUE(first->GetPublished());
    for (SaveRecord* save : *saves)
        delete save;
    EXPECT_EQ(server->Requests().back()["headers"]["x-auth-user-id"].asString(), "7");
    // Favourites need the login the headers carry.
    EXPECT_TRUE(Search(0, 20, "", "votes", "Favourites", total).empty());
    EXPECT_EQ(client->LastError(), "");
}

// Saves read before the bad entry are kept. In the third row the ID "3" is a string, so the search
// gives "a" and "b", the total of 3 from Count and an error. In the other rows nothing was read
// and the total becomes 0.
TEST_F(ClientBrowseTest, SearchFailuresLeaveTheReasonAndWhatWasRead)
{
    const struct
    {
        int status;
        const char* body;
        std::vector<std::string> names;
        const char* error; // a prefix
        int total;
    } cases[] = {
        {200, R"({"Status": 0, "Error": "Search is down"})", {}, "Search is down", 0},
        {500, "{}", {}, "HTTP Error 500: Internal Server Error", 0},
        {200,
         R"({"Count": 3, "Saves": [{"ID": 1, "Name": "a"}, {"ID": 2, "Name": "b"}, {"ID": "3"}]})",
         {"a", "b"},
         "Could not read response: ",
         3},
        {200, "{\"Saves\": 5}", {}, "Could not read response: ", 0},
        {200, "[{\"Saves\": []}]", {}, "Could not read response: ", 0},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.body);
        UseSeed(SeedWithOverride("/Browse.json", entry.status, entry.body));
        int total = -1;
        EXPECT_EQ(Search(0, 20, "", "", "", total), entry.names);
        EXPECT_EQ(total, entry.total);
        // rfind with position 0 can match only at the start, so this tests for a prefix. It lets
        // the rows leave out the JSON reader's own wording.
        EXPECT_EQ(client->LastError().rfind(entry.error, 0), 0u) << client->LastError();
    }
}

TEST_F(ClientBrowseTest, TagListCountsTagsAndReportsBareStatusTexts)
{
    int total = 0;
    std::unique_ptr<std::vector<TagCount>> tags(client->ListTags(0, 10, "", total));
    EXPECT_EQ(*tags, (std::vector<TagCount>{{"castle", 1}, {"sand", 1}}));
    EXPECT_EQ(total, 2);
    // The space is sent as %20, not as a plus sign.
    tags.reset(client->ListTags(5, 10, "cas tle", total));
    EXPECT_EQ(server->Requests().back()["raw_query"].asString(), "Start=5&Count=10&Search_Query=cas%20tle");

    // Here the reason for a bad status is the bare text, "Not Found", where a search would give
    // "HTTP Error 404: " before it. An empty body with status 200 fails as well and leaves "OK".
    const struct
    {
        int status;
        const char* body;
        const char* error;
    } failures[] = {
        {404, "gone", "Not Found"},
        {200, "", "OK"},
        {200, R"({"TagTotal": "many"})", "Could not read response: "},
    };
    for (const auto& failure : failures)
    {
        UseSeed(SeedWithOverride("/Browse/Tags.json", failure.status, failure.body));
        tags.reset(client->ListTags(0, 10, "", total));
        EXPECT_TRUE(tags->empty());
        // The earlier calls used the same variable, so a failed call must set it back to 0 itself.
        EXPECT_EQ(total, 0);
        EXPECT_EQ(client->LastError().rfind(failure.error, 0), 0u) << client->LastError();
    }
}

TEST_F(ClientBrowseTest, SaveInfoReadsEveryKey)
{
    LogIn();
    // The vote and the favourite belong to the logged-in user and must be made before the fetch
    // that is to show them.
    ASSERT_EQ(client->Vote(100, 1), ApiOk);
    ASSERT_EQ(client->SetFavourite(100, true), ApiOk);
    std::unique_ptr<SaveRecord> info(client->FetchSaveInfo(100, 0));
    ASSERT_NE(info, nullptr) << client->LastError();
    EXPECT_EQ(info->GetId(), 100);
    EXPECT_EQ(info->date, 3);
    EXPECT_EQ(info->GetVotesUp(), 5);
    EXPECT_EQ(info->GetOwnVote(), 1);
    EXPECT_EQ(info->GetName(), "Sand castle");
    EXPECT_EQ(info->GetDescription(), "A castle of sand");
    EXPECT_TRUE(info->GetPublished());
    EXPECT_EQ(info->GetTags(), (std::list<std::string>{"castle", "sand"}));
    EXPECT_TRUE(info->favourite);
    EXPECT_EQ(info->comments, 2);
    EXPECT_EQ(info->views, 40);
    EXPECT_EQ(info->GetVersion(), 91);
    // The call reads the details alone; the save's data is fetched separately.
    EXPECT_EQ(info->GetGameSave(), nullptr);

    info.reset(client->FetchSaveInfo(100, 12));
    ASSERT_NE(info, nullptr);
    // The date asked for comes back in the record, 12 here against 3 for the current save.
    EXPECT_EQ(info->date, 12);
    EXPECT_EQ(server->Requests().back()["raw_query"].asString(), "ID=100&Date=12");

    // An unknown ID gives null instead of an empty record.
    info.reset(client->FetchSaveInfo(555, 0));
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(client->LastError(), "Not Found");
    // Tags must be an array. One key of the wrong type rejects the whole record, unlike a search,
    // which keeps the saves it had read.
    UseSeed(SeedWithOverride("/Browse/View.json", 200, R"({"ID": 1, "Tags": "sand"})"));
    EXPECT_EQ(client->FetchSaveInfo(1, 0), nullptr);
    EXPECT_EQ(client->LastError().rfind("Could not read response: ", 0), 0u);
}

// The date goes into the file name: 0 asks for /100.cgs and 9 for /101_9.cgs. FetchSaveBytes
// returns a vector, while FetchSaveData returns a buffer that the caller releases with free, not
// delete.
TEST_F(ClientBrowseTest, SaveDataComesFromTheStaticHost)
{
    EXPECT_EQ(client->FetchSaveBytes(100, 0), (std::vector<unsigned char>{'O', 'G', 'S', '1'}));
    EXPECT_EQ(server->Requests().back()["path"].asString(), "/100.cgs");
    int length = -1;
    unsigned char* data = client->FetchSaveData(101, 9, length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(length, 4);
    // A byte above 0x7f must come through unchanged, since the data is binary and not text.
    EXPECT_EQ(data[1], 0xff);
    free(data);
    EXPECT_EQ(server->Requests().back()["path"].asString(), "/101_9.cgs");

    EXPECT_EQ(client->FetchSaveData(101, 8, length), nullptr);
    // The length still held 4 from the call before, so the failure must have set it to 0.
    EXPECT_EQ(length, 0);
    EXPECT_EQ(client->LastError(), "HTTP Error 404: Not Found");
    EXPECT_TRUE(client->FetchSaveBytes(102, 0).empty());
    // An empty body counts as a failure even with status 200, and is reported as a malformed
    // response.
    UseSeed(SeedWithOverride("/100.cgs", 200, ""));
    EXPECT_TRUE(client->FetchSaveBytes(100, 0).empty());
    EXPECT_EQ(client->LastError(), "HTTP Error 603: Malformed Response");
}

// A worker's failed call leaves its reason on its own thread: the main thread's stays as it was, and a
// second client on the same thread keeps its own.
TEST_F(ClientBrowseTest, EachThreadReadsTheErrorOfItsOwnLastCall)
{
    UseSeed(SeedWithOverride("/Browse/Tags.json", 404, "gone"));
    client->SetLastError("main thread's reason");
    Client other;
    other.SetLastError("other client's reason");
    std::string workerError;
    std::thread worker(
        [&]
        {
            int total = 0;
            // The list is of no interest, but it belongs to the caller even when the call fails.
            delete client->ListTags(0, 24, "", total);
            workerError = client->LastError();
        });
    // Joining first makes the worker's write to workerError visible here without a lock.
    worker.join();
    EXPECT_EQ(workerError, "Not Found");
    EXPECT_EQ(client->LastError(), "main thread's reason");
    EXPECT_EQ(other.LastError(), "other client's reason");
}

// The reference server holds the replies of one path on the test's command and answers other paths
// meanwhile.
TEST_F(ClientBrowseTest, AHeldSearchWaitsForItsReleaseWhileTagsAreAnswered)
{
    // The hold must be in place before the search starts, or the reply could come back before the
    // test looks.
    server->Hold("/Browse.json");
    // Atomic because it is read while the search thread still runs; saveTotal is read only after
    // the join and can be a plain int.
    std::atomic<bool> answered{false};
    int saveTotal = 0;
    std::thread search(
        [&]
        {
            Search(0, 20, "", "", "", saveTotal);
            answered = true;
        });
    // Waits until the search has reached the server. Otherwise answered could be false merely
    // because the thread had not started.
    ASSERT_TRUE(server->WaitForRequests("/Browse.json", 1));
    int tagTotal = 0;
    std::unique_ptr<std::vector<TagCount>> tags(client->ListTags(0, 24, "", tagTotal));
    EXPECT_EQ(tagTotal, 2);
    EXPECT_FALSE(answered);
    server->Release("/Browse.json");
    search.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(saveTotal, 2);
}

// The parsers get written JSON here, so wrong types and missing keys can be tried that the server
// would not send. A parser that returns an object gives it to the caller, and null stands for a
// reply it cannot use.
TEST_F(ClientBrowseTest, ReplyParsersOfTheProfileAndCommentRequests)
{
    std::unique_ptr<UserInfo> user(server_replies::ParseUserInfo(R"({"User": {"ID": 7, "Age": 30,
        "Username": "alice", "Biography": "b", "Location": "l", "Website": "w",
        "Saves": {"Count": 3, "AverageScore": 4.6, "HighestScore": 9}}})"));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->userId, 7);
    EXPECT_EQ(user->userName, "alice");
    EXPECT_EQ(user->saveCount, 3);
    // The fraction is dropped: 4.6 is read as 4.
    EXPECT_EQ(user->averageScore, 4.0f);
    EXPECT_EQ(user->highestScore, 9);
    // The reply holds no Forum object, so the forum values stay 0 and the profile is still
    // accepted.
    EXPECT_EQ(user->topicCount, 0);
    EXPECT_EQ(user->reputation, 0);
    EXPECT_EQ(server_replies::ParseUserInfo(R"({"User": {"ID": "seven"}})"), nullptr);
    EXPECT_EQ(server_replies::ParseUserInfo(R"({"User": []})"), nullptr);
    EXPECT_EQ(server_replies::ParseUserInfo("not json"), nullptr);

    // Only a Status of 1 is a success; a missing key, an array and text that is not JSON count as
    // failure instead of raising an error.
    const std::pair<const char*, bool> statuses[] = {
        {R"({"Status": 1})", true}, {R"({"Status": 0})", false}, {"{}", false}, {"[1]", false}, {"x", false}};
    for (const auto& status : statuses)
        EXPECT_EQ(server_replies::ParseStatus(status.first), status.second) << status.first;

    // User IDs come as strings here, and one that is not a number, such as "x", becomes 0 without
    // rejecting the list. The third entry has neither Username nor Text and is kept all the same.
    std::unique_ptr<std::vector<CommentRecord>> comments(server_replies::ParseComments(
        R"([{"UserID": "8", "Username": "bob", "FormattedUsername": "bob", "Text": "Nice"},
            {"UserID": "x", "Username": "GritboxBot", "FormattedUsername": "GritboxBot", "Text": "Featured"},
            {"UserID": "3", "FormattedUsername": "GritboxBot2"}])",
        client->BotAccountName()));
    ASSERT_NE(comments, nullptr);
    ASSERT_EQ(comments->size(), 3u);
    EXPECT_EQ((*comments)[0].authorId, 8);
    EXPECT_EQ((*comments)[0].authorNameFormatted, "bob");
    EXPECT_EQ((*comments)[1].authorId, 0);
    // The escape ends after 08 because 't' is not a hexadecimal digit, so this is a backspace, a
    // 't' and the name. The longer name in the third entry gets no such prefix, so the match is on
    // the whole name.
    EXPECT_EQ((*comments)[1].authorNameFormatted, "\x08tGritboxBot");
    EXPECT_EQ((*comments)[2].authorNameFormatted, "GritboxBot2");
    // An object where the array should be and a Text of the wrong type each reject the whole
    // reply.
    EXPECT_EQ(server_replies::ParseComments(R"({"UserID": "8"})", "GritboxBot"), nullptr);
    EXPECT_EQ(server_replies::ParseComments(R"([{"Text": []}])", "GritboxBot"), nullptr);

    std::unique_ptr<SaveRecord> save(server_replies::ParseSaveInfo(R"({"ID": 5, "Tags": ["b", "a"]})"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetId(), 5);
    // The tags come back sorted, not in the order of the reply.
    EXPECT_EQ(save->GetTags(), (std::list<std::string>{"a", "b"}));
    EXPECT_EQ(server_replies::ParseSaveInfo(R"({"ID": 5, "Published": "yes"})"), nullptr);
}

TEST_F(ClientBrowseTest, ParsersReadTheReferenceServersReplies)
{
    // The profile and comment replies as the server writes them, fetched as the requests would.
    int status = 0, length = 0;
    // The body is a buffer from web::Get that must be released with free. The parser's result does
    // not depend on it, so it goes before the profile is checked.
    char* body =
        web::Get(("http://" + server->HostAndPort() + "/User.json?Name=alice").c_str(), &status, &length);
    ASSERT_NE(body, nullptr);
    std::unique_ptr<UserInfo> user(server_replies::ParseUserInfo(body));
    free(body);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->location, "Sandbank");
    EXPECT_EQ(user->saveCount, 3);

    body = web::Get(
        ("http://" + server->HostAndPort() + "/Browse/Comments.json?ID=100&Start=0&Count=20").c_str(),
        &status, &length);
    ASSERT_NE(body, nullptr);
    std::unique_ptr<std::vector<CommentRecord>> comments(
        server_replies::ParseComments(body, client->BotAccountName()));
    free(body);
    ASSERT_NE(comments, nullptr);
    ASSERT_EQ(comments->size(), 2u);
    EXPECT_EQ((*comments)[1].authorNameFormatted, "\x08tGritboxBot");
}
} // namespace
