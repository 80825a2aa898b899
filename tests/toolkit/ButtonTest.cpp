/*
 * Tests buttons, copy buttons and check boxes: which mouse and key events run their actions, what
 * they draw in each state tested, and how long an action lives. Tables of cases cover the button's
 * events, text cutting and colours, with a new scene or widget for each case so that no state
 * carries over. Input goes through a UiHarness, and the outcome is read back from an EventLog,
 * from pixels or from the widget. Several tests change or delete a widget's action while it runs,
 * where the order of the log lines is the proof.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EventLog.h"
#include "UiHarness.h"
#include "WidgetRecorders.h"
#include "render/IconId.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/Checkbox.h"
#include "toolkit/CheckboxAction.h"
#include "toolkit/CopyTextButton.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Slider.h"
#include "toolkit/SliderAction.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"

namespace
{
using ui_test::EventLog;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// A window at (100, 50) holding button "b" at (20, 20), 60 × 20 (screen 120..179 × 70..89), with a
// tooltip and a recording action. The pointer starts outside it.
struct ButtonScene
{
    // The log comes first and so is destroyed last, after the harness whose widgets hold
    // references to it.
    EventLog log;
    UiHarness harness;
    ui_test::ToolTipWindow* window;
    ui::Button* button;

    ButtonScene()
    {
        window = harness.Push(new ui_test::ToolTipWindow({100, 50}, {200, 100}, log));
        button = new ui::Button({20, 20}, {60, 20}, "Press", "Tip");
        button->SetAction(new ui_test::RecordingButtonAction("b", log));
        window->AddComponent(button);
        // Lets the Return key run the button, which the cases with PressKey rely on.
        window->ConfirmButton = button;
    }
    // Puts a test's own observation into the same log, so that its place among the widget's events
    // is checked too.
    void Note(const std::string& line) { log.Record(line); }
};

// The expected lines are the whole log in order, so an extra event fails the case just as a
// missing one does.
struct ButtonCase
{
    const char* name;
    std::function<void(ButtonScene&)> act;
    Lines expected;
};

TEST(Button, PressReleaseHoverAndDisabledScenarios)
{
    const std::vector<ButtonCase> cases = {
        {"entering reports to the action; a left click releases over it",
         [](ButtonScene& s)
         {
             s.harness.MoveMouse(150, 80);
             s.harness.MouseDown(150, 80);
             s.Note(s.button->IsLeftPressed() ? "pressed" : "not pressed");
             s.harness.MouseUp(150, 80);
             s.Note(s.button->IsLeftPressed() ? "pressed" : "not pressed");
         },
         {"b.Entered", "pressed", "b.Clicked", "not pressed"}},
        {"leaving while pressed clears the press, so coming back and releasing does nothing",
         [](ButtonScene& s)
         {
             s.harness.MoveMouse(150, 80);
             s.harness.MouseDown(150, 80);
             // Leaves the button while it is held down. The return logs the second "b.Entered",
             // and the release then finds no press to complete.
             s.harness.MoveMouse(10, 10);
             s.harness.MoveMouse(150, 80);
             s.harness.MouseUp(150, 80);
         },
         {"b.Entered", "b.Entered"}},
        {"a press that started elsewhere triggers nothing",
         [](ButtonScene& s)
         {
             // Pressed outside the window, which starts at (100, 50), so the button never saw the
             // press that is released over it.
             s.harness.MouseDown(10, 10);
             s.harness.MoveMouse(150, 80);
             s.harness.MouseUp(150, 80);
         },
         {"b.Entered"}},
        {"a release elsewhere cancels the press",
         [](ButtonScene& s)
         {
             s.harness.MoveMouse(150, 80);
             s.harness.MouseDown(150, 80);
             // Inside the window but right of the button, which ends at x = 179. The second
             // release, over the button, shows that the press was really dropped.
             s.harness.MouseUp(250, 130);
             s.harness.MouseUp(150, 80);
         },
         {"b.Entered"}},
        {"a right click runs the alternative action; the middle button nothing",
         [](ButtonScene& s)
         {
             // Button 3 is the right one and 2 the middle one. The pointer stays in place between
             // the clicks, so it enters only once.
             s.harness.Click(150, 80, 3);
             s.harness.Click(150, 80, 2);
         },
         {"b.Entered", "b.AltClicked"}},
        {"a tick over the button shows its tooltip at its position",
         [](ButtonScene& s)
         {
             // The expected (20, 20) is the button's position within its window, not its place on
             // the screen at (120, 70).
             s.harness.MoveMouse(150, 80);
             s.harness.Tick();
         },
         {"b.Entered", "tip(20,20,Tip)"}},
        {"a disabled button hears nothing, runs nothing and shows no tooltip",
         [](ButtonScene& s)
         {
             // Tries every way in that the other cases use: left click, right click, tick and the
             // Return key.
             s.button->Enabled = false;
             s.harness.Click(150, 80);
             s.harness.Click(150, 80, 3);
             s.harness.Tick();
             s.harness.PressKey(ui::Key::Return);
         },
         {}},
        {"in toggle mode the click flips the state before the action runs",
         [](ButtonScene& s)
         {
             // The first line already says "on", so an action can read the new state while it
             // runs.
             s.button->SetToggleMode(true);
             s.harness.Click(150, 80);
             s.harness.Click(150, 80);
         },
         {"b.Entered", "b.Clicked(on)", "b.Clicked(off)"}},
        {"Return runs a toggle button used as confirm button without flipping it",
         [](ButtonScene& s)
         {
             // The state is off at the start and the log says "off": the action ran, but nothing
             // was flipped.
             s.button->SetToggleMode(true);
             s.harness.PressKey(ui::Key::Return);
         },
         {"b.Clicked(off)"}},
        {"a right click on a toggle button leaves its state",
         [](ButtonScene& s)
         {
             s.button->SetToggleMode(true);
             s.harness.Click(150, 80, 3);
             s.Note(s.button->IsToggledOn() ? "on" : "off");
         },
         {"b.Entered", "b.AltClicked", "off"}},
    };
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ButtonScene scene;
        c.act(scene);
        EXPECT_EQ(scene.log.Take(), c.expected);
    }
}

// No action is set, so both the left and the right click must cope with having nothing to call.
TEST(Button, ClickWithoutActionIsSilent)
{
    UiHarness harness;
    auto* window = harness.Push(new ui::Window({0, 0}, {200, 100}));
    auto* button = new ui::Button({10, 10}, {60, 20}, "Quiet", "");
    window->AddComponent(button);
    harness.Click(40, 20);
    harness.Click(40, 20, 3);
    EXPECT_FALSE(button->IsLeftPressed());
}

struct CutCase
{
    const char* text;
    bool withIcon;
    const char* shown;
};

// The font's "a" is 5 pixels wide and "l" 4, with a pixel less at the end of a text: ten "a" and three
// "l" measure 61, nine "a" and four "l" 60.
TEST(Button, TextCutToTheWidth)
{
    // The pairs sit on either side of the limit. Without an icon, 61 pixels are cut and 60 fit the
    // width of 60. With an icon, eight "a" measure 39 and are cut, while seven "a" and an "l"
    // measure 38 and fit, so the icon costs 22 pixels.
    const CutCase cases[] = {
        {"aaaaaaaaaalll", false, "aaaaaaaa..."},
        {"aaaaaaaaallll", false, "aaaaaaaaallll"},
        {"aaaaaaaa", true, "aaaa..."},
        {"aaaaaaal", true, "aaaaaaal"},
        {"", false, ""},
    };
    UiHarness harness;
    for (const CutCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        ui::Button button({0, 0}, {60, 16}, "", "");
        if (c.withIcon)
            button.SetIcon(static_cast<int>(IconId::Open));
        // Set after the icon, so the cut has to take the icon's width into account.
        button.SetText(c.text);
        EXPECT_EQ(button.GetDisplayText(), c.shown);
    }
}

TEST(Button, SizeSetAfterConstructionTakesEffectAtTheFirstDraw)
{
    UiHarness harness;
    auto* window = harness.Push(new ui::Window({0, 0}, {200, 100}));
    auto* button = new ui::Button({10, 10}, {200, 16}, "aaaaaaaaaalll", "");
    window->AddComponent(button);
    EXPECT_EQ(button->GetDisplayText(), "aaaaaaaaaalll");
    // Written straight into the field, so the button gets no call in which to cut its text again.
    // The text of 61 pixels fitted into 200 and is now one pixel too wide.
    button->Size.X = 60;
    harness.Frame();
    EXPECT_EQ(button->GetDisplayText(), "aaaaaaaa...");
}

// setUp runs once the button is in its window and before the only draw, so it can move the mouse
// or change the button itself.
struct LookCase
{
    const char* name;
    std::function<void(UiHarness&, ui::Button&)> setUp;
    uint32_t fill;
    uint32_t edge;
};

// A button at screen (10, 10), 60 × 20, without text, so every inner pixel is fill.
TEST(Button, DrawsTheColoursOfItsState)
{
    const LookCase cases[] = {
        {"at rest", [](UiHarness&, ui::Button&) {}, 0x000000, 0xC8C8C8},
        {"hovered", [](UiHarness& h, ui::Button&) { h.MoveMouse(40, 20); }, 0x141414, 0xFFFFFF},
        {"pressed", [](UiHarness& h, ui::Button&) { h.MouseDown(40, 20); }, 0xFFFFFF, 0xEBEBEB},
        {"toggled on", [](UiHarness&, ui::Button& b) { b.SetToggleMode(true), b.SetToggledOn(true); },
         0xFFFFFF, 0xEBEBEB},
        {"disabled, even under a press",
         [](UiHarness& h, ui::Button& b) { b.Enabled = false, h.MouseDown(40, 20); }, 0x0A0A0A, 0x646464},
    };
    for (const LookCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UiHarness harness;
        auto* window = harness.Push(new ui::Window({0, 0}, {200, 100}));
        auto* button = new ui::Button({10, 10}, {60, 20}, "", "");
        window->AddComponent(button);
        c.setUp(harness, *button);
        harness.Draw();
        EXPECT_EQ(harness.Pixel(40, 20), c.fill);
        // Next to the corner pixel, which proves that the edge is one pixel wide. The far corner
        // is 10 + 60 - 1 = 69 across and 10 + 20 - 1 = 29 down, and (9, 9) lies just outside.
        EXPECT_EQ(harness.Pixel(11, 11), c.fill);
        EXPECT_EQ(harness.Pixel(10, 10), c.edge);
        EXPECT_EQ(harness.Pixel(69, 29), c.edge);
        EXPECT_EQ(harness.Pixel(9, 9), 0x000000u);
    }
}

// The brightest channel value inside the box.
int Brightest(const UiHarness& harness, int x, int y, int width, int height)
{
    // Shifting by 16, 8 and 0 picks the three channels: a box holding only 0x0A141E gives 30. An
    // empty box gives 0.
    int brightest = 0;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            brightest = std::max({brightest, static_cast<int>(harness.Pixel(column, row) >> 16 & 0xFF),
                                  static_cast<int>(harness.Pixel(column, row) >> 8 & 0xFF),
                                  static_cast<int>(harness.Pixel(column, row) & 0xFF)});
    return brightest;
}

TEST(Button, DisabledIconIsDrawnFainter)
{
    // Indexed by the enabled flag: entry 1 is the enabled icon, entry 0 the disabled one.
    int brightest[2] = {};
    for (bool enabled : {true, false})
    {
        UiHarness harness;
        auto* window = harness.Push(new ui::Window({0, 0}, {200, 100}));
        auto* button = new ui::Button({10, 10}, {60, 20}, "", "");
        button->SetIcon(static_cast<int>(IconId::Save));
        button->Enabled = enabled;
        window->AddComponent(button);
        harness.Draw();
        // IconPosition counts from the button's corner, so the screen position is added before
        // pixels are read.
        const ui::Vec2i icon = button->ScreenPosition() + button->IconPosition;
        brightest[enabled] = Brightest(harness, icon.X, icon.Y, 12, 12);
    }
    EXPECT_GT(brightest[true], 200);
    // The limit follows the enabled icon: if that reaches 255, the disabled one must stay below
    // 200.
    EXPECT_LT(brightest[false], brightest[true] * 200 / 255);
}

TEST(Button, EdgeWidthsDrawOnlyTheSidesAsked)
{
    UiHarness harness;
    auto* window = harness.Push(new ui::Window({0, 0}, {200, 100}));
    auto* button = new ui::Button({10, 10}, {60, 20}, "", "");
    // The two sides of width 1 turn out as top and bottom: rows 10 and 29 carry the edge colour,
    // while columns 10 and 69 stay black.
    button->Look.EdgeWidths = ui::Style::Sides{1, 0, 1, 0};
    window->AddComponent(button);
    harness.Draw();
    EXPECT_EQ(harness.Pixel(40, 10), 0xC8C8C8u);
    EXPECT_EQ(harness.Pixel(40, 29), 0xC8C8C8u);
    EXPECT_EQ(harness.Pixel(10, 20), 0x000000u);
    EXPECT_EQ(harness.Pixel(69, 20), 0x000000u);
}

// An action that removes its own button from the window, as a rebuilt tool strip does, and logs when
// it returns; the button and the action must outlive the call.
class SelfRemovingAction : public ui::ButtonAction
{
public:
    SelfRemovingAction(EventLog& log, std::function<void(ui::Button*)> remove)
        : log(log), remove(std::move(remove))
    {
    }
    ~SelfRemovingAction() override { log.Record("action~"); }
    void OnClicked(ui::Button* button) override
    {
        log.Record("clicked");
        remove(button);
        // Uses both the button and this action's own log after the removal, so each must still
        // exist here.
        log.Record(button->GetText() + " still here");
    }

private:
    EventLog& log;
    std::function<void(ui::Button*)> remove;
};

// "action~" has to come last: the deletion waits until OnClicked has returned, yet the window is
// empty once the click is over.
TEST(Button, ActionThatDeletesItsButtonFinishesFirst)
{
    EventLog log;
    UiHarness harness;
    auto* window = harness.Push(new ui::Window({0, 0}, {200, 100}));
    auto* button = new ui::Button({10, 10}, {60, 20}, "b", "");
    button->SetAction(new SelfRemovingAction(log, [window](ui::Button*) { window->RemoveComponent(0u); }));
    window->AddComponent(button);
    harness.Click(40, 20);
    EXPECT_EQ(log.Take(), (Lines{"clicked", "b still here", "action~"}));
    EXPECT_EQ(window->GetComponentCount(), 0u);
}

// The action is replaced from inside its own stored function, which must not be destroyed while it
// runs. The second click shows that the new action has taken over.
TEST(Button, ActionThatReplacesItselfFinishesFirst)
{
    EventLog log;
    UiHarness harness;
    auto* window = harness.Push(new ui::Window({0, 0}, {200, 100}));
    auto* button = new ui::Button({10, 10}, {60, 20}, "b", "");
    button->SetAction(new SelfRemovingAction(
        log, [&log](ui::Button* b) { b->SetAction(new ui_test::RecordingButtonAction("next", log)); }));
    window->AddComponent(button);
    harness.Click(40, 20);
    harness.Click(40, 20);
    EXPECT_EQ(log.Take(), (Lines{"clicked", "b still here", "action~", "next.Clicked"}));
}

// Here the button sits one level deeper and is removed by the panel instead of the window, so the
// deletion must wait on that path as well.
TEST(Button, ActionThatDeletesItsButtonInAPanelFinishesFirst)
{
    EventLog log;
    UiHarness harness;
    auto* window = harness.Push(new ui::Window({0, 0}, {200, 100}));
    auto* panel = new ui::Panel({0, 0}, {200, 100});
    window->AddComponent(panel);
    auto* button = new ui::Button({10, 10}, {60, 20}, "b", "");
    button->SetAction(new SelfRemovingAction(log, [panel](ui::Button*) { panel->RemoveChild(0u, true); }));
    panel->AddChild(button);
    harness.Click(40, 20);
    EXPECT_EQ(log.Take(), (Lines{"clicked", "b still here", "action~"}));
    EXPECT_EQ(panel->GetChildCount(), 0u);
}

// A copy button at (10, 10), 100 × 18, for the text "1234", with its status label below it.
TEST(CopyTextButton, PressCopiesTheTextSaysSoAndTurnsGreen)
{
    ui_test::RecordingClipboard clipboard;
    UiHarness harness;
    auto* window = harness.Push(new ui::Window({0, 0}, {300, 100}));
    // The button is handed this label and changes its text and colour, so the label has to stay
    // alive as long as the button is used.
    auto* status = new ui::Label({10, 40}, {100, 16}, "Click to copy");
    window->AddComponent(status);
    auto* button = new ui::CopyTextButton({10, 10}, {100, 18}, "1234", status);
    window->AddComponent(button);

    harness.MoveMouse(50, 20);
    EXPECT_EQ(status->TextColour, ui::Colour(230, 230, 230));
    harness.MouseDown(50, 20);
    // Checked before MouseUp, since the copy belongs to the press and not to a completed click.
    EXPECT_EQ(clipboard.copies, std::vector<std::string>{"1234"});
    EXPECT_EQ(status->GetText(), "Copied!");
    harness.Draw();
    EXPECT_EQ(harness.Pixel(10, 10), 0xE6FFE6u) << "pressed edge";
    EXPECT_EQ(harness.Pixel(12, 12), 0x000000u) << "pressed fill";

    harness.MouseUp(50, 20);
    harness.MoveMouse(200, 80);
    EXPECT_EQ(status->TextColour, ui::Colour(150, 150, 150));
    harness.Draw();
    EXPECT_EQ(harness.Pixel(10, 10), 0xB4E6B4u) << "stays green at rest";
    // The area leaves out the one-pixel edge, 100 - 2 by 18 - 2, so the green pixels counted come
    // from the text and not from the frame.
    EXPECT_GT(harness.CountPixels(11, 11, 98, 16, 0xB4E6B4), 10) << "green text";
}

TEST(Checkbox, TogglesOnThePressWithAnyButton)
{
    EventLog log;
    UiHarness harness;
    auto* window = harness.Push(new ui_test::ToolTipWindow({100, 50}, {200, 100}, log));
    auto* checkbox = new ui::Checkbox({20, 20}, {100, 16}, "Check", "Tip");
    checkbox->SetAction(new ui_test::RecordingCheckboxAction("c", log));
    window->AddComponent(checkbox);

    harness.MoveMouse(125, 75);
    harness.MouseDown(125, 75);
    // Marks the moment between press and release: the toggle must stand before it and nothing from
    // the release after it.
    log.Record("down");
    harness.MouseUp(125, 75);
    harness.Click(125, 75, 3);
    harness.Tick();
    EXPECT_EQ(log.Take(), (Lines{"c.Toggled(checked)", "down", "c.Toggled(unchecked)", "tip(20,20,Tip)"}));

    // Setting the field directly changes the state without running the action, hence the empty
    // log.
    checkbox->Checked = true;
    EXPECT_EQ(log.Take(), Lines{});
}

// The check box at screen (120, 70): the mark is 6 × 6 at (125, 75), the box outline 12 × 12 at (122, 72).
TEST(Checkbox, DrawsTheMarkAndTheOutline)
{
    UiHarness harness;
    auto* window = harness.Push(new ui::Window({100, 50}, {200, 100}));
    auto* checkbox = new ui::Checkbox({20, 20}, {100, 16}, "", "");
    window->AddComponent(checkbox);

    harness.Draw();
    EXPECT_EQ(harness.Pixel(127, 77), 0x000000u);
    // White blended at alpha a over black is 255 · a >> 8 per channel.
    EXPECT_EQ(harness.Pixel(122, 72), 0xC7C7C7u) << "outline at alpha 200";

    checkbox->Checked = true;
    harness.Draw();
    EXPECT_EQ(harness.CountPixels(125, 75, 6, 6, 0xFFFFFF), 36);
    // One pixel left of the mark, which starts at x = 125, so the mark does not spill over.
    EXPECT_EQ(harness.Pixel(124, 77), 0x000000u);

    checkbox->Checked = false;
    // Unchecked again but hovered: the outline turns fully white and the mark is previewed. By the
    // blend above, 255 · 170 >> 8 is 169 or 0xA9, just as alpha 200 gave 199 or 0xC7.
    harness.MoveMouse(127, 77);
    harness.Draw();
    EXPECT_EQ(harness.Pixel(122, 72), 0xFFFFFFu);
    EXPECT_EQ(harness.Pixel(127, 77), 0xA9A9A9u) << "the mark previewed at alpha 170";
}

// An action that counts how often it is deleted.
template <typename Base> class CountedAction : public Base
{
public:
    explicit CountedAction(int& deletions) : deletions(deletions) {}
    // The override compiles only if Base has a virtual destructor, which is also what makes a
    // deletion through a Base pointer count here.
    ~CountedAction() override { deletions++; }

private:
    int& deletions;
};

// Handing a widget the action it already holds must keep it, not free it and go on holding it.
template <typename Widget, typename Action> void ExpectHeldActionSurvivesBeingSetAgain(Widget* widget)
{
    // Outlives the widget, which is deleted before this function returns, so the action's last
    // increment still has a valid target.
    int deletions = 0;
    auto* action = new CountedAction<Action>(deletions);
    widget->SetAction(action);
    widget->SetAction(action);
    EXPECT_EQ(deletions, 0);
    // Takes over the widget it is given, so callers must pass a new one and not use it again. A
    // count of 1 afterwards rules out both a leak and a double deletion.
    delete widget;
    EXPECT_EQ(deletions, 1);
}

TEST(WidgetActions, SettingTheHeldActionAgainKeepsIt)
{
    UiHarness harness;
    // Both types are spelled out because Action appears in no parameter and cannot be deduced.
    ExpectHeldActionSurvivesBeingSetAgain<ui::Button, ui::ButtonAction>(
        new ui::Button({0, 0}, {60, 20}, "b", ""));
    ExpectHeldActionSurvivesBeingSetAgain<ui::Checkbox, ui::CheckboxAction>(
        new ui::Checkbox({0, 0}, {100, 16}, "c", ""));
    ExpectHeldActionSurvivesBeingSetAgain<ui::Slider, ui::SliderAction>(
        new ui::Slider({0, 0}, {106, 20}, 10));
    ExpectHeldActionSurvivesBeingSetAgain<ui::Textbox, ui::TextboxAction>(
        new ui::Textbox({0, 0}, {100, 16}, "t", ""));
}
} // namespace
