/*
 * Runs a Client's online calls against test servers and checks both ends of each exchange: the
 * result and LastError() on the client, the recorded requests and database rows on the server. The
 * tests share the fixture's client and server; LogIn() has to come before calls that need a
 * session, and UseSeed() swaps in the canned reply for the next step. CallsThatNeedALogin() feeds
 * two tests, once logged out and once logged in. The deadline test uses a client and a scripted
 * server of its own.
 */
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveRecord.h"

#include "OnlineFixture.h"
#include "SaveBuilders.h"
#include "ScriptedHttpServer.h"
#include "support/TestSupport.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class ClientOnlineTest : public OnlineFixture
{
};

// The status is judged before the body: a 302 passes whatever the body holds, and a 404 fails even
// though its JSON says Status 1. On a 200, plain text has to begin with "OK", case included, while
// a JSON object fails on Status 0 and passes when Status is absent.
TEST_F(ClientOnlineTest, ReplyCheckGivesVerdictAndExactError)
{
    const struct
    {
        int status;
        const char* body;
        // Picks the rules for the body. Plain text that is not "OK" becomes the error itself,
        // while text that is not JSON gives a read error. Of the JSON values that are not objects,
        // [], null, 42 and a bare string pass, but [1,2] does not.
        bool expectJson;
        ApiResult result;
        const char* error; // null: compare only the beginning given in prefix
        // Must be set wherever error is null, since it is then passed to rfind. In the row with
        // 99999999999999999999 the number is clamped to 9223372036854775807, the largest signed
        // 64-bit value.
        const char* prefix;
    } cases[] = {
        {200, "OK", false, ApiOk, "", nullptr},
        {200, "OK 123", false, ApiOk, "", nullptr},
        {200, "Not allowed", false, ApiFailed, "Not allowed", nullptr},
        {200, "ok", false, ApiFailed, "ok", nullptr},
        {200, nullptr, false, ApiFailed, "HTTP Error 603: Malformed Response", nullptr},
        {200, nullptr, true, ApiFailed, "HTTP Error 603: Malformed Response", nullptr},
        {302, "Moved", false, ApiOk, "", nullptr},
        {302, "[1]", true, ApiOk, "", nullptr},
        {302, nullptr, true, ApiOk, "", nullptr},
        {404, "{\"Status\":1}", true, ApiFailed, "HTTP Error 404: Not Found", nullptr},
        {605, nullptr, true, ApiFailed, "HTTP Error 605: Request Timed Out", nullptr},
        {200, "{\"Status\":1}", true, ApiOk, "", nullptr},
        {200, "{}", true, ApiOk, "", nullptr},
        {200, "{\"Other\":3}", true, ApiOk, "", nullptr},
        {200, "{\"Status\":0}", true, ApiFailed, "Unspecified Error", nullptr},
        {200, "{\"Status\":0,\"Error\":\"Save is locked\"}", true, ApiFailed, "Save is locked", nullptr},
        {200, "Error: 500", true, ApiFailed, "HTTP Error 500: Internal Server Error", nullptr},
        {200, "Error: nothing", true, ApiFailed, "HTTP Error 0: Status code 0 (bug?)", nullptr},
        {200, "Error: 99999999999999999999", true, ApiFailed, nullptr,
         "HTTP Error 9223372036854775807: Unknown"},
        {200, "not json", true, ApiFailed, nullptr, "Could not read response: "},
        {200, "[1,2]", true, ApiFailed, nullptr, "Could not read response: "},
        {200, "[]", true, ApiOk, "", nullptr},
        {200, "null", true, ApiOk, "", nullptr},
        {200, "42", true, ApiOk, "", nullptr},
        {200, "\"Failed\"", true, ApiOk, "", nullptr},
        {200, "{\"Status\":\"1\"}", true, ApiFailed, nullptr, "Could not read response: "},
        {200, "{\"Status\":0,\"Error\":{}}", true, ApiFailed, nullptr, "Could not read response: "},
    };
    // The rows share one client, so passing rows also show that an old error is cleared: 302
    // "Moved" expects an empty LastError() right after a malformed response.
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(std::to_string(entry.status) + " " + (entry.body ? entry.body : "(none)"));
        EXPECT_EQ(client->CheckServerReply(entry.body, entry.status, entry.expectJson), entry.result);
        // rfind with position 0 can match only at the start, so a result of 0 means that the error
        // begins with the prefix.
        if (entry.error)
            EXPECT_EQ(client->LastError(), entry.error);
        else
            EXPECT_EQ(client->LastError().rfind(entry.prefix, 0), 0u) << client->LastError();
    }
}

// The Hash field has to be the MD5 of the name, a dash and the hex MD5 of the password, here
// md5("alice-" + md5("wonderland")).
TEST_F(ClientOnlineTest, SignInSendsTheHashAndFillsTheUser)
{
    SessionUser user;
    ASSERT_EQ(client->SignIn("alice", "wonderland", user), ApiOk) << client->LastError();
    EXPECT_EQ(user.ID, 7);
    EXPECT_EQ(user.Username, "alice");
    EXPECT_EQ(user.SessionID, "sid-7");
    EXPECT_EQ(user.SessionKey, "key-7");
    EXPECT_EQ(user.Elevation, SessionUser::ElevationModerator);
    ASSERT_EQ(client->Notifications().size(), 1u);
    EXPECT_EQ(client->Notifications()[0].first, "Welcome back");
    // Signing in does not change the client's user: the login screen hands it over.
    EXPECT_EQ(client->CurrentUser().ID, 0);

    std::vector<Json::Value> requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const Json::Value& login = requests[0];
    EXPECT_EQ(login["method"].asString(), "POST");
    EXPECT_EQ(login["path"].asString(), "/Login.json");
    // getMemberNames() returns sorted names, so this pins the exact set of fields whatever order
    // they were sent in.
    EXPECT_EQ(login["fields"].getMemberNames(), (std::vector<std::string>{"Hash", "Username"}));
    EXPECT_FALSE(login["headers"].isMember("x-auth-user-id"));
    EXPECT_FALSE(login["headers"].isMember("x-auth-user"));
    // Python's hashlib works out the digest, so the expected value does not depend on the code
    // under test. The empty end= keeps a newline out of the captured text.
    std::string expected;
    ASSERT_EQ(
        testing_support::RunPython("import hashlib\n"
                                   "digest = hashlib.md5(b'wonderland').hexdigest()\n"
                                   "print(hashlib.md5(('alice-' + digest).encode()).hexdigest(), end='')\n",
                                   {}, &expected),
        0);
    EXPECT_EQ(ReferenceServer::FieldBytes(login, "Hash"), expected);
    EXPECT_EQ(ReferenceServer::FieldBytes(login, "Username"), "alice");
    // The password itself never leaves the program.
    for (const std::string& field : login["fields"].getMemberNames())
        EXPECT_EQ(ReferenceServer::FieldBytes(login, field).find("wonderland"), std::string::npos);
}

TEST_F(ClientOnlineTest, SignInWithAnEmptyPasswordAndFailures)
{
    SessionUser bob;
    ASSERT_EQ(client->SignIn("bob", "", bob), ApiOk) << client->LastError();
    EXPECT_EQ(bob.ID, 8);
    EXPECT_EQ(bob.Elevation, SessionUser::ElevationAdmin);

    // Filled with leftovers on purpose: a refused sign-in has to blank the ID, name and session,
    // not leave the earlier user in place.
    SessionUser user(5, "stale");
    user.SessionID = "old";
    EXPECT_EQ(client->SignIn("alice", "wrong", user), ApiFailed);
    EXPECT_EQ(client->LastError(), "Username or password incorrect");
    EXPECT_EQ(user.ID, 0);
    EXPECT_EQ(user.Username, "");
    EXPECT_EQ(user.SessionID, "");

    // Raw JSON and the expected Elevation. The match is exact: "Admin" gives 0 and "Mod" gives 1,
    // while "admin", an empty string and null fall back to 2.
    const std::pair<const char*, int> elevations[] = {
        {"\"Admin\"", 0}, {"\"Mod\"", 1}, {"\"admin\"", 2}, {"\"\"", 2}, {"null", 2}};
    for (const auto& elevation : elevations)
    {
        // The JSON text is pasted in as it is and brings its own quotes, which lets null arrive as
        // a JSON null and not as a word.
        UseSeed(SeedWithOverride("/Login.json", 200,
                                 std::string("{\"Status\":1,\"UserID\":9,\"Elevation\":") + elevation.first +
                                     "}"));
        SessionUser signedIn;
        ASSERT_EQ(client->SignIn("carol", "x", signedIn), ApiOk);
        EXPECT_EQ(signedIn.Elevation, elevation.second) << elevation.first;
    }
    UseSeed(SeedWithOverride("/Login.json", 200, "{\"Status\":1,\"UserID\":\"nine\"}"));
    SessionUser unread;
    EXPECT_EQ(client->SignIn("carol", "x", unread), ApiFailed);
    EXPECT_EQ(client->LastError().rfind("Could not read response: ", 0), 0u);
    EXPECT_EQ(unread.ID, 0);
}

struct NamedCall
{
    const char* name;
    std::function<bool(Client&)> call; // true when the call reported Ok
};

// The order matters: the test with a login compares request i with row i of its table, and the
// steps act on the same saves, so 102 is deleted before it is published. The tag calls return a
// list that the caller owns, or null on failure, hence the unique_ptr around each.
std::vector<NamedCall> CallsThatNeedALogin()
{
    // Built on the first call and kept until the process ends. Being static, it can be used in the
    // lambdas without a capture.
    static GameSave* const save = save_builders::MakeSmallSave().release();
    return {
        {"Vote", [](Client& c) { return c.Vote(100, 1) == ApiOk; }},
        {"PostComment", [](Client& c) { return c.PostComment(100, "Hi") == ApiOk; }},
        {"SendReport", [](Client& c) { return c.SendReport(100, "Spam") == ApiOk; }},
        {"SetFavourite", [](Client& c) { return c.SetFavourite(100, true) == ApiOk; }},
        {"DeleteOnlineSave", [](Client& c) { return c.DeleteOnlineSave(102) == ApiOk; }},
        {"SetSaveUnpublished", [](Client& c) { return c.SetSaveUnpublished(101) == ApiOk; }},
        {"SetSavePublished", [](Client& c) { return c.SetSavePublished(102) == ApiOk; }},
        {"AddSaveTag", [](Client& c)
         { return std::unique_ptr<std::list<std::string>>(c.AddSaveTag(100, "new")) != nullptr; }},
        {"RemoveSaveTag", [](Client& c)
         { return std::unique_ptr<std::list<std::string>>(c.RemoveSaveTag(100, "sand")) != nullptr; }},
        {"PostSave",
         [](Client& c)
         {
             SaveRecord record(0, 0, 0, 0, "alice", "Upload");
             // The record gets a copy, so the shared save stays intact for the next run of the
             // list.
             record.SetGameSave(new GameSave(*save));
             return c.PostSave(record) == ApiOk;
         }},
    };
}

TEST_F(ClientOnlineTest, BlockingCallsOnADrippingServerEndAtTheClientsDeadline)
{
    // Far longer than the deadline, a byte each half second: the idle time-out never trips.
    ScriptedExchange drip{"HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n" + std::string(200, '{')};
    drip.drip = 0.5;
    ScriptedHttpServer server({drip, drip, drip});
    Client dripping(2);
    dripping.StorePref("Servers.Main", server.HostAndPort());
    // Without a user, Vote would fail at once with "Not authenticated" and the deadline would go
    // untested.
    dripping.ChangeUser(SessionUser(7, "alice"));
    const std::vector<NamedCall> calls = {
        {"SignIn",
         [](Client& c)
         {
             SessionUser user;
             return c.SignIn("alice", "wonderland", user) == ApiOk;
         }},
        {"Vote", [](Client& c) { return c.Vote(100, 1) == ApiOk; }},
        {"BrowseSaves",
         [](Client& c)
         {
             int total = 0;
             // The caller frees both the vector and its records. The pointer is dereferenced
             // unchecked, so the test relies on a failed call still giving a vector.
             std::unique_ptr<std::vector<SaveRecord*>> saves(c.BrowseSaves(0, 20, "", "", "", total));
             for (SaveRecord* save : *saves)
                 delete save;
             return !saves->empty();
         }},
    };
    for (const NamedCall& call : calls)
    {
        SCOPED_TRACE(call.name);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(call.call(dripping));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(dripping.LastError(), "HTTP Error 605: Request Timed Out");
        // Loose bounds around the deadline of 2 given to the client: the lower one shows that the
        // call really waited, the upper one that it was cut off long before the 100 seconds that
        // 200 bytes at half a second each would take.
        EXPECT_GE(seconds, 1.0);
        EXPECT_LT(seconds, 5.0);
    }
}

// The client has to refuse by itself. The empty request list at the end proves it, since a refusal
// by the server would leave a request behind.
TEST_F(ClientOnlineTest, CallsWithoutALoginSendNothing)
{
    for (const NamedCall& call : CallsThatNeedALogin())
    {
        EXPECT_FALSE(call.call(*client)) << call.name;
        EXPECT_EQ(client->LastError(), "Not authenticated") << call.name;
    }
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(ClientOnlineTest, AuthenticatedCallsCarryTheSessionInHeadersAndTheKeyOnlyInTheAddress)
{
    LogIn();
    for (const NamedCall& call : CallsThatNeedALogin())
    {
        EXPECT_TRUE(call.call(*client)) << call.name << ": " << client->LastError();
    }
    std::vector<Json::Value> requests = server->Requests();
    ASSERT_EQ(requests.size(), CallsThatNeedALogin().size());
    const struct
    {
        const char* method;
        const char* path;
        // Compared undecoded, so the order of the parameters counts too.
        const char* query;
    } expected[] = {
        {"POST", "/Vote.api", ""},
        {"POST", "/Browse/Comments.json", "ID=100"},
        {"POST", "/Browse/Report.json", "ID=100&Key=key-7"},
        {"GET", "/Browse/Favourite.json", "ID=100&Key=key-7"},
        {"GET", "/Browse/Delete.json", "ID=102&Mode=Delete&Key=key-7"},
        {"GET", "/Browse/Delete.json", "ID=101&Mode=Unpublish&Key=key-7"},
        {"POST", "/Browse/View.json", "ID=102&Key=key-7"},
        {"GET", "/Browse/EditTag.json", "Op=add&ID=100&Tag=new&Key=key-7"},
        {"GET", "/Browse/EditTag.json", "Op=delete&ID=100&Tag=sand&Key=key-7"},
        {"POST", "/Save.api", ""},
    };
    // Requests are matched to rows by index, so a call added to CallsThatNeedALogin() needs a row
    // at the same place in the table.
    for (size_t i = 0; i < requests.size(); i++)
    {
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(requests[i]["method"].asString(), expected[i].method);
        EXPECT_EQ(requests[i]["path"].asString(), expected[i].path);
        EXPECT_EQ(requests[i]["raw_query"].asString(), expected[i].query);
        const Json::Value& headers = requests[i]["headers"];
        EXPECT_EQ(headers["x-auth-user-id"].asString(), "7");
        EXPECT_EQ(headers["x-auth-session-key"].asString(), "sid-7");
        EXPECT_FALSE(headers.isMember("x-auth-hash"));
        // The key's value is searched for in each header, so it would be noticed under an
        // unexpected name too.
        for (const std::string& name : headers.getMemberNames())
            EXPECT_EQ(headers[name].asString().find("key-7"), std::string::npos) << name;
    }
    EXPECT_EQ(server->Query("select save, user, direction from votes"), "100|7|Up\n");
    EXPECT_EQ(server->Query("select text from comments where user_id = 7"), "Hi\n");
    EXPECT_EQ(server->Query("select save, reason from reports"), "100|Spam\n");
    EXPECT_EQ(server->Query("select save from favourites"), "100\n");
    // 102 is gone: it was deleted before the publish call, which reported Ok but did not bring it
    // back. 101 was unpublished, and 103 is the upload, whose record was not marked as published.
    EXPECT_EQ(server->Query("select id, published from saves order by id"), "100|1\n101|0\n103|0\n");
}

TEST_F(ClientOnlineTest, FormFieldsAndQueriesOfTheActions)
{
    LogIn();
    EXPECT_EQ(client->Vote(100, -1), ApiOk);
    EXPECT_EQ(client->Vote(101, 1), ApiOk);
    EXPECT_EQ(client->SetFavourite(100, false), ApiOk);
    EXPECT_EQ(client->SetSavePublished(102), ApiOk);
    // The result is the whole tag list after the change, not just the new tag.
    std::unique_ptr<std::list<std::string>> tags(client->AddSaveTag(100, "a b&c"));
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(*tags, (std::list<std::string>{"sand", "castle", "a b&c"}));
    tags.reset(client->RemoveSaveTag(100, "castle"));
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(*tags, (std::list<std::string>{"sand", "a b&c"}));

    std::vector<Json::Value> requests = server->Requests();
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(ReferenceServer::FieldBytes(requests[0], "ID"), "100");
    EXPECT_EQ(ReferenceServer::FieldBytes(requests[0], "Action"), "Down");
    EXPECT_EQ(ReferenceServer::FieldBytes(requests[1], "Action"), "Up");
    EXPECT_EQ(requests[2]["raw_query"].asString(), "ID=100&Key=key-7&Mode=Remove");
    // Built from a count and a character because the literal "\0" would turn into an empty string;
    // the field has to hold a single zero byte.
    EXPECT_EQ(ReferenceServer::FieldBytes(requests[3], "ActionPublish"), std::string(1, '\0'));
    // Unescaped, the ampersand would end the tag at "a b" and start a new parameter named c.
    EXPECT_EQ(requests[4]["raw_query"].asString(), "Op=add&ID=100&Tag=a%20b%26c&Key=key-7");
    EXPECT_EQ(server->Query("select direction from votes order by save"), "Down\nUp\n");
}

TEST_F(ClientOnlineTest, ActionFailuresCarryTheServersReason)
{
    LogIn();
    EXPECT_EQ(client->Vote(999, 1), ApiFailed);
    EXPECT_EQ(client->LastError(), "Invalid vote");
    EXPECT_EQ(client->PostComment(100, ""), ApiFailed);
    EXPECT_EQ(client->LastError(), "Comment is empty");
    EXPECT_EQ(client->AddSaveTag(999, "x"), nullptr);
    EXPECT_EQ(client->LastError(), "Save not found");

    // A stale session key: the server refuses, and the reason reaches the caller.
    SessionUser stale = client->CurrentUser();
    // The session ID stays as it was and just the key changes, so the refusal comes from the key.
    stale.SessionKey = "expired";
    client->ChangeUser(stale);
    EXPECT_EQ(client->DeleteOnlineSave(100), ApiFailed);
    EXPECT_EQ(client->LastError(), "Not signed in");

    UseSeed(SeedWithOverride("/Browse/EditTag.json", 200, "{\"Status\":1,\"Tags\":{\"a\":1}}"));
    EXPECT_EQ(client->AddSaveTag(100, "x"), nullptr);
    EXPECT_EQ(client->LastError().rfind("Could not read response: ", 0), 0u);
    // Missing Tags count as no tags: the result is an empty list, which a caller can tell from the
    // null of a failure.
    UseSeed(SeedWithOverride("/Browse/EditTag.json", 200, "{\"Status\":1}"));
    std::unique_ptr<std::list<std::string>> none(client->AddSaveTag(100, "x"));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
    // A redirect and an empty array both say that the action was done.
    UseSeed(SeedWithOverride("/Browse/Favourite.json", 302, ""));
    EXPECT_EQ(client->SetFavourite(100, true), ApiOk) << client->LastError();
    UseSeed(SeedWithOverride("/Browse/Delete.json", 200, "[]"));
    EXPECT_EQ(client->DeleteOnlineSave(100), ApiOk) << client->LastError();
    EXPECT_EQ(client->LastError(), "");
}

TEST_F(ClientOnlineTest, UploadSendsTheSaveAndTakesItsNewId)
{
    LogIn();
    std::unique_ptr<GameSave> save = save_builders::MakeSmallSave();
    // Taken before release() hands the save to the record, to compare with the bytes that the
    // server received.
    std::vector<unsigned char> bytes = save->ToByteVector();
    SaveRecord record(55, 0, 0, 0, "alice", "Uploaded castle");
    record.SetDescription("With a moat");
    record.SetPublished(true);
    record.SetGameSave(save.release());
    ASSERT_EQ(client->PostSave(record), ApiOk) << client->LastError();
    EXPECT_EQ(record.GetId(), 103);

    std::vector<Json::Value> requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The save travels as a file part with a file name, while Name is an ordinary field without
    // one.
    EXPECT_EQ(requests[0]["fields"]["Data"]["filename"].asString(), "save.bin");
    EXPECT_TRUE(requests[0]["fields"]["Name"]["filename"].isNull());
    EXPECT_EQ(ReferenceServer::FieldBytes(requests[0], "Data"), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(server->Query("select name, description, published, length(data) from saves where id = 103"),
              "Uploaded castle|With a moat|1|" + std::to_string(bytes.size()) + "\n");

    // Replies with status 200 that still fail. "OK" needs a number after it, the new ID; other
    // text becomes the error as it stands.
    const std::pair<const char*, const char*> replies[] = {
        {"OK", "Server did not return Save ID"},
        {"OK x", "Server did not return Save ID"},
        {"Too many uploads", "Too many uploads"},
    };
    for (const auto& reply : replies)
    {
        UseSeed(SeedWithOverride("/Save.api", 200, reply.first));
        EXPECT_EQ(client->PostSave(record), ApiFailed);
        EXPECT_EQ(client->LastError(), reply.second);
        // A rejected upload sets the ID to 0, here from the 103 of the successful one.
        EXPECT_EQ(record.GetId(), 0);
    }
    // A record with no game save is turned down before its ID is touched, so it keeps 1 where the
    // failures above left 0.
    SaveRecord empty(1, 0, 0, 0, "alice", "Nothing");
    EXPECT_EQ(client->PostSave(empty), ApiFailed);
    EXPECT_EQ(client->LastError(), "Empty game save");
    EXPECT_EQ(empty.GetId(), 1);
}
} // namespace
