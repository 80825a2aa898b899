#include "OnlineFixture.h"
#include "client/APIRequest.h"
#include "client/ClientListener.h"
#include "client/JsonInput.h"
#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "client/SaveRecord.h"
#include "client/ServerReplies.h"
#include "client/UserInfo.h"
#include "platform/SystemServices.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace
{
// JsonCpp reads 1,000 levels of nesting and refuses the next one by throwing.
const int kDeepestReadable = 1000;

std::string Brackets(int levels)
{
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

std::string NestedObjects(int levels)
{
    std::string text;
    for (int i = 0; i < levels; i++)
        text += "{\"a\":";
    text += "1";
    return text + std::string(static_cast<size_t>(levels), '}');
}

const char kCouldNotRead[] = "Could not read response: ";

TEST(JsonInputTest, RefusesWhatItCannotReadWithAReasonAndNeverThrows)
{
    const struct
    {
        const char* name;
        std::string text;
        bool readable;
    } cases[] = {
        {"deepest readable arrays", Brackets(kDeepestReadable), true},
        {"deepest readable objects", NestedObjects(kDeepestReadable - 1), true},
        {"one array level too deep", Brackets(kDeepestReadable + 1), false},
        {"one object level too deep", NestedObjects(kDeepestReadable + 1), false},
        {"far too deep", Brackets(100000), false},
        {"not JSON", "nonsense", false},
        {"unclosed", "[[[", false},
        {"plain object", R"({"Status": 1})", true},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        Json::Value fromText, fromStream;
        std::string textError, streamError;
        bool readText = false, readStream = false;
        std::istringstream stream(entry.text);
        ASSERT_NO_THROW(readText = json_input::Parse(entry.text, fromText, textError));
        ASSERT_NO_THROW(readStream = json_input::Parse(stream, fromStream, streamError));
        EXPECT_EQ(readText, entry.readable);
        EXPECT_EQ(readStream, entry.readable);
        EXPECT_EQ(textError.empty(), entry.readable) << textError;
        EXPECT_EQ(streamError, textError);
        EXPECT_EQ(fromText, fromStream);
    }
}

TEST(JsonInputTest, ReplyParsersRefuseTooDeepReplies)
{
    const std::string deep = Brackets(kDeepestReadable + 1);
    std::string error;
    bool read = true;
    ASSERT_NO_THROW(read = server_replies::ReadReply(
                        deep, [](const Json::Value&) {}, error));
    EXPECT_FALSE(read);
    EXPECT_EQ(error.rfind(kCouldNotRead, 0), 0u) << error;
    EXPECT_EQ(server_replies::ParseSaveInfo(deep), nullptr);
    EXPECT_EQ(server_replies::ParseUserInfo(deep), nullptr);
    EXPECT_EQ(server_replies::ParseComments(deep, "GritboxBot"), nullptr);
    EXPECT_FALSE(server_replies::ParseStatus(deep));
}

// Hears of failed requests and keeps the client's last error as it reads it then.
class FailureListener : public RequestListener
{
public:
    explicit FailureListener(Client& client) : client(client) {}
    void NotifyRequestDone(void*, int) override { outcomes++; }
    void NotifyRequestFailed(int) override
    {
        error = client.LastError();
        failures++;
        outcomes++;
    }

    Client& client;
    std::string error;
    int failures = 0;
    int outcomes = 0;
};

class UnreadableRepliesTest : public OnlineFixture
{
protected:
    void ServeTooDeep(const std::vector<std::string>& paths)
    {
        Json::Value seed = DefaultSeed();
        for (const std::string& path : paths)
        {
            seed["overrides"][path]["status"] = 200;
            seed["overrides"][path]["body"] = Brackets(kDeepestReadable + 1);
        }
        UseSeed(seed);
    }

    // Polls the start-up requests to their end; false when they did not end in time.
    bool PollStartup()
    {
        for (int i = 0; i < 5000 && client->StartupPending(); i++)
        {
            client->Poll();
            sys::SleepMs(1);
        }
        return !client->StartupPending();
    }
};

// Each call is made once against a server answering its path with one level too many; it returns the
// client's last error after the call, having checked that the call itself failed.
TEST_F(UnreadableRepliesTest, EveryCallRefusesATooDeepReplyWithAMessage)
{
    const struct
    {
        const char* path;
        std::function<std::string(Client&)> call;
    } cases[] = {
        {"/Browse.json",
         [](Client& client)
         {
             int total = -1;
             std::unique_ptr<std::vector<SaveRecord*>> saves(
                 client.BrowseSaves(0, 20, "", "votes", "", total));
             EXPECT_TRUE(saves->empty());
             EXPECT_EQ(total, 0);
             return client.LastError();
         }},
        {"/Browse/Tags.json",
         [](Client& client)
         {
             int total = -1;
             std::unique_ptr<std::vector<TagCount>> tags(client.ListTags(0, 20, "", total));
             EXPECT_TRUE(tags->empty());
             EXPECT_EQ(total, 0);
             return client.LastError();
         }},
        {"/Browse/View.json",
         [](Client& client)
         {
             EXPECT_EQ(client.FetchSaveInfo(100, 0), nullptr);
             return client.LastError();
         }},
        {"/Login.json",
         [](Client& client)
         {
             SessionUser user(5, "someone");
             EXPECT_EQ(client.SignIn("alice", "wonderland", user), ApiFailed);
             EXPECT_EQ(user.ID, 0);
             return client.LastError();
         }},
        {"/User.json",
         [](Client& client)
         {
             RequestBroker broker(client);
             FailureListener listener(client);
             broker.Submit(client.GetUserInfoAsync("alice"), &listener, 3);
             for (int64_t deadline = sys::MonotonicMs() + 5000;
                  listener.outcomes == 0 && sys::MonotonicMs() < deadline; sys::SleepMs(1))
                 broker.DeliverCompleted();
             EXPECT_EQ(listener.failures, 1);
             broker.ForgetListener(&listener);
             return listener.error;
         }},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.path);
        ServeTooDeep({entry.path});
        std::string error;
        ASSERT_NO_THROW(error = entry.call(*client));
        EXPECT_EQ(error.rfind(kCouldNotRead, 0), 0u) << error;
        EXPECT_GT(error.size(), sizeof kCouldNotRead - 1) << "a reason follows";
    }
}

// Counts notices and, while armed, throws from the first notification it hears of.
class ThrowingListener : public ClientListener
{
public:
    void NotifyMotdChanged(Client*) override { motds++; }
    void NotifySessionUserChanged(Client*) override { userChanges++; }
    void NotifyNewNotification(Client*, std::pair<std::string, std::string>) override
    {
        notifications++;
        if (armed)
        {
            armed = false;
            throw std::runtime_error("listener failed");
        }
    }

    bool armed = false;
    int motds = 0;
    int userChanges = 0;
    int notifications = 0;
};

TEST_F(UnreadableRepliesTest, TooDeepStartUpRepliesChangeNothing)
{
    ServeTooDeep({"/Startup.json", "/GBX/Startup.json"});
    LogIn();
    ThrowingListener listener;
    client->Subscribe(&listener);
    client->Start("");
    ASSERT_NO_THROW(ASSERT_TRUE(PollStartup()));
    // An unread reply does not say that the session is gone.
    EXPECT_EQ(client->CurrentUser().ID, 7);
    EXPECT_EQ(listener.userChanges, 0);
    EXPECT_EQ(listener.motds, 0);
    EXPECT_TRUE(client->Notifications().empty());
    EXPECT_EQ(server->Requests().size(), 2u);
    client->Unsubscribe(&listener);
    // The destructor finds no request left to close.
    client.reset();
}

TEST_F(UnreadableRepliesTest, StartUpRequestIsReleasedOnceWhenItsHandlingThrows)
{
    Json::Value seed = DefaultSeed();
    seed["main_notifications"][0]["Text"] = "Server news";
    UseSeed(seed);
    ThrowingListener listener;
    listener.armed = true;
    client->Subscribe(&listener);
    client->Start("");
    bool thrown = false;
    for (int i = 0; i < 5000 && client->StartupPending(); i++)
    {
        try
        {
            client->Poll();
        }
        catch (const std::runtime_error&)
        {
            thrown = true;
        }
        sys::SleepMs(1);
    }
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(client->StartupPending());
    EXPECT_EQ(listener.notifications, 1);
    client->Unsubscribe(&listener);
    client.reset();
}
} // namespace
