/*
 * Pins down how the window manager stacks windows: where a push places them, which one hears
 * input, how the covered screen is darkened, and when deleted windows really go. Most tests push
 * recording windows, send input through the harness and compare the exact lines in the log, so
 * order matters as much as content. Others paint the canvas by hand before a push, because the
 * push takes the picture shown behind the new window. A popped window belongs to the test again,
 * while one still on the stack is deleted by the harness's reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EventLog.h"
#include "RecordingComponent.h"
#include "RecordingWindow.h"
#include "UiHarness.h"
#include "render/Canvas.h"

namespace
{
using ui::Vec2i;
using ui_test::EventLog;
using ui_test::RecordingComponent;
using ui_test::RecordingWindow;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey200 = 0xC8C8C8;

// A window that paints its whole rectangle in one colour.
class FilledWindow : public ui::Window
{
public:
    FilledWindow(Vec2i position, Vec2i size, uint32_t colour) : Window(position, size), colour(colour) {}

protected:
    // Draws at the window's own Position because the canvas uses screen coordinates.
    void OnDraw() override
    {
        ui::WindowManager::Instance().Screen->FillRectangle(Position.X, Position.Y, Size.X, Size.Y,
                                                            (colour >> 16) & 0xFF, (colour >> 8) & 0xFF,
                                                            colour & 0xFF, 255);
    }

private:
    uint32_t colour;
};

// Copies the level into all three colour bytes, so 195 gives 0xC3C3C3. A level above 255 would
// carry into the neighbouring byte.
uint32_t Grey(int level)
{
    return static_cast<uint32_t>(level) * 0x010101u;
}

// Paints behind the manager's back, straight onto the canvas. The colour lasts until the next
// Draw, unless a push over another window keeps it as that window's picture.
void FillScreen(UiHarness& harness, uint32_t colour)
{
    harness.Screen().FillRectangle(0, 0, kScreenWidth, kScreenHeight, (colour >> 16) & 0xFF,
                                   (colour >> 8) & 0xFF, colour & 0xFF, 255);
}

TEST(WindowManagerPush, CentresOnEachAxisThatAsksForIt)
{
    struct Case
    {
        Vec2i position;
        Vec2i size;
        Vec2i placed;
    };
    // A coordinate of -1 asks for centring on that axis: (629 - 240) / 2 is 194 and (424 - 60) / 2
    // is 182. Other negative values are real positions, as the -2 in the last case shows.
    const Case cases[] = {
        {{-1, -1}, {240, 60}, {194, 182}},
        {{-1, 10}, {240, 60}, {194, 10}},
        {{10, -1}, {240, 60}, {10, 182}},
        {{5, 7}, {240, 60}, {5, 7}},
        {{-1, -1}, {629, 424}, {0, 0}},
        // Wider than the screen: (629 - 700) / 2 rounds toward zero.
        {{-1, -1}, {700, 431}, {-35, -3}},
        {{-2, -1}, {100, 101}, {-2, 161}},
    };
    for (const Case& c : cases)
    {
        // Built inside the loop so that each case starts with an empty stack, and destroyed before
        // the next one is made.
        UiHarness harness;
        ui::Window* window = harness.Push(new ui::Window(c.position, c.size));
        EXPECT_EQ(window->Position, c.placed)
            << c.position.X << "," << c.position.Y << " " << c.size.X << "x" << c.size.Y << " -> "
            << window->Position.X << "," << window->Position.Y;
    }
}

TEST(WindowManagerPush, OntoAnEmptyManagerDrawsOnBlackAndSendsNothing)
{
    // Declared before the harness here and in the tests below. Locals are destroyed in reverse
    // order, so the log is still alive when the harness deletes windows that write to it.
    EventLog log;
    UiHarness harness;
    FillScreen(harness, kGrey200);
    harness.Push(new RecordingWindow("A", {100, 50}, {200, 100}, log));
    EXPECT_EQ(harness.Current()->Position, Vec2i(100, 50));
    harness.Draw();
    EXPECT_EQ(harness.Pixel(10, 10), 0u);
    EXPECT_EQ(harness.Pixel(628, 423), 0u);
    // The recording window paints nothing itself, so every pixel has to be black, including those
    // inside its rectangle.
    EXPECT_EQ(harness.CountPixels(0, 0, kScreenWidth, kScreenHeight, 0), kScreenWidth * kScreenHeight);
    EXPECT_EQ(log.Take(), Lines{});
}

// The darkening alpha runs 5, 10, ..., 46 at the tenth frame and stays at 84 from the twentieth; a grey
// of 200 under black at alpha a becomes (200 · (255 − a)) >> 8.
TEST(WindowManagerPush, OverAnotherWindowDarkensThePictureOfTheScreenFrameByFrame)
{
    EventLog log;
    UiHarness harness;
    harness.Push(new RecordingWindow("A", {0, 0}, {629, 424}, log));
    // Has to stand between the two pushes, since the second push takes the picture that is then
    // darkened.
    FillScreen(harness, kGrey200);
    harness.Push(new FilledWindow({100, 50}, {200, 100}, kWhite));
    EXPECT_EQ(log.Take(), Lines{"A.FocusLost"});

    struct Step
    {
        int frame;
        int grey;
    };
    // Traced: frame 1 has alpha 5, and 200 * 250 >> 8 is 195. Frame 10 has alpha 46, and 200 * 209
    // >> 8 is 163. From frame 20 alpha is 84, and 200 * 171 >> 8 is 133. The frames must be listed
    // in ascending order, because the loop below runs forward from the previous step.
    const Step steps[] = {{1, 195}, {2, 191}, {10, 163}, {19, 135}, {20, 133}, {21, 133}, {40, 133}};
    int frame = 0;
    for (const Step& step : steps)
    {
        while (frame < step.frame)
        {
            harness.Frame();
            ++frame;
        }
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(harness.Pixel(10, 10), Grey(step.grey));
        EXPECT_EQ(harness.Pixel(628, 423), Grey(step.grey));
        EXPECT_EQ(harness.Pixel(100, 50), kWhite);
        // The last pixel inside the window, 100 + 200 - 1 and 50 + 100 - 1. The next check is one
        // pixel further out on both axes and sees the picture again.
        EXPECT_EQ(harness.Pixel(299, 149), kWhite);
        EXPECT_EQ(harness.Pixel(300, 150), Grey(step.grey));
    }
    // Only the top window draws; the one below shows as its picture.
    EXPECT_EQ(log.Take(), Lines{});
}

TEST(WindowManagerPush, OnlyAWindowCoveringTheWholeScreenHidesThePicture)
{
    struct Case
    {
        Vec2i position;
        Vec2i size;
        bool pictureShown;
    };
    // The match must be exact. A window one pixel off, one narrower and even one taller than the
    // screen all still get the picture behind them.
    const Case cases[] = {
        {{0, 0}, {629, 424}, false}, {{1, 0}, {629, 424}, true},   {{0, 0}, {628, 424}, true},
        {{0, 0}, {629, 425}, true},  {{100, 100}, {10, 10}, true},
    };
    for (const Case& c : cases)
    {
        UiHarness harness;
        harness.Push(new ui::Window({0, 0}, {629, 424}));
        FillScreen(harness, kGrey200);
        harness.Push(new ui::Window(c.position, c.size));
        harness.Draw();
        // Plain windows paint nothing, so this pixel is either the picture or the black it was
        // cleared to. A single Draw without a tick already gives 195, the value of alpha 5.
        EXPECT_EQ(harness.Pixel(0, 0), c.pictureShown ? Grey(195) : 0u)
            << c.position.X << "," << c.position.Y << " " << c.size.X << "x" << c.size.Y;
    }
}

TEST(WindowManagerPop, LastWindowLeavesNothingCurrent)
{
    UiHarness harness;
    // Pop returns 1 when no window is left afterwards, which includes popping an empty stack, and
    // 0 when another window is uncovered.
    EXPECT_EQ(harness.Pop(), 1);
    auto* window = harness.Push(new ui::Window({0, 0}, {10, 10}));
    EXPECT_EQ(harness.Pop(), 1);
    EXPECT_EQ(harness.Current(), nullptr);
    EXPECT_EQ(harness.Pop(), 1);
    // Input, ticks and frames without a window do nothing but track the pointer and clear the screen.
    FillScreen(harness, kGrey200);
    harness.Click(5, 5);
    harness.PressKey('x', 'x');
    harness.Wheel(5, 5, 1);
    harness.Frame();
    EXPECT_EQ(harness.Manager().GetMousePosition(), Vec2i(5, 5));
    EXPECT_EQ(harness.Pixel(5, 5), 0u);
    // Popping took the window off the stack without deleting it, so the harness's reset no longer
    // reaches it.
    delete window;
}

TEST(WindowManagerPop, UncoveredWindowRegainsFocusAndHearsWhereThePointerWent)
{
    EventLog log;
    UiHarness harness;
    auto* below = harness.Push(new RecordingWindow("A", {0, 0}, {629, 424}, log));
    below->AddComponent(new RecordingComponent("a", {100, 100}, {50, 50}, log));
    // This is the last position A hears about before it is covered. The move to 120,120 goes to
    // the dialog, so A later gets the whole difference of 110,110 in one step.
    harness.MoveMouse(10, 10);
    auto* dialog = harness.Push(new RecordingWindow("B", {300, 300}, {100, 50}, log));
    harness.MoveMouse(120, 120);
    // Drops the lines logged during set-up, so the next comparison sees just what the pop causes.
    log.Take();

    EXPECT_EQ(harness.Pop(), 0);
    EXPECT_EQ(harness.Current(), below);
    // The popped window is told nothing; the uncovered one gains the focus and then gets one move from
    // where the pointer was when it was covered.
    EXPECT_EQ(log.Take(), (Lines{"A.FocusGained", "a.MoveAnywhere(20,20,110,110)",
                                 "a.MoveOver(20,20,110,110)", "a.Enter(20,20)", "A.Move(120,120,110,110)"}));
    // The pointer is already inside the component, so this move brings no second Enter.
    harness.MoveMouse(121, 120);
    EXPECT_EQ(log.Take(),
              (Lines{"a.MoveAnywhere(21,20,1,0)", "a.MoveOver(21,20,1,0)", "A.Move(121,120,1,0)"}));
    delete dialog;
    EXPECT_EQ(log.Take(), Lines{"B.~"});
}

// The picture under each window is the one taken when it was pushed, and a pop does not restart the
// darkening.
TEST(WindowManagerPop, BringsBackThePictureOfTheUncoveredWindowAtTheDarknessReached)
{
    UiHarness harness;
    harness.Push(new ui::Window({0, 0}, {629, 424}));
    FillScreen(harness, kGrey200);
    harness.Push(new ui::Window({100, 100}, {10, 10}));
    harness.Frame();
    EXPECT_EQ(harness.Pixel(0, 0), Grey(195));

    FillScreen(harness, 0x0000FF);
    auto* top = harness.Push(new ui::Window({200, 200}, {10, 10}));
    harness.Frame();
    // The second push starts its own darkening at alpha 5: 255 * 250 >> 8 is 249, or 0xF9.
    EXPECT_EQ(harness.Pixel(0, 0), 0x0000F9u);

    EXPECT_EQ(harness.Pop(), 0);
    harness.Frame();
    // After the pop the darkening goes on from alpha 5 to 10, and 200 * 245 >> 8 is 191. A restart
    // would give 195 again.
    EXPECT_EQ(harness.Pixel(0, 0), Grey(191));
    delete top;
}

TEST(WindowManagerInput, OnlyTheTopWindowHearsInputTicksAndDraws)
{
    EventLog log;
    UiHarness harness;
    auto* below = harness.Push(new RecordingWindow("A", {0, 0}, {629, 424}, log));
    auto* top = harness.Push(new RecordingWindow("B", {100, 100}, {100, 100}, log));
    // Ticks and draws are recorded on both windows, so the absence of A lines below proves that A
    // was skipped and not merely silent.
    below->RecordTicks = below->RecordDraws = true;
    top->RecordTicks = top->RecordDraws = true;
    log.Take();

    harness.MoveMouse(150, 150);
    harness.Click(150, 150, 2);
    harness.Wheel(150, 150, -1);
    harness.PressKey('q', 'q', false, true, false);
    harness.Manager().HandleCloseRequest();
    harness.Frame();
    EXPECT_EQ(log.Take(), (Lines{"B.Move(150,150,150,150)", "B.Move(150,150,0,0)", "B.Down(150,150,2)",
                                 "B.Up(150,150,2)", "B.Wheel(150,150,-1)", "B.KeyDown(113,113,0,1,0)",
                                 "B.KeyUp(113,113,0,1,0)", "B.CloseRequest", "B.Tick", "B.Draw"}));
}

TEST(WindowManagerState, DefaultsAndFlags)
{
    UiHarness harness;
    ui::WindowManager& manager = harness.Manager();
    EXPECT_EQ(manager.FpsLimit, 60.0f);
    EXPECT_EQ(manager.Scale, 1);
    EXPECT_FALSE(manager.Fullscreen);
    EXPECT_EQ(manager.Depth3d, 0);
    EXPECT_TRUE(manager.FastQuit);
    EXPECT_FALSE(manager.LoopReturn);
    EXPECT_EQ(manager.GetTimeStep(), 0.0f);
    EXPECT_EQ(manager.GetFps(), 0.0f);
    EXPECT_EQ(manager.GetWindow(), nullptr);

    // Running, Width and Height come from the Start call in the harness. The values checked above
    // hold after a reset and a start alike.
    EXPECT_TRUE(manager.Running);
    EXPECT_EQ(manager.Width, 629);
    EXPECT_EQ(manager.Height, 424);
    manager.Quit();
    EXPECT_FALSE(manager.Running);
    manager.RequestLoopReturn();
    EXPECT_TRUE(manager.LoopReturn);
    manager.ClearLoopReturn();
    EXPECT_FALSE(manager.LoopReturn);
    manager.SetMaxSize(1920, 1080);
    EXPECT_EQ(manager.GetMaxWidth(), 1920);
    EXPECT_EQ(manager.GetMaxHeight(), 1080);

    // A reset brings back every construction value, for the next test.
    manager.Scale = 2;
    manager.FastQuit = false;
    // The harness destructor resets once more afterwards, so a reset has to work on a manager that
    // was already reset.
    manager.Reset();
    EXPECT_EQ(manager.Scale, 1);
    EXPECT_TRUE(manager.FastQuit);
    EXPECT_FALSE(manager.Running);
    EXPECT_EQ(manager.Screen, nullptr);
    EXPECT_EQ(manager.GetMaxWidth(), 0);
}

TEST(WindowManagerState, TimeStepCountsSixtyHertzFrames)
{
    struct Case
    {
        float limit;
        float fps;
        float step;
    };
    // The step is 60 / fps and does not depend on the size of the limit: with limit 2.5 and 15 fps
    // it is 4. Limits of 2 and 0 switch the measurement off and give a fixed step of 1, so 30 fps
    // yields 1 there and not 2.
    const Case cases[] = {{60, 60, 1}, {60, 30, 2}, {60, 120, 0.5f}, {2.5f, 15, 4}, {2, 30, 1}, {0, 30, 1}};
    UiHarness harness;
    ui::WindowManager& manager = harness.Manager();
    for (const Case& c : cases)
    {
        manager.FpsLimit = c.limit;
        manager.SetMeasuredFps(c.fps);
        EXPECT_FLOAT_EQ(manager.GetTimeStep(), c.step) << "limit " << c.limit << ", fps " << c.fps;
        EXPECT_EQ(manager.GetFps(), c.fps);
    }
}

// Windows that delete themselves, or are deleted by their owners, while the manager still knows them.
// Every case runs under the sanitizers: a window or component used after it was freed stops the test.
class ClosingDialog : public RecordingWindow
{
public:
    using RecordingWindow::RecordingWindow;

    void DispatchMouseUp(int x, int y, unsigned button) override
    {
        Window::DispatchMouseUp(x, y, button);
        // Work of a subclass after the base has dispatched: the window must still be alive here.
        afterBase = true;
    }

    // The store itself is the probe. It touches the object's own memory, so a window freed too
    // early shows up as a use after free.
    bool afterBase = false;
};

TEST(WindowDeletion, DialogThatPopsAndDeletesItselfOnAClickGoesAfterTheDispatch)
{
    EventLog log;
    UiHarness harness;
    auto* below = harness.Push(new RecordingWindow("A", {0, 0}, {629, 424}, log));
    auto* dialog = harness.Push(new ClosingDialog("B", {200, 150}, {100, 50}, log));
    dialog->AddComponent(new RecordingComponent("close", {10, 10}, {20, 20}, log));
    dialog->AddComponent(new RecordingComponent("other", {50, 10}, {20, 20}, log));
    // Runs the callback when exactly this line is logged, which puts the pop and the scheduled
    // deletion in the middle of the window's own dispatch.
    log.When("close.UpOver(5,5,1)",
             [&]
             {
                 harness.Pop();
                 dialog->ScheduleDelete();
             });
    harness.MoveMouse(215, 165);
    log.Take();

    harness.MouseUp(215, 165);
    EXPECT_EQ(harness.Current(), below);
    // A hears of the focus while B is still alive, and B goes once its dispatch has returned. The
    // components follow their window because it owns them. A's delta is 215,165 since it last knew
    // the pointer at 0,0.
    EXPECT_EQ(log.Take(), (Lines{"close.UpOver(5,5,1)", "A.FocusGained", "A.Move(215,165,215,165)", "B.~",
                                 "close.~", "other.~"}));
    // The delta of -205,-155 in the next check shows that the pointer position survived the
    // deletion.
    harness.Click(10, 10);
    harness.Frame();
    EXPECT_EQ(log.Take(), (Lines{"A.Move(10,10,-205,-155)", "A.Down(10,10,1)", "A.Up(10,10,1)"}));
}

TEST(WindowDeletion, WindowDeletedWhileOnTopIsTakenOffTheStack)
{
    for (bool scheduled : {true, false})
    {
        SCOPED_TRACE(scheduled ? "scheduled from its own key handler" : "deleted by its owner");
        EventLog log;
        UiHarness harness;
        auto* below = harness.Push(new RecordingWindow("A", {0, 0}, {629, 424}, log));
        auto* top = harness.Push(new RecordingWindow("B", {200, 150}, {100, 50}, log));
        // Takes effect in the scheduled case alone, because the other case never sends this key.
        log.When("B.KeyDown(120,120,0,0,0)", [&] { top->ScheduleDelete(); });
        if (scheduled)
            harness.KeyDown('x', 'x');
        else
            delete top;
        EXPECT_EQ(harness.Current(), below);
        harness.KeyDown('y', 'y');
        harness.Frame(2);
        // Returns 1 because A was the last entry. B has already left the stack through its own
        // deletion.
        EXPECT_EQ(harness.Pop(), 1);
        // No FocusGained or Move for A appears here: deleting the top window uncovers the one
        // below without the notices that a pop sends.
        Lines expected = {"A.FocusLost", "B.~", "A.KeyDown(121,121,0,0,0)"};
        if (scheduled)
            expected.insert(expected.begin() + 1, "B.KeyDown(120,120,0,0,0)");
        EXPECT_EQ(log.Take(), expected);
        // Popped above, so the test has to delete it.
        delete below;
    }
}

TEST(WindowDeletion, WindowClosingItselfFromItsTickIsGoneBeforeTheNextFrame)
{
    EventLog log;
    UiHarness harness;
    harness.Push(new RecordingWindow("A", {0, 0}, {629, 424}, log));
    auto* task = harness.Push(new RecordingWindow("T", {200, 150}, {100, 50}, log));
    task->RecordTicks = true;
    log.When("T.Tick",
             [&]
             {
                 harness.Pop();
                 task->ScheduleDelete();
             });
    log.Take();
    // The second frame would log another T.Tick if the task window were still on the stack.
    harness.Frame(2);
    // The pointer has not moved in this test, so the move A gets on being uncovered is all zeros.
    EXPECT_EQ(log.Take(), (Lines{"T.Tick", "A.FocusGained", "A.Move(0,0,0,0)", "T.~"}));
}

TEST(WindowDeletion, WindowDeletedInTheMiddleOfTheStackIsForgotten)
{
    EventLog log;
    UiHarness harness;
    auto* bottom = harness.Push(new RecordingWindow("A", {0, 0}, {629, 424}, log));
    auto* middle = harness.Push(new RecordingWindow("B", {0, 0}, {100, 100}, log));
    auto* top = harness.Push(new RecordingWindow("C", {0, 0}, {50, 50}, log));
    // Deleting a window that is not on top tells its neighbours nothing. A gains the focus only
    // when the later pop of C uncovers it.
    delete middle;
    EXPECT_EQ(harness.Pop(), 0);
    EXPECT_EQ(harness.Current(), bottom);
    EXPECT_EQ(harness.Pop(), 1);
    EXPECT_EQ(log.Take(), (Lines{"A.FocusLost", "B.FocusLost", "B.~", "A.FocusGained", "A.Move(0,0,0,0)"}));
    delete top;
    delete bottom;
}

TEST(WindowDeletion, ResetDeletesEveryWindowStillShownOnceTopFirst)
{
    EventLog log;
    UiHarness harness;
    auto* bottom = harness.Push(new RecordingWindow("A", {0, 0}, {629, 424}, log));
    harness.Push(new RecordingWindow("B", {0, 0}, {100, 100}, log));
    // An activity shown again while lower in the stack is pushed a second time.
    harness.Push(bottom);
    harness.Push(new RecordingWindow("C", {0, 0}, {50, 50}, log));
    log.Take();
    harness.Manager().Reset();
    // The stack from the top is C, A, B, A. The second entry for A is skipped because the first
    // one has already deleted it, and deleting by entry would free it twice.
    EXPECT_EQ(log.Take(), (Lines{"C.~", "A.~", "B.~"}));
    EXPECT_EQ(harness.Current(), nullptr);
}

TEST(WindowDeletion, DeferredComponentDeletionWaitsForNestedDispatches)
{
    EventLog log;
    UiHarness harness;
    auto* window = harness.Push(new RecordingWindow("w", {0, 0}, {629, 424}, log));
    auto* inner = new RecordingComponent("x", {10, 10}, {20, 20}, log);
    window->AddComponent(inner);
    // A handler that feeds the window a nested event before its own event is over, as a view that forwards
    // events does; the component removed in between must live until the outer dispatch ends.
    log.When("x.DownOver(5,5,1)",
             [&]
             {
                 // The component leaves the list at once, so the nested move below reaches the
                 // window but not the component. The object itself must stay alive, because its
                 // press handler is still running.
                 window->RemoveComponent(0u);
                 window->DispatchMouseMove(15, 15, 0, 0);
                 log.Record("nested done");
             });
    harness.MouseDown(15, 15);
    // x.~ comes last. Had the end of the nested dispatch deleted the component, the line would
    // stand before "nested done", with the outer handler still inside a freed object.
    EXPECT_EQ(log.Take(),
              (Lines{"x.DownOver(5,5,1)", "w.Move(15,15,0,0)", "nested done", "w.Down(15,15,1)", "x.~"}));
}
} // namespace

namespace
{
// A component showing a text laid out by its style, drawn the way widgets draw theirs.
class TextComponent : public ui::Component
{
public:
    TextComponent(Vec2i position, Vec2i size, std::string text)
        : Component(position, size), text(std::move(text))
    {
        // Needs this->, since the plain name means the constructor parameter, which has just been
        // moved from.
        LayoutText(this->text);
    }

    void Draw(const Vec2i& screenPos) override
    {
        Component::Draw(screenPos);
        Canvas& canvas = *ui::WindowManager::Instance().Screen;
        canvas.StrokeRectangle(screenPos.X, screenPos.Y, Size.X, Size.Y, Look.EdgeNormal.Red,
                               Look.EdgeNormal.Green, Look.EdgeNormal.Blue, 255);
        // TextPosition is relative to the component, so the screen position is added before
        // printing.
        const Vec2i at = screenPos + TextPosition;
        canvas.PrintText(at.X, at.Y, text, Look.TextNormal.Red, Look.TextNormal.Green, Look.TextNormal.Blue,
                         255);
    }

private:
    std::string text;
};

// Stripes of several colours, so the darkened picture is easy to tell from the dialog in the artefact.
class StripedWindow : public ui::Window
{
public:
    StripedWindow() : Window({0, 0}, {629, 424}) {}

protected:
    void OnDraw() override
    {
        Canvas& canvas = *ui::WindowManager::Instance().Screen;
        // Each stripe is 10 wide and followed by a gap of 10. Green rises with x to 128 + 620 / 5
        // = 252 at the last stripe, which still fits in a byte.
        for (int x = 0; x < Size.X; x += 20)
            canvas.FillRectangle(x, 0, 10, Size.Y, 255, 128 + x / 5, 64, 255);
    }
};

TEST(WindowManagerDraw, DialogWithTextOverTheDarkenedScreen)
{
    UiHarness harness;
    harness.Push(new StripedWindow());
    // Draws the stripes onto the canvas before the dialog is pushed. Without this frame the
    // picture taken at the push would hold no stripes.
    harness.Frame();
    EXPECT_EQ(harness.Pixel(0, 0), 0xFF8040u);
    EXPECT_EQ(harness.Pixel(10, 0), 0u);

    auto* dialog = harness.Push(new FilledWindow({-1, -1}, {240, 60}, 0x323232));
    auto* text = new TextComponent({20, 20}, {200, 20}, "Press OK to continue");
    dialog->AddComponent(text);
    // Twenty frames bring the darkening to its final alpha of 84, so 0xFF8040 becomes 0xAA552A.
    harness.Frame(20);
    const std::string path = harness.SavePng("toolkit_dialog_over_darkened_screen.png");
    EXPECT_FALSE(path.empty());

    // The background is the picture taken at the push, under black at alpha 84.
    EXPECT_EQ(harness.Pixel(0, 0), ((255 * 171) >> 8) << 16 | ((128 * 171) >> 8) << 8 | ((64 * 171) >> 8));
    // A gap between stripes is black already, and darkening leaves it so.
    EXPECT_EQ(harness.Pixel(10, 0), 0u);
    EXPECT_EQ(dialog->Position, Vec2i(194, 182));
    EXPECT_EQ(harness.Pixel(195, 183), 0x323232u);

    // Every lit text pixel lies in the box the layout measured, and the text is centred in its component
    // to within a pixel.
    const Vec2i origin = text->ScreenPosition() + text->TextPosition;
    // The bounds start inverted, so the first lit pixel sets all four. If none is lit, right stays
    // -1 and the ASSERT_GE below ends the test before the bounds are used.
    int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
    // Scans the dialog without its outermost pixels: x 195 to 432 and y 183 to 240.
    for (int y = 183; y < 182 + 60 - 1; ++y)
        for (int x = 195; x < 194 + 240 - 1; ++x)
        {
            const uint32_t pixel = harness.Pixel(x, y);
            // The component's frame lies within the scanned area and has to be left out, or the
            // bounds would measure the frame instead of the text.
            const bool border = pixel == 0xC8C8C8u;
            if (pixel == 0x323232u || border)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left);
    EXPECT_GE(left, origin.X);
    EXPECT_LT(right, origin.X + text->TextSize.X);
    EXPECT_GE(top, origin.Y);
    EXPECT_LT(bottom, origin.Y + text->TextSize.Y);
    const Vec2i box = text->ScreenPosition();
    // Compares the free space on both sides. The component covers x 214 to 413, so text from 250
    // to 376 leaves 36 and 37 pixels and passes; an odd remainder cannot be split evenly.
    EXPECT_LE(std::abs((left - box.X) - (box.X + text->Size.X - 1 - right)), 1);
}
} // namespace
