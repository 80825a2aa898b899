/*
 * Drives a window holding a scrolled panel with simulated input and compares what the panel's
 * child recorded with the expected log lines. Each case gets a fresh scene: its act works through
 * the harness, the child and NoteFocus write into one shared log, and the test takes that log as a
 * single ordered list. A case whose set-up events do not matter empties the log with Take before
 * the step it tests. The second test switches on draw recording and checks the position handed to
 * the child.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EventLog.h"
#include "RecordingComponent.h"
#include "UiHarness.h"
#include "toolkit/Panel.h"

namespace
{
using ui_test::EventLog;
using ui_test::RecordingComponent;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// A window at (100, 50) holding a panel at (10, 10), 200 × 200 (screen 110..309 × 60..259), scrolled
// by 20 pixels; its child "k" at (20, 40), 50 × 30, is drawn at screen 130..179 × 80..109.
struct PanelScene
{
    // Declared before the harness and so destroyed after it: a child deleted while the harness
    // cleans up still writes its destruction line here.
    EventLog log;
    UiHarness harness;
    ui::Window* window;
    ui::Panel* panel;
    RecordingComponent* child;

    PanelScene()
    {
        window = harness.Push(new ui::Window({100, 50}, {300, 300}));
        panel = new ui::Panel({10, 10}, {200, 200});
        // A negative offset moves the children up: the child's y of 40 becomes 20 inside the
        // panel, which is 50 + 10 + 20 = 80 on screen.
        panel->ScrollOffset = ui::Vec2i(0, -20);
        window->AddComponent(panel);
        child = new RecordingComponent("k", {20, 40}, {50, 30}, log);
        panel->AddChild(child);
    }
    void NoteFocus()
    {
        if (window->IsFocused(child))
            log.Record("focus=k");
        else if (window->IsFocused(panel))
            log.Record("focus=panel");
        else
            log.Record("focus=none");
    }
};

struct PanelCase
{
    const char* name;
    std::function<void(PanelScene&)> act;
    Lines expected;
};

TEST(Panel, ForwardsEventsToItsChildrenThroughTheScrollOffset)
{
    const std::vector<PanelCase> cases = {
        {"moving onto the child: anywhere, over and enter in child coordinates",
         [](PanelScene& s) { s.harness.MoveMouse(140, 90); },
         {"k.MoveAnywhere(10,10,140,90)", "k.MoveOver(10,10,140,90)", "k.Enter(10,10)"}},
        {"a press on the child gives it the focus; the anywhere event keeps window coordinates",
         [](PanelScene& s)
         {
             // Relative to the child the point is (140 - 130, 90 - 80) = (10, 10); relative to the
             // window it is (140 - 100, 90 - 50) = (40, 40).
             s.harness.MouseDown(140, 90);
             s.NoteFocus();
         },
         {"k.DownOver(10,10,1)", "k.DownAnywhere(40,40,1)", "focus=k"}},
        {"the focused child gets its keys from the window",
         [](PanelScene& s)
         {
             s.harness.MouseDown(140, 90);
             s.log.Take();
             s.harness.PressKey('a', 'a');
         },
         {"k.KeyDown(97,97,0,0,0)", "k.KeyUp(97,97,0,0,0)"}},
        {"a release over the child",
         [](PanelScene& s) { s.harness.MouseUp(140, 90, 3); },
         {"k.UpOver(10,10,3)", "k.UpAnywhere(40,40,3)"}},
        {"a press on the background focuses the panel",
         [](PanelScene& s)
         {
             s.harness.MouseDown(250, 200);
             s.NoteFocus();
         },
         {"k.DownAnywhere(150,150,1)", "focus=panel"}},
        {"the wheel over the child",
         [](PanelScene& s) { s.harness.Wheel(140, 90, 1); },
         {"k.WheelOver(10,10,1)", "k.WheelAnywhere(10,10,1)"}},
        {"a tick hovers the child under the pointer",
         [](PanelScene& s)
         {
             s.harness.MoveMouse(140, 90);
             // Drops the move and enter lines, so that only the tick's own event is compared.
             s.log.Take();
             s.harness.Tick();
         },
         {"k.Hover(10,10)"}},
        {"leaving the child inside the panel",
         [](PanelScene& s)
         {
             s.harness.MoveMouse(140, 90);
             s.log.Take();
             // The child's last row on screen is 109, so y 120 is below it but still in the panel;
             // the local y is 120 - 80 = 40.
             s.harness.MoveMouse(140, 120);
         },
         {"k.MoveAnywhere(10,40,0,30)", "k.Leave(10,40)"}},
        {"a disabled child hears nothing and is not hit",
         [](PanelScene& s)
         {
             s.child->Enabled = false;
             s.harness.Click(140, 90);
             s.harness.Tick();
             s.NoteFocus();
         },
         {"focus=panel"}},
        {"removing the focused child takes the focus from it",
         [](PanelScene& s)
         {
             s.harness.MouseDown(140, 90);
             s.log.Take();
             s.panel->RemoveChild(s.child);
             s.NoteFocus();
             // RemoveChild hands the child back without deleting it, so the test must; the focus
             // line therefore comes before the destruction line.
             delete s.child;
         },
         {"focus=none", "k.~"}},
    };
    for (const PanelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PanelScene scene;
        c.act(scene);
        // Taken while the scene is still alive, so the clean-up of the child is not part of the
        // result.
        EXPECT_EQ(scene.log.Take(), c.expected);
    }
}

TEST(Panel, DrawsChildrenShiftedAndClippedOnBlack)
{
    PanelScene scene;
    scene.child->RecordDraws = true;
    // Partly left of the panel, the child is still drawn; its y is 40 - 20 = 20.
    scene.child->Position = ui::Vec2i(-10, 40);
    scene.harness.Draw();
    // Drawn into the panel's own buffer, whose origin is the panel's corner.
    EXPECT_EQ(scene.log.Take(), Lines{"k.Draw(-10,20)"});

    scene.child->Position = ui::Vec2i(700, 40);
    scene.harness.Draw();
    EXPECT_EQ(scene.log.Take(), Lines{}) << "wholly outside the screen";
}
} // namespace
