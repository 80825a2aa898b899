#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "InstanceOnlineFixture.h"
#include "MessageBoxTexts.h"
#include "PreviewSeeds.h"
#include "UiHarness.h"
#include "app/entry/GameScreen.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/RequestBroker.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "client/ScratchWorkingFolder.h"
#include "client/SessionUser.h"
#include "physics/Simulation.h"
#include "physics/SimulationConstants.h"
#include "physics/tables/ElementIds.h"
#include "screens/browse/SearchView.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/game/CommandInterface.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"
#include "screens/game/hud/Notification.h"
#include "screens/options/OptionsView.h"
#include "screens/preview/PreviewView.h"
#include "screens/render_options/RenderView.h"
#include "screens/save/LocalSaveActivity.h"
#include "screens/save/ServerSaveActivity.h"
#include "screens/stamps/LocalBrowserView.h"
#include "screens/tiles/SaveButton.h"
#include "support/TestSupport.h"
#include "toolkit/Button.h"
#include "toolkit/Checkbox.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Textbox.h"
#include "toolkit/WindowManager.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace
{
// The desktop's opener for the length of a test: a script on the path that writes down each address.
class DesktopOpenerLog
{
public:
    DesktopOpenerLog()
        : log(std::filesystem::absolute("opened.log").string()),
          path("PATH", std::filesystem::absolute("bin").string())
    {
        std::filesystem::create_directories("bin");
        testing_support::WriteFile("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> '" + log + "'\n");
        chmod("bin/xdg-open", 0755);
    }
    // The addresses opened so far, one a line.
    std::string Opened() const
    {
        if (!std::filesystem::exists(log))
            return "";
        const std::vector<unsigned char> opened = testing_support::ReadFile(log);
        return std::string(opened.begin(), opened.end());
    }

private:
    std::string log;
    testing_support::ScopedEnvironment path;
};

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
        harness->PressKey(ui::Key::Escape, ui::Key::Escape);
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
    harness->PressKey(ui::Key::Escape, ui::Key::Escape);
    EXPECT_EQ(Top(), screen->Window());
    EXPECT_EQ(static_cast<GameView*>(screen->Window())->GetTagsButton()->GetText(), "moat tower");
    screen->Controller().OpenSaveTags();
    EXPECT_NE(Top(), screen->Window());
}

// A server's link reaches the desktop's opener, which gets web addresses only.
TEST_F(GameScreenOpenersTest, ServerLinksOpenInTheDesktopsBrowserWhenTheyAreWebAddresses)
{
    DesktopOpenerLog desktop;

    client->AddNotification({"Contest", "https://example.org/contest"});
    client->AddNotification({"Odd link", "file:///etc/passwd"});
    GameModel& model = *screen->Controller().Model();
    ASSERT_EQ(model.GetNotifications().size(), 2u);
    for (Notification* notification : model.GetNotifications())
        screen->Controller().ClickNotification(notification);
    EXPECT_EQ(desktop.Opened(), "https://example.org/contest\n");
}

// A forum-thread sign on the field opens the thread on the main server's web site in the desktop's
// browser.
TEST_F(GameScreenOpenersTest, AThreadSignOpensTheThreadOnTheMainServersSite)
{
    DesktopOpenerLog desktop;
    client->StorePref("Servers.Main", "forum.example:8080");

    Simulation& sim = *screen->Controller().Model()->GetSimulation();
    sim.signs.emplace_back("{t:4207|Thread}", 100, 200, 0);
    harness->Click(102, 185);
    EXPECT_EQ(desktop.Opened(), "http://forum.example:8080/Discussions/Thread/View.html?Thread=4207\n");
}

// Saving online opens the upload form over the game; cancelling it leaves the game as it was.
TEST_F(GameScreenOpenersTest, SavingOnlineOpensTheUploadForm)
{
    client->ChangeUser(SessionUser(9, "alice"));
    screen->Controller().OpenSaveWindow();
    ASSERT_NE(dynamic_cast<ServerSaveActivity*>(Top()), nullptr);
    harness->PressKey(ui::Key::Escape, ui::Key::Escape);
    harness->Tick();
    EXPECT_EQ(Top(), screen->Window());
    EXPECT_EQ(screen->Controller().Model()->GetOnlineSave(), nullptr);
}

// The updater replaces the game on the screen; without an offered package it fails, says so and quits.
// What the game holds for the preferences is in the client's tree before the update can write the file
// and swap the program: a successful swap never deletes the game model, which is when it stores them.
TEST_F(GameScreenOpenersTest, TheUpdaterTakesTheGameOffTheScreenAndQuitsAfterAFailure)
{
    harness->Manager().Running = true;
    screen->Controller().Model()->GetSimulation()->elementsAcquired[PT_SAND] = true;
    screen->StartUpdater();
    const std::vector<unsigned int> acquired = client->PrefUIntegerArray("Simulation.ElementsAcquired");
    ASSERT_GT(acquired.size(), static_cast<size_t>(PT_SAND));
    EXPECT_EQ(acquired[PT_SAND], 1u);
    ASSERT_NE(Top(), nullptr);
    EXPECT_NE(Top(), screen->Window());
    for (int frame = 0; frame < 20000 && !dynamic_cast<ConfirmPrompt*>(Top()); ++frame)
    {
        harness->Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_NE(dynamic_cast<ConfirmPrompt*>(Top()), nullptr);
    harness->PressKey(ui::Key::Return, ui::Key::Return);
    harness->Frame();
    EXPECT_FALSE(harness->Manager().Running);
    EXPECT_NE(Top(), screen->Window());
}

// Each opening of the options makes a fresh screen; its closing shows the changed options in the game's
// quick options.
TEST_F(GameScreenOpenersTest, TheOptionsAreReplacedOnEveryOpeningAndRefreshTheQuickOptions)
{
    ui::Button* ambientHeat = ui_test::UiHarness::FindOne<ui::Button>(
        *screen->Window(), [](const ui::Button& button) { return button.GetText() == "A"; });
    ASSERT_NE(ambientHeat, nullptr);
    const bool before = ambientHeat->IsToggledOn();
    screen->Controller().OpenOptions();
    auto* first = dynamic_cast<OptionsView*>(Top());
    ASSERT_NE(first, nullptr);
    ui::Checkbox* box = ui_test::UiHarness::FindOne<ui::Checkbox>(
        *first, [](const ui::Checkbox& b) { return b.GetText().rfind("Ambient heat", 0) == 0; });
    const ui::Vec2i corner = box->ScreenPosition();
    harness->Click(corner.X + 6, corner.Y + 8);
    EXPECT_EQ(ambientHeat->IsToggledOn(), before);
    harness->PressKey(ui::Key::Return);
    EXPECT_EQ(Top(), screen->Window());
    EXPECT_NE(ambientHeat->IsToggledOn(), before);

    screen->Controller().OpenOptions();
    screen->Controller().OpenOptions();
    EXPECT_NE(dynamic_cast<OptionsView*>(Top()), nullptr);
    harness->Manager().PopWindow();
    EXPECT_EQ(Top(), screen->Window());
    screen->Controller().OpenOptions();
    screen.reset();
    EXPECT_EQ(Top(), nullptr);
}

// While the render options are open the field stands still; once closed the game's update deletes them
// and the field moves on.
TEST_F(GameScreenOpenersTest, TheFieldStandsStillUnderTheRenderOptions)
{
    Simulation& sim = *screen->Controller().Model()->GetSimulation();
    const int sand = sim.CreateParticle(-1, 300, 100, 1, -1);
    ASSERT_GE(sand, 0);
    screen->Controller().OpenRenderOptions();
    ASSERT_NE(dynamic_cast<RenderView*>(Top()), nullptr);
    harness->Frame(5);
    EXPECT_EQ(static_cast<int>(sim.particles[sand].y), 100);
    harness->Click(300, 200);
    EXPECT_EQ(Top(), screen->Window());
    harness->Frame(5);
    EXPECT_GT(sim.particles[sand].y, 100.0f);
    screen->Controller().OpenRenderOptions();
    screen.reset();
    EXPECT_EQ(Top(), nullptr);
}

// A stamp picked in the browser is placed as a copy and moves to the front of the list, unless Ctrl was
// held; a damaged one is reported; Escape places nothing. Closed browsers go on the game's update.
TEST_F(GameScreenOpenersTest, AStampPickedInTheBrowserIsPlacedAndPromoted)
{
    GameSave stamp(3, 2);
    const std::string older = client->StoreStamp(&stamp, 0x5f3a1b00);
    const std::string newer = client->StoreStamp(&stamp, 0x5f3a1b01);
    auto pickTile = [&](int index, bool ctrl)
    {
        screen->Controller().OpenStampBrowser();
        EXPECT_NE(dynamic_cast<LocalBrowserView*>(Top()), nullptr);
        harness->Frame();
        ui::SaveButton* tile = ui_test::UiHarness::FindAll<ui::SaveButton>(*Top()).at(index);
        const ui::Vec2i centre = ui_test::UiHarness::CentreOf(*tile);
        if (ctrl)
            harness->KeyDown(ui::Key::LeftCtrl);
        harness->Click(centre.X, centre.Y);
        harness->Frame();
        if (ctrl)
            harness->KeyUp(ui::Key::LeftCtrl);
    };

    pickTile(1, true);
    EXPECT_EQ(Top(), screen->Window());
    EXPECT_NE(screen->Controller().Model()->GetPlacedSave(), nullptr);
    EXPECT_EQ(client->StampIds(0, 2), (std::vector<std::string>{newer, older}));
    screen->Controller().Model()->SetPlacedSave(nullptr);
    pickTile(1, false);
    EXPECT_NE(screen->Controller().Model()->GetPlacedSave(), nullptr);
    EXPECT_EQ(client->StampIds(0, 2), (std::vector<std::string>{older, newer}));

    screen->Controller().Model()->SetPlacedSave(nullptr);
    client->PromoteStamp("dddddddddd");
    testing_support::WriteFile("stamps/dddddddddd.stm", "not a save");
    pickTile(0, false);
    ASSERT_NE(dynamic_cast<ErrorMessage*>(Top()), nullptr);
    harness->PressKey(ui::Key::Return);
    EXPECT_EQ(screen->Controller().Model()->GetPlacedSave(), nullptr);
    EXPECT_EQ(client->StampIds(0, 1), std::vector<std::string>{"dddddddddd"});

    screen->Controller().OpenStampBrowser();
    harness->PressKey(ui::Key::Escape);
    EXPECT_EQ(Top(), screen->Window());
    harness->Frame();
    EXPECT_EQ(screen->Controller().Model()->GetPlacedSave(), nullptr);
    RequestBroker::Instance().StopWorker();
}

// The game's interpreter is the command language, wired to this screen's window manager.
TEST_F(GameScreenOpenersTest, TheCommandLanguageIsInstalledAndReachesTheWindowManager)
{
    harness->Manager().Running = true;
    screen->Controller().Commands()->ExecuteCommand("quit");
    EXPECT_FALSE(harness->Manager().Running);
}

// The four debug overlays are built with the game and take part once their bit is set: the particle slot
// map marks the highest slot in use with a green cross-line, the population chart stands a foot in each
// available element's colour, the line guides run through both ends of a line being drawn.
TEST_F(GameScreenOpenersTest, EachDebugOverlayDrawsOnceItsBitIsSet)
{
    GameController& controller = screen->Controller();
    Simulation& sim = *controller.Model()->GetSimulation();
    controller.SetPaused(true);
    for (int x = 300; x < 306; x++)
        ASSERT_GE(sim.CreateParticle(-1, x, 200, PT_STNE, -1), 0);
    const int highest = sim.highestIndex;
    int waterBar = 10;
    for (int type = 0; type < PT_WATR; type++)
        waterBar += sim.elements[type].Available ? 1 : 0;
    const uint32_t water = sim.elements[PT_WATR].Colour & 0xFFFFFF;
    const int allOverlays = GameScreen::kSlotMapOverlay | GameScreen::kPopulationOverlay |
                            GameScreen::kLineGuideOverlay | GameScreen::kParticleStepperOverlay;

    const struct
    {
        int bit;
        bool drawingLine;
        int x, y;
        uint32_t colour; // 0: any grey but black
    } cases[] = {
        {GameScreen::kSlotMapOverlay, false, highest % kFieldWidth, 250, 0x00FF78},
        {GameScreen::kPopulationOverlay, false, waterBar, 377, water},
        {GameScreen::kLineGuideOverlay, true, 100, 300, 0},
        {GameScreen::kLineGuideOverlay, true, 500, 100, 0},
    };
    auto drawnAt = [&](const auto& c, int flags)
    {
        controller.SetDebugFlags(flags);
        if (c.drawingLine)
        {
            harness->KeyDown(ui::Key::LeftShift, 0, true);
            harness->MouseDown(100, 100);
            harness->MoveMouse(200, 150);
        }
        harness->Frame();
        const uint32_t pixel = harness->Pixel(c.x, c.y);
        if (c.drawingLine)
        {
            harness->MouseUp(200, 150);
            harness->KeyUp(ui::Key::LeftShift, 0, true);
        }
        return pixel;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("bit " + std::to_string(c.bit) + " at " + std::to_string(c.x) + ", " +
                     std::to_string(c.y));
        EXPECT_EQ(drawnAt(c, 0), 0u);
        EXPECT_EQ(drawnAt(c, allOverlays & ~c.bit), 0u);
        const uint32_t drawn = drawnAt(c, c.bit);
        if (c.colour)
            EXPECT_EQ(drawn, c.colour);
        else
        {
            EXPECT_NE(drawn, 0u);
            EXPECT_EQ(drawn, (drawn & 0xFF) * 0x010101u);
        }
    }
}

// With the stepper's bit set, Alt+'f' runs the particle pass one particle at a time; without it the key
// steps a whole frame.
TEST_F(GameScreenOpenersTest, TheParticleStepperTakesAltFOnceItsBitIsSet)
{
    GameController& controller = screen->Controller();
    Simulation& sim = *controller.Model()->GetSimulation();
    controller.SetPaused(true);
    ASSERT_EQ(sim.CreateParticle(-1, 300, 100, PT_STNE, -1), 0);
    ASSERT_EQ(sim.CreateParticle(-1, 310, 100, PT_STNE, -1), 1);
    harness->Frame();
    auto lastLogLine = [&controller]
    {
        const auto log = controller.Model()->GetLog();
        return log.empty() ? std::string() : log.front();
    };
    harness->PressKey('f', 'f', false, false, true);
    EXPECT_EQ(sim.debugParticleIndex, 0);

    controller.SetDebugFlags(GameScreen::kParticleStepperOverlay);
    harness->PressKey('f', 'f', false, false, true);
    EXPECT_EQ(sim.debugParticleIndex, 1);
    EXPECT_EQ(lastLogLine(), "Updated particle #0");
    harness->PressKey('f', 'f', false, false, true);
    EXPECT_EQ(sim.debugParticleIndex, 2);
    EXPECT_EQ(lastLogLine(), "Updated particle #1");
    harness->PressKey('f', 'f');
    EXPECT_EQ(sim.debugParticleIndex, 0);
    EXPECT_EQ(lastLogLine(), "Updated particles from #2 to end, updated sim");
}
// The local save window writes the field into "Saves", makes the file the game's save and deletes itself.
TEST_F(GameScreenOpenersTest, TheLocalSaveWindowWritesTheFieldAndMakesItTheCurrentSave)
{
    screen->Controller().OpenLocalSaveWindow(false);
    auto* window = dynamic_cast<LocalSaveActivity*>(Top());
    ASSERT_NE(window, nullptr);
    harness->Type("castle");
    harness->PressKey(ui::Key::Return);
    harness->Frame();
    EXPECT_EQ(Top(), screen->Window());
    EXPECT_FALSE(testing_support::ReadFile("Saves/castle.cgs").empty());
    ASSERT_NE(screen->Controller().Model()->GetSaveFile(), nullptr);
    EXPECT_EQ(screen->Controller().Model()->GetSaveFile()->GetPath(), "Saves/castle.cgs");
    client->Broker().StopWorker();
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

// The preview, from the "load" command or the save's button, closes with the save decoded; the game
// takes it over and deletes the preview on its next update.
TEST_F(GameScreenOnlineTest, APreviewAskedToOpenHandsItsSaveToTheGame)
{
    UseInstanceSeed(SeedWithReadableSave(DefaultSeed()));
    screen->Controller().ShowSavePreview(100, 0, true);
    ASSERT_NE(dynamic_cast<PreviewView*>(Top()), nullptr);
    ASSERT_TRUE(FramesUntil([this] { return Top() == screen->Window(); }));
    SaveRecord* opened = screen->Controller().Model()->GetOnlineSave();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetId(), 100);
    EXPECT_NE(opened->GetGameSave(), nullptr);
    harness->Frame(2);
}

// A preview still held is replaced by the next; one closed with Escape opens nothing and is deleted on
// the game's next update.
TEST_F(GameScreenOnlineTest, PreviewsAreReplacedAndOneClosedWithoutOpeningLeavesTheGameAsItWas)
{
    UseInstanceSeed(SeedWithReadableSave(DefaultSeed()));
    for (int opening = 0; opening < 3; opening++)
    {
        screen->Controller().ShowSavePreview(100, 0, false);
        ASSERT_NE(dynamic_cast<PreviewView*>(Top()), nullptr);
        harness->Frame(opening);
    }
    harness->PressKey(ui::Key::Escape, ui::Key::Escape);
    EXPECT_EQ(Top(), screen->Window());
    screen->Controller().UpdateFrame();
    EXPECT_EQ(screen->Controller().Model()->GetOnlineSave(), nullptr);
    screen->Controller().ShowSavePreview(101, 0, false);
}

// The browser is made once and kept with its query; a query it is opened with is searched at once.
TEST_F(GameScreenOnlineTest, TheOnlineBrowserIsKeptBetweenOpeningsAndSearchesTheQueryItIsGiven)
{
    screen->Controller().OpenOnlineSearch("");
    auto* browser = dynamic_cast<SearchView*>(Top());
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(FramesUntil([this] { return Tiles().size() == 2; }));
    harness->PressKey(ui::Key::Escape);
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
    harness->KeyDown(ui::Key::LeftCtrl);
    const ui::Vec2i tile = ui_test::UiHarness::CentreOf(*Tiles()[0]);
    harness->Click(tile.X, tile.Y);
    harness->KeyUp(ui::Key::LeftCtrl);
    ASSERT_TRUE(FramesUntil([this] { return Top() == screen->Window(); }));
    ASSERT_NE(screen->Controller().Model()->GetOnlineSave(), nullptr);
    EXPECT_EQ(screen->Controller().Model()->GetOnlineSave()->GetId(), 100);
}
// A vote from the game's bottom bar reaches the server, whose save info then gives the player's vote, and
// the bar shows it; a refused vote is shown with the server's reason and leaves the save unvoted.
TEST_F(GameScreenOnlineTest, AVoteFromTheBottomBarReachesTheServerAndShowsOnTheSave)
{
    const struct
    {
        const char* button;
        const char* refusal; // null: the server takes the vote
        int ownVote;
        const char* recorded;
    } cases[] = {
        {"Like this save", nullptr, 1, "100|8|Up\n"},
        {"Dislike this save", nullptr, -1, "100|8|Down\n"},
        {"Like this save", "You cannot vote on this save", 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.button) + (c.refusal ? ", refused" : ""));
        Json::Value seed = SeedWithReadableSave(DefaultSeed());
        if (c.refusal)
        {
            seed["overrides"]["/Vote.api"]["status"] = 200;
            seed["overrides"]["/Vote.api"]["body"] = c.refusal;
        }
        UseInstanceSeed(seed);
        LogInInstance(8, "bob", 0);
        screen->Controller().ShowSavePreview(100, 0, true);
        ASSERT_TRUE(FramesUntil([this] { return Top() == screen->Window(); }));
        ASSERT_NE(screen->Controller().Model()->GetOnlineSave(), nullptr);
        ui::Button* vote = ui_test::UiHarness::FindOne<ui::Button>(
            *screen->Window(), [&](const ui::Button& button) { return button.GetToolTip() == c.button; });
        ASSERT_NE(vote, nullptr);
        ASSERT_TRUE(vote->Enabled);

        harness->Frame();
        const ui::Vec2i centre = ui_test::UiHarness::CentreOf(*vote);
        harness->Click(centre.X, centre.Y);
        if (c.refusal)
        {
            ASSERT_NE(dynamic_cast<ErrorMessage*>(Top()), nullptr);
            const std::vector<std::string> texts = MessageBoxTexts(*Top());
            EXPECT_EQ(texts.at(0), "Error while voting");
            EXPECT_EQ(texts.at(1), std::string("Could not vote: ") + c.refusal);
            harness->PressKey(ui::Key::Return, ui::Key::Return);
        }
        EXPECT_EQ(Top(), screen->Window());
        EXPECT_EQ(server->Query("select save, user, direction from votes"), c.recorded);
        EXPECT_EQ(screen->Controller().Model()->GetOnlineSave()->GetOwnVote(), c.ownVote);
        EXPECT_EQ(vote->Enabled, c.ownVote == 0);
        std::unique_ptr<SaveRecord> onServer(Client::Instance().FetchSaveInfo(100, 0));
        ASSERT_NE(onServer, nullptr);
        EXPECT_EQ(onServer->GetOwnVote(), c.ownVote);
        screen->Controller().ClearSimulation();
    }
}
} // namespace
