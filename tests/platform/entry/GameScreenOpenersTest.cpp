#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "InstanceOnlineFixture.h"
#include "PreviewSeeds.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "client/ScratchWorkingFolder.h"
#include "platform/entry/GameScreen.h"
#include "screens/game/CommandInterface.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/preview/PreviewView.h"
#include "toolkit/WindowManager.h"

namespace
{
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

// The game's interpreter is the command language, wired to this screen's window manager.
TEST_F(GameScreenOpenersTest, TheCommandLanguageIsInstalledAndReachesTheWindowManager)
{
    harness->Manager().Running = true;
    screen->Controller().Commands()->ExecuteCommand("quit");
    EXPECT_FALSE(harness->Manager().Running);
}

// The game screen on the program's client, which the preview's downloads use, against the reference
// server.
class GameScreenPreviewTest : public InstanceOnlineFixture
{
protected:
    void SetUp() override
    {
        InstanceOnlineFixture::SetUp();
        harness = std::make_unique<ui_test::UiHarness>();
        screen = std::make_unique<GameScreen>(&harness->Screen(), Client::Instance());
        harness->Manager().PushWindow(screen->Window());
    }
    void TearDown() override
    {
        screen.reset();
        harness.reset();
        InstanceOnlineFixture::TearDown();
    }

    ui::Window* Top() const { return harness->Manager().GetWindow(); }
    // Frames of the top window, as the program runs them, until the game window is on top again.
    bool FramesUntilTheGameIsOnTop()
    {
        for (int frame = 0; frame < 3000 && Top() != screen->Window(); ++frame)
        {
            harness->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Top() == screen->Window();
    }

    std::unique_ptr<ui_test::UiHarness> harness;
    std::unique_ptr<GameScreen> screen;
};

// The preview, from the "load" command or the save's button, closes with the save decoded; the game
// takes it over and deletes the preview on its next update.
TEST_F(GameScreenPreviewTest, APreviewAskedToOpenHandsItsSaveToTheGame)
{
    UseInstanceSeed(SeedWithReadableSave(DefaultSeed()));
    screen->Controller().ShowSavePreview(100, 0, true);
    ASSERT_NE(dynamic_cast<PreviewView*>(Top()), nullptr);
    ASSERT_TRUE(FramesUntilTheGameIsOnTop());
    SaveRecord* opened = screen->Controller().Model()->GetOnlineSave();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetId(), 100);
    EXPECT_NE(opened->GetGameSave(), nullptr);
    harness->Frame(2);
}

// A preview still held is replaced by the next; one closed with Escape opens nothing and is deleted on
// the game's next update.
TEST_F(GameScreenPreviewTest, PreviewsAreReplacedAndOneClosedWithoutOpeningLeavesTheGameAsItWas)
{
    UseInstanceSeed(SeedWithReadableSave(DefaultSeed()));
    for (int opening = 0; opening < 3; opening++)
    {
        screen->Controller().ShowSavePreview(100, 0, false);
        ASSERT_NE(dynamic_cast<PreviewView*>(Top()), nullptr);
        harness->Frame(opening);
    }
    harness->PressKey(kEscape, kEscape);
    EXPECT_EQ(Top(), screen->Window());
    screen->Controller().UpdateFrame();
    EXPECT_EQ(screen->Controller().Model()->GetOnlineSave(), nullptr);
    screen->Controller().ShowSavePreview(101, 0, false);
}
} // namespace
