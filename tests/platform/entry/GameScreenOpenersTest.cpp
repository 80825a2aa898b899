#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "InstanceOnlineFixture.h"
#include "PreviewSeeds.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/SaveRecord.h"
#include "client/ScratchWorkingFolder.h"
#include "platform/entry/GameScreen.h"
#include "screens/browse/SearchView.h"
#include "screens/game/CommandInterface.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/tiles/SaveButton.h"
#include "support/TestSupport.h"
#include "toolkit/Textbox.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kEscape = 27;
constexpr int kLeftCtrl = 306;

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

// The game screen of the program's own client, pointed at the reference server, as the online screens
// use it.
class GameScreenOnlineTest : public InstanceOnlineFixture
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

    bool FramesUntil(const std::function<bool()>& condition)
    {
        return testing_support::StepUntil(condition, [this] { harness->Frame(); });
    }
    ui::Window* Top() const { return harness->Manager().GetWindow(); }
    std::vector<ui::SaveButton*> Tiles() const
    {
        return Top() ? ui_test::UiHarness::FindAll<ui::SaveButton>(*Top()) : std::vector<ui::SaveButton*>();
    }

    std::unique_ptr<ui_test::UiHarness> harness;
    std::unique_ptr<GameScreen> screen;
};

// The browser is made once and kept with its query; a query it is opened with is searched at once.
TEST_F(GameScreenOnlineTest, TheOnlineBrowserIsKeptBetweenOpeningsAndSearchesTheQueryItIsGiven)
{
    screen->Controller().OpenOnlineSearch("");
    auto* browser = dynamic_cast<SearchView*>(Top());
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(FramesUntil([this] { return Tiles().size() == 2; }));
    harness->PressKey(kEscape);
    EXPECT_EQ(Top(), screen->Window());

    screen->Controller().OpenOnlineSearch("wheel");
    EXPECT_EQ(Top(), browser);
    ui::Textbox* searchBox = ui_test::UiHarness::FindOne<ui::Textbox>(
        *browser, [](const ui::Textbox& box) { return box.GetInputKind() == ui::Textbox::InputAnyText; });
    ASSERT_NE(searchBox, nullptr);
    EXPECT_EQ(searchBox->GetText(), "wheel");
    ASSERT_TRUE(FramesUntil([this] { return Tiles().size() == 1; }));
    EXPECT_EQ(Tiles()[0]->GetSave()->GetName(), "Water wheel");
}

// Opened with Ctrl held, the preview opens the save as soon as it has arrived: the browser closes and
// the save becomes the game's.
TEST_F(GameScreenOnlineTest, ASavePickedInTheBrowserBecomesTheGamesCurrentSave)
{
    Json::Value seed = SeedWithReadableSave(DefaultSeed());
    seed["saves"][0]["version"] = 0;
    UseInstanceSeed(seed);
    screen->Controller().OpenOnlineSearch("");
    ASSERT_TRUE(FramesUntil([this] { return !Tiles().empty(); }));
    harness->KeyDown(kLeftCtrl);
    const ui::Vec2i tile = ui_test::UiHarness::CentreOf(*Tiles()[0]);
    harness->Click(tile.X, tile.Y);
    harness->KeyUp(kLeftCtrl);
    ASSERT_TRUE(FramesUntil([this] { return Top() == screen->Window(); }));
    ASSERT_NE(screen->Controller().Model()->GetOnlineSave(), nullptr);
    EXPECT_EQ(screen->Controller().Model()->GetOnlineSave()->GetId(), 100);
}
} // namespace
