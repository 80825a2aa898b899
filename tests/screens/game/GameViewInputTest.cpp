/*
 * Plays the game window through the headless harness with mouse and keys, then checks what arrived
 * in the simulation, the model, the renderer, the pixels and the files. A test starts with the
 * simulation paused and the introduction closed, and a stroke with the left button paints water.
 * Events act in the order they are sent, so a modifier must be held before the press it should
 * affect. Pixels, screenshots and recorded frames are looked at only after a Draw. The two key
 * tables run their rows on one screen, and state passes from row to row.
 */
#include "GameViewFixture.h"
#include "client/GameSave.h"
#include "physics/Simulation.h"
#include "physics/SimulationFixture.h"
#include "physics/air/Air.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/painting/Brush.h"
#include "physics/tables/ElementIds.h"
#include "platform/Crc32.h"
#include "render/Canvas.h"
#include "render/field/Renderer.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/tools/Tool.h"
#include "screens/game/windows/ElementSearchActivity.h"
#include "support/TestSupport.h"
#include "toolkit/KeyCodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using ui_test::UiHarness;

// Its members are public because the rows of the key tables are lambdas that get the fixture by
// reference and reach in from outside.
class GameViewInputTest : public GameViewFixture
{
public:
    void SetUp() override
    {
        GameViewFixture::SetUp();
        // Nothing moves: what a stroke paints stays where it was painted.
        controller->SetPaused(true);
        // The introduction is up when the window first shows and F1 toggles it, so one press
        // clears it away from the pixels that tests count.
        harness->PressKey(ui::Key::F1);
    }

    bool WaterAt(int x, int y) { return Sim().CellHoldsType(x, y, PT_WATR); }
    Simulation& Sim() { return *Model().GetSimulation(); }
    // Makes one stroke: press at the start, a move to each point, release at the last. The path
    // needs at least one point, since the release reads its last element.
    void Drag(ui::Vec2i from, std::vector<ui::Vec2i> path)
    {
        harness->MoveMouse(from.X, from.Y);
        harness->MouseDown(from.X, from.Y);
        for (ui::Vec2i point : path)
            harness->MoveMouse(point.X, point.Y);
        harness->MouseUp(path.back().X, path.back().Y);
    }
};

TEST_F(GameViewInputTest, AFreeHandStrokePaintsAlongThePath)
{
    Drag({100, 100}, {{140, 100}, {180, 140}});
    // Besides the points the pointer visited, (120, 100) and (160, 120) lie halfway along the two
    // segments, so the gaps between mouse events must have been filled.
    for (ui::Vec2i point : {ui::Vec2i(100, 100), ui::Vec2i(120, 100), ui::Vec2i(140, 100),
                            ui::Vec2i(160, 120), ui::Vec2i(180, 140)})
        EXPECT_TRUE(WaterAt(point.X, point.Y)) << point.X << "," << point.Y;
    // Lies off both segments; water here would mean the stroke painted an area instead of a path.
    EXPECT_FALSE(WaterAt(120, 140));
    EXPECT_FIELD_CONSISTENT(Sim());
}

TEST_F(GameViewInputTest, ShiftDrawsALineAndCtrlABoxOnTheRelease)
{
    HoldKey(ui::Key::RightShift);
    EXPECT_EQ(view->GetDrawMode(), GameView::DrawLine);
    harness->MoveMouse(100, 200);
    harness->MouseDown(100, 200);
    harness->MoveMouse(200, 250);
    // (150, 225) is the middle of the line from (100, 200) to (200, 250). It must stay empty while
    // the button is down, because a line is painted on the release.
    EXPECT_FALSE(WaterAt(150, 225));
    harness->MouseUp(200, 250);
    EXPECT_TRUE(WaterAt(150, 225));
    ReleaseKey(ui::Key::RightShift);

    HoldKey(ui::Key::RightCtrl);
    EXPECT_EQ(view->GetDrawMode(), GameView::DrawBox);
    Drag({300, 100}, {{340, 140}});
    ReleaseKey(ui::Key::RightCtrl);
    // The middle and a corner of the box are filled, while (360, 160) is 20 pixels beyond the
    // opposite corner.
    EXPECT_TRUE(WaterAt(320, 120));
    EXPECT_TRUE(WaterAt(300, 100));
    EXPECT_FALSE(WaterAt(360, 160));
    // With both modifiers released, the mode has to fall back to free-hand drawing.
    EXPECT_EQ(view->GetDrawMode(), GameView::DrawPoints);
}

TEST_F(GameViewInputTest, ShiftDuringAStrokeWaitsForTheNextStroke)
{
    harness->MoveMouse(100, 100);
    harness->MouseDown(100, 100);
    HoldKey(ui::Key::RightShift);
    // The mode is settled when the button goes down. Shift pressed later must not turn a
    // half-drawn free-hand stroke into a line; it counts once the button is up.
    EXPECT_EQ(view->GetDrawMode(), GameView::DrawPoints);
    harness->MouseUp(100, 100);
    EXPECT_EQ(view->GetDrawMode(), GameView::DrawLine);
    ReleaseKey(ui::Key::RightShift);
}

TEST_F(GameViewInputTest, CtrlShiftClickFillsTheEnclosedArea)
{
    // A box of stone walls the water in.
    controller->SetActiveTool(1, Model().GetToolForElement(PT_STNE));
    // Four lines drawn corner to corner, the end of one being the start of the next, so that the
    // wall has no gap for the fill to run through.
    for (auto [from, to] : {std::pair{ui::Vec2i(50, 50), ui::Vec2i(150, 50)},
                            {{150, 50}, {150, 150}},
                            {{150, 150}, {50, 150}},
                            {{50, 150}, {50, 50}}})
    {
        HoldKey(ui::Key::RightShift);
        harness->MoveMouse(from.X, from.Y);
        // Button 3 draws with the tool in slot 1, which is stone here, and the left button keeps
        // its water for the fill.
        harness->MouseDown(from.X, from.Y, 3);
        harness->MouseUp(to.X, to.Y, 3);
        ReleaseKey(ui::Key::RightShift);
    }
    HoldKey(ui::Key::RightCtrl);
    HoldKey(ui::Key::RightShift);
    EXPECT_EQ(view->GetDrawMode(), GameView::DrawFill);
    harness->Click(100, 100);
    ReleaseKey(ui::Key::RightShift);
    ReleaseKey(ui::Key::RightCtrl);
    EXPECT_TRUE(WaterAt(100, 100));
    // Near a corner of the box and away from the click, so the fill must have spread and not just
    // painted the brush.
    EXPECT_TRUE(WaterAt(60, 140));
    // Outside the wall at x = 150; water here would mean that the fill leaked.
    EXPECT_FALSE(WaterAt(200, 100));
    EXPECT_FIELD_CONSISTENT(Sim());
}

TEST_F(GameViewInputTest, ASelectionOutlinesItsRectangleAndARightClickCancelsIt)
{
    harness->PressKey('c', 'c', false, true);
    EXPECT_EQ(view->GetSelectMode(), GameView::SelectCopy);
    EXPECT_NE(view->GetInfoText().find("area to copy (right click = cancel)"), std::string::npos);
    // Drags from the larger corner to the smaller one, the direction in which an outline that does
    // not sort its corners would go wrong.
    harness->MoveMouse(160, 180);
    harness->MouseDown(160, 180);
    harness->MoveMouse(60, 80);
    harness->Draw();
    // The outline runs from the smaller corner to the larger one, whichever way the drag went.
    EXPECT_LT(harness->CountPixels(60, 80, 101, 1, 0), 101);
    EXPECT_LT(harness->CountPixels(60, 180, 101, 1, 0), 101);
    // The rectangle is 160 - 60 + 1 = 101 pixels wide. Its own rows at 80 and 180 hold some pixels
    // that are not black, and the rows just outside, 79 and 181, must be black throughout.
    EXPECT_EQ(harness->CountPixels(60, 79, 101, 1, 0), 101);
    EXPECT_EQ(harness->CountPixels(60, 181, 101, 1, 0), 101);
    // Releasing the button completes the copy and ends the selecting.
    harness->MouseUp(60, 80);
    EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);

    harness->PressKey('s', 's');
    EXPECT_EQ(view->GetSelectMode(), GameView::SelectStamp);
    harness->Click(100, 100, 3);
    EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);
}

TEST_F(GameViewInputTest, NoMenuIsSelectedByHoveringDuringAStroke)
{
    // The button is recognised by its tool tip, which is the menu's description; the assertion
    // below stops the test if none matches.
    ui::Button* walls = nullptr;
    for (ui::Button* button : view->GetMenuButtons())
    {
        if (button->GetToolTip() == Model().GetMenus()[GameModel::kWallsMenu]->GetDescription())
            walls = button;
    }
    ASSERT_NE(walls, nullptr);
    const int before = Model().GetSelectedMenu();
    harness->MoveMouse(100, 100);
    harness->MouseDown(100, 100);
    ui::Vec2i centre = UiHarness::CentreOf(*walls);
    // Two moves with a frame before each keep the pointer on the button long enough to count as
    // hovering, one pixel apart so that the second is a real move.
    MoveTo(centre.X, centre.Y);
    MoveTo(centre.X, centre.Y + 1);
    harness->MouseUp(centre.X, centre.Y + 1);
    // The button stayed down all the while, so the menu from before the stroke must still be
    // selected.
    EXPECT_EQ(Model().GetSelectedMenu(), before);
}

TEST_F(GameViewInputTest, TheKeyTableReachesTheController)
{
    struct Row
    {
        const char* name;
        int key;
        bool shift;
        bool ctrl;
        std::function<bool(GameViewInputTest&)> done;
    };
    // The order of the rows matters. Space ends the pause from SetUp, which is why the row for 'b'
    // can prove that opening the decoration menu pauses. The replace flags go from 1 to 3, back to
    // 1 with Delete and to 0 with Insert, and the second grid row undoes the first.
    const Row rows[] = {
        {"space pauses", ' ', false, false, [](GameViewInputTest& t) { return !t.Model().IsPaused(); }},
        {"'h' hides the HUD", 'h', false, false, [](GameViewInputTest& t) { return !t.view->IsHudShown(); }},
        {"F3 shows the debug HUD", ui::Key::F3, false, false,
         [](GameViewInputTest& t) { return t.view->IsDebugHudShown(); }},
        {"';' replace mode", ';', false, false,
         [](GameViewInputTest& t) { return t.controller->GetReplaceFlags() == 1; }},
        {"Ctrl+';' specific delete", ';', false, true,
         [](GameViewInputTest& t) { return t.controller->GetReplaceFlags() == 3; }},
        {"Delete", ui::Key::Delete, false, false,
         [](GameViewInputTest& t) { return t.controller->GetReplaceFlags() == 1; }},
        {"Insert", ui::Key::Insert, false, false,
         [](GameViewInputTest& t) { return t.controller->GetReplaceFlags() == 0; }},
        {"'g' grid", 'g', false, false,
         [](GameViewInputTest& t) { return t.Model().GetRenderer()->gridSize == 1; }},
        {"Shift+'g' grid back", 'g', true, false,
         [](GameViewInputTest& t) { return t.Model().GetRenderer()->gridSize == 0; }},
        {"Tab next brush", ui::Key::Tab, false, false,
         [](GameViewInputTest& t) { return t.Model().GetBrushIndex() == 1; }},
        {"'u' ambient heat", 'u', false, false,
         [](GameViewInputTest& t) { return t.Model().IsAmbientHeatOn(); }},
        {"'`' console", '`', false, false,
         [](GameViewInputTest& t) { return t.opener.opened == std::vector<std::string>{"console"}; }},
        {"'b' decoration menu", 'b', false, false,
         [](GameViewInputTest& t)
         {
             // Three effects of one key: the menu changes, the running simulation stops and the
             // decorations are visible.
             return t.Model().GetSelectedMenu() == GameModel::kDecorationMenu && t.Model().IsPaused() &&
                    t.Model().AreDecorationsShown();
         }},
        {"'b' back to the last menu", 'b', false, false,
         [](GameViewInputTest& t) { return t.Model().GetSelectedMenu() == GameModel::kPowdersMenu; }},
        {"'f' one frame", 'f', false, false, [](GameViewInputTest& t) { return t.Model().IsPaused(); }},
        {"'1' render preset", '1', false, false,
         [](GameViewInputTest& t)
         { return t.Model().GetStatusBanner() == t.Model().GetRenderer()->presets[1].name; }},
        {"'l' without stamps leaves placing", 'l', false, false,
         [](GameViewInputTest& t) { return t.view->GetSelectMode() == GameView::SelectNone; }},
    };
    for (const Row& row : rows)
    {
        // Keys below 128 also send their own code as the typed character; special keys such as F3
        // send 0, as they type nothing.
        harness->PressKey(row.key, static_cast<uint16_t>(row.key < 128 ? row.key : 0), row.shift, row.ctrl);
        EXPECT_TRUE(row.done(*this)) << row.name;
    }
    // The magnifier shows while 'z' is held.
    harness->KeyDown('z', 'z');
    // Holding and letting go are sent separately, because a full key press would be over before
    // the magnifier could be checked.
    EXPECT_TRUE(Model().IsZoomEnabled());
    harness->KeyUp('z', 'z');
    EXPECT_FALSE(Model().IsZoomEnabled());
}

// The bindings the table above leaves out, each with the modifiers that change its meaning; the rows run
// one after another on the same screen, and a row that opens a window closes it again.
TEST_F(GameViewInputTest, TheOtherBindingsReachTheirOperations)
{
    struct Row
    {
        const char* name;
        int key;
        bool shift;
        bool ctrl;
        bool alt;
        // Runs before the key press to set up what the key should change; null when the row needs
        // nothing.
        std::function<void(GameViewInputTest&)> prepare;
        std::function<bool(GameViewInputTest&)> done;
    };
    // These helpers return the functions stored in the rows. They capture their numbers by value,
    // because the helper's own parameters are gone when a row runs.
    auto setRadius = [](int radius) {
        return [radius](GameViewInputTest& t) { t.Model().GetBrush()->SetRadius({radius, radius}); };
    };
    auto radiusIs = [](int x, int y)
    { return [x, y](GameViewInputTest& t) { return t.Model().GetBrush()->radius == ui::Vec2i(x, y); }; };
    // A modifier held down before the press, as the player holds it, and let go after it.
    auto holding = [](int modifier)
    {
        // The brush starts at 10 by 10 while the modifier is held, so a change in one direction
        // alone can be told from a change in both.
        return [modifier](GameViewInputTest& t)
        {
            t.Model().GetBrush()->SetRadius({10, 10});
            t.HoldKey(modifier);
        };
    };
    auto radiusOnRelease = [](int modifier, int x, int y)
    {
        return [modifier, x, y](GameViewInputTest& t)
        {
            // Lets the modifier go before comparing, so that it does not stay held during later
            // rows, even if the comparison fails.
            t.ReleaseKey(modifier);
            return t.Model().GetBrush()->radius == ui::Vec2i(x, y);
        };
    };
    // One cell of the air map is enough as a sample: clearing turns its 5 into 0 and inverting
    // turns it into -5.
    auto setPressure = [](float pressure)
    { return [pressure](GameViewInputTest& t) { t.Sim().air->pressure[50][50] = pressure; }; };
    auto pressureIs = [](float pressure)
    { return [pressure](GameViewInputTest& t) { return t.Sim().air->pressure[50][50] == pressure; }; };
    // A box on top, answered with Escape: the game screen is back and still running.
    auto promptCancelled = [](GameViewInputTest& t)
    {
        // Looked up before Escape is sent, because Escape closes the box that this asks about.
        const bool prompted = dynamic_cast<ConfirmPrompt*>(t.harness->Current()) != nullptr;
        t.harness->PressKey(ui::Key::Escape);
        return prompted && t.harness->Current() == t.view && t.harness->Manager().Running;
    };
    auto selectModeIs = [](GameView::SelectMode mode)
    { return [mode](GameViewInputTest& t) { return t.view->GetSelectMode() == mode; }; };
    auto cancelled = [](GameView::SelectMode mode)
    {
        return [mode](GameViewInputTest& t)
        {
            // Remembers that the mode was entered before the right click ends it; without this a
            // key that did nothing would pass.
            const bool selecting = t.view->GetSelectMode() == mode;
            t.harness->Click(100, 100, 3);
            return selecting && t.view->GetSelectMode() == GameView::SelectNone;
        };
    };
    auto zoomOn = [](int size)
    {
        return [size](GameViewInputTest& t)
        {
            // Gives the brush a known size, so that zoomSizeIs can tell that the key resized the
            // magnifier and left the brush alone.
            t.Model().GetBrush()->SetRadius({10, 10});
            t.harness->KeyDown('z', 'z');
            t.Model().SetZoomSourceSize(size);
        };
    };
    auto zoomSizeIs = [](int size)
    {
        return [size](GameViewInputTest& t)
        {
            const bool resized = t.Model().GetZoomSourceSize() == size;
            // Ends the magnifier for the rows that follow, where '[' and ']' would otherwise not
            // reach the brush.
            t.harness->KeyUp('z', 'z');
            return resized && t.Model().GetBrush()->radius == ui::Vec2i(10, 10);
        };
    };
    // A fifth of the radius 10 is 2, which gives 12 and 8; Alt makes the step 1, which gives 11.
    // With Shift held only the width changes, to 12 by 10, and with Ctrl only the height, to 10 by
    // 8. While the magnifier is on, the same keys take its size from 32 to 35, or to 31 with Alt.
    // Later rows build on earlier ones, such as the two for the spotlight and the two for
    // Newtonian gravity.
    const Row rows[] = {
        {"'q' asks before quitting", 'q', false, false, false, nullptr, promptCancelled},
        {"Ctrl+'i' asks before installing", 'i', false, true, false, nullptr, promptCancelled},
        {"']' grows the brush by a fifth", ']', false, false, false, setRadius(10), radiusIs(12, 12)},
        {"'[' shrinks it by a fifth", '[', false, false, false, setRadius(10), radiusIs(8, 8)},
        {"Alt+']' grows it by one", ']', false, false, true, setRadius(10), radiusIs(11, 11)},
        {"Shift held: ']' grows it across", ']', true, false, false, holding(ui::Key::RightShift),
         radiusOnRelease(ui::Key::RightShift, 12, 10)},
        {"Ctrl held: '[' shrinks it upright", '[', false, true, false, holding(ui::Key::RightCtrl),
         radiusOnRelease(ui::Key::RightCtrl, 10, 8)},
        {"']' resizes a following magnifier instead", ']', false, false, false, zoomOn(32), zoomSizeIs(35)},
        {"Alt+'[' resizes it by one", '[', false, false, true, zoomOn(32), zoomSizeIs(31)},
        {"'=' clears the air", '=', false, false, false, setPressure(5.0f), pressureIs(0.0f)},
        {"'i' inverts the air", 'i', false, false, false, setPressure(5.0f), pressureIs(-5.0f)},
        {"Ctrl+'=' ends the sparks", '=', false, true, false,
         [](GameViewInputTest& t)
         {
             t.Sim().CreateParticle(kCreateForced, 200, 200, PT_METL, -1);
             // The spark is put onto the metal made one line above. Ending the sparks must give
             // that metal back, so the row expects no spark and one metal particle, not an empty
             // field.
             t.Sim().CreateParticle(-1, 200, 200, PT_SPRK, -1);
         },
         [](GameViewInputTest& t)
         { return t.Sim().typeCounts[PT_SPRK] == 0 && t.Sim().typeCounts[PT_METL] == 1; }},
        {"Ctrl+'b' hides the decorations", 'b', false, true, false, nullptr,
         [](GameViewInputTest& t) { return !t.Model().AreDecorationsShown(); }},
        {"Ctrl+'f' spotlights the left element", 'f', false, true, false, nullptr,
         [](GameViewInputTest& t)
         {
             // The tool's number must not be 0, since 0 also means that no element is spotlighted
             // and the comparison would hold without any effect.
             const int left = t.controller->GetActiveTool(GameController::kLeftSlot)->toolId;
             return left != 0 && t.Model().GetRenderer()->spotlightElement == left;
         }},
        {"Ctrl+'f' again ends the spotlight", 'f', false, true, false, nullptr,
         [](GameViewInputTest& t) { return t.Model().GetRenderer()->spotlightElement == 0; }},
        {"Ctrl+'g' shows the gravity grid", 'g', false, true, false, nullptr,
         [](GameViewInputTest& t) { return t.Model().IsGravityGridShown(); }},
        {"'n' starts Newtonian gravity", 'n', false, false, false, nullptr,
         [](GameViewInputTest& t) { return t.Sim().gravity->running != 0; }},
        {"'n' stops it", 'n', false, false, false, nullptr,
         [](GameViewInputTest& t) { return t.Sim().gravity->running == 0; }},
        {"'y' cycles the air mode", 'y', false, false, false, nullptr,
         [](GameViewInputTest& t)
         { return t.Sim().air->airMode == 1 && t.Model().GetStatusBanner() == "Air: Pressure Off"; }},
        {"'e' opens the element search", 'e', false, false, false, nullptr,
         [](GameViewInputTest& t)
         {
             const bool opened = dynamic_cast<ElementSearchActivity*>(t.harness->Current()) != nullptr;
             t.harness->PressKey(ui::Key::Escape);
             // A frame has to pass after Escape before the game screen is expected on top again.
             t.harness->Frame();
             return opened && t.harness->Current() == t.view;
         }},
        {"'k' opens the stamp browser", 'k', false, false, false, nullptr,
         [](GameViewInputTest& t) { return t.opener.opened == std::vector<std::string>{"stamps"}; }},
        {"'x' alone cuts nothing", 'x', false, false, false, nullptr, selectModeIs(GameView::SelectNone)},
        {"Ctrl+'x' selects an area to cut", 'x', false, true, false, nullptr, cancelled(GameView::SelectCut)},
        {"'v' alone pastes nothing", 'v', false, false, false,
         [](GameViewInputTest& t) {
             // Fills the clipboard first, so that 'v' without Ctrl is refused for the missing
             // modifier and not for want of something to paste. The next row places this same
             // copy.
             t.controller->CopyRegionToClipboard({100, 100}, {120, 120});
         },
         selectModeIs(GameView::SelectNone)},
        {"Ctrl+'v' places the clipboard", 'v', false, true, false, nullptr, cancelled(GameView::PlaceSave)},
        {"Ctrl+'z' undoes", 'z', false, true, false,
         [](GameViewInputTest& t)
         {
             // The snapshot is taken before the diamond appears, so undoing must remove it. The
             // row also makes sure that Ctrl+'z' does not switch on the magnifier, which 'z' alone
             // does.
             t.controller->PushUndoSnapshot();
             t.Sim().CreateParticle(kCreateForced, 300, 300, PT_DMND, -1);
         },
         [](GameViewInputTest& t) { return t.Sim().typeCounts[PT_DMND] == 0 && !t.Model().IsZoomEnabled(); }},
        {"F2 takes a screenshot", ui::Key::F2, false, false, false, nullptr,
         [](GameViewInputTest& t)
         {
             // The picture is written while the window draws, so the file is expected only after
             // this.
             t.harness->Draw();
             return std::filesystem::exists("screenshot_000000.png");
         }},
    };
    for (const Row& row : rows)
    {
        // An empty std::function throws when called, hence the test before it.
        if (row.prepare)
            row.prepare(*this);
        harness->PressKey(row.key, static_cast<uint16_t>(row.key < 128 ? row.key : 0), row.shift, row.ctrl,
                          row.alt);
        EXPECT_TRUE(row.done(*this)) << row.name;
    }
    // After the whole run of keys the particle bookkeeping must still agree with itself.
    EXPECT_FIELD_CONSISTENT(Sim());
}

// F1 brings the introduction back over the whole screen, and Ctrl+'h' takes it away as F1 does.
TEST_F(GameViewInputTest, F1AndCtrlHToggleTheIntroduction)
{
    // Draws and then copies the whole window, so that two states can be compared pixel by pixel.
    // That works because the simulation is paused and nothing else moves between the shots.
    auto screen = [this]
    {
        harness->Draw();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < GameView::kHeight; y++)
            for (int x = 0; x < GameView::kWidth; x++)
                pixels.push_back(harness->Pixel(x, y));
        return pixels;
    };
    const std::vector<uint32_t> withoutIntro = screen();
    harness->PressKey(ui::Key::F1);
    EXPECT_NE(screen(), withoutIntro);
    harness->PressKey('h', 'h', false, true);
    EXPECT_EQ(screen(), withoutIntro);
    // Two presses cancel out: the first opens the introduction, the second closes it.
    harness->PressKey(ui::Key::F1);
    harness->PressKey(ui::Key::F1);
    EXPECT_EQ(screen(), withoutIntro);
    // 'h' alone hides the HUD; with Ctrl it must leave it shown.
    EXPECT_TRUE(view->IsHudShown());
}

TEST_F(GameViewInputTest, EscapeAsksBeforeQuittingAndRecordingAsksToo)
{
    harness->PressKey(ui::Key::Escape);
    auto* prompt = dynamic_cast<ConfirmPrompt*>(harness->Current());
    ASSERT_NE(prompt, nullptr);
    harness->PressKey(ui::Key::Return);
    // Confirming only clears the Running flag; the prompt is gone and the game view is on top
    // again, so the test can go on with the same window.
    EXPECT_FALSE(harness->Manager().Running);
    EXPECT_EQ(harness->Current(), view);

    // Set back by hand, since the confirmed quit above cleared it and the check after the
    // recording prompt needs it to be true.
    harness->Manager().Running = true;
    harness->PressKey('r', 'r');
    ASSERT_NE(dynamic_cast<ConfirmPrompt*>(harness->Current()), nullptr);
    harness->PressKey(ui::Key::Return);
    EXPECT_EQ(harness->Current(), view);
    EXPECT_TRUE(harness->Manager().Running);
    harness->Draw();
    // The first draw after confirming writes frame 0.
    EXPECT_TRUE(std::filesystem::exists("frame_000000.ppm"));
    // The second 'r' stops the recording without asking, so the draw that follows must not add
    // frame 1.
    harness->PressKey('r', 'r');
    harness->Draw();
    EXPECT_FALSE(std::filesystem::exists("frame_000001.ppm"));
}

TEST_F(GameViewInputTest, AScreenshotHoldsTheFieldAsDrawnAndSkipsEarlierPictures)
{
    GRITBOX_REQUIRE_PYTHON("PIL");
    // Takes the first number, so the new screenshot has to move on to number 1.
    testing_support::WriteFile("screenshot_000000.png", std::string("an earlier picture"));
    Drag({100, 100}, {{300, 200}});
    // Hides the HUD, so that the pixels read from the window below are those of the field alone.
    harness->PressKey('h', 'h');
    harness->PressKey('p', 'p');
    harness->Draw();
    ASSERT_TRUE(std::filesystem::exists("screenshot_000001.png"));
    // The text written above is 18 characters long; another size would mean the earlier picture
    // was overwritten.
    EXPECT_EQ(testing_support::ReadFile("screenshot_000000.png").size(), 18u);

    std::vector<unsigned char> field;
    for (int y = 0; y < 384; y++)
    {
        for (int x = 0; x < 612; x++)
        {
            const uint32_t pixel = harness->Pixel(x, y);
            // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The bytes
            // are stored in the order red, green, blue, left to right and top to bottom, as Pillow
            // lays out an RGB image.
            field.push_back(static_cast<unsigned char>(pixel >> 16));
            field.push_back(static_cast<unsigned char>(pixel >> 8));
            field.push_back(static_cast<unsigned char>(pixel));
        }
    }
    // Decodes the PNG with Pillow and prints its size and a checksum of its pixels, which is
    // easier to hand back than 612 × 384 × 3 bytes.
    const char script[] = R"(
import sys, zlib
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
print(image.size[0], image.size[1], zlib.crc32(image.tobytes()))
)";
    std::string output;
    ASSERT_EQ(testing_support::RunPython(script, {"screenshot_000001.png"}, &output), 0) << output;
    const uint32_t crc = Crc32(field.data(), static_cast<int>(field.size()));
    EXPECT_EQ(output, "612 384 " + std::to_string(crc) + "\n");
    // Two black pictures would match as well, so the field must show something.
    EXPECT_NE(harness->CountPixels(0, 0, 612, 384, 0), 612 * 384);
}

TEST_F(GameViewInputTest, LogLinesStackUpwardsFromTheNewest)
{
    // Logs 21 lines, one more than the window is expected to show.
    for (int i = 0; i <= 20; i++)
        Model().Log("line " + std::to_string(i), false);
    harness->Draw();
    const int blackBox = 40 * 10;
    EXPECT_LT(harness->CountPixels(20, 350, 40, 10, 0), blackBox);
    // The boxes at 84 and 70 are 14 pixels apart, and 350 - 19 × 14 = 84. The newest line is thus
    // at the bottom and the twentieth at 84, while the place for a twenty-first, at 70, must stay
    // black.
    EXPECT_LT(harness->CountPixels(20, 84, 40, 10, 0), blackBox);
    EXPECT_EQ(harness->CountPixels(20, 70, 40, 10, 0), blackBox);
}
} // namespace

namespace
{
// Saves a picture of the window in the middle of a line stroke, and also checks what can be
// checked without eyes: the preview is visible and nothing has been painted yet.
TEST_F(GameViewInputTest, TheFieldWithItsHudAndBrushIsDrawnForAPersonToLookAt)
{
    Drag({100, 100}, {{250, 150}, {400, 120}});
    HoldKey(ui::Key::RightShift);
    harness->MoveMouse(200, 250);
    harness->MouseDown(200, 250);
    harness->MoveMouse(350, 300);
    harness->Draw();
    harness->SavePng("game_window_drawing.png");
    // The line's preview is drawn before the stroke paints it.
    EXPECT_FALSE(WaterAt(275, 275));
    // The 10 × 10 box lies around (275, 275), the middle of the line from (200, 250) to (350,
    // 300). Some of its 100 pixels must belong to the preview.
    EXPECT_LT(harness->CountPixels(270, 270, 10, 10, 0), 100);
    // The button is released while Shift is still held, which completes the line.
    harness->MouseUp(350, 300);
    ReleaseKey(ui::Key::RightShift);
}
} // namespace

namespace
{
TEST_F(GameViewInputTest, LosingTheFocusMidStrokeLeavesNoModifierBehind)
{
    // A box waits for the release, which the lost focus takes away.
    HoldKey(ui::Key::RightCtrl);
    harness->MoveMouse(100, 100);
    harness->MouseDown(100, 100);
    // The message puts itself on top as soon as it is made, which takes the focus from the game
    // view in mid-stroke. No pointer is kept, as Return closes it below.
    new ErrorMessage("Error", "Something else came up", nullptr);
    // Ctrl was never released, yet the view must forget it, because the release may go to another
    // window and never arrive here.
    EXPECT_EQ(view->GetDrawMode(), GameView::DrawPoints);
    EXPECT_FLOAT_EQ(Model().GetToolStrength(), 1.0f);
    harness->PressKey(ui::Key::Return);
    ASSERT_EQ(harness->Current(), view);
    // A box from (100, 100) to this point would cover (200, 200). The stroke ended with the focus,
    // so the late release must paint nothing.
    harness->MouseUp(300, 300);
    EXPECT_FALSE(WaterAt(200, 200));
}
} // namespace

namespace
{
TEST_F(GameViewInputTest, APlacedSaveFollowsThePointerUntilAReleaseEndsPlacing)
{
    // The pointer is put over the field before the placing starts, since the save is shown around
    // it.
    harness->MoveMouse(200, 150);
    GameSave stamp(10, 5);
    controller->PlaceStamp(&stamp);
    ASSERT_EQ(view->GetSelectMode(), GameView::PlaceSave);
    // 'r' turns the save instead of asking to record; other keys keep their meaning.
    harness->PressKey('r', 'r');
    EXPECT_EQ(harness->Current(), view);
    // One turn swaps the sides, 10 by 5 cells becoming 5 by 10.
    EXPECT_EQ(Model().GetPlacedSave()->widthCells, 5);
    EXPECT_EQ(Model().GetPlacedSave()->heightCells, 10);
    // A second turn lies the save down again, the other way round.
    harness->PressKey('r', 'r');
    EXPECT_EQ(Model().GetPlacedSave()->widthCells, 10);
    harness->PressKey(' ', ' ');
    // Space ended the pause from SetUp, so keys other than 'r' still do their usual work while a
    // save is being placed.
    EXPECT_FALSE(Model().IsPaused());
    harness->MoveMouse(300, 200);
    harness->Draw();
    // The preview outlines 40 × 20 pixels around the pointer, its corner on the 4-pixel grid.
    EXPECT_LT(harness->CountPixels(280, 192, 40, 1, 0), 40);
    // Half of 40 × 20 is 20 and 10, so around (300, 200) the corner would be at (280, 190). 190 is
    // not a multiple of 4 and goes to 192, which makes 191 the first row outside.
    EXPECT_EQ(harness->CountPixels(280, 191, 40, 1, 0), 40);
    // y = 415 is below the field, which is 384 pixels high; a release out there must end the
    // placing too.
    harness->Click(300, 415);
    EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);
}
} // namespace

namespace
{
TEST_F(GameViewInputTest, LKeyPlacesTheNewestStampAndReportsADamagedOne)
{
    GameSave stamp(8, 4);
    const std::string id = client->StoreStamp(&stamp);
    // An empty name would mean that the stamp was not stored, and the rest of the test depends on
    // it.
    ASSERT_FALSE(id.empty());
    harness->MoveMouse(100, 100);
    harness->PressKey('l', 'l');
    EXPECT_EQ(view->GetSelectMode(), GameView::PlaceSave);
    // The mode alone is not enough: the stamp must have been loaded and handed to the model.
    ASSERT_NE(Model().GetPlacedSave(), nullptr);
    harness->Click(100, 100, 3);
    EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);

    // Overwrites the file of the same stamp, so it is still the one that 'l' picks but can no
    // longer be read.
    testing_support::WriteFile("stamps/" + id + ".stm", std::string("not a stamp"));
    harness->PressKey('l', 'l');
    EXPECT_NE(dynamic_cast<ErrorMessage*>(harness->Current()), nullptr);
    // After the failed load the view must not be left in placing mode with nothing to place.
    EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);
}
} // namespace
