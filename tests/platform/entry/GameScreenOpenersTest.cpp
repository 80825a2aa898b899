#include <gtest/gtest.h>

#include <memory>

#include "UiHarness.h"
#include "client/Client.h"
#include "client/SaveRecord.h"
#include "client/ScratchWorkingFolder.h"
#include "client/SessionUser.h"
#include "platform/entry/GameScreen.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/game/CommandInterface.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"
#include "screens/game/Notification.h"
#include "screens/save/ServerSaveActivity.h"
#include "support/TestSupport.h"
#include "toolkit/Button.h"
#include "toolkit/WindowManager.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace
{
constexpr int kReturn = 13;
constexpr int kEscape = 27;

// The game screen shown as the bottom window, as the program shows it.
class GameScreenOpenersTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        ScratchWorkingFolder::SetUp();
        harness = std::make_unique<ui_test::UiHarness>();
        client = std::make_unique<Client>();
        screen = std::make_unique<GameScreen>(&harness->Screen(), *client);
        harness->Manager().PushWindow(screen->Window());
    }
    void TearDown() override
    {
        screen.reset();
        client.reset();
        harness.reset();
        ScratchWorkingFolder::TearDown();
    }

    ui::Window* Top() const { return harness->Manager().GetWindow(); }

    std::unique_ptr<ui_test::UiHarness> harness;
    std::unique_ptr<Client> client;
    std::unique_ptr<GameScreen> screen;
};

// The console is built once and kept: every opening shows the same window, never stacked twice.
TEST_F(GameScreenOpenersTest, TheConsoleIsPushedOnceAndReusedOnEveryOpening)
{
    screen->Controller().OpenConsole();
    ui::Window* console = Top();
    ASSERT_NE(console, screen->Window());

    screen->Controller().OpenConsole();
    EXPECT_EQ(Top(), console);
    harness->Manager().PopWindow();
    EXPECT_EQ(Top(), screen->Window());

    for (int opening = 0; opening < 3; opening++)
    {
        screen->Controller().OpenConsole();
        EXPECT_EQ(Top(), console);
        harness->Manager().PopWindow();
    }
    EXPECT_EQ(Top(), screen->Window());
}

// Deleting the game screen with the console still on top takes the console off the stack first.
TEST_F(GameScreenOpenersTest, DeletingTheScreenTakesAnOpenConsoleOffTheStack)
{
    screen->Controller().OpenConsole();
    ASSERT_NE(Top(), screen->Window());
    screen.reset();
    EXPECT_EQ(Top(), nullptr);
}

// A sign-in screen still held when another opens is deleted first; one closed with Escape from its own
// handler lives until the game's next update.
TEST_F(GameScreenOpenersTest, SignInScreensAreReplacedAndReapedOnTheGamesUpdate)
{
    screen->Controller().OpenSignIn();
    ui::Window* first = Top();
    ASSERT_NE(first, screen->Window());
    screen->Controller().OpenSignIn();
    EXPECT_NE(Top(), screen->Window());
    harness->Manager().PopWindow();
    EXPECT_EQ(Top(), screen->Window());

    for (int opening = 0; opening < 3; opening++)
    {
        screen->Controller().OpenSignIn();
        ASSERT_NE(Top(), screen->Window());
        harness->PressKey(kEscape, kEscape);
        EXPECT_EQ(Top(), screen->Window());
        screen->Controller().UpdateFrame();
    }
    screen->Controller().OpenSignIn();
}

// Each opening of the tag editor replaces the one before, which leaves the stack with it.
TEST_F(GameScreenOpenersTest, TheTagEditorOfTheOnlineSaveIsReplacedOnEveryOpening)
{
    SaveRecord save(42, 0, 0, 0, "alice", "Sand castle");
    screen->Controller().Model()->SetOnlineSave(&save);
    screen->Controller().OpenSaveTags();
    ASSERT_NE(Top(), screen->Window());
    screen->Controller().OpenSaveTags();
    EXPECT_NE(Top(), screen->Window());
    harness->Manager().PopWindow();
    EXPECT_EQ(Top(), screen->Window());
    screen->Controller().OpenSaveTags();
    screen.reset();
    EXPECT_EQ(Top(), nullptr);
}

// Closing the tag editor with Escape tells the game, which shows the tags as they are then; the editor
// lives on until the next opening replaces it.
TEST_F(GameScreenOpenersTest, TheTagEditorsClosingShowsTheTagsOnTheGameScreen)
{
    SaveRecord save(42, 0, 0, 0, "alice", "Sand castle");
    GameModel& model = *screen->Controller().Model();
    model.SetOnlineSave(&save);
    screen->Controller().OpenSaveTags();
    ASSERT_NE(Top(), screen->Window());
    model.GetOnlineSave()->SetTags({"tower", "moat"});
    harness->PressKey(kEscape, kEscape);
    EXPECT_EQ(Top(), screen->Window());
    EXPECT_EQ(static_cast<GameView*>(screen->Window())->GetTagsButton()->GetText(), "moat tower");
    screen->Controller().OpenSaveTags();
    EXPECT_NE(Top(), screen->Window());
}

// A server's link reaches the desktop's opener, which gets web addresses only.
TEST_F(GameScreenOpenersTest, ServerLinksOpenInTheDesktopsBrowserWhenTheyAreWebAddresses)
{
    namespace fs = std::filesystem;
    fs::create_directories("bin");
    const std::string log = fs::absolute("opened.log").string();
    testing_support::WriteFile("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> '" + log + "'\n");
    chmod("bin/xdg-open", 0755);
    testing_support::ScopedEnvironment path("PATH", fs::absolute("bin").string());

    client->AddNotification({"Contest", "https://example.org/contest"});
    client->AddNotification({"Odd link", "file:///etc/passwd"});
    GameModel& model = *screen->Controller().Model();
    ASSERT_EQ(model.GetNotifications().size(), 2u);
    for (Notification* notification : model.GetNotifications())
        screen->Controller().ClickNotification(notification);
    const std::vector<unsigned char> opened = testing_support::ReadFile(log);
    EXPECT_EQ(std::string(opened.begin(), opened.end()), "https://example.org/contest\n");
}

// Saving online opens the upload form over the game; cancelling it leaves the game as it was.
TEST_F(GameScreenOpenersTest, SavingOnlineOpensTheUploadForm)
{
    client->ChangeUser(SessionUser(9, "alice"));
    screen->Controller().OpenSaveWindow();
    ASSERT_NE(dynamic_cast<ServerSaveActivity*>(Top()), nullptr);
    harness->PressKey(kEscape, kEscape);
    harness->Tick();
    EXPECT_EQ(Top(), screen->Window());
    EXPECT_EQ(screen->Controller().Model()->GetOnlineSave(), nullptr);
}

// The updater replaces the game on the screen; without an offered package it fails, says so and quits.
TEST_F(GameScreenOpenersTest, TheUpdaterTakesTheGameOffTheScreenAndQuitsAfterAFailure)
{
    harness->Manager().Running = true;
    screen->StartUpdater();
    ASSERT_NE(Top(), nullptr);
    EXPECT_NE(Top(), screen->Window());
    for (int frame = 0; frame < 20000 && !dynamic_cast<ConfirmPrompt*>(Top()); ++frame)
    {
        harness->Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_NE(dynamic_cast<ConfirmPrompt*>(Top()), nullptr);
    harness->PressKey(kReturn, kReturn);
    harness->Frame();
    EXPECT_FALSE(harness->Manager().Running);
    EXPECT_NE(Top(), screen->Window());
}

// The game's interpreter is the command language, wired to this screen's window manager.
TEST_F(GameScreenOpenersTest, TheCommandLanguageIsInstalledAndReachesTheWindowManager)
{
    harness->Manager().Running = true;
    screen->Controller().Commands()->ExecuteCommand("quit");
    EXPECT_FALSE(harness->Manager().Running);
}
} // namespace
