/*
 * Checks a drop-down and the list window it opens: the list's layout, choosing, closing without a
 * choice, editing the options and drawing. Except for the editing test, which uses a bare
 * drop-down, the tests start from a DropDownScene with "Small" selected. The choice comes back in
 * two ways, as the selected option and as a line the recording action writes to the EventLog, and
 * the tests compare both where it matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventLog.h"
#include "UiHarness.h"
#include "WidgetRecorders.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/DropDownWindow.h"
#include "toolkit/KeyCodes.h"

namespace
{
using ui_test::EventLog;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// A window at (100, 50) holding a drop-down at (20, 30), 80 × 16 (screen 120..199 × 80..95), with the
// options ("Small", 1), ("Large", 2), ("Huge", 3) and "Small" selected.
struct DropDownScene
{
    EventLog log;
    UiHarness harness;
    ui::Window* window;
    ui::DropDown* dropDown;

    DropDownScene()
    {
        window = harness.Push(new ui::Window({100, 50}, {200, 100}));
        dropDown = new ui::DropDown({20, 30}, {80, 16});
        dropDown->AddOption({"Small", 1});
        dropDown->AddOption({"Large", 2});
        dropDown->AddOption({"Huge", 3});
        dropDown->SelectOptionByValue(1);
        // Set after the selection above, so that the setup itself cannot put a line in the log.
        dropDown->Action = new ui_test::RecordingDropDownAction(log);
        window->AddComponent(dropDown);
    }
    // Gives null if the current window is not the list, so a test that uses the pointer has to
    // check it first.
    ui::DropDownWindow* Open()
    {
        harness.Click(150, 88);
        harness.Frame();
        return dynamic_cast<ui::DropDownWindow*>(harness.Current());
    }
};

TEST(DropDown, OpensItsListOverItself)
{
    DropDownScene scene;
    ui::DropDownWindow* list = scene.Open();
    ASSERT_NE(list, nullptr);
    // The list is 5 pixels wider than the drop-down on each side, 120 - 5 = 115 and 80 + 10 = 90,
    // and 3 × 16 + 1 = 49 high.
    EXPECT_EQ(list->Position, ui::Vec2i(115, 77));
    EXPECT_EQ(list->Size, ui::Vec2i(90, 49));
    ASSERT_EQ(list->GetComponentCount(), 3u);
    const auto* second = static_cast<ui::Button*>(list->GetComponent(1));
    EXPECT_EQ(second->Position, ui::Vec2i(1, 17));
    EXPECT_EQ(second->Size, ui::Vec2i(88, 16));
    EXPECT_EQ(second->GetText(), "Large");
    // Only the first button draws a top edge, so neighbouring options are parted by a single line.
    EXPECT_EQ(second->Look.EdgeWidths.Top, 0);
    EXPECT_EQ(static_cast<ui::Button*>(list->GetComponent(0))->Look.EdgeWidths.Top, 1);
}

TEST(DropDown, ChoiceIsSelectedAndReportedOnce)
{
    DropDownScene scene;
    scene.Open();
    // The third option's button lies at screen y 110..125.
    scene.harness.Click(150, 118);
    EXPECT_EQ(scene.log.Take(), Lines{"Chosen(Huge,3)"});
    EXPECT_EQ(scene.harness.Current(), scene.window);
    EXPECT_EQ(scene.dropDown->GetSelectedOption(), (ui::DropDown::Option{"Huge", 3}));
    // Another frame and a click elsewhere would bring out a late second report.
    scene.harness.Frame();
    scene.harness.Click(300, 300);
    EXPECT_EQ(scene.log.Take(), Lines{});
}

// The list opens under the pointer: y 88 lies in its first button, 78..93. Choosing "Small" again
// would leave the selection unchanged, so it is the empty log that proves nothing was chosen.
TEST(DropDown, PressThatOpensTheListChoosesNothing)
{
    DropDownScene scene;
    ui::DropDownWindow* list = scene.Open();
    EXPECT_EQ(scene.harness.Current(), list);
    EXPECT_EQ(scene.log.Take(), Lines{});
    EXPECT_EQ(scene.dropDown->GetSelectedOption().second, 1);
}

TEST(DropDown, EscapeOrAClickOutsideClosesTheListAndKeepsTheSelection)
{
    for (bool escape : {true, false})
    {
        SCOPED_TRACE(escape ? "Escape" : "click outside");
        DropDownScene scene;
        scene.Open();
        if (escape)
            scene.harness.PressKey(ui::Key::Escape);
        else
            scene.harness.Click(400, 300);
        EXPECT_EQ(scene.harness.Current(), scene.window);
        EXPECT_EQ(scene.log.Take(), Lines{});
        EXPECT_EQ(scene.dropDown->GetSelectedOption().second, 1);
    }
}

TEST(DropDown, OptionsWithTheSameTextReportTheFirst)
{
    DropDownScene scene;
    scene.dropDown->SetOptions({{"Same", 1}, {"Same", 2}});
    scene.Open();
    // In a list at y 77, as above, this is the second button, 94..109; its text also matches the
    // first option, whose value is reported.
    scene.harness.Click(150, 102);
    EXPECT_EQ(scene.log.Take(), Lines{"Chosen(Same,1)"});
}

TEST(DropDown, OptionListEditing)
{
    UiHarness harness;
    ui::DropDown dropDown({0, 0}, {80, 16});
    // An empty text and -1 stand for no selection.
    EXPECT_EQ(dropDown.GetSelectedOption(), (ui::DropDown::Option{"", -1}));
    dropDown.AddOption({"A", 1});
    dropDown.AddOption({"A", 1});
    dropDown.AddOption({"A", 2});
    dropDown.AddOption({"B", 3});
    // An option equal in both text and value is added once; the same text with another value is a
    // separate option.
    EXPECT_EQ(dropDown.GetOptions().size(), 3u);

    dropDown.SelectOptionByText("B");
    // No option has the value 7, so "B" stays selected.
    dropDown.SelectOptionByValue(7);
    EXPECT_EQ(dropDown.GetSelectedOption().second, 3);
    // Removes from in front of the selected option, which must stay selected though its place in
    // the list moves.
    dropDown.RemoveOption("A");
    EXPECT_EQ(dropDown.GetSelectedOption(), (ui::DropDown::Option{"B", 3}));
    dropDown.RemoveOption("B");
    EXPECT_EQ(dropDown.GetSelectedOption().second, -1);
}

TEST(DropDown, DrawsTheSelectedTextInItsFrame)
{
    DropDownScene scene;
    // Off the drop-down, whose border turns from grey to white under the pointer.
    scene.harness.MoveMouse(10, 10);
    scene.harness.Draw();
    EXPECT_EQ(scene.harness.Pixel(120, 80), 0xC8C8C8u);
    EXPECT_GT(scene.harness.CountPixels(121, 81, 78, 14, 0xFFFFFF), 10) << "the text";
    scene.harness.MoveMouse(150, 88);
    scene.harness.Draw();
    EXPECT_EQ(scene.harness.Pixel(120, 80), 0xFFFFFFu);
    EXPECT_EQ(scene.harness.Pixel(198, 94), 0x141414u);
}
} // namespace
