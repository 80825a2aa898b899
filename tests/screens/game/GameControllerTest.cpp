/*
 * Tests the game controller with a real client, model and simulation but with a stub view and a
 * recording screen opener, so it mostly runs without a window. The tests make the calls a window
 * would make, such as frame updates, key and mouse events and strokes, and read the result from
 * the simulation, the model, the view's fields or the opener's list. The controller is given the
 * canvas, client, view and opener from outside, so the fixture owns them and ends the controller
 * first.
 */
#include "screens/game/GameController.h"
#include "GameModelFixture.h"
#include "PendingGameView.h"
#include "RecordingScreenOpener.h"
#include "UiHarness.h"
#include "client/SaveRecord.h"
#include "physics/SimulationFixture.h"
#include "physics/air/Air.h"
#include "physics/painting/Brush.h"
#include "physics/tables/ElementIds.h"
#include "render/field/Renderer.h"
#include "screens/game/ScreenOpener.h"
#include "screens/game/quick_options/QuickOption.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/tools/PropertyTool.h"
#include "screens/game/tools/Tool.h"
#include "screens/game/windows/PropertyWindow.h"
#include "toolkit/KeyCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Supplies the pointer position and records what the controller sends back, in public fields that
// a test sets or reads directly.
class StubView : public PendingGameView
{
public:
    ui::Vec2i GetMousePosition() const override { return mouse; }
    void SetHoverSample(const CellSample& sample) override { hover = sample; }
    void SetHudShown(bool shown) override { hudShown = shown; }
    bool GetHudShown() const override { return hudShown; }
    void SetDebugHudShown(bool shown) override { debugHudShown = shown; }
    bool GetDebugHudShown() const override { return debugHudShown; }
    void EnterStampSelectMode() override { stampSelections++; }

    ui::Vec2i mouse;
    CellSample hover{};
    bool hudShown = true;
    bool debugHudShown = false;
    int stampSelections = 0;
};

// Remembers the strength of every operation it is given.
class StrengthProbe : public Tool
{
public:
    StrengthProbe() : Tool(0, "", "", 0, 0, 0, "PROBE") {}
    // The strength is read during the call, so the list shows which value the tool held for that
    // very operation.
    void ApplyPoint(Simulation*, Brush*, ui::Vec2i) override { strengths.push_back(strength); }
    void ApplyLine(Simulation*, Brush*, ui::Vec2i, ui::Vec2i, bool) override
    {
        strengths.push_back(strength);
    }
    void ApplyRect(Simulation*, Brush*, ui::Vec2i, ui::Vec2i) override { strengths.push_back(strength); }
    void ApplyFill(Simulation*, Brush*, ui::Vec2i) override { strengths.push_back(strength); }
    std::vector<float> strengths;
};

// Counts what the controller asks of it and refuses keys when told to.
class CountingOverlay : public DebugInfo
{
public:
    // The counters are references to the test's own variables, because the controller takes
    // ownership of the overlay and the test keeps no pointer to it.
    CountingOverlay(int id, bool refuseKeys, int& draws, int& keys)
        : DebugInfo(id), refuseKeys(refuseKeys), draws(draws), keys(keys)
    {
    }
    void Draw() override { draws++; }
    bool OnKeyDown(int, int, bool, bool, bool, ui::Vec2i) override
    {
        keys++;
        return !refuseKeys;
    }
    bool refuseKeys;
    int& draws;
    int& keys;
};

class GameControllerTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, so that the client is created after the scratch folder is
        // set up. The fixed seed makes random particle behaviour repeat from run to run.
        ScratchWorkingFolder::SetUp();
        SeedRandom(20261226);
        client = std::make_unique<Client>();
        controller = std::make_unique<GameController>(&canvas, *client, &view, &opener);
        // Sets the host from which the discussion link in the sign test is built.
        client->StorePref("Servers.Main", "example.test");
    }
    void TearDown() override
    {
        // The controller takes itself off the client's listeners when it is destroyed, so the
        // client must still exist here.
        controller.reset();
        client.reset();
        ScratchWorkingFolder::TearDown();
    }
    GameModel& Model() { return *controller->Model(); }
    Simulation& Sim() { return *Model().GetSimulation(); }
    int Place(int type, int x, int y) { return Sim().CreateParticle(kCreateForced, x, y, type, -1); }

    Canvas canvas;
    std::unique_ptr<Client> client;
    StubView view;
    RecordingScreenOpener opener;
    std::unique_ptr<GameController> controller;
};
} // namespace

// While paused, only StepOneFrame lets a pass through, and it leaves the pause on. The next update
// moves the sand and brings singleFrame back to 0; the update after that moves nothing again.
TEST_F(GameControllerTest, FrameUpdateRunsTheParticlePassOnlyWhileRunning)
{
    int sand = Place(PT_SAND, 100, 100);
    ASSERT_GE(sand, 0);
    controller->SetPaused(true);
    controller->UpdateFrame();
    EXPECT_EQ(Sim().particles[sand].y, 100.0f);
    controller->StepOneFrame();
    EXPECT_TRUE(Model().IsPaused());
    controller->UpdateFrame();
    float afterStep = Sim().particles[sand].y;
    EXPECT_GT(afterStep, 100.0f);
    EXPECT_EQ(Sim().singleFrame, 0);
    controller->UpdateFrame();
    EXPECT_EQ(Sim().particles[sand].y, afterStep);
    controller->SetPaused(false);
    controller->UpdateFrame();
    EXPECT_GT(Sim().particles[sand].y, afterStep);
    EXPECT_FIELD_CONSISTENT(Sim(), {true});
}

// The field is 612 wide, so x = 611 is its last column and 620 lies beside it. There the view gets
// no field sample, while the renderer's cursor is held at 611.
TEST_F(GameControllerTest, HoverSampleComesFromTheFieldOnlyWhenThePointerIsOverIt)
{
    Place(PT_STNE, 611, 200);
    view.mouse = {611, 200};
    controller->UpdateFrame();
    EXPECT_TRUE(view.hover.inField);
    EXPECT_EQ(view.hover.particle.type, PT_STNE);
    view.mouse = {620, 200};
    controller->UpdateFrame();
    EXPECT_FALSE(view.hover.inField);
    EXPECT_EQ(Model().GetRenderer()->cursorX, 611);
    EXPECT_EQ(Model().GetRenderer()->cursorY, 200);
}

TEST_F(GameControllerTest, AbsentFiguresTakeTheRightButtonsElementOrDust)
{
    const struct
    {
        const char* rightTool;
        int expected;
    } cases[] = {
        {"DEFAULT_PT_WATR", PT_WATR},
        {"DEFAULT_PT_NONE", PT_DUST}, // not an element 1..255
        {"DEFAULT_WL_FAN", PT_DUST},
        {"DEFAULT_UI_WIND", PT_DUST},
    };
    for (const auto& emit : cases)
    {
        // Reset for each case, so that a value left by the case before cannot pass for the new
        // one.
        Sim().stickman1.element = 0;
        Sim().stickman2.element = 0;
        controller->SetActiveTool(GameController::kRightSlot, Model().FindToolByIdentifier(emit.rightTool));
        controller->UpdateFrame();
        EXPECT_EQ(Sim().stickman1.element, emit.expected) << emit.rightTool;
        EXPECT_EQ(Sim().stickman2.element, emit.expected) << emit.rightTool;
    }
    // The right button still holds the wind tool, which would give dust; a figure that is present
    // keeps its own oil instead.
    Sim().stickman1.present = 1;
    Sim().stickman2.present = 1;
    Sim().stickman1.element = PT_OIL;
    controller->UpdateFrame();
    EXPECT_EQ(Sim().stickman1.element, PT_OIL);
}

TEST_F(GameControllerTest, FigureKeysSetAndClearCommandBits)
{
    StickmanRecord& first = Sim().stickman1;
    StickmanRecord& second = Sim().stickman2;
    // Commands are bits: left 1, right 2, up 4, down 8. Releasing left or d copies the whole
    // command into the previous one before its bit is cleared: with d and w held the command is 6,
    // and releasing d gives command 4 and previous 6. Releasing an up or down key leaves the
    // previous command alone.
    const struct
    {
        int key;
        bool press;
        StickmanRecord* figure;
        int command;
        int previous;
    } steps[] = {
        {ui::Key::Left, true, &first, 1, 0},  {ui::Key::Up, true, &first, 5, 0},
        {ui::Key::Left, false, &first, 4, 5}, // releasing left keeps up and remembers the facing
        {ui::Key::Up, false, &first, 0, 5},   {ui::Key::Right, true, &first, 2, 5},
        {ui::Key::Down, true, &first, 10, 5}, {ui::Key::Down, false, &first, 2, 5},
        {'d', true, &second, 2, 0},           {'w', true, &second, 6, 0},
        {'d', false, &second, 4, 6},          {'s', true, &second, 12, 6},
        {'s', false, &second, 4, 6},          {'w', false, &second, 0, 6},
    };
    // With a second figure on the field its letters steer it and do nothing else.
    Place(PT_STKM2, 300, 100);
    ASSERT_EQ(Sim().typeCounts[PT_STKM2], 1);
    int gravityMode = Sim().gravityMode;
    for (const auto& step : steps)
    {
        if (step.press)
        {
            EXPECT_TRUE(controller->HandleKeyDown(step.key, 0, false, false, false));
        }
        else
        {
            EXPECT_TRUE(controller->HandleKeyUp(step.key, 0, false, false, false));
        }
        EXPECT_EQ(step.figure->command, step.command) << step.key << (step.press ? " down" : " up");
        EXPECT_EQ(step.figure->previousCommand, step.previous) << step.key << (step.press ? " down" : " up");
    }
    EXPECT_EQ(Sim().gravityMode, gravityMode);
    EXPECT_EQ(view.stampSelections, 0);
    // With the control flag set, the letters act as shortcuts although the second figure is still
    // on the field: w steps through the three gravity modes and s starts the stamp selection.
    controller->HandleKeyDown('w', 0, false, true, false);
    EXPECT_EQ(Sim().gravityMode, (gravityMode + 1) % 3);
    controller->HandleKeyDown('s', 0, false, true, false);
    EXPECT_EQ(view.stampSelections, 1);
}

TEST_F(GameControllerTest, BrushRadiusSteps)
{
    // A logarithmic step grows with the radius, separately on each axis: 50 goes to 60 but 4 only
    // to 5. The result stays within 0..200, so 198 + 5 ends at 200 and 2 - 5 at 0. Asking for x
    // only and y only together changes nothing.
    const struct
    {
        ui::Vec2i start;
        int delta;
        bool logarithmic, xOnly, yOnly;
        ui::Vec2i expected;
    } cases[] = {
        {{4, 4}, 1, true, false, false, {5, 5}},     {{50, 50}, 1, true, false, false, {60, 60}},
        {{50, 4}, -1, true, false, false, {40, 3}},  {{198, 198}, 5, false, false, false, {200, 200}},
        {{2, 2}, -5, false, false, false, {0, 0}},   {{10, 10}, 1, false, true, false, {11, 10}},
        {{10, 10}, 1, false, false, true, {10, 11}}, {{10, 10}, 1, false, true, true, {10, 10}},
    };
    Brush* brush = Model().GetBrush();
    for (const auto& step : cases)
    {
        brush->SetRadius(step.start);
        controller->ChangeBrushRadius(step.delta, step.logarithmic, step.xOnly, step.yOnly);
        EXPECT_EQ(brush->radius, step.expected)
            << step.start.X << "," << step.start.Y << " by " << step.delta;
        // The centre adds 1 to the two halves: radius 5 gives size 11.
        EXPECT_EQ(brush->size, ui::Vec2i(2 * step.expected.X + 1, 2 * step.expected.Y + 1));
    }
}

TEST_F(GameControllerTest, ZoomSizeAndPlacement)
{
    // The magnification is 256 divided by the source size, rounded down: 256 / 11 gives 23 and 256
    // / 5 gives 51. A size below 5 is raised to 5, as 6 - 3 shows.
    const struct
    {
        int start, delta;
        bool logarithmic;
        int size, magnification;
    } cases[] = {
        {10, 1, true, 11, 23},
        {60, 1, true, 64, 4},
        {9, 1, true, 10, 25},
        {6, -3, false, 5, 51},
    };
    for (const auto& step : cases)
    {
        Model().SetZoomSourceSize(step.start);
        controller->ChangeZoomSourceSize(step.delta, step.logarithmic);
        EXPECT_EQ(Model().GetZoomSourceSize(), step.size) << step.start;
        EXPECT_EQ(Model().GetMagnification(), step.magnification) << step.start;
    }
    Model().SetZoomSourceSize(32);
    Model().SetMagnification(8);
    // The magnifier goes to the side away from the pointer. 305 is left of the middle at 306, so
    // it sits at the right edge, 612 - 256 = 356. The source is centred on the pointer, 305 - 16 =
    // 289, and kept inside the field, so 10 - 16 becomes 0.
    controller->PlaceZoom({305, 10});
    EXPECT_EQ(Model().GetMagnifierPosition(), ui::Vec2i(612 - 32 * 8, 0));
    EXPECT_EQ(Model().GetZoomSource(), ui::Vec2i(305 - 16, 0));
    // In the right half the magnifier changes to the left edge. 380 - 16 = 364 would let the
    // source run past the bottom, so it stops at 384 - 32 = 352.
    controller->PlaceZoom({306, 380});
    EXPECT_EQ(Model().GetMagnifierPosition(), ui::Vec2i(0, 0));
    EXPECT_EQ(Model().GetZoomSource(), ui::Vec2i(306 - 16, 384 - 32));
    controller->PlaceZoom({611, 0});
    EXPECT_EQ(Model().GetZoomSource(), ui::Vec2i(612 - 32, 0));
}

// Points, whether single or joined up, get the model's 10, while a line, a rectangle or a fill
// gets 1 on the same tool.
TEST_F(GameControllerTest, StrokesUseTheModelsStrengthOnlyForPoints)
{
    auto* probe = new StrengthProbe();
    Model().GetMenus()[GameModel::kToolsMenu]->AddTool(probe); // the menu owns it from now on
    Model().SetActiveTool(GameController::kLeftSlot, probe);
    controller->SetToolStrength(10.0f);
    controller->StrokePoints(0, {10, 10}, {10, 10}, false);
    controller->StrokePoints(0, {10, 10}, {12, 10}, true);
    controller->StrokeLine(0, {10, 10}, {20, 10});
    controller->StrokeRect(0, {10, 10}, {20, 20});
    controller->StrokeFill(0, {10, 10});
    EXPECT_EQ(probe->strengths, (std::vector<float>{10.0f, 10.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Model().GetLastTool(), probe);
    // An empty slot draws nothing.
    Model().SetActiveTool(GameController::kRightSlot, nullptr);
    controller->StrokePoints(1, {10, 10}, {10, 10}, false);
    EXPECT_EQ(probe->strengths.size(), 5u);
}

TEST_F(GameControllerTest, SettingToolsFollowsTheSlotRules)
{
    controller->SelectMenu(GameModel::kDecorationMenu);
    EXPECT_TRUE(Model().IsColourBarShown());
    Tool* clear = Model().FindToolByIdentifier("DEFAULT_DECOR_CLR");
    // This decoration tool is put on the middle button but ends up in slot 0, the left one.
    controller->SetActiveTool(GameController::kMiddleSlot, clear);
    EXPECT_EQ(Model().GetActiveTool(0), clear);
    EXPECT_EQ(Model().GetLastTool(), clear);
    controller->SelectMenu(8);
    EXPECT_FALSE(Model().IsColourBarShown());

    Tool* gravityWall = Model().FindToolByIdentifier("DEFAULT_WL_GRVTY");
    ASSERT_NE(gravityWall, nullptr);
    // The gravity mask is shown when this wall is put on a button, and putting water in the same
    // slot hides it again.
    controller->SetActiveTool(GameController::kRightSlot, gravityWall);
    EXPECT_TRUE(Model().GetRenderer()->gravityMaskShown);
    controller->SetActiveTool(GameController::kRightSlot, Model().FindToolByIdentifier("DEFAULT_PT_WATR"));
    EXPECT_FALSE(Model().GetRenderer()->gravityMaskShown);
    // Filling the replace slot also writes the element into the simulation.
    controller->SetActiveTool(GameController::kReplaceSlot, Model().FindToolByIdentifier("DEFAULT_PT_STNE"));
    EXPECT_EQ(Sim().replaceElement, PT_STNE);
}

TEST_F(GameControllerTest, CyclingModesShowsTheirBanners)
{
    const char* gravity[] = {"Gravity: Off", "Gravity: Radial", "Gravity: Vertical"};
    for (const char* banner : gravity)
    {
        controller->CycleGravityMode();
        EXPECT_EQ(Model().GetStatusBanner(), banner);
    }
    // Five calls go once round the air modes, so the last banner, Air: On, belongs to mode 0,
    // which is checked below.
    const char* air[] = {"Air: Pressure Off", "Air: Velocity Off", "Air: Off", "Air: No Update", "Air: On"};
    for (const char* banner : air)
    {
        controller->CycleAirMode();
        EXPECT_EQ(Model().GetStatusBanner(), banner);
    }
    EXPECT_EQ(Sim().air->airMode, 0);
}

TEST_F(GameControllerTest, SignLinksAreFollowedOnReleaseWithTheTargetEncoded)
{
    // The braces hold a kind letter, a target and, after the bar, a label. Here c leads to a save
    // preview, t to a discussion thread and s to a search; text without braces is no link.
    Sim().signs.emplace_back("{c:123|Open}", 100, 100, 0);
    Sim().signs.emplace_back("{t:4207|Thread}", 100, 200, 0);
    Sim().signs.emplace_back("{s:sand box|Find}", 300, 100, 0);
    Sim().signs.emplace_back("plain", 300, 200, 0);
    // Both results are kept: a click on a link returns false for press and release, while a click
    // on the plain sign returns true for both and opens nothing.
    auto click = [&](int x, int y, int releaseKind = 0)
    {
        bool pressed = controller->HandleMouseDown(x, y, 1);
        bool released = controller->HandleMouseUp(x, y, 1, releaseKind);
        return std::make_pair(pressed, released);
    };
    // A link sign's box lies above its point; a point inside each box:
    EXPECT_EQ(click(102, 85), std::make_pair(false, false));
    EXPECT_EQ(click(102, 185), std::make_pair(false, false));
    EXPECT_EQ(click(302, 85), std::make_pair(false, false));
    EXPECT_EQ(click(302, 185), std::make_pair(true, true));
    EXPECT_EQ(opener.opened, (std::vector<std::string>{
                                 "preview 123",
                                 "url http://example.test/Discussions/Thread/View.html?Thread=4207",
                                 "search sand box",
                             }));
    opener.opened.clear();
    // Pressed on a link, released on empty field, or released because another window came up: nothing.
    controller->HandleMouseDown(102, 85, 1);
    controller->HandleMouseUp(500, 300, 1, 0);
    controller->HandleMouseDown(102, 85, 1);
    controller->HandleMouseUp(102, 85, 1, 1);
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(GameControllerTest, ButtonSignSparksTheConductorAtItsPoint)
{
    Place(PT_METL, 200, 200);
    Sim().signs.emplace_back("{b|Press}", 200, 200, 0);
    // The click lands in the sign's box, above its point, but the spark must appear in the metal
    // at (200, 200).
    controller->HandleMouseDown(202, 185, 1);
    controller->HandleMouseUp(202, 185, 1, 0);
    // The map is indexed [y][x], and an entry holds the particle's index above its low 8 bits,
    // hence the shift.
    EXPECT_EQ(Sim().particles[Sim().particleMap[200][200] >> 8].type, PT_SPRK);
    controller->ClearAllSparks();
    EXPECT_EQ(Sim().particles[Sim().particleMap[200][200] >> 8].type, PT_METL);
    EXPECT_EQ(Sim().typeCounts[PT_SPRK], 0);
    EXPECT_FIELD_CONSISTENT(Sim());
}

TEST_F(GameControllerTest, ConsoleOptionOpensTheConsoleThroughTheOpener)
{
    // Relies on the console option being the last in the list; an option added after it would be
    // activated instead.
    Model().GetQuickOptions().back()->Activate();
    EXPECT_EQ(opener.opened, std::vector<std::string>{"console"});
}

// The profile button leads to the signed-in user's own profile, and to signing in when nobody is.
TEST_F(GameControllerTest, TheProfileOpensForTheSignedInUserElseTheSignIn)
{
    // Nobody is signed in yet, so this leads to the sign-in. OpenSignIn goes there even when alice
    // is signed in.
    controller->OpenUserProfile();
    client->ChangeUser(SessionUser(7, "alice"));
    controller->OpenUserProfile();
    controller->OpenSignIn();
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"sign-in", "profile alice", "sign-in"}));
}

// Tags open only for an online save the server knows (id not 0).
TEST_F(GameControllerTest, TheTagEditorOpensOnlyForAnOnlineSaveWithAnId)
{
    SaveRecord unsent(0, 0, 0, 0, "alice", "Draft");
    Model().SetOnlineSave(&unsent);
    controller->OpenSaveTags();
    SaveRecord save(42, 0, 0, 0, "alice", "Sand castle");
    Model().SetOnlineSave(&save);
    controller->OpenSaveTags();
    EXPECT_EQ(opener.opened, std::vector<std::string>{"tags 42"});
}

TEST_F(GameControllerTest, OverlaysTakePartOnlyWhileTheirBitIsSet)
{
    int draws[2] = {0, 0};
    int keys[2] = {0, 0};
    controller->AddDebugOverlay(std::make_unique<CountingOverlay>(1, true, draws[0], keys[0]));
    controller->AddDebugOverlay(std::make_unique<CountingOverlay>(2, false, draws[1], keys[1]));
    controller->HandleAfterDraw();
    EXPECT_TRUE(controller->HandleKeyDown('q', 'q', false, false, false));
    EXPECT_EQ(draws[0] + draws[1] + keys[0] + keys[1], 0);
    // An overlay's id is the bit that turns it on, so 1 | 2 enables both and 2 only the second.
    controller->SetDebugFlags(1 | 2);
    controller->HandleAfterDraw();
    // The first refuses the key; the second is still asked.
    EXPECT_FALSE(controller->HandleKeyDown('q', 'q', false, false, false));
    EXPECT_EQ(draws[0], 1);
    EXPECT_EQ(draws[1], 1);
    EXPECT_EQ(keys[1], 1);
    controller->SetDebugFlags(2);
    // The refusing overlay is off now, so the key goes through and its count stays at 1.
    EXPECT_TRUE(controller->HandleKeyDown('q', 'q', false, false, false));
    EXPECT_EQ(keys[0], 1);
}

TEST_F(GameControllerTest, PuttingThePropertyToolOnAButtonOpensItsWindow)
{
    ui_test::UiHarness harness;
    Tool* before = controller->GetActiveTool(GameController::kRightSlot);
    PropertyTool property;
    controller->SetActiveTool(GameController::kRightSlot, &property);
    auto* window = dynamic_cast<PropertyWindow*>(harness.Current());
    ASSERT_NE(window, nullptr);
    harness.Pop();
    delete window;

    // The property tool is a local variable, so the slot must let go of it before the test ends.
    // Putting the earlier tool back opens no window.
    controller->SetActiveTool(GameController::kRightSlot, before);
    EXPECT_EQ(harness.Current(), nullptr);
}
