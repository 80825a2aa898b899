/*
 * Runs the sign-in window against local test servers and checks what it shows, sends, stores and
 * reports. The fixture owns a UI harness and a LoginController whose view is pushed onto it; Open
 * replaces the controller, and AwaitSignIn runs frames until the status text leaves "Logging
 * in...". Client::Instance() is shared by the window and the tests, so the current user is set up
 * and read there. The tests cover success, refusals, signing out, keyboard use, a server that
 * never answers, and repeated opening. Several also require the password to be gone from its box,
 * and one searches requests, preferences and output for it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "InstanceOnlineFixture.h"
#include "ReferenceServer.h"
#include "ScriptedHttpServer.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/ClientListener.h"
#include "client/SessionUser.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "support/TestSupport.h"
#include "toolkit/Button.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Textbox.h"

namespace
{
using ui_test::UiHarness;

// The password the reference server accepts for "alice". The Python script that computes the
// expected hash spells it out again, so the two must change together.
const char kPassword[] = "wonderland";

// Records what the owner of the screen sees, in order, against what the client's listeners saw.
struct Timeline
{
    std::vector<std::string> events;
};

class RecordingListener : public ClientListener
{
public:
    explicit RecordingListener(Timeline& timeline) : timeline(timeline) {}
    // Reads the name from the client at the moment of the call, so the entry also proves that the
    // new user was in place before the listeners were told.
    void NotifySessionUserChanged(Client* client) override
    {
        timeline.events.push_back("user " + client->CurrentUser().Username);
    }

private:
    Timeline& timeline;
};

// Adds the owner's side to the same list, which makes the order between listeners and owner
// visible.
class RecordingCallback : public ControllerCallback
{
public:
    explicit RecordingCallback(Timeline& timeline) : timeline(timeline) {}
    void ControllerClosed() override { timeline.events.push_back("closed"); }

private:
    Timeline& timeline;
};

class SignInScreenTest : public InstanceOnlineFixture
{
protected:
    void SetUp() override
    {
        InstanceOnlineFixture::SetUp();
        harness.reset(new UiHarness());
    }
    void TearDown() override
    {
        // The controller goes first because its view was pushed onto the harness; the base
        // fixture, set up first, is torn down last.
        controller.reset();
        harness.reset();
        InstanceOnlineFixture::TearDown();
    }

    void Open(ControllerCallback* callback = nullptr)
    {
        // Any earlier controller is destroyed here, after the new one has been built. The callback
        // is kept as a plain pointer by the caller's choice of lifetime, so it has to outlive its
        // use by the controller.
        controller.reset(new LoginController(callback));
        harness->Push(controller->GetView());
        harness->Frame();
    }
    // The view belongs with the controller, not with the window stack: tests still read it after
    // the window has closed, until the controller is reset.
    LoginView& View() const { return *controller->GetView(); }
    ui::Textbox& Box(const std::string& placeholder) const
    {
        // The boxes are told apart by their order: the user name first.
        std::vector<ui::Textbox*> boxes = UiHarness::FindAll<ui::Textbox>(View());
        return *boxes.at(placeholder == "[username]" ? 0 : 1);
    }
    ui::Textbox& UserNameBox() const { return Box("[username]"); }
    ui::Textbox& PasswordBox() const { return Box("[password]"); }
    // The status line is the first label found in the view; a label placed ahead of it would break
    // each test that reads the status.
    ui::Label& Status() const { return *UiHarness::FindAll<ui::Label>(View()).at(0); }
    ui::Button& ButtonNamed(const std::string& text) const
    {
        return *UiHarness::FindOne<ui::Button>(View(), [&](const ui::Button& b)
                                               { return const_cast<ui::Button&>(b).GetText() == text; });
    }
    void ClickOn(ui::Component& component)
    {
        ui::Vec2i centre = UiHarness::CentreOf(component);
        harness->Click(centre.X, centre.Y);
    }
    void TypeInto(ui::Textbox& box, const std::string& text)
    {
        ClickOn(box);
        harness->Type(text);
    }
    // Runs frames, as the program does, until the server's answer has been taken in.
    void AwaitSignIn()
    {
        // The status must already read "Logging in..." when this is called, or the loop ends at
        // once. The sleep makes 10000 frames last at least ten seconds, after which the assertion
        // reports a sign-in that never finished.
        for (int frame = 0; frame < 10000 && Status().GetText() == "Logging in..."; ++frame)
        {
            harness->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_NE(Status().GetText(), "Logging in...");
    }
    // The name is replaced outright, while the password is clicked and typed, which leaves the
    // focus in its box so that a following Return signs in. Typing relies on the box being empty,
    // as it is on opening and after a refusal.
    void Enter(const std::string& name, const std::string& password)
    {
        UserNameBox().SetText(name);
        TypeInto(PasswordBox(), password);
    }

    std::unique_ptr<UiHarness> harness;
    std::unique_ptr<LoginController> controller;
};

TEST_F(SignInScreenTest, ASuccessfulSignInReachesEveryListenerBeforeTheOwnerAndClosesTheWindow)
{
    Timeline timeline;
    RecordingListener first(timeline), second(timeline);
    // Two listeners, so that "closed" can be shown to come after both of them and not merely after
    // the first.
    Client::Instance().Subscribe(&first);
    Client::Instance().Subscribe(&second);
    RecordingCallback callback(timeline);
    Open(&callback);
    Enter("alice", kPassword);
    ClickOn(ButtonNamed("Sign in"));
    AwaitSignIn();
    timeline.events.push_back(controller->HasExited ? "owner sees exited" : "owner sees nothing");
    // The listeners are locals of this test, so they are unsubscribed before they go out of scope.
    Client::Instance().Unsubscribe(&first);
    Client::Instance().Unsubscribe(&second);

    EXPECT_EQ(timeline.events,
              (std::vector<std::string>{"user alice", "user alice", "closed", "owner sees exited"}));
    // The ID and session come from the server's answer; nothing typed here contains them.
    EXPECT_EQ(Client::Instance().CurrentUser().ID, 7);
    EXPECT_EQ(Client::Instance().CurrentUser().SessionID, "sid-7");
    EXPECT_NE(harness->Current(), &View());
    EXPECT_EQ(PasswordBox().GetText(), "");
}

TEST_F(SignInScreenTest, OnlyTheUserNameAndTheHashGoOnTheWire)
{
    Open();
    Enter("alice", kPassword);
    harness->PressKey(ui::Key::Return);
    AwaitSignIn();
    ASSERT_EQ(Client::Instance().CurrentUser().ID, 7);

    std::vector<Json::Value> requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"].asString(), "/Login.json");
    std::vector<std::string> names = requests[0]["fields"].getMemberNames();
    // JsonCpp returns member names in sorted order, so "Hash" comes first. Comparing the whole
    // list makes any additional field a failure.
    EXPECT_EQ(names, (std::vector<std::string>{"Hash", "Username"}));
    EXPECT_EQ(ReferenceServer::FieldBytes(requests[0], "Username"), "alice");
    std::string expected;
    // The expected hash is worked out independently in Python: the MD5 of the name, a hyphen and
    // the hex MD5 of the password. The empty end keeps a newline out of the captured output.
    ASSERT_EQ(testing_support::RunPython("import hashlib\n"
                                         "md5 = lambda t: hashlib.md5(t.encode()).hexdigest()\n"
                                         "print(md5('alice-' + md5('wonderland')), end='')\n",
                                         {}, &expected),
              0);
    EXPECT_EQ(ReferenceServer::FieldBytes(requests[0], "Hash"), expected);
}

TEST_F(SignInScreenTest, ThePasswordIsFoundInNoRequestNoPreferencesAndNoOutput)
{
    // Capturing starts before the window opens, so output from opening, both sign-ins and saving
    // is included.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Open();
    // A refused sign-in comes first, in the same window, so that both the failing and the
    // succeeding path are searched for their passwords.
    Enter("alice", "not-the-password");
    ClickOn(ButtonNamed("Sign in"));
    AwaitSignIn();
    Enter("alice", kPassword);
    ClickOn(ButtonNamed("Sign in"));
    AwaitSignIn();
    // Writes the preferences out so that the file read below reflects the state after signing in.
    Client::Instance().SavePreferences();
    std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    ASSERT_EQ(Client::Instance().CurrentUser().ID, 7);

    std::ostringstream everything;
    // Fields are added twice, in the recorded JSON and as the bytes they stand for, because an
    // encoded form could hide a match.
    for (const Json::Value& request : server->Requests())
    {
        everything << request.toStyledString();
        for (const std::string& name : request["fields"].getMemberNames())
            everything << ReferenceServer::FieldBytes(request, name);
    }
    std::ifstream preferences("gritbox.pref", std::ios::binary);
    everything << preferences.rdbuf() << output;
    for (const std::string& secret : {std::string(kPassword), std::string("not-the-password")})
        EXPECT_EQ(everything.str().find(secret), std::string::npos) << secret;
}

// A status of 0 keeps the server's own answer in place of an override. An empty shown text means
// that the expected message is put together in the loop, since it contains the main server's
// address.
struct Refusal
{
    const char* name;
    int status;
    std::string body;
    std::string shown;
};

TEST_F(SignInScreenTest, ARefusalShowsTheReasonKeepsTheWindowAndLeavesTheUserEmpty)
{
    const std::string ban = "This account is banned. Ban expire in 3 days. Ban expire in 3 days.";
    const std::vector<Refusal> refusals = {
        {"wrong password", 0, "", "Username or password incorrect"},
        {"server's error", 200, R"({"Status":0,"Error":"Too many attempts"})", "Too many attempts"},
        {"ban, first occurrence only", 200, R"({"Status":0,"Error":")" + ban + R"("})", ""},
    };
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.name);
        if (refusal.status != 0)
        {
            UseInstanceSeed(SeedWithOverride("/Login.json", refusal.status, refusal.body));
        }
        Open();
        Enter("alice", "whatever");
        ClickOn(ButtonNamed("Sign in"));
        AwaitSignIn();
        // Leaves the window enough frames to finish growing before its size is checked.
        harness->Frame(40);

        std::string shown = refusal.shown;
        // The first "Ban expire in" becomes a hint to log in followed by "Ban expires in"; the
        // second occurrence must stay exactly as the server sent it.
        if (shown.empty())
            shown = "This account is banned. Login at http://" + Client::Instance().MainServer() +
                    " in order to see the full ban reason. Ban expires in 3 days. Ban expire in 3 days.";
        EXPECT_EQ(Status().GetText(), shown);
        EXPECT_TRUE(Status().Visible);
        EXPECT_FALSE(controller->HasExited);
        EXPECT_EQ(harness->Current(), &View());
        EXPECT_EQ(Client::Instance().CurrentUser().ID, 0);
        EXPECT_EQ(controller->GetUser().ID, 0);
        EXPECT_EQ(PasswordBox().GetText(), "");
        // The window has grown by the status line and its gap; the buttons moved down with it.
        EXPECT_EQ(View().Size.Y, 87 + Status().Size.Y + 2);
        EXPECT_EQ(ButtonNamed("Sign in").Position.Y, View().Size.Y - 17);
        // The loop variable refers into the vector, so the pointer difference is the row's index
        // and the pictures are numbered 0 to 2.
        harness->SavePng(std::string("sign-in-refused-") + std::to_string(&refusal - &refusals[0]) + ".png");
    }
}

TEST_F(SignInScreenTest, SignOutStoresTheEmptyUserAndEscapeLeavesTheUserAsItWas)
{
    for (bool byEscape : {false, true})
    {
        SCOPED_TRACE(byEscape ? "Escape" : "Sign Out");
        // Logs in anew each round, because the Sign Out round leaves the user empty.
        LogInInstance(7, "alice", SessionUser::ElevationModerator);
        Timeline timeline;
        RecordingCallback callback(timeline);
        Open(&callback);
        EXPECT_EQ(UserNameBox().GetText(), "alice");
        TypeInto(PasswordBox(), "typed");
        if (byEscape)
            harness->PressKey(ui::Key::Escape);
        else
            ClickOn(ButtonNamed("Sign Out"));

        EXPECT_NE(harness->Current(), &View());
        EXPECT_TRUE(controller->HasExited);
        EXPECT_EQ(PasswordBox().GetText(), "");
        EXPECT_EQ(Client::Instance().CurrentUser().ID, byEscape ? 7 : 0);
        // Both ways set HasExited, but the owner's callback runs for Sign Out and not for Escape.
        EXPECT_EQ(timeline.events,
                  byEscape ? std::vector<std::string>{} : std::vector<std::string>{"closed"});
        // The callback and the timeline end with this round, so the controller holding the
        // callback is destroyed before them.
        controller.reset();
    }
}

TEST_F(SignInScreenTest, TabSwitchesBetweenTheBoxesAndReturnInEitherSignsIn)
{
    Open();
    EXPECT_TRUE(View().IsFocused(&UserNameBox()));
    harness->PressKey(ui::Key::Tab);
    EXPECT_TRUE(View().IsFocused(&PasswordBox()));
    harness->PressKey(ui::Key::Tab);
    EXPECT_TRUE(View().IsFocused(&UserNameBox()));
    // With the focus on neither box, Tab goes to the user name, not to the next component.
    View().SetFocus(&ButtonNamed("Sign Out"));
    harness->PressKey(ui::Key::Tab);
    EXPECT_TRUE(View().IsFocused(&UserNameBox()));

    harness->Type("alice");
    harness->PressKey(ui::Key::Tab);
    harness->Type(kPassword);
    EXPECT_EQ(PasswordBox().GetText(), kPassword);
    harness->PressKey(ui::Key::Return);
    AwaitSignIn();
    EXPECT_EQ(Client::Instance().CurrentUser().ID, 7);
}

TEST_F(SignInScreenTest, TheWindowKeepsDrawingWhileTheServerIsSilentAndClosingItThenDoesNotWait)
{
    // This server takes the request but never answers, which keeps the sign-in pending for the
    // rest of the test. The preference is set before signing in so that the request goes there.
    ScriptedHttpServer silent({ScriptedExchange{"", "hang"}});
    Client::Instance().StorePref("Servers.Main", silent.HostAndPort());
    Open();
    Enter("alice", kPassword);
    auto start = std::chrono::steady_clock::now();
    ClickOn(ButtonNamed("Sign in"));
    // The click itself must return quickly, so the request cannot be waited for inside the click's
    // handling.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    // Waits for the request to arrive, for at most 2000 frames of a millisecond or more; the check
    // after the loop fails if it never came.
    for (int frame = 0; frame < 2000 && silent.RequestPaths().empty(); ++frame)
    {
        harness->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(silent.RequestPaths(), std::vector<std::string>{"/Login.json"});
    // The frames go on: the window has grown to show the status line.
    harness->Frame(40);
    EXPECT_EQ(Status().GetText(), "Logging in...");
    EXPECT_EQ(View().Size.Y, 87 + Status().Size.Y + 2);
    // A second click while the first sign-in runs sends nothing more.
    ClickOn(ButtonNamed("Sign in"));
    harness->Frame();
    EXPECT_EQ(silent.RequestPaths().size(), 1u);

    harness->PressKey(ui::Key::Escape);
    EXPECT_TRUE(controller->HasExited);
    start = std::chrono::steady_clock::now();
    // Destroys the controller while its request is still unanswered. That has to finish within two
    // seconds, and the abandoned sign-in must leave the user empty.
    controller.reset();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    EXPECT_EQ(Client::Instance().CurrentUser().ID, 0);
}

TEST_F(SignInScreenTest, OpeningAndClosingRepeatedlyLeaksNothing)
{
    for (int round = 0; round < 20; ++round)
    {
        Open();
        // Even rounds press Tab and so destroy the controller with its window still open; odd
        // rounds close the window by Escape first. The open after the loop shows that neither way
        // leaves the harness unable to show a new window.
        harness->PressKey(round % 2 ? ui::Key::Escape : ui::Key::Tab);
        harness->Frame(2);
        controller.reset();
    }
    Open();
    harness->Frame();
    EXPECT_EQ(harness->Current(), &View());
}
} // namespace
