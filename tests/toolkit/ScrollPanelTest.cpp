#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventLog.h"
#include "UiHarness.h"
#include "WidgetRecorders.h"
#include "toolkit/Button.h"
#include "toolkit/ScrollPanel.h"

namespace
{
using ui_test::EventLog;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// A window at (100, 50) with a scroll panel at (10, 10), 100 × 200 (screen 110..209 × 60..259), over
// 1000 pixels of content. With the bar at its full width of 6 the bar covers screen x 204..209 (its
// inside, where the pointer counts as over it, 205..208); the thumb is 40 long.
struct ScrollScene
{
    EventLog log;
    UiHarness harness;
    ui_test::ToolTipWindow* window;
    ui::ScrollPanel* panel;

    // The backdrop is a disabled button under the panel, filling the window with grey 10.
    explicit ScrollScene(int contentHeight = 1000, bool withBackdrop = false)
    {
        window = harness.Push(new ui_test::ToolTipWindow({100, 50}, {300, 300}, log));
        if (withBackdrop)
        {
            auto* backdrop = new ui::Button({0, 0}, {300, 300}, "", "");
            backdrop->Enabled = false;
            window->AddComponent(backdrop);
        }
        panel = new ui::ScrollPanel({10, 10}, {100, 200});
        panel->ContentSize = ui::Vec2i(100, contentHeight);
        window->AddComponent(panel);
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            harness.Tick();
    }
    // The pointer over the panel long enough for the bar to reach its full width.
    void HoverBar(int y)
    {
        harness.MoveMouse(150, 100);
        Ticks(6);
        harness.MoveMouse(207, y);
    }
};

TEST(ScrollPanel, WheelStepsScrollWithMomentum)
{
    ScrollScene scene;
    scene.Ticks(1);
    scene.harness.Wheel(150, 100, -1);
    scene.Ticks(1);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, -2);
    scene.Ticks(200);
    EXPECT_EQ(scene.panel->GetVelocity(), 0.0f);
    EXPECT_NEAR(scene.panel->GetScrollPosition(), 75.0f, 1.5f);

    // Steps add up; one step up brings back about as much.
    scene.harness.Wheel(150, 100, -1);
    scene.harness.Wheel(150, 100, -1);
    scene.harness.Wheel(150, 100, 1);
    scene.Ticks(200);
    EXPECT_NEAR(scene.panel->GetScrollPosition(), 150.0f, 3.0f);
}

TEST(ScrollPanel, WheelStopsAtBothEnds)
{
    ScrollScene scene;
    scene.harness.Wheel(150, 100, 1);
    scene.Ticks(100);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, 0);
    EXPECT_EQ(scene.panel->GetScrollEdge(), -1);

    for (int i = 0; i < 20; ++i)
        scene.harness.Wheel(150, 100, -1);
    scene.Ticks(300);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, -800);
    EXPECT_EQ(scene.panel->GetScrollEdge(), 1);
    EXPECT_EQ(scene.panel->GetVelocity(), 0.0f);
}

TEST(ScrollPanel, ScrollEdgeAndExplicitPositions)
{
    ScrollScene scene;
    scene.Ticks(1);
    scene.panel->SetScrollPosition(300);
    EXPECT_EQ(scene.panel->GetScrollEdge(), 0);
    scene.panel->SetScrollPosition(5000);
    scene.Ticks(1);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, -800);
    EXPECT_EQ(scene.panel->GetScrollEdge(), 1);
}

TEST(ScrollPanel, DraggingTheThumb)
{
    ScrollScene scene;
    scene.HoverBar(80);
    scene.harness.MouseDown(207, 80);
    scene.harness.MoveMouse(207, 90);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, -50) << "10 pixels of a 200-pixel bar over 1000 of content";
    scene.Ticks(3);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, -50) << "no paging while dragging";
    EXPECT_EQ(scene.panel->GetBarWidth(), 6);

    scene.harness.MoveMouse(110, 120);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, 0) << "the left edge snaps back to where the drag began";
    scene.harness.MoveMouse(207, 120);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, -200);

    scene.harness.MouseUp(207, 120);
    scene.harness.MoveMouse(207, 150);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, -200) << "the release ends the drag";
}

TEST(ScrollPanel, HoldingTheButtonBelowTheThumbPagesUntilTheThumbReachesThePointer)
{
    ScrollScene scene;
    scene.HoverBar(200);
    scene.harness.MouseDown(207, 200);
    scene.Ticks(1);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, -4) << "a tenth of the 40-pixel thumb";
    scene.Ticks(300);
    // The thumb (top = position / 5) stops once it covers the press at panel y 140.
    EXPECT_EQ(scene.panel->ScrollOffset.Y, -504);

    scene.harness.MouseUp(207, 200);
    scene.HoverBar(70);
    scene.harness.MouseDown(207, 70);
    scene.Ticks(300);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, -48) << "paging up stops when the thumb reaches panel y 10";
}

TEST(ScrollPanel, ContentNoTallerThanThePanelDoesNotScroll)
{
    ScrollScene scene(150);
    scene.harness.MoveMouse(150, 100);
    scene.harness.Wheel(150, 100, -1);
    scene.Ticks(50);
    EXPECT_EQ(scene.panel->ScrollOffset.Y, 0);
    EXPECT_EQ(scene.panel->GetScrollEdge(), -1);
    scene.harness.Draw();
    EXPECT_EQ(scene.harness.CountPixels(204, 60, 6, 200, 0x000000), 6 * 200) << "no bar";
}

TEST(ScrollPanel, DrawsTheBarWhileThePointerIsInside)
{
    ScrollScene scene;
    scene.panel->SetScrollPosition(400);
    scene.HoverBar(100);
    scene.harness.Draw();
    // Thumb top (200 - 40) * 400 / 800 = 80, 41 rows high: screen y 140..180.
    EXPECT_EQ(scene.harness.Pixel(207, 140), 0xFFFFFFu);
    EXPECT_EQ(scene.harness.Pixel(204, 180), 0xFFFFFFu);
    EXPECT_EQ(scene.harness.Pixel(207, 139), 0x303030u) << "the track: grey 125 at alpha 100 over black";
    EXPECT_EQ(scene.harness.Pixel(207, 181), 0x303030u);
    EXPECT_EQ(scene.harness.Pixel(203, 150), 0x000000u);

    scene.harness.MoveMouse(400, 300);
    scene.Ticks(6);
    scene.harness.Draw();
    EXPECT_EQ(scene.harness.CountPixels(204, 60, 6, 200, 0x000000), 6 * 200) << "shrunk away";
}

TEST(ScrollPanel, ChildrenAreScrolledClippedAndHitWhereTheyAreDrawn)
{
    ScrollScene scene(1000, true);

    auto* child = new ui::Button({10, 150}, {60, 80}, "", "Child tip");
    child->Look.FillNormal = ui::Colour(255, 0, 0);
    child->SetAction(new ui_test::RecordingButtonAction("child", scene.log));
    scene.panel->AddChild(child);
    auto* lower = new ui::Button({10, 250}, {60, 20}, "", "Lower tip");
    scene.panel->AddChild(lower);

    scene.harness.Frame();
    // The child reaches past the panel's bottom (screen 259) and is cut there.
    EXPECT_EQ(scene.harness.Pixel(140, 250), 0xFF0000u);
    EXPECT_EQ(scene.harness.Pixel(140, 262), 0x0A0A0Au);

    scene.panel->SetScrollPosition(100);
    scene.harness.Tick();
    EXPECT_EQ(child->ScreenPosition(), ui::Vec2i(120, 110));
    scene.harness.Click(140, 115);
    scene.harness.Tick();
    EXPECT_EQ(scene.log.Take(), (Lines{"child.Entered", "child.Clicked", "tip(10,150,Child tip)"}));
    EXPECT_TRUE(child->IsFocused());

    // Below the child, where the lower button is drawn after scrolling.
    scene.harness.MoveMouse(140, 215);
    scene.harness.Tick();
    EXPECT_EQ(scene.log.Take(), Lines{"tip(10,250,Lower tip)"});
}
} // namespace
