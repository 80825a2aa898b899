/*
 * Drives the options screen by mouse, by keyboard and by direct controller calls, then checks that
 * the chosen values land in the simulation, the window manager and the client's preferences. The
 * fixture builds a window harness, a client and a game model for each test, and Open() puts a new
 * controller's view on top of them and runs a frame. Helpers find check boxes and buttons by their
 * text and drop-downs by index. Two tests call Open() again for every row of a table, so they
 * reset by hand whatever one row would leave behind for the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "UiHarness.h"
#include "client/Client.h"
#include "client/ScratchWorkingFolder.h"
#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/air/NewtonianGravity.h"
#include "screens/CountingCallback.h"
#include "screens/ScreenTexts.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/game/GameModel.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsView.h"
#include "support/TestSupport.h"
#include "toolkit/Button.h"
#include "toolkit/Checkbox.h"
#include "toolkit/DropDown.h"
#include "toolkit/DropDownAction.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Textbox.h"

namespace
{
using screens_test::CountingCallback;
using ui_test::UiHarness;

// The options screen over a game model of its own, in a scratch working folder whose preferences start
// empty, on a desktop large enough for scale 2 unless a test says otherwise.
class OptionsScreenTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        ScratchWorkingFolder::SetUp();
        harness = std::make_unique<UiHarness>();
        // Scale 2 needs a desktop of at least 1258 x 848, which this size grants; the test of
        // smaller desktops sets its own sizes later.
        harness->Manager().SetMaxSize(1920, 1080);
        client = std::make_unique<Client>();
        // The model is handed the harness's screen and the client, so both have to exist before
        // it.
        gameModel = std::make_unique<GameModel>(&harness->Screen(), *client);
    }
    void TearDown() override
    {
        // Teardown runs against the order of construction: the controller was given the model, and
        // the model the client and the screen, so each goes before what it was built on. The base
        // class, set up first, is torn down last.
        controller.reset();
        gameModel.reset();
        client.reset();
        harness.reset();
        ScratchWorkingFolder::TearDown();
    }

    void Open()
    {
        // On a second call the new controller is built before the assignment destroys the old one,
        // so for a moment both exist over the same model. Closings are counted in closedCount,
        // which runs on from one controller to the next unless a test clears it.
        controller = std::make_unique<OptionsController>(gameModel.get(), new CountingCallback(closedCount));
        harness->Push(controller->View());
        harness->Frame();
    }

    OptionsView& View() const { return *controller->View(); }
    Simulation& Sim() const { return *gameModel->GetSimulation(); }
    // The box's text only has to start with textStart: rfind from position 0 can match nowhere but
    // at the front, so the same words further into another box's text do not count.
    ui::Checkbox& Box(const std::string& textStart) const
    {
        return *UiHarness::FindOne<ui::Checkbox>(View(), [&](const ui::Checkbox& box)
                                                 { return box.GetText().rfind(textStart, 0) == 0; });
    }
    // The index follows the order in which the view's drop-downs are found: 0 is the air mode, 1
    // the gravity mode and 2 the edge mode. It must be one the view has.
    ui::DropDown& Choice(int index) const { return *UiHarness::FindAll<ui::DropDown>(View())[index]; }
    ui::Button& ButtonNamed(const std::string& text) const
    {
        return *UiHarness::FindOne<ui::Button>(View(),
                                               [&](const ui::Button& b) { return b.GetText() == text; });
    }
    ui::Textbox& DepthBox() const { return *UiHarness::FindOne<ui::Textbox>(View()); }
    void Click(const ui::Component& component)
    {
        const ui::Vec2i centre = UiHarness::CentreOf(component);
        harness->Click(centre.X, centre.Y);
        harness->Frame();
    }
    // A click on the box's square, left of its text.
    void Toggle(const std::string& textStart)
    {
        const ui::Vec2i at = Box(textStart).ScreenPosition();
        harness->Click(at.X + 6, at.Y + 8);
        harness->Frame();
    }
    // What the player's pick in the drop-down's list hands on.
    void Choose(int dropDown, int value)
    {
        // An option is a pair of text and value, and the match is on the value. Selecting the
        // option and telling the action are separate calls, so both are made here. A value that no
        // option carries changes nothing.
        ui::DropDown& choice = Choice(dropDown);
        for (const ui::DropDown::Option& option : choice.GetOptions())
            if (option.second == value)
            {
                choice.SelectOptionByValue(value);
                choice.Action->OnOptionChosen(&choice, option);
            }
    }
    void TypeDepth(const std::string& text)
    {
        // The click gives the box the focus, wherever in the text the caret lands. Four rounds of
        // Delete and Backspace then clear up to four characters on either side of it, which is
        // ample for the "3" the depth test starts from.
        Click(DepthBox());
        for (int i = 0; i < 4; ++i)
        {
            harness->PressKey(ui::Key::Delete);
            harness->PressKey(ui::Key::Backspace);
        }
        harness->Type(text);
    }

    std::unique_ptr<UiHarness> harness;
    std::unique_ptr<Client> client;
    std::unique_ptr<GameModel> gameModel;
    std::unique_ptr<OptionsController> controller;
    int closedCount = 0;
};

TEST_F(OptionsScreenTest, TheWindowIsCentredAndHoldsEveryComponentInside)
{
    Open();
    // Since the window is centred, a change in its size moves this corner by about half the
    // difference, and the pair has to follow.
    EXPECT_EQ(View().Position, ui::Vec2i(164, 38));
    for (unsigned i = 0; i < View().GetComponentCount(); ++i)
    {
        const ui::Component* component = View().GetComponent(i);
        EXPECT_GE(component->Position.X, 0) << i;
        EXPECT_GE(component->Position.Y, 0) << i;
        EXPECT_LE(component->Position.Y + component->Size.Y, OptionsView::kHeight) << i;
    }
    harness->SavePng("options_screen.png");
}

// Each box and drop-down writes its setting home at once, and the settings with a preference store it;
// the preferences file, written by the client at its end, is read back by Python's json.
TEST_F(OptionsScreenTest, EverySettingReachesItsHomeAndItsPreferenceAtOnce)
{
    GRITBOX_REQUIRE_PYTHON("json");
    // These three start from a known 0 because their rows expect 1 after a single toggle. They are
    // set before Open() so that the screen is built over them.
    Sim().legacyEnable = 0;
    Sim().ambientHeatEnable = 0;
    Sim().waterEqualisation = 0;
    Open();
    struct Row
    {
        const char* box;
        std::function<bool()> home;
    };
    // Fast Quit and Show Avatars are on at the start, so one toggle has to turn them off. The
    // avatar lookup falls back to true, which means that a false can only come from a stored
    // preference.
    const Row rows[] = {
        {"Heat simulation", [&] { return Sim().legacyEnable == 1; }},
        {"Ambient heat", [&] { return Sim().ambientHeatEnable == 1; }},
        {"Water equalisation", [&] { return Sim().waterEqualisation == 1; }},
        {"Fullscreen", [&] { return harness->Manager().Fullscreen; }},
        {"Fast Quit", [&] { return !harness->Manager().FastQuit; }},
        {"Show Avatars", [&] { return !client->PrefBool("ShowAvatars", true); }},
        {"Large screen", [&] { return harness->Manager().Scale == 2; }},
    };
    for (const Row& row : rows)
    {
        // The state is read rather than assumed, since some boxes start checked and others do not.
        const bool before = Box(row.box).Checked;
        Toggle(row.box);
        EXPECT_TRUE(row.home()) << row.box;
        EXPECT_NE(Box(row.box).Checked, before) << row.box;
    }
    Choose(0, 3);
    Choose(1, 2);
    Choose(2, 1);
    EXPECT_EQ(Sim().air->airMode, 3);
    EXPECT_EQ(Sim().gravityMode, 2);
    EXPECT_EQ(Sim().edgeMode, 1);
    EXPECT_EQ(Choice(0).GetSelectedOption().first, "Off");
    EXPECT_EQ(Choice(2).GetSelectedOption().first, "Solid");
    // Only the settings with a preference are found in the file.
    ASSERT_TRUE(client->SavePreferences());
    // The script prints the scale, the three switches and whether the air mode is in the file. The
    // last must be False although the air mode was changed above, because it has no preference.
    std::string shown;
    ASSERT_EQ(testing_support::RunPython("import json,sys\n"
                                         "p=json.load(open('gritbox.pref'))\n"
                                         "print(p['Scale'],p['Fullscreen'],p['FastQuit'],p['ShowAvatars'],"
                                         "'AirMode' in p)\n",
                                         {}, &shown),
              0);
    EXPECT_EQ(shown, "2 True False False False\n");
}

TEST_F(OptionsScreenTest, ModesOutsideTheirRangeAreClampedBeforeTheyReachTheField)
{
    Open();
    // These calls go straight to the controller, past the drop-downs. Each value ends at the
    // nearer end of its range: 9 becomes 4, -1 becomes 0 and 77 becomes 2.
    controller->SetAirMode(9);
    controller->SetGravityMode(-1);
    controller->SetEdgeMode(77);
    EXPECT_EQ(Sim().air->airMode, 4);
    EXPECT_EQ(Sim().gravityMode, 0);
    EXPECT_EQ(Sim().edgeMode, 2);
    EXPECT_EQ(Choice(0).GetSelectedOption().first, "No Update");
}

TEST_F(OptionsScreenTest, LargeScreenNeedsTwiceTheScreenInBothDirections)
{
    struct Row
    {
        int width;
        int height;
        bool accepted;
    };
    // The limit is 1258 x 848. The first row is wide enough but 48 pixels too low, the next two
    // miss by one pixel in one direction, and the last fits exactly.
    const Row rows[] = {{1280, 800, false}, {1258, 847, false}, {1257, 848, false}, {1258, 848, true}};
    for (const Row& row : rows)
    {
        harness->Manager().Scale = 1;
        harness->Manager().SetMaxSize(row.width, row.height);
        Open();
        Toggle("Large screen");
        // After a refusal the current window is the error dialog, so these are its texts, with the
        // title first.
        const std::vector<std::string> message = screens_test::ShownTexts(*harness->Current());
        if (row.accepted)
        {
            EXPECT_EQ(harness->Current(), controller->View()) << row.width << " x " << row.height;
            EXPECT_EQ(harness->Manager().Scale, 2);
            EXPECT_TRUE(Box("Large screen").Checked);
            EXPECT_EQ(client->PrefInteger("Scale", 0), 2);
            continue;
        }
        ASSERT_NE(dynamic_cast<ErrorMessage*>(harness->Current()), nullptr)
            << row.width << " x " << row.height;
        EXPECT_EQ(message.at(0), "Screen resolution error");
        EXPECT_EQ(harness->Manager().Scale, 1);
        EXPECT_FALSE(Box("Large screen").Checked);
        // The fallback is 0, so reading 1 shows that a preference is stored and that it holds the
        // old scale.
        EXPECT_EQ(client->PrefInteger("Scale", 0), 1);
        harness->PressKey(ui::Key::Return);
        harness->Frame();
        EXPECT_EQ(harness->Current(), controller->View());
    }
}

// Turning gravity on while it runs starts a fresh worker, whose maps start at zero.
TEST_F(OptionsScreenTest, NewtonianGravityTurnedOnAgainRestartsTheWorker)
{
    Open();
    Toggle("Newtonian gravity");
    ASSERT_TRUE(Sim().gravity->running);
    // A mark in the running worker's map. Reading 0 there after the next call shows that the
    // worker was replaced, which the running flag alone could not tell.
    Sim().gravity->mass[10][10] = 5.0f;
    controller->SetNewtonianGravity(true);
    EXPECT_TRUE(Sim().gravity->running);
    EXPECT_EQ(Sim().gravity->mass[10][10], 0.0f);
    Toggle("Newtonian gravity");
    EXPECT_FALSE(Sim().gravity->running);
    EXPECT_FALSE(Box("Newtonian gravity").Checked);
}

// Whichever way the screen is left, the typed depth is applied, clamped to the screen's width.
TEST_F(OptionsScreenTest, EveryWayOutAppliesTheTypedDepth)
{
    struct Row
    {
        const char* way;
        const char* typed;
        int depth;
        std::function<void()> leave;
    };
    // The texts cover a negative number, a plain one, one past the limit, and a lone minus sign,
    // which counts as 0. The click at (20, 20) falls outside the window, whose corner is at (164,
    // 38).
    const Row rows[] = {
        {"OK", "-12", -12, [&] { Click(ButtonNamed("OK")); }},
        {"Return", "7", 7, [&] { harness->PressKey(ui::Key::Return); }},
        {"Escape", "99999", OptionsController::kDepthLimit, [&] { harness->PressKey(ui::Key::Escape); }},
        {"a click beside", "-", 0, [&] { harness->Click(20, 20); }},
    };
    for (const Row& row : rows)
    {
        // The counter and the depth outlive a row, so both are reset before the screen opens.
        closedCount = 0;
        harness->Manager().Depth3d = 3;
        Open();
        EXPECT_EQ(DepthBox().GetText(), "3") << row.way;
        TypeDepth(row.typed);
        // Typing alone applies nothing: the manager keeps its 3 until the screen is left.
        EXPECT_EQ(harness->Manager().Depth3d, 3) << row.way;
        row.leave();
        harness->Frame();
        EXPECT_EQ(harness->Manager().Depth3d, row.depth) << row.way;
        EXPECT_TRUE(controller->HasExited) << row.way;
        EXPECT_EQ(closedCount, 1) << row.way;
        EXPECT_NE(harness->Current(), controller->View()) << row.way;
    }
}

// The data folder goes to the desktop's opener as one argument, spaces and quotes and all.
TEST_F(OptionsScreenTest, TheDataFolderReachesTheOpenerAsOneArgument)
{
    const std::string bin = testing_support::MakeScratchDir("opener_bin");
    // The recorder takes the opener's name, and PATH is narrowed to this one folder below, so a
    // lookup of xdg-open finds the recorder.
    std::filesystem::copy_file(testing_support::kProcessRecorder, bin + "/xdg-open");
    // The space, the double quotes and the apostrophe would each be split or swallowed if the path
    // went through a shell command line unquoted.
    const std::string data = std::filesystem::current_path().string() + "/my \"data\" folder's";
    std::filesystem::create_directory(data);
    ASSERT_EQ(chdir(data.c_str()), 0);
    const std::string record = bin + "/record";
    testing_support::ScopedEnvironment path("PATH", bin);
    testing_support::ScopedEnvironment recordName("GRITBOX_RECORD", record);
    Open();
    Click(ButtonNamed("Open Data Folder"));
    const testing_support::RecordedStart start = testing_support::ReadRecordedStart(record);
    ASSERT_TRUE(start.ran);
    // The expected path is the canonical one, absolute and with symbolic links resolved, so it may
    // differ from the text given to chdir.
    EXPECT_EQ(start.arguments,
              (std::vector<std::string>{"xdg-open", std::filesystem::canonical(data).string()}));
    EXPECT_EQ(harness->Current(), controller->View());
}
} // namespace
