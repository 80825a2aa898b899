/*
 * Checks three widgets that show a value: a progress bar, a spinner and a slider. The bar and
 * slider tests put the widget in a small scene whose window starts at (0, 0), so window and screen
 * coordinates agree, and change it directly or with simulated mouse events. Results are read back
 * from drawn pixels, from getters and, for the slider, from the lines its action writes to the
 * EventLog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventLog.h"
#include "UiHarness.h"
#include "WidgetRecorders.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Slider.h"
#include "toolkit/Spinner.h"

namespace
{
using ui_test::EventLog;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// The bar's fill as 0xRRGGBB, the form in which the harness gives pixels.
constexpr uint32_t kAmber = 0xFFD820;

// A progress bar at screen (10, 10), 104 × 20: its bar area is x 12..111, y 12..27.
struct ProgressScene
{
    UiHarness harness;
    ui::ProgressBar* bar;

    explicit ProgressScene(int progress, const std::string& status = "")
    {
        auto* window = harness.Push(new ui::Window({0, 0}, {200, 100}));
        bar = new ui::ProgressBar({10, 10}, {104, 20}, progress, status);
        window->AddComponent(bar);
    }
    // Scans the widget's full width, x 10..113, so amber spilling onto the outline or the gap
    // beside it would be counted too.
    int AmberInRow(int y) const { return harness.CountPixels(10, y, 104, 1, kAmber); }
};

struct ProgressCase
{
    int progress;
    int amberColumns;
};

TEST(ProgressBar, BarWidthFollowsTheProgress)
{
    // The bar area is 100 columns wide, so one percent is one column. 250 is cut to 100, and -7
    // draws nothing; -1 is left out because it draws the moving block instead.
    const ProgressCase cases[] = {{0, 0}, {1, 1}, {50, 50}, {100, 100}, {250, 100}, {-7, 0}};
    for (const ProgressCase& c : cases)
    {
        SCOPED_TRACE(c.progress);
        ProgressScene scene(c.progress);
        scene.harness.Draw();
        EXPECT_EQ(scene.AmberInRow(20), c.amberColumns);
        EXPECT_EQ(scene.harness.CountPixels(10, 12, 104, 16, kAmber), 16 * c.amberColumns) << "16 rows high";
        if (c.amberColumns > 0)
        {
            EXPECT_EQ(scene.harness.Pixel(12, 20), kAmber);
        }
        EXPECT_EQ(scene.harness.Pixel(10, 10), 0xFFFFFFu) << "outline";
        EXPECT_EQ(scene.harness.Pixel(113, 29), 0xFFFFFFu) << "outline";
        // The one-pixel gap between the outline at x 10 and the bar area at x 12 stays black.
        EXPECT_EQ(scene.harness.Pixel(11, 20), 0x000000u);
    }
}

TEST(ProgressBar, ProgressIsLimitedTo100)
{
    ProgressScene scene(250);
    EXPECT_EQ(scene.bar->GetProgress(), 100);
    // Only the upper end is limited: negative values are kept as they are set.
    scene.bar->SetProgress(-1);
    EXPECT_EQ(scene.bar->GetProgress(), -1);
    scene.bar->SetProgress(-30);
    EXPECT_EQ(scene.bar->GetProgress(), -30);
}

TEST(ProgressBar, StatusTextTurnsBlackFromHalfWay)
{
    for (int progress : {-1, 49, 50, 100})
    {
        SCOPED_TRACE(progress);
        ProgressScene scene(progress, "WWW");
        scene.harness.Draw();
        // Counts inside the bar area only, because the outline is white as well and would never
        // let the count reach 0.
        const int white = scene.harness.CountPixels(12, 12, 100, 16, 0xFFFFFF);
        const int black = scene.harness.CountPixels(12, 12, 100, 16, 0x000000);
        EXPECT_EQ(white > 10, progress < 50);
        EXPECT_EQ(white == 0, progress >= 50);
        // Black pixels prove black text only when the bar is full; at 50 the unfilled right half
        // is black too.
        if (progress == 100)
        {
            EXPECT_GT(black, 10);
        }
    }
}

TEST(ProgressBar, UnmeasuredProgressMovesABlockThatWrapsAround)
{
    ProgressScene scene(-1);
    scene.harness.Draw();
    EXPECT_EQ(scene.AmberInRow(20), 40);
    EXPECT_EQ(scene.harness.Pixel(12, 20), kAmber);
    EXPECT_EQ(scene.harness.Pixel(52, 20), 0x000000u);

    // The ticks add up to the block's offset from x 12: 61 puts its left edge at 73, and 62 puts
    // it at 74 with one column wrapped to x 12. A further 40 gives 102, which is past 100, so the
    // block starts over.
    scene.bar->Tick(61.0f);
    scene.harness.Draw();
    EXPECT_EQ(scene.harness.Pixel(12, 20), 0x000000u) << "at 61 the block still ends at the right";
    EXPECT_EQ(scene.harness.Pixel(73, 20), kAmber);

    scene.bar->Tick(1.0f);
    scene.harness.Draw();
    EXPECT_EQ(scene.harness.Pixel(12, 20), kAmber) << "one column wrapped to the left end";
    EXPECT_EQ(scene.harness.Pixel(13, 20), 0x000000u);
    EXPECT_EQ(scene.harness.Pixel(74, 20), kAmber);

    scene.bar->Tick(40.0f);
    scene.harness.Draw();
    EXPECT_EQ(scene.harness.Pixel(12, 20), kAmber) << "past 100 the block starts again at the left";
    EXPECT_EQ(scene.AmberInRow(20), 40);
}

TEST(Spinner, TurnsAQuarterRadianEveryFourTicksWhateverTheTimeStep)
{
    UiHarness harness;
    auto* window = harness.Push(new ui::Window({0, 0}, {200, 200}));
    auto* spinner = new ui::Spinner({100, 100}, {20, 20});
    window->AddComponent(spinner);

    // The last and brightest stroke (grey 244) at 5.75 radians runs from (105, 118) to (104, 121).
    harness.Draw();
    EXPECT_EQ(harness.Pixel(105, 118), 0xF4F4F4u);
    EXPECT_EQ(harness.Pixel(104, 121), 0xF4F4F4u);

    // Three ticks of 7.5 must not turn it, while a fourth of only 0.1 must: calls are counted, not
    // time. 0.25 is exact in binary, so the floats can be compared directly.
    for (int i = 0; i < 3; ++i)
        spinner->Tick(7.5f);
    EXPECT_EQ(spinner->GetRotation(), 0.0f);
    spinner->Tick(0.1f);
    EXPECT_EQ(spinner->GetRotation(), 0.25f);

    // The stroke before it (grey 233) has moved into its place.
    harness.Draw();
    EXPECT_EQ(harness.Pixel(105, 118), 0xE9E9E9u);
}

// A slider at screen (10, 10), 106 × 20, with 10 steps: its track spans local x 3..103.
struct SliderScene
{
    EventLog log;
    UiHarness harness;
    ui::Slider* slider;

    SliderScene()
    {
        auto* window = harness.Push(new ui::Window({0, 0}, {200, 100}));
        slider = new ui::Slider({10, 10}, {106, 20}, 10);
        slider->SetAction(new ui_test::RecordingSliderAction(log));
        window->AddComponent(slider);
    }
};

struct SliderCase
{
    int localX;
    int value;
};

TEST(Slider, PressPicksTheValueUnderThePointer)
{
    // The 100 pixel track has 10 steps of 10 pixels, counted from local x 3 and rounded down: 12
    // gives 9 / 10 = 0, 13 gives 1 and 102 gives 99 / 10 = 9. Positions beyond the track's ends
    // give 0 or 10.
    const SliderCase cases[] = {{53, 5}, {0, 0}, {3, 0}, {12, 0}, {13, 1}, {102, 9}, {103, 10}, {105, 10}};
    for (const SliderCase& c : cases)
    {
        SCOPED_TRACE(c.localX);
        SliderScene scene;
        // Starts from a value that is in none of the cases, so each click has to change it.
        scene.slider->SetValue(3);
        scene.harness.Click(10 + c.localX, 20);
        EXPECT_EQ(scene.slider->GetValue(), c.value);
    }
}

TEST(Slider, DraggingReportsEachChangeAndEndsOnRelease)
{
    SliderScene scene;
    scene.harness.MoveMouse(63, 20);
    scene.harness.MouseDown(63, 20);
    // Local x 55 gives 52 / 10 = 5 again, so this move is not reported.
    scene.harness.MoveMouse(65, 20);
    scene.harness.MoveMouse(90, 25);
    // Far outside the slider, yet the drag goes on and stops at the highest value.
    scene.harness.MoveMouse(300, 90);
    scene.harness.MouseUp(300, 90);
    // Would give 0 if the release had not ended the drag.
    scene.harness.MoveMouse(20, 20);
    EXPECT_EQ(scene.log.Take(), (Lines{"Value(5)", "Value(7)", "Value(10)"}));
    EXPECT_EQ(scene.slider->GetValue(), 10);
}

TEST(Slider, StepsAndValueLimits)
{
    SliderScene scene;
    scene.slider->SetValue(99);
    EXPECT_EQ(scene.slider->GetValue(), 10);
    scene.slider->SetValue(-5);
    EXPECT_EQ(scene.slider->GetValue(), 0);
    scene.slider->SetValue(8);
    // Fewer steps pull the value down with them, from 8 to 4; a negative count becomes 0 steps and
    // leaves 0 as the only value.
    scene.slider->SetSteps(4);
    EXPECT_EQ(scene.slider->GetValue(), 4);
    scene.slider->SetSteps(-3);
    EXPECT_EQ(scene.slider->GetSteps(), 0);
    EXPECT_EQ(scene.slider->GetValue(), 0);
    // With 0 steps there is no step width to divide by, so pressing and drawing have to manage
    // without one.
    scene.harness.Click(60, 20);
    scene.harness.Draw();
    EXPECT_EQ(scene.slider->GetValue(), 0);
    // SetValue and SetSteps changed the value several times without telling the action.
    EXPECT_EQ(scene.log.Take(), Lines{});
}

TEST(Slider, DrawsTheGradientTrackAndHandle)
{
    SliderScene scene;
    scene.slider->SetColours(ui::Colour(255, 0, 0), ui::Colour(0, 0, 255));
    scene.slider->SetValue(5);
    scene.harness.Draw();
    // The gradient starts red at (15, 15), two pixels inside the track's outline at (13, 13).
    EXPECT_EQ(scene.harness.Pixel(15, 15), 0xFF0000u);
    EXPECT_EQ(scene.harness.Pixel(13, 20), 0xFFFFFFu);
    // Red is in bits 16 to 23 and blue in the lowest eight. x 105 is near the right end of the
    // track, clear of the handle.
    const uint32_t late = scene.harness.Pixel(105, 15);
    EXPECT_GT(late & 0xFF, (late >> 16) & 0xFF) << "bluer towards the right";
    // The handle at 100 / 10 × 5 = 50: outlined 4 × 18 at (61, 11).
    EXPECT_EQ(scene.harness.Pixel(61, 15), 0xC8C8C8u);
    EXPECT_EQ(scene.harness.Pixel(62, 15), 0x141414u);
    // The handle's bottom right corner: 61 + 4 - 1 = 64 and 11 + 18 - 1 = 28.
    EXPECT_EQ(scene.harness.Pixel(64, 28), 0xC8C8C8u);
}
} // namespace
