/*
 * Drives a window with simulated mouse, wheel, key, tick and draw calls and checks which
 * components hear each event, in what order and with which coordinates. Each test hands a table of
 * cases to one runner, which builds a new scene per case, lets the case act on it and compares the
 * text lines logged by the window and its components with the expected list. Cases discard set-up
 * lines by taking the log midway, and hook a reaction onto a particular line to stop, remove or
 * delete something while an event is still being delivered. The comparison is exact, so a missing,
 * extra or reordered line fails the case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RoutingScene.h"
#include "toolkit/KeyCodes.h"

namespace
{
using ui_test::RecordingComponent;
using ui_test::RoutingScene;
using Lines = std::vector<std::string>;

// One row of a test table: the steps to run on a new scene and the complete log they must leave
// behind.
struct RoutingCase
{
    // Only the pointer is kept, so the text has to outlive the table; the string literals used
    // here do.
    const char* name;
    std::function<void(RoutingScene&)> act;
    // Holds what is still in the log when act returns; lines removed earlier by Take inside act
    // don't count.
    Lines expected;
};

// Runs the cases independently of each other. A mismatch is a non-fatal EXPECT, so the remaining
// cases still run.
void RunCases(const std::vector<RoutingCase>& cases)
{
    for (const RoutingCase& c : cases)
    {
        // Adds the case name to failures reported in this iteration, including EXPECTs inside act;
        // otherwise they would all point at the same shared line.
        SCOPED_TRACE(c.name);
        // Built inside the loop so that focus, hover, flags and removed components can't carry
        // over into the next case.
        RoutingScene scene;
        c.act(scene);
        // Taken while the scene is still alive, so whatever its teardown logs is not part of the
        // comparison.
        EXPECT_EQ(scene.log.Take(), c.expected);
    }
}

// The scene is drawn in RoutingScene.h; b lies over a, c sits outside the window's rectangle.
TEST(WindowRouting, MouseButtons)
{
    // In the Down and Up lines the Over handlers get a point local to the component, the Anywhere
    // handlers one local to the window, and the window the raw point; the last number is the
    // button. The window spans x 100 to 300 and y 50 to 150, both ends inside: (300,150) doesn't
    // cancel, (301,150) does. Cancel(0) is logged without a cancel.Clicked line, unlike the
    // Cancel(1) that Escape causes.
    RunCases({
        {"a press goes over to the topmost component under the pointer and anywhere to all, top first",
         [](RoutingScene& s)
         {
             // The window starts at (100,50), so this is (50,30) inside it; b starts at (40,20) in
             // the window, which leaves (10,10) for b.
             s.harness.MouseDown(150, 80);
             s.NoteFocus();
         },
         {"b.DownOver(10,10,1)", "b.DownAnywhere(50,30,1)", "a.DownAnywhere(50,30,1)",
          "c.DownAnywhere(50,30,1)", "w.Down(150,80,1)", "focus=b"}},
        {"a press on an empty part of the window only clears the focus",
         [](RoutingScene& s)
         {
             // Gives b the focus first, so that the second press has something to clear.
             s.harness.MouseDown(150, 80);
             s.log.Take();
             s.harness.MouseDown(250, 130);
             s.NoteFocus();
         },
         {"b.DownAnywhere(150,80,1)", "a.DownAnywhere(150,80,1)", "c.DownAnywhere(150,80,1)",
          "w.Down(250,130,1)", "focus=none"}},
        {"a press on the right and bottom border lines counts as inside",
         [](RoutingScene& s) { s.harness.MouseDown(300, 150); },
         {"b.DownAnywhere(200,100,1)", "a.DownAnywhere(200,100,1)", "c.DownAnywhere(200,100,1)",
          "w.Down(300,150,1)"}},
        {"a press just outside cancels after the window's own handler; the cancel button ignores it",
         [](RoutingScene& s) { s.harness.MouseDown(301, 150); },
         {"b.DownAnywhere(201,100,1)", "a.DownAnywhere(201,100,1)", "c.DownAnywhere(201,100,1)",
          "w.Down(301,150,1)", "w.Cancel(0)"}},
        {"a press above the window cancels too",
         [](RoutingScene& s) { s.harness.MouseDown(150, 49, 3); },
         {"b.DownAnywhere(50,-1,3)", "a.DownAnywhere(50,-1,3)", "c.DownAnywhere(50,-1,3)", "w.Down(150,49,3)",
          "w.Cancel(0)"}},
        {"a component outside the window's rectangle takes the press, so nothing cancels",
         [](RoutingScene& s)
         {
             // c starts at (60,60), left of the window's edge at x = 100, so its window-local x is
             // negative: 70 - 100 = -30.
             s.harness.MouseDown(70, 70);
             s.NoteFocus();
         },
         {"c.DownOver(10,10,1)", "b.DownAnywhere(-30,20,1)", "a.DownAnywhere(-30,20,1)",
          "c.DownAnywhere(-30,20,1)", "w.Down(70,70,1)", "focus=c"}},
        {"a release goes over to the topmost and anywhere to all",
         [](RoutingScene& s) { s.harness.MouseUp(120, 65, 3); },
         {"a.UpOver(10,5,3)", "b.UpAnywhere(20,15,3)", "a.UpAnywhere(20,15,3)", "c.UpAnywhere(20,15,3)",
          "w.Up(120,65,3)"}},
        {"a release outside everything reaches the anywhere handlers and does not cancel",
         [](RoutingScene& s) { s.harness.MouseUp(400, 300); },
         {"b.UpAnywhere(300,250,1)", "a.UpAnywhere(300,250,1)", "c.UpAnywhere(300,250,1)",
          "w.Up(400,300,1)"}},
        {"a disabled component is passed over by the press and hears nothing",
         [](RoutingScene& s)
         {
             // Both DownOver and the focus fall through to a, and b is left out of the
             // DownAnywhere round as well.
             s.b->Enabled = false;
             s.harness.MouseDown(150, 80);
             s.NoteFocus();
         },
         {"a.DownOver(40,20,1)", "a.DownAnywhere(50,30,1)", "c.DownAnywhere(50,30,1)", "w.Down(150,80,1)",
          "focus=a"}},
        {"an invisible component is passed over by the press and hears nothing",
         [](RoutingScene& s)
         {
             s.b->Visible = false;
             s.harness.MouseDown(150, 80);
             s.harness.MouseUp(150, 80);
         },
         {"a.DownOver(40,20,1)", "a.DownAnywhere(50,30,1)", "c.DownAnywhere(50,30,1)", "w.Down(150,80,1)",
          "a.UpOver(40,20,1)", "a.UpAnywhere(50,30,1)", "c.UpAnywhere(50,30,1)", "w.Up(150,80,1)"}},
    });
}

// Unlike presses, WheelAnywhere gets a point local to each component: (150,80) is (10,10) for b,
// (40,20) for a and (90,20) for c. The last number is the wheel step, with its sign kept.
TEST(WindowRouting, Wheel)
{
    RunCases({
        {"the wheel goes over to the topmost and anywhere to all, each with its own local point",
         [](RoutingScene& s) { s.harness.Wheel(150, 80, 1); },
         {"b.WheelOver(10,10,1)", "b.WheelAnywhere(10,10,1)", "a.WheelAnywhere(40,20,1)",
          "c.WheelAnywhere(90,20,1)", "w.Wheel(150,80,1)"}},
        {"a hidden component under the pointer takes the wheel-over away from the one below",
         [](RoutingScene& s)
         {
             // b still counts as the topmost one here, so nobody gets WheelOver. A press in the
             // same situation would go to a instead.
             s.b->Visible = false;
             s.harness.Wheel(150, 80, -1);
         },
         {"a.WheelAnywhere(40,20,-1)", "c.WheelAnywhere(90,20,-1)", "w.Wheel(150,80,-1)"}},
        {"so does a disabled one",
         [](RoutingScene& s)
         {
             s.b->Enabled = false;
             s.harness.Wheel(150, 80, 1);
         },
         {"a.WheelAnywhere(40,20,1)", "c.WheelAnywhere(90,20,1)", "w.Wheel(150,80,1)"}},
    });
}

// Component move lines carry the local point and then the distance from the previous pointer
// position. A new scene starts from (0,0), so the first move to (120,65) also reports 120,65 as
// its distance. Each component gets its Anywhere, Over and Enter or Leave calls together before
// the next one down has its turn.
TEST(WindowRouting, PointerMoves)
{
    RunCases({
        {"moving onto a component enters it; every component hears the move",
         [](RoutingScene& s) { s.harness.MoveMouse(120, 65); },
         {"b.MoveAnywhere(-20,-5,120,65)", "a.MoveAnywhere(10,5,120,65)", "a.MoveOver(10,5,120,65)",
          "a.Enter(10,5)", "c.MoveAnywhere(60,5,120,65)", "w.Move(120,65,120,65)"}},
        {"every component under the pointer hears the move over, and each enters once",
         [](RoutingScene& s)
         {
             // Puts the pointer on a beforehand, so the second move lets b enter while a, already
             // entered, only hears the move.
             s.harness.MoveMouse(120, 65);
             s.log.Take();
             s.harness.MoveMouse(150, 80);
         },
         {"b.MoveAnywhere(10,10,30,15)", "b.MoveOver(10,10,30,15)", "b.Enter(10,10)",
          "a.MoveAnywhere(40,20,30,15)", "a.MoveOver(40,20,30,15)", "c.MoveAnywhere(90,20,30,15)",
          "w.Move(150,80,30,15)"}},
        {"moving off components leaves them",
         [](RoutingScene& s)
         {
             s.harness.MoveMouse(150, 80);
             s.log.Take();
             s.harness.MoveMouse(250, 130);
         },
         {"b.MoveAnywhere(110,60,100,50)", "b.Leave(110,60)", "a.MoveAnywhere(140,70,100,50)",
          "a.Leave(140,70)", "c.MoveAnywhere(190,70,100,50)", "w.Move(250,130,100,50)"}},
        {"an invisible component hears no move at all",
         [](RoutingScene& s)
         {
             s.a->Visible = false;
             s.harness.MoveMouse(120, 65);
         },
         {"b.MoveAnywhere(-20,-5,120,65)", "c.MoveAnywhere(60,5,120,65)", "w.Move(120,65,120,65)"}},
        {"the tick hovers the topmost enabled component under the pointer, invisible ones too",
         [](RoutingScene& s)
         {
             s.harness.MoveMouse(150, 80);
             s.log.Take();
             // The three ticks separate the two flags: b is hovered while visible, still hovered
             // once invisible, and gives way to a only when disabled.
             s.harness.Tick();
             s.b->Visible = false;
             s.harness.Tick();
             s.b->Enabled = false;
             s.harness.Tick();
         },
         {"b.Hover(10,10)", "b.Hover(10,10)", "a.Hover(40,20)"}},
        {"a component added under the pointer hears it enter, but not on its left or top edge nor past its "
         "end",
         [](RoutingScene& s)
         {
             s.harness.MoveMouse(150, 80);
             s.log.Take();
             // The pointer is at (50,30) in the window. d starts at (40,20) and so is entered at
             // (10,10).
             s.window->AddComponent(new RecordingComponent("d", {40, 20}, {20, 20}, s.log));
             // e starts exactly at the pointer, and a point on the left or top edge doesn't count
             // as entered.
             s.window->AddComponent(new RecordingComponent("e", {50, 30}, {20, 20}, s.log));
             // f ends at 45 + 5 = 50 and 25 + 5 = 30, so the pointer sits right on its far corner
             // and doesn't enter it.
             s.window->AddComponent(new RecordingComponent("f", {45, 25}, {5, 5}, s.log));
         },
         {"d.Enter(10,10)"}},
    });
}

// Key lines show the key, the character and the three flags in the order they were passed; 'x'
// appears as 120. The cases rely on a press at (120,65) to give a the focus.
TEST(WindowRouting, KeysAndConventions)
{
    RunCases({
        {"keys go to the focused component, then to the window",
         [](RoutingScene& s)
         {
             s.harness.MouseDown(120, 65);
             s.log.Take();
             s.harness.KeyDown('x', 'x', true, false, false);
             s.harness.KeyUp('x', 'x', false, true, true);
         },
         {"a.KeyDown(120,120,1,0,0)", "w.KeyDown(120,120,1,0,0)", "a.KeyUp(120,120,0,1,1)",
          "w.KeyUp(120,120,0,1,1)"}},
        {"without a focus only the window hears keys",
         [](RoutingScene& s) { s.harness.PressKey('x', 'x'); },
         {"w.KeyDown(120,120,0,0,0)", "w.KeyUp(120,120,0,0,0)"}},
        {"a focused component that was disabled or hidden gets no keys",
         [](RoutingScene& s)
         {
             // The flags are tried one at a time: a is disabled for the key down, then enabled but
             // invisible for the key up.
             s.harness.MouseDown(120, 65);
             s.a->Enabled = false;
             s.log.Take();
             s.harness.KeyDown('x', 'x');
             s.a->Enabled = true;
             s.a->Visible = false;
             s.harness.KeyUp('x', 'x');
         },
         {"w.KeyDown(120,120,0,0,0)", "w.KeyUp(120,120,0,0,0)"}},
        {"Escape cancels with method 1, which runs the cancel button",
         [](RoutingScene& s) { s.harness.KeyDown(ui::Key::Escape); },
         {"w.KeyDown(27,0,0,0,0)", "w.Cancel(1)", "cancel.Clicked"}},
        {"Return and keypad Enter confirm, which runs the confirm button",
         [](RoutingScene& s)
         {
             s.harness.KeyDown(ui::Key::Return);
             s.harness.KeyDown(ui::Key::KeypadEnter);
         },
         {"w.KeyDown(13,0,0,0,0)", "w.Confirm(0)", "ok.Clicked", "w.KeyDown(271,0,0,0,0)", "w.Confirm(0)",
          "ok.Clicked"}},
        {"releasing Return or Escape runs nothing",
         [](RoutingScene& s)
         {
             s.harness.KeyUp(ui::Key::Return);
             s.harness.KeyUp(ui::Key::Escape);
         },
         {"w.KeyUp(13,0,0,0,0)", "w.KeyUp(27,0,0,0,0)"}},
        {"Return reaches the confirm button even when the focused component stopped the event",
         [](RoutingScene& s)
         {
             s.harness.MouseDown(120, 65);
             s.log.Take();
             // Stopping here keeps the key from the window, hence no w.KeyDown line, yet Confirm
             // still follows.
             s.log.When("a.KeyDown(13,0,0,0,0)", [&s] { s.window->StopEvent(); });
             s.harness.KeyDown(ui::Key::Return);
         },
         {"a.KeyDown(13,0,0,0,0)", "w.Confirm(0)", "ok.Clicked"}},
        {"disabled confirm and cancel buttons do nothing",
         [](RoutingScene& s)
         {
             // Only the Clicked lines disappear; the window's own Confirm and Cancel are still
             // called.
             s.ok->Enabled = false;
             s.cancel->Enabled = false;
             s.harness.KeyDown(ui::Key::Return);
             s.harness.KeyDown(ui::Key::Escape);
         },
         {"w.KeyDown(13,0,0,0,0)", "w.Confirm(0)", "w.KeyDown(27,0,0,0,0)", "w.Cancel(1)"}},
        {"a focused component that closes the window on Return gets no second action from it",
         [](RoutingScene& s)
         {
             s.harness.MouseDown(120, 65);
             s.log.Take();
             // The window is destroyed before KeyDown returns, as the w.~ line shows, so a case
             // must not touch s.window or its components after that call.
             s.log.When("a.KeyDown(13,0,0,0,0)", [&s] { s.window->ScheduleDelete(); });
             s.harness.KeyDown(ui::Key::Return);
         },
         {"a.KeyDown(13,0,0,0,0)", "w.~", "c.~", "a.~", "b.~"}},
        {"a window that closes itself on Escape does not also cancel",
         [](RoutingScene& s)
         {
             // Here the window's own handler asks for the deletion, and the Cancel(1) that would
             // normally follow Escape is missing.
             s.log.When("w.KeyDown(27,0,0,0,0)", [&s] { s.window->ScheduleDelete(); });
             s.harness.KeyDown(ui::Key::Escape);
         },
         {"w.KeyDown(27,0,0,0,0)", "w.~", "c.~", "a.~", "b.~"}},
    });
}

TEST(WindowRouting, StoppingAndRemovingDuringDelivery)
{
    // Two forms of RemoveComponent are used. Given a pointer, it takes the component out but
    // leaves the caller to delete it; given an index, it deletes the component too, after the
    // dispatch if one is running.
    RunCases({
        {"a stopped event reaches no further component nor the window, until the next tick",
         [](RoutingScene& s)
         {
             // The stop comes after b was pressed, and b still has the focus when NoteFocus runs.
             s.log.When("b.DownOver(10,10,1)", [&s] { s.window->StopEvent(); });
             s.harness.MouseDown(150, 80);
             s.NoteFocus();
             // While the stop lasts, this press logs nothing for a, b, c or the window, but it
             // does clear the focus.
             s.harness.MouseDown(120, 65);
             s.harness.MoveMouse(120, 65);
             s.NoteFocus();
             // Ends the stop, so the same press that was swallowed before is now delivered in full
             // and focuses a.
             s.harness.Tick();
             s.harness.MouseDown(120, 65);
             s.NoteFocus();
         },
         {"b.DownOver(10,10,1)", "focus=b", "focus=none", "a.DownOver(10,5,1)", "b.DownAnywhere(20,15,1)",
          "a.DownAnywhere(20,15,1)", "c.DownAnywhere(20,15,1)", "w.Down(120,65,1)", "focus=a"}},
        {"removing a component inside its own handler stops the delivery to those after it",
         [](RoutingScene& s)
         {
             // b had taken the focus through DownOver; removing it clears the focus and keeps a
             // and c from hearing the press, while the window still does.
             s.log.When("b.DownAnywhere(50,30,1)", [&s] { s.window->RemoveComponent(s.b); });
             s.harness.MouseDown(150, 80);
             s.NoteFocus();
             // The removed component still names its former window as parent, although the count
             // has dropped from five (a, b, c and the two buttons) to four.
             EXPECT_EQ(s.b->GetParentWindow(), s.window);
             EXPECT_EQ(s.window->GetComponentCount(), 4u);
             // Needed because removal by pointer handed b back; this is what logs the final b.~
             // line.
             delete s.b;
         },
         {"b.DownOver(10,10,1)", "b.DownAnywhere(50,30,1)", "w.Down(150,80,1)", "focus=none", "b.~"}},
        {"a component deleted from inside its own handler goes only after the dispatch",
         [](RoutingScene& s)
         {
             // Removal during DownOver skips the whole DownAnywhere round, and b.~ comes after
             // w.Down, so b outlives the handler it is running.
             s.log.When("b.DownOver(10,10,1)", [&s] { s.window->RemoveComponent(s.IndexOf(s.b)); });
             s.harness.MouseDown(150, 80);
             EXPECT_EQ(s.window->GetComponentCount(), 4u);
         },
         {"b.DownOver(10,10,1)", "w.Down(150,80,1)", "b.~"}},
        {"deleting the confirm button forgets it, so Return runs nothing",
         [](RoutingScene& s)
         {
             // No event is being delivered here. The window still gets Confirm(0), but there is no
             // ok.Clicked after it.
             s.window->RemoveComponent(s.IndexOf(s.ok));
             s.harness.KeyDown(ui::Key::Return);
         },
         {"w.KeyDown(13,0,0,0,0)", "w.Confirm(0)"}},
        {"a component added during delivery does not disturb the loop",
         [](RoutingScene& s)
         {
             s.log.When("a.DownAnywhere(50,30,1)",
                        [&s]
                        {
                            // The list grows a lot in the middle of the round, yet c still gets
                            // its turn and no n component appears in the log.
                            for (int i = 0; i < 64; ++i)
                                s.window->AddComponent(new RecordingComponent("n", {0, 0}, {1, 1}, s.log));
                        });
             s.harness.MouseDown(150, 80);
         },
         {"b.DownOver(10,10,1)", "b.DownAnywhere(50,30,1)", "a.DownAnywhere(50,30,1)",
          "c.DownAnywhere(50,30,1)", "w.Down(150,80,1)"}},
    });
}
// Turns on draw lines for the window and for a, b and c only, so the two buttons don't appear in
// the expected lists. Cases that move or press first call this after those steps.
void RecordDraws(RoutingScene& s)
{
    s.window->RecordDraws = true;
    for (RecordingComponent* component : {s.a, s.b, s.c})
        component->RecordDraws = true;
}

// The window draws its own content first, then its components in list order, the hovered one and then
// the focused one last, each at the window's position plus its own.
TEST(WindowRouting, DrawingOrder)
{
    RunCases({
        {"in list order without hover or focus",
         [](RoutingScene& s)
         {
             RecordDraws(s);
             s.harness.Draw();
         },
         {"w.Draw", "c.Draw(60,60)", "a.Draw(110,60)", "b.Draw(140,70)"}},
        {"the hovered component and then the focused one go last",
         [](RoutingScene& s)
         {
             // Hovers a, and the press below focuses c. List order c, a, b therefore becomes b, a,
             // c.
             s.harness.MoveMouse(120, 65);
             s.harness.MouseDown(70, 70);
             RecordDraws(s);
             s.log.Take();
             s.harness.Draw();
         },
         {"w.Draw", "b.Draw(140,70)", "a.Draw(110,60)", "c.Draw(60,60)"}},
        {"of several components under the pointer the lowest-listed is hovered, and stays so after leaving",
         [](RoutingScene& s)
         {
             // Moves are delivered top first, so b is entered before a and a ends up as the
             // hovered one.
             s.harness.MoveMouse(150, 80);
             // Leaves both components, but a keeps its place as the hovered one and is still drawn
             // last.
             s.harness.MoveMouse(400, 300);
             RecordDraws(s);
             s.log.Take();
             s.harness.Draw();
         },
         {"w.Draw", "c.Draw(60,60)", "b.Draw(140,70)", "a.Draw(110,60)"}},
        {"a component both hovered and focused is drawn once, last",
         [](RoutingScene& s)
         {
             s.harness.Click(120, 65);
             RecordDraws(s);
             s.log.Take();
             s.harness.Draw();
         },
         {"w.Draw", "c.Draw(60,60)", "b.Draw(140,70)", "a.Draw(110,60)"}},
        {"invisible components are not drawn, not even when hovered or focused",
         [](RoutingScene& s)
         {
             s.harness.Click(120, 65);
             // Being hovered or focused doesn't bring a back; with c hidden too, b is the only one
             // of the three left to draw.
             s.a->Visible = false;
             s.c->Visible = false;
             RecordDraws(s);
             s.log.Take();
             s.harness.Draw();
         },
         {"w.Draw", "b.Draw(140,70)"}},
    });
}
} // namespace
