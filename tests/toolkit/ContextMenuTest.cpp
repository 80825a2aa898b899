/*
 * Checks where a context menu opens, what a click on it does, and what happens when its source
 * goes away while it is open. Apart from the placement test, the tests build a MenuScene and open
 * its menu with a simulated right click; what they look at afterwards is the harness's current
 * window, the EventLog, the menu's buttons or drawn pixels. Reactions registered on the log let a
 * test act from within the source's own handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventLog.h"
#include "UiHarness.h"
#include "WidgetRecorders.h"
#include "toolkit/Button.h"
#include "toolkit/ContextMenu.h"
#include "toolkit/KeyCodes.h"

namespace
{
using ui_test::EventLog;
using ui_test::MenuSource;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// The items get the ids 0 to count - 1 and are enabled. The menu stays with the source; the
// returned pointer is only for looking at it.
ui::ContextMenu* MenuWithItems(ui::Component& source, int count)
{
    auto* menu = new ui::ContextMenu(&source);
    for (int i = 0; i < count; ++i)
        menu->AddItem({i, "Item " + std::to_string(i), true});
    source.Menu = menu;
    return menu;
}

struct PlacementCase
{
    int items;
    ui::Vec2i click;
    ui::Vec2i position;
    ui::Vec2i size;
};

TEST(ContextMenu, StaysOnTheScreen)
{
    // The expected places fit a screen of 629 × 424. A menu that fits has its top left corner at
    // the click; otherwise each axis flips on its own: 530 + 100 = 630 passes 629, so x becomes
    // 430. The last row flips only in y, 423 - 15 = 408. With 30 items 100 - 479 is negative, so y
    // stops at 0.
    const PlacementCase cases[] = {
        {4, {600, 400}, {500, 337}, {100, 63}}, // opens left of and above the pointer
        {4, {10, 10}, {10, 10}, {100, 63}},
        {4, {529, 361}, {529, 361}, {100, 63}}, // just fits: ends at the screen's edges
        {4, {530, 362}, {430, 299}, {100, 63}},
        {30, {200, 100}, {200, 0}, {100, 479}}, // taller than the space above: never above the top
        {1, {0, 423}, {0, 408}, {100, 15}},
    };
    for (const PlacementCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.items << " items at (" << c.click.X << ", " << c.click.Y << ")");
        UiHarness harness;
        ui::Component source({0, 0}, {10, 10});
        ui::ContextMenu* menu = MenuWithItems(source, c.items);
        menu->Show(c.click);
        EXPECT_EQ(harness.Current(), menu);
        EXPECT_EQ(menu->Position, c.position);
        EXPECT_EQ(menu->Size, c.size);
        ASSERT_EQ(menu->GetComponentCount(), static_cast<unsigned>(c.items));
        // Relative to the menu: one pixel of outline, then a button every 15 pixels, so the fourth
        // lies at 1 + 45 = 46.
        EXPECT_EQ(menu->GetComponent(c.items - 1)->Position, ui::Vec2i(1, 1 + 15 * (c.items - 1)));
        // Done while the source still exists: it is declared after the harness and so destroyed
        // before it.
        harness.Pop();
    }
}

// A window over the whole screen holding source "s" at (100, 100), 50 × 20, whose menu has the items
// 0 "Copy", 1 "Paste" (disabled) and 2 "Cut". A right click at (110, 110) opens it there, with the
// item buttons at screen y 111..126, 126..141 and 141..156.
struct MenuScene
{
    // Declared before the harness, so it is destroyed after it and can still take lines recorded
    // while the harness is torn down.
    EventLog log;
    UiHarness harness;
    ui::Window* window;
    MenuSource* source;

    MenuScene()
    {
        window = harness.Push(new ui::Window({0, 0}, {629, 424}));
        source = new MenuSource("s", {100, 100}, {50, 20}, log);
        source->Menu->AddItem({0, "Copy", true});
        source->Menu->AddItem({1, "Paste", false});
        source->Menu->AddItem({2, "Cut", true});
        window->AddComponent(source);
    }
    void OpenMenu()
    {
        harness.Click(110, 110, 3);
        harness.Frame();
    }
};

TEST(ContextMenu, ChoosingAnItemClosesTheMenuBeforeTellingTheSource)
{
    MenuScene scene;
    scene.OpenMenu();
    ASSERT_EQ(scene.harness.Current(), scene.source->Menu);
    // Runs inside the source's handler, so it shows which window is current at the moment the
    // choice is reported, not after the click has ended.
    scene.log.When(
        "s.Chosen(2)", [&scene]
        { scene.log.Record(scene.harness.Current() == scene.window ? "menu closed" : "menu open"); });
    scene.harness.Click(150, 148);
    EXPECT_EQ(scene.log.Take(), (Lines{"s.Chosen(2)", "menu closed"}));

    // The menu stays with its source and opens again with fresh buttons.
    scene.OpenMenu();
    EXPECT_EQ(scene.harness.Current(), scene.source->Menu);
    EXPECT_EQ(scene.source->Menu->GetComponentCount(), 3u);
    scene.harness.Click(150, 115);
    EXPECT_EQ(scene.log.Take(), (Lines{"s.Chosen(0)"}));
}

TEST(ContextMenu, DisabledItemDoesNothing)
{
    MenuScene scene;
    scene.OpenMenu();
    scene.harness.Click(150, 133);
    EXPECT_EQ(scene.harness.Current(), scene.source->Menu);
    EXPECT_EQ(scene.log.Take(), Lines{});
}

TEST(ContextMenu, ClickOutsideOrOnTheBorderClosesItAndDoesNothingElse)
{
    // In turn: over the button below, on the menu's left outline, on the first column past its
    // right edge (110 + 100 = 210) and on its top outline.
    const ui::Vec2i clicks[] = {{300, 300}, {110, 130}, {210, 130}, {150, 110}};
    for (ui::Vec2i click : clicks)
    {
        SCOPED_TRACE(::testing::Message() << "(" << click.X << ", " << click.Y << ")");
        MenuScene scene;
        auto* below = new ui::Button({290, 290}, {20, 20}, "", "");
        below->SetAction(new ui_test::RecordingButtonAction("below", scene.log));
        scene.window->AddComponent(below);
        scene.OpenMenu();
        scene.harness.Click(click.X, click.Y);
        EXPECT_EQ(scene.harness.Current(), scene.window);
        // The pointer was uncovered over the button, but the click never reached it.
        EXPECT_FALSE(below->IsLeftPressed());
        // Other lines may be in the log; only one that tells of a click is a failure.
        for (const std::string& line : scene.log.Take())
            EXPECT_EQ(line.find("Clicked"), std::string::npos) << line;
    }
}

TEST(ContextMenu, EscapeDoesNotCloseIt)
{
    MenuScene scene;
    scene.OpenMenu();
    scene.harness.PressKey(ui::Key::Escape);
    EXPECT_EQ(scene.harness.Current(), scene.source->Menu);
}

TEST(ContextMenu, ItemsCanChangeBetweenShowings)
{
    MenuScene scene;
    scene.source->Menu->SetItem(0, "Select");
    scene.source->Menu->RemoveItem(1);
    scene.OpenMenu();
    ASSERT_EQ(scene.source->Menu->GetComponentCount(), 2u);
    EXPECT_EQ(static_cast<ui::Button*>(scene.source->Menu->GetComponent(0))->GetText(), "Select");
    EXPECT_EQ(static_cast<ui::Button*>(scene.source->Menu->GetComponent(1))->GetText(), "Cut");
}

TEST(ContextMenu, DrawsItsFrameAndItems)
{
    MenuScene scene;
    scene.source->Look.FillNormal = ui::Colour(0, 0, 255);
    // The menu is built anew once the source has its blue fill, because the menu's look is copied
    // from the source. The old one is deleted first, as overwriting the pointer would not free it.
    delete scene.source->Menu;
    scene.source->Menu = new ui::ContextMenu(scene.source);
    scene.source->Menu->AddItem({0, "Copy", true});
    scene.OpenMenu();
    // Takes the pointer off the items, so that they are drawn in their normal state.
    scene.harness.MoveMouse(400, 400);
    scene.harness.Draw();
    // The item button covers the menu but for its outline, in the source's normal fill.
    EXPECT_EQ(scene.harness.Pixel(110, 110), 0x0000FFu);
    EXPECT_EQ(scene.harness.Pixel(209, 112), 0x0000FFu);
    EXPECT_EQ(scene.harness.Pixel(111, 111), 0xC8C8C8u) << "item border";
    EXPECT_EQ(scene.harness.Pixel(150, 113), 0x0000FFu) << "item fill in the copied look";
}

TEST(ContextMenu, SourceDeletedWhileTheMenuIsOpenClosesItFirst)
{
    MenuScene scene;
    scene.OpenMenu();
    scene.window->RemoveComponent(0u);
    EXPECT_EQ(scene.harness.Current(), scene.window);
    EXPECT_EQ(scene.log.Take(), Lines{"s.~"});
    scene.harness.Frame();
    // Clicks where the first item was. Nothing is expected but that no leftover of the deleted
    // source or its menu is touched.
    scene.harness.Click(150, 115);
}

TEST(ContextMenu, SourceDeletedByItsOwnItemWaitsForTheMenuToFinish)
{
    MenuScene scene;
    // The source is removed while its own Chosen handler is still running. Its "s.~" must be in
    // the log once Click returns, without waiting for another Frame.
    scene.log.When("s.Chosen(0)", [&scene] { scene.window->RemoveComponent(0u); });
    scene.OpenMenu();
    scene.harness.Click(150, 115);
    EXPECT_EQ(scene.log.Take(), (Lines{"s.Chosen(0)", "s.~"}));
    EXPECT_EQ(scene.harness.Current(), scene.window);
    scene.harness.Frame();
}

// Nothing is compared here: the check is the scene's destruction, with the menu both open in the
// harness and held by its source.
TEST(ContextMenu, OpenMenuAtExitIsDeletedOnce)
{
    MenuScene scene;
    scene.OpenMenu();
}
} // namespace
