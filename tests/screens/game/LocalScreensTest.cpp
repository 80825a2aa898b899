/*
 * Drives the element search, the colour picker and the local save browser through a real
 * GameController, with a UiHarness feeding keys and clicks and running frames. A test opens a
 * screen, through the controller or directly over tools of its own, sends input, runs a frame and
 * then reads the controller's model. A screen counts as closed once the harness's current window
 * is again the base window pushed in SetUp. Windows and the controller share bare pointers to the
 * fixture's members, so the order of creation and teardown matters.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PendingGameView.h"
#include "RecordingScreenOpener.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/ScratchWorkingFolder.h"
#include "render/Canvas.h"
#include "screens/dialogs/ColourPickerActivity.h"
#include "screens/dialogs/FileBrowserActivity.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/tools/Tool.h"
#include "screens/game/widgets/ToolButton.h"
#include "screens/game/windows/ElementSearchActivity.h"
#include "screens/tiles/SaveButton.h"
#include "support/TestSupport.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Textbox.h"

namespace
{
using ui_test::UiHarness;
using Names = std::vector<std::string>;

// The search window is centred at (196, 61); its first result at window (10, 50).
constexpr int kX = 196;
constexpr int kY = 61;

// The controller is given the canvas, view and opener by address and the client by reference. They
// are declared before it, so they are still alive whenever it is destroyed.
class LocalScreensTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        ScratchWorkingFolder::SetUp();
        harness = std::make_unique<UiHarness>();
        // Lies under the screens that the tests open. Comparing it with the harness's current
        // window tells whether a screen has closed, so it has to stay pushed for the whole test.
        base = harness->Push(new ui::Window({0, 0}, {629, 424}));
        client = std::make_unique<Client>();
        controller = std::make_unique<GameController>(&canvas, *client, &view, &opener);
    }
    void TearDown() override
    {
        // The search windows were handed the controller, and the controller refers to the client,
        // so teardown goes from the user to the used: harness, controller, client.
        harness.reset();
        controller.reset();
        client.reset();
        ScratchWorkingFolder::TearDown();
    }

    // A search over tools of these names, made here.
    ElementSearchActivity* OpenOver(const Names& names)
    {
        // The search receives bare pointers while ownTools keeps the tools alive. A second call
        // frees the tools of the first, so a search opened earlier must not be used after it.
        ownTools.clear();
        std::vector<Tool*> tools;
        for (const std::string& name : names)
        {
            // The identifier is "ID_" plus the name, so a nameless tool still has the identifier
            // "ID_". The colour 10, 20, 30 is what the buttons' fill is compared with later.
            ownTools.push_back(std::make_unique<Tool>(0, name, "", 10, 20, 30, "ID_" + name));
            tools.push_back(ownTools.back().get());
        }
        auto* search = new ElementSearchActivity(controller.get(), tools);
        harness->Frame();
        return search;
    }
    // One key a frame, as a player types: rebuilding the results ends the delivery of the key.
    void Type(const std::string& text)
    {
        for (char character : text)
        {
            // The character serves both as the key and as the typed text: 'w' is passed as 119
            // twice. This suits plain ASCII, since a negative char would turn into a large 16-bit
            // value.
            harness->PressKey(character, static_cast<uint16_t>(character));
            harness->Frame();
        }
    }
    static Names Shown(const ElementSearchActivity& search)
    {
        // Keeps the order of the buttons, so comparing two lists checks the ranking as well as the
        // selection.
        Names identifiers;
        for (ToolButton* button : search.GetToolButtons())
            identifiers.push_back(button->GetIdentifier());
        return identifiers;
    }
    // Gives null when the top window is something other than a search, for instance after the
    // search has closed, so a test should check it before relying on it.
    ElementSearchActivity* Search() const { return dynamic_cast<ElementSearchActivity*>(harness->Current()); }
    Tool* Active(int slot) const { return controller->GetActiveTool(slot); }
    Tool* ToolNamed(const std::string& identifier) const
    {
        return controller->Model()->FindToolByIdentifier(identifier);
    }

    Canvas canvas;
    std::unique_ptr<UiHarness> harness;
    ui::Window* base = nullptr;
    std::unique_ptr<Client> client;
    PendingGameView view;
    RecordingScreenOpener opener;
    std::unique_ptr<GameController> controller;
    std::vector<std::unique_ptr<Tool>> ownTools;
};

// Matching ignores case, and within a rank the tools keep their given order. For "wat", WAT is
// exact, WATR and Water start with it, and SWAT and sWatch contain it. For the empty query the
// nameless tool is the exact match and comes first, with the others behind it in their given
// order.
TEST_F(LocalScreensTest, RanksExactThenPrefixThenContainedMatches)
{
    struct Case
    {
        std::string query;
        Names shown;
    };
    const Case cases[] = {
        {"wat", {"ID_WAT", "ID_WATR", "ID_Water", "ID_SWAT", "ID_sWatch"}},
        {"WAT", {"ID_WAT", "ID_WATR", "ID_Water", "ID_SWAT", "ID_sWatch"}},
        {"wAtR", {"ID_WATR"}},
        {"", {"ID_", "ID_SWAT", "ID_WATR", "ID_FIRE", "ID_WAT", "ID_Water", "ID_sWatch"}},
        {"tch", {"ID_sWatch"}},
        {"zzz", {}},
    };
    ElementSearchActivity* search = OpenOver({"SWAT", "WATR", "", "FIRE", "WAT", "Water", "sWatch"});
    for (const Case& c : cases)
    {
        SCOPED_TRACE("query '" + c.query + "'");
        search->FilterTools(c.query);
        EXPECT_EQ(Shown(*search), c.shown);
        // The first result is null when nothing matches, which gives "" here. The nameless tool
        // gives "ID_" instead, so the two cases stay distinct.
        EXPECT_EQ(search->GetFirstResult() ? "ID_" + search->GetFirstResult()->GetName() : "",
                  c.shown.empty() ? "" : c.shown[0]);
    }
}

TEST_F(LocalScreensTest, ShowsAtMost84ResultsInSevenColumnsButRanksThemAll)
{
    Names names;
    for (int i = 0; i < 100; ++i)
        names.push_back("T" + std::to_string(i));
    // With the hundred names above this makes 101 tools, 17 more than are shown.
    names.push_back("t");
    ElementSearchActivity* search = OpenOver(names);
    ASSERT_EQ(search->GetToolButtons().size(), 84u);
    struct Case
    {
        size_t index;
        ui::Vec2i position;
    };
    // Columns are 31 apart and rows 19. Index 83 is row 11, column 6, so it lies at 10 + 6 * 31 =
    // 196 and 50 + 11 * 19 = 259.
    for (const Case& c : {Case{0, {10, 50}}, Case{6, {196, 50}}, Case{7, {10, 69}}, Case{83, {196, 259}}})
    {
        EXPECT_EQ(search->GetToolButtons()[c.index]->Position, c.position) << c.index;
        EXPECT_EQ(search->GetToolButtons()[c.index]->Size, ui::Vec2i(30, 18));
    }
    // The exact match ranked last among the tools comes first; the tools past 84 stay out of sight.
    search->FilterTools("T");
    EXPECT_EQ(search->GetFirstResult(), ownTools.back().get());
    EXPECT_EQ(Shown(*search).front(), "ID_t");
    // All 101 names match. The exact match takes the first of the 84 places, leaving 83 for T0 to
    // T82.
    EXPECT_EQ(Shown(*search).back(), "ID_T82");
    for (ToolButton* button : search->GetToolButtons())
        EXPECT_EQ(button->Look.FillNormal, ui::Colour(10, 20, 30, 255));
}

TEST_F(LocalScreensTest, ClickingAResultTakesItForThatMouseButtonsSlot)
{
    struct Case
    {
        unsigned mouseButton;
        int slot;
    };
    // Button 3 goes with the right slot and button 2 with the middle one, so the button numbers do
    // not run in the order left, right, middle.
    for (const Case& c : {Case{1, GameController::kLeftSlot}, Case{3, GameController::kRightSlot},
                          Case{2, GameController::kMiddleSlot}})
    {
        SCOPED_TRACE("mouse button " + std::to_string(c.mouseButton));
        controller->OpenElementSearch();
        Type("watr");
        ASSERT_NE(Search(), nullptr);
        ASSERT_EQ(Search()->GetToolButtons().size(), 1u);
        const ui::Vec2i centre = UiHarness::CentreOf(*Search()->GetToolButtons()[0]);
        harness->Click(centre.X, centre.Y, c.mouseButton);
        EXPECT_EQ(Active(c.slot), ToolNamed("DEFAULT_PT_WATR"));
        // The tool is already in its slot after the click, but the window is compared with the
        // base only after a further frame.
        harness->Frame();
        EXPECT_EQ(harness->Current(), base);
    }
}

TEST_F(LocalScreensTest, ReturnTakesTheFirstResultAndEscapeOrNoResultLeavesTheTools)
{
    // Starting from a known tool makes the later change to WATR visible, and gives the search a
    // selected tool to mark.
    controller->SetActiveTool(GameController::kLeftSlot, ToolNamed("DEFAULT_PT_STNE"));
    controller->OpenElementSearch();
    EXPECT_EQ(Search()->Position, ui::Vec2i(kX, kY));
    // The search opens listing the tools of every menu, the nameless ones (walls) first.
    size_t menuTools = 0;
    for (Menu* menu : controller->Model()->GetMenus())
        menuTools += menu->GetToolList().size();
    EXPECT_EQ(Search()->GetToolButtons().size(), std::min<size_t>(menuTools, 84));
    EXPECT_EQ(Search()->GetFirstResult()->GetName(), "");
    harness->Frame();
    harness->SavePng("element_search.png");
    Type("stne");
    ASSERT_EQ(Search()->GetToolButtons().size(), 1u);
    // STNE was put in the left slot above, so its button must show that slot as its selection.
    EXPECT_EQ(Search()->GetToolButtons()[0]->GetSelection(), GameController::kLeftSlot);
    // Removes the four letters of "stne", with a frame after each key for the same reason as in
    // Type.
    for (int i = 0; i < 4; ++i)
    {
        harness->PressKey(ui::Key::Backspace);
        harness->Frame();
    }
    Type("watr");
    harness->PressKey(ui::Key::Return);
    harness->Frame();
    EXPECT_EQ(Active(GameController::kLeftSlot), ToolNamed("DEFAULT_PT_WATR"));
    EXPECT_EQ(harness->Current(), base);

    struct Case
    {
        const char* how;
        bool closes;
    };
    // With no result to take, Return, Escape and Close shut the window while OK leaves it open. In
    // each case the left slot keeps the WATR chosen above.
    for (const Case& c : {Case{"Return", true}, Case{"Escape", true}, Case{"OK", false}, Case{"Close", true}})
    {
        SCOPED_TRACE(c.how);
        controller->OpenElementSearch();
        ElementSearchActivity* search = Search();
        Type("zq");
        ASSERT_EQ(search->GetFirstResult(), nullptr);
        EXPECT_TRUE(search->GetToolButtons().empty());
        // The clicks are offsets from the window's corner: OK at (177, 295) is (373, 356) on the
        // screen, and Close at (59, 295) is (255, 356).
        const std::string how = c.how;
        if (how == "Return")
            harness->PressKey(ui::Key::Return);
        else if (how == "Escape")
            harness->PressKey(ui::Key::Escape);
        else
            harness->Click(how == "OK" ? kX + 177 : kX + 59, kY + 295);
        harness->Frame();
        EXPECT_EQ(harness->Current() == base, c.closes);
        EXPECT_EQ(Active(GameController::kLeftSlot), ToolNamed("DEFAULT_PT_WATR"));
        if (!c.closes)
        {
            // The OK case leaves the search open, so it is taken off the harness before being
            // freed. Otherwise the next case would open its search on top of it and could not get
            // back to the base window.
            harness->Pop();
            delete search;
        }
    }
}
TEST_F(LocalScreensTest, ThePickedColourBecomesTheDecorationColourAndThePresets)
{
    // The selected preset is the one that follows the decoration colour, so index 2 is the entry
    // checked at the end.
    controller->SelectColourPreset(2);
    controller->SetDecorationColour(ui::Colour(10, 20, 30, 40));
    // Escape has to come first: it leaves red at 10, which the second pass expects to find in the
    // box. After Return the box would start at 99.
    for (int key : {ui::Key::Escape, ui::Key::Return})
    {
        controller->OpenColourPicker();
        auto* picker = dynamic_cast<ColourPickerActivity*>(harness->Current());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(UiHarness::FindAll<ui::Textbox>(*picker)[0]->GetText(), "10");
        // Red 99 typed into the first box, then Escape leaves the colour or Return takes it.
        const ui::Vec2i box = UiHarness::CentreOf(*UiHarness::FindAll<ui::Textbox>(*picker)[0]);
        harness->Click(box.X, box.Y);
        // Three strokes are enough for any channel value from 0 to 255; the box holds two digits
        // here.
        for (int i = 0; i < 3; ++i)
            harness->PressKey(ui::Key::Backspace);
        Type("99");
        harness->PressKey(key);
        harness->Frame();
        EXPECT_EQ(harness->Current(), base);
        if (key == ui::Key::Escape)
        {
            EXPECT_EQ(controller->Model()->GetDecorationColour(), ui::Colour(10, 20, 30, 40));
        }
    }
    // Only red was typed, so green, blue and the alpha of 40 must come through unchanged.
    EXPECT_EQ(controller->Model()->GetDecorationColour(), ui::Colour(99, 20, 30, 40));
    EXPECT_EQ(controller->Model()->GetColourPresets()[2], ui::Colour(99, 20, 30, 40));
}
TEST_F(LocalScreensTest, TheChosenLocalSaveOpensIntoTheGame)
{
    // The path is relative to the working folder. mkdir fails on a folder that already exists, so
    // the test needs to start without one.
    ASSERT_EQ(mkdir("Saves", 0755), 0);
    GameSave field(8, 6);
    // The saved field is paused while the controller is set running below, so the pause seen at
    // the end must come from opening the save.
    field.paused = true;
    testing_support::WriteFile("Saves/paused.cgs", field.ToByteVector());
    controller->SetPaused(false);
    controller->OpenLocalBrowse();
    auto* browser = dynamic_cast<FileBrowserActivity*>(harness->Current());
    ASSERT_NE(browser, nullptr);
    // The browser is ticked until it has finished its work. The limit of 20000 turns, at least 2
    // seconds of sleeping, keeps a browser that stays busy from hanging the test.
    for (int i = 0; i < 20000 && browser->IsBusy(); ++i)
    {
        harness->Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_EQ(browser->GetTiles().size(), 1u);
    {
        // The tile is opened by a direct call instead of a delivered click, so the dispatch scope
        // is set up by hand. The braces end it before the next frame runs.
        ui::Window::DispatchScope scope(*browser);
        browser->GetTiles()[0]->TriggerOpen();
    }
    harness->Frame();
    EXPECT_EQ(harness->Current(), base);
    // Stops the test on null, because the next check reads through this pointer.
    ASSERT_NE(controller->Model()->GetSaveFile(), nullptr);
    EXPECT_EQ(controller->Model()->GetSaveFile()->GetPath(), "Saves/paused.cgs");
    EXPECT_TRUE(controller->Model()->IsPaused());
}
} // namespace
