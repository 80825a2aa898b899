/*
 * Checks what a Client does between Start() and Stop(): the requests it sends to the main and the
 * mod server, how their replies change the user, news and update offer, and how listeners hear of
 * it. Tests that need real traffic go through StartAndPoll(), which works on the fixture's client,
 * while the reply table feeds bodies straight to HandleStartupReply(). RecordingListener counts
 * the notifications; as it is a local object, each test unsubscribes it before it goes out of
 * scope.
 */
#include "client/Client.h"
#include "client/ClientListener.h"
#include "client/Http.h"

#include "OnlineFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace
{
// Counts what it hears and, when told to, changes the listener list from inside a notification.
class RecordingListener : public ClientListener
{
public:
    void NotifyUpdateAvailable(Client*) override { updates++; }
    void NotifySessionUserChanged(Client*) override
    {
        userChanges++;
        // An empty std::function throws when called, so listeners without a hook have to skip it.
        if (onUserChanged)
            onUserChanged();
    }
    // Reads the text back from the client, so the new message has to be stored before the
    // listeners are told.
    void NotifyMotdChanged(Client* client) override { motds.push_back(client->Motd()); }
    void NotifyNewNotification(Client*, std::pair<std::string, std::string> notification) override
    {
        notifications.push_back(notification);
    }

    int updates = 0;
    int userChanges = 0;
    std::vector<std::string> motds;
    std::vector<std::pair<std::string, std::string>> notifications;
    std::function<void()> onUserChanged;
};

class ClientStartupTest : public OnlineFixture
{
protected:
    // Runs the start-up requests to their end through the client's poll.
    void StartAndPoll()
    {
        client->Start("");
        // Gives up after 5000 rounds of at least a millisecond each, so a start-up that hangs
        // fails the test after some five seconds or more instead of blocking the run.
        for (int i = 0; i < 5000 && client->StartupPending(); i++)
        {
            client->Poll();
            usleep(1000);
        }
        // A failed ASSERT leaves just this helper; the calling test carries on with its own
        // checks.
        ASSERT_FALSE(client->StartupPending());
    }
};

TEST_F(ClientStartupTest, StartAsksBothServersAndTakesNewsFromTheModsOnly)
{
    Json::Value seed = DefaultSeed();
    seed["main_notifications"][0]["Text"] = "Server news";
    seed["main_notifications"][0]["Link"] = "http://news.example/";
    // Version 91.4.0 is offered because the table below treats 91.3.328 as the running build, and
    // a higher minor is enough.
    std::istringstream modReply(R"({"Session": false, "MessageOfTheDay": "Mod news",
        "Notifications": [{"Text": "Mod note", "Link": "http://mod.example/"}],
        "Updates": {"Beta": {"Major": 91, "Minor": 4, "Build": 0, "File": "/beta", "Changelog": "Faster"}}})");
    std::string errors;
    Json::parseFromStream(Json::CharReaderBuilder(), modReply, &seed["mod_startup"], &errors);
    UseSeed(seed);
    LogIn();
    RecordingListener listener;
    // Subscribed after LogIn(), so userChanges counts just what the start-up replies cause.
    client->Subscribe(&listener);
    StartAndPoll();

    // alice's session is valid: she stays logged in; the mod's "Session" means nothing.
    EXPECT_EQ(client->CurrentUser().ID, 7);
    EXPECT_EQ(listener.userChanges, 0);
    EXPECT_EQ(client->Motd(), "Mod news");
    EXPECT_EQ(listener.motds, (std::vector<std::string>{"Mod news"}));
    // One notification from each server. The lists are compared with each other on the next line,
    // so the test does not depend on which reply came first.
    EXPECT_EQ(client->Notifications().size(), 2u);
    EXPECT_EQ(listener.notifications, client->Notifications());
    EXPECT_EQ(listener.updates, 1);
    EXPECT_EQ(client->PendingUpdate().Type, UpdateOffer::Beta);
    EXPECT_EQ(client->PendingUpdate().File, "/beta");

    std::vector<Json::Value> requests = server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const Json::Value& request : requests)
    {
        const Json::Value& headers = request["headers"];
        // The two requests may be recorded in either order, so they are told apart by path. The
        // main server gets the user ID and session, the mod server just the name.
        if (request["path"].asString() == "/Startup.json")
        {
            EXPECT_EQ(headers["x-auth-user-id"].asString(), "7");
            EXPECT_EQ(headers["x-auth-session-key"].asString(), "sid-7");
            EXPECT_FALSE(headers.isMember("x-auth-user"));
        }
        else
        {
            EXPECT_EQ(request["path"].asString(), "/GBX/Startup.json");
            EXPECT_EQ(headers["x-auth-user"].asString(), "alice");
            EXPECT_FALSE(headers.isMember("x-auth-user-id"));
            EXPECT_FALSE(headers.isMember("x-auth-session-key"));
        }
        EXPECT_EQ(headers["user-agent"].asString(), web::UserAgent());
    }
    client->Unsubscribe(&listener);
}

TEST_F(ClientStartupTest, LoggedOutStartSendsNoAuthenticationAndAnUnknownSessionLogsOut)
{
    StartAndPoll();
    for (const Json::Value& request : server->Requests())
    {
        // A position of 0 would mean that the name starts with "x-auth", which covers all the
        // authentication headers at once.
        for (const std::string& name : request["headers"].getMemberNames())
            EXPECT_NE(name.rfind("x-auth", 0), 0u) << name;
    }

    // A session the server does not know: the user is logged out and told so.
    std::unique_ptr<Client> restarted(new Client());
    server->Serve(*restarted);
    SessionUser stale(7, "alice");
    stale.SessionID = "forgotten";
    restarted->ChangeUser(stale);
    RecordingListener listener;
    // Subscribed after ChangeUser(), so the single change counted below is the logout.
    restarted->Subscribe(&listener);
    // StartAndPoll() works on the fixture's client, so the new one has to take its place. The
    // former client moves to restarted and is destroyed when the test ends.
    client.swap(restarted);
    StartAndPoll();
    EXPECT_EQ(client->CurrentUser().ID, 0);
    EXPECT_EQ(listener.userChanges, 1);
    client->Unsubscribe(&listener);
}

TEST_F(ClientStartupTest, ReplyHandlingTable)
{
    const struct
    {
        const char* name;
        bool fromMain;
        const char* body;
        int userChanges;
        // Number of announcements, not of texts: a reply without a message still announces an
        // empty one, so most rows expect 1. The rows with 0 are those where reading stopped
        // earlier.
        int motds;
        const char* motd;
        int notifications;
        // 0 is no offer, 1 a beta and 2 a snapshot. A beta is offered for a higher major, for a
        // higher minor under the same major, or for a higher build alone. Against 91.3.328,
        // 91.2.400 is therefore offered and 91.2.300 is not.
        int updateType;
        // For a snapshot, time holds its number and the other three are 0. The row with both kinds
        // shows that the beta's major of 92 is replaced, not merged.
        int major, minor, build, time;
    } cases[] = {
        {"main, session confirmed", true, R"({"Session": true})", 0, 1, "", 0, 0, 0, 0, 0, 0},
        {"main, no session key logs out", true, "{}", 1, 1, "", 0, 0, 0, 0, 0, 0},
        {"main, session false logs out", true, R"({"Session": false})", 1, 1, "", 0, 0, 0, 0, 0, 0},
        {"mod, session key ignored", false, R"({"Session": false})", 0, 1, "", 0, 0, 0, 0, 0, 0},
        {"notifications in order", false,
         R"({"Notifications": [{"Text": "a", "Link": "http://a/"}, {"Text": "b"}]})", 0, 1, "", 2, 0, 0, 0, 0,
         0},
        {"message of the day", false, R"({"MessageOfTheDay": "Hello"})", 0, 1, "Hello", 0, 0, 0, 0, 0, 0},
        {"beta of a higher major", false, R"({"Updates": {"Beta": {"Major": 92, "Minor": 0, "Build": 1}}})",
         0, 1, "", 0, 1, 92, 0, 1, 0},
        {"beta of a higher minor", false, R"({"Updates": {"Beta": {"Major": 91, "Minor": 4, "Build": 0}}})",
         0, 1, "", 0, 1, 91, 4, 0, 0},
        {"beta of a higher build", false, R"({"Updates": {"Beta": {"Major": 91, "Minor": 3, "Build": 329}}})",
         0, 1, "", 0, 1, 91, 3, 329, 0},
        {"a higher build under a lower major", false,
         R"({"Updates": {"Beta": {"Major": 90, "Minor": 0, "Build": 329}}})", 0, 1, "", 0, 1, 90, 0, 329, 0},
        {"a higher build alone", false, R"({"Updates": {"Beta": {"Build": 400}}})", 0, 1, "", 0, 1, 0, 0, 400,
         0},
        {"a lower minor with a higher build", false,
         R"({"Updates": {"Beta": {"Major": 91, "Minor": 2, "Build": 400}}})", 0, 1, "", 0, 1, 91, 2, 400, 0},
        {"a lower minor of an older build", false,
         R"({"Updates": {"Beta": {"Major": 91, "Minor": 2, "Build": 300}}})", 0, 1, "", 0, 0, 0, 0, 0, 0},
        {"this very build", false, R"({"Updates": {"Beta": {"Major": 91, "Minor": 3, "Build": 328}}})", 0, 1,
         "", 0, 0, 0, 0, 0, 0},
        {"snapshot 1 is this build's", false, R"({"Updates": {"Snapshot": {"Snapshot": 1}}})", 0, 1, "", 0, 0,
         0, 0, 0, 0},
        {"snapshot 2 replaces a beta", false,
         R"({"Updates": {"Beta": {"Major": 92}, "Snapshot": {"Snapshot": 2, "File": "/s2"}}})", 0, 1, "", 0,
         2, 0, 0, 0, 2},
        {"not json", false, "nonsense", 0, 0, "", 0, 0, 0, 0, 0, 0},
        {"wrong kind stops where it stands", false,
         R"({"Notifications": [{"Text": "kept"}, {"Text": []}], "MessageOfTheDay": "never"})", 0, 0, "", 1, 0,
         0, 0, 0, 0},
        {"updates not an object", false, R"({"MessageOfTheDay": "m", "Updates": [1]})", 0, 1, "m", 0, 0, 0, 0,
         0, 0},
    };
    // A new client for each row keeps news and offers from leaking into the next. The last rows
    // also fix the reading order: notifications, then the message, then updates. What was read
    // before a value of the wrong kind is kept, and what follows is skipped.
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        Client fresh;
        SessionUser alice(7, "alice");
        fresh.ChangeUser(alice);
        RecordingListener listener;
        fresh.Subscribe(&listener);
        fresh.HandleStartupReply(entry.body, entry.fromMain);
        EXPECT_EQ(listener.userChanges, entry.userChanges);
        EXPECT_EQ(fresh.CurrentUser().ID, entry.userChanges ? 0 : 7);
        EXPECT_EQ(static_cast<int>(listener.motds.size()), entry.motds);
        EXPECT_EQ(fresh.Motd(), entry.motd);
        EXPECT_EQ(static_cast<int>(listener.notifications.size()), entry.notifications);
        UpdateOffer offer = fresh.PendingUpdate();
        EXPECT_EQ(offer.Type, entry.updateType);
        // One announcement per reply, even when it holds both a beta and a snapshot.
        EXPECT_EQ(listener.updates, entry.updateType ? 1 : 0);
        EXPECT_EQ(offer.Major, entry.major);
        EXPECT_EQ(offer.Minor, entry.minor);
        EXPECT_EQ(offer.Build, entry.build);
        EXPECT_EQ(offer.Time, entry.time);
        // listener is declared after fresh and so destroyed first; unsubscribing keeps the client
        // from holding a pointer to a dead object.
        fresh.Unsubscribe(&listener);
    }
}

TEST_F(ClientStartupTest, ListenersMayChangeTheListWhileNotified)
{
    RecordingListener first, second, third, late;
    client->Subscribe(&first);
    client->Subscribe(&second);
    // Each Subscribe() adds an entry and Unsubscribe() takes away one, so after two and one,
    // second is still listed and hears each change once.
    client->Subscribe(&second);
    client->Subscribe(&third);
    client->Unsubscribe(&second);
    // first removes third (which may be about to be destroyed) and adds late.
    first.onUserChanged = [&]
    {
        client->Unsubscribe(&third);
        client->Subscribe(&late);
        // Clears the hook so that the next change does not subscribe late again. It comes last
        // because it destroys the lambda being run, captures included.
        first.onUserChanged = nullptr;
    };
    // A listener removed during a round is skipped in that round, and one added during it waits
    // for the next: third stays at 0, and late gets its first call from the second ChangeUser().
    client->ChangeUser(SessionUser());
    EXPECT_EQ(first.userChanges, 1);
    EXPECT_EQ(second.userChanges, 1);
    EXPECT_EQ(third.userChanges, 0);
    EXPECT_EQ(late.userChanges, 0);
    client->ChangeUser(SessionUser());
    EXPECT_EQ(second.userChanges, 2);
    EXPECT_EQ(late.userChanges, 1);
    for (ClientListener* listener : std::initializer_list<ClientListener*>{&first, &second, &late})
        client->Unsubscribe(listener);
}

// The line break in the name would end its header and turn "X-Admin: 1" into a header of its own.
// The mod request, which carries the name, is therefore dropped whole, while the main one goes out
// because it identifies the user by ID and session.
TEST_F(ClientStartupTest, AUserNameThatWouldBreakAHeaderIsNeverSent)
{
    SessionUser injected(7, "alice\r\nX-Admin: 1");
    injected.SessionID = "sid-7";
    client->ChangeUser(injected);
    StartAndPoll();
    std::vector<Json::Value> requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"].asString(), "/Startup.json");
}

TEST_F(ClientStartupTest, StopWritesThePreferencesAndEndsTheNetwork)
{
    client->Start("");
    client->StorePref("Check.Value", 5);
    client->Stop();
    EXPECT_TRUE(client->FileIsReadable("gritbox.pref"));
    int status = 0, length = 0;
    // After Stop() a request fails at once with null and status 604, though the server is still
    // up; the same address answers 200 after RestartHttp().
    EXPECT_EQ(web::Get(("http://" + server->HostAndPort() + "/Startup.json").c_str(), &status, &length),
              nullptr);
    EXPECT_EQ(status, 604);
    client->RestartHttp("");
    // The caller owns the returned buffer and releases it with free().
    free(web::Get(("http://" + server->HostAndPort() + "/Startup.json").c_str(), &status, &length));
    EXPECT_EQ(status, 200);
}

TEST_F(ClientStartupTest, StartAfterAnUpdateRunsTheFinisherOnce)
{
    // Static so that the lambda can count without a capture. It is set to 0 separately because the
    // initializer runs once per process, and the test may be repeated in the same one.
    static int finisherRuns;
    finisherRuns = 0;
    client->SetUpdateFinisher([] { return ++finisherRuns; });
    client->StorePref("version.update", true);
    StartAndPoll();
    EXPECT_EQ(finisherRuns, 1);
    // The default of true makes this strict: it yields false only if false was really stored, not
    // if the entry is missing.
    EXPECT_FALSE(client->PrefBool("version.update", true));
}

TEST_F(ClientStartupTest, FormatIntWritesPlainDecimals)
{
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-45), "-45");
    EXPECT_EQ(FormatInt(2147483647), "2147483647");
    // Written as a subtraction because 2147483648 does not fit in an int, so its negation would
    // not be an int literal.
    EXPECT_EQ(FormatInt(-2147483647 - 1), "-2147483648");
}
} // namespace
