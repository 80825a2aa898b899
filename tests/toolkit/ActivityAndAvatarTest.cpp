/*
 * Tests how an activity enters and leaves the window stack and when it is deleted, then how an
 * avatar button asks for its picture, shows it and answers clicks. The tests drive real widgets
 * through a UiHarness and compare the window on top, the pixels drawn or the lines in an EventLog.
 * The recording and counting classes keep references to a log or counter owned by the test, which
 * therefore has to outlive the widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventLog.h"
#include "RecordingComponent.h"
#include "UiHarness.h"
#include "WidgetRecorders.h"
#include "render/PixelBuffer.h"
#include "toolkit/AvatarButton.h"
#include "toolkit/AvatarButtonAction.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/ContextMenu.h"
#include "toolkit/WindowActivity.h"

namespace
{
using ui_test::EventLog;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// An activity at (100, 100), 200 × 100, with a "Close" button at (10, 10), 60 × 20 (screen 110..169 ×
// 110..129) that dismisses it, over a recording component "under" that logs the release events.
class TestActivity : public WindowActivity
{
public:
    TestActivity(EventLog& log) : WindowActivity({100, 100}, {200, 100}), log(log)
    {
        // Covers the whole activity, button included, so a release passed on after the dismissal
        // would show up in the log.
        AddComponent(new ui_test::RecordingComponent("under", {0, 0}, {200, 100}, log));
        auto* close = new ui::Button({10, 10}, {60, 20}, "Close", "");
        close->SetAction(new DismissAction(*this));
        AddComponent(close);
    }
    // This body runs before the base class destructor, which puts "activity.~" ahead of the
    // component's "under.~".
    ~TestActivity() override { log.Record("activity.~"); }

private:
    // Dismisses the activity from within a click on that activity's own button. Deleting it on the
    // spot would free this action and the button while both are still in use.
    class DismissAction : public ui::ButtonAction
    {
    public:
        explicit DismissAction(TestActivity& activity) : activity(activity) {}
        void OnClicked(ui::Button*) override { activity.Dismiss(); }

    private:
        TestActivity& activity;
    };

    EventLog& log;
};

TEST(WindowActivity, ShowPushesOnlyWhenNotOnTop)
{
    EventLog log;
    UiHarness harness;
    auto* base = harness.Push(new ui::Window({0, 0}, {629, 424}));
    auto* activity = new TestActivity(log);
    activity->Show();
    // A second push would leave the activity on top after the single Pop below, instead of base.
    activity->Show();
    EXPECT_EQ(harness.Current(), activity);
    EXPECT_EQ(harness.Pop(), 0);
    EXPECT_EQ(harness.Current(), base);
    // Pop takes the window off the stack without deleting it, so that is left to the test.
    delete activity;
}

TEST(WindowActivity, HideWhileCoveredDoesNothing)
{
    EventLog log;
    UiHarness harness;
    auto* activity = new TestActivity(log);
    activity->Show();
    auto* messageBox = harness.Push(new ui::Window({-1, -1}, {100, 50}));
    // The message box is on top, so a Hide that simply popped the stack would remove the box and
    // not the activity.
    activity->Hide();
    EXPECT_EQ(harness.Current(), messageBox);
    EXPECT_EQ(harness.Pop(), 0);
    EXPECT_EQ(harness.Current(), activity);
    delete messageBox;
}

TEST(WindowActivity, DismissFromItsButtonPopsAndDeletesAfterTheRelease)
{
    EventLog log;
    UiHarness harness;
    auto* base = harness.Push(new ui::Window({0, 0}, {629, 424}));
    (new TestActivity(log))->Show();
    harness.Click(120, 120);
    EXPECT_EQ(harness.Current(), base);
    // The release reached the button first; after the dismissal no other component heard of it, and
    // the activity went with its components once the release had been dispatched.
    Lines lines = log.Take();
    // Guards the range below: with fewer than two lines, end() - 2 would lie before the beginning.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"activity.~", "under.~"}));
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("under.UpAnywhere"), std::string::npos) << line;
}

class RecordingAvatarAction : public ui::AvatarButtonAction
{
public:
    explicit RecordingAvatarAction(EventLog& log) : log(log) {}
    void OnClicked(ui::AvatarButton* button) override
    {
        log.Record("avatar.Clicked(" + button->GetUserName() + ")");
    }

private:
    EventLog& log;
};

// An avatar button for "alice" at screen (20, 20), 40 × 40.
struct AvatarScene
{
    // Members are destroyed in reverse order, so the log and the requests are still there while
    // the harness is torn down.
    EventLog log;
    ui_test::RecordingAvatarRequests requests;
    UiHarness harness;
    ui::Window* window;
    ui::AvatarButton* avatar;

    explicit AvatarScene(const std::string& userName = "alice")
    {
        window = harness.Push(new ui::Window({10, 10}, {200, 100}));
        avatar = new ui::AvatarButton({10, 10}, {40, 40}, userName);
        avatar->SetAction(new RecordingAvatarAction(log));
        window->AddComponent(avatar);
    }
};

// Counts its deletions.
class CountedAvatarAction : public ui::AvatarButtonAction
{
public:
    explicit CountedAvatarAction(int& deletions) : deletions(deletions) {}
    ~CountedAvatarAction() override { ++deletions; }
    void OnClicked(ui::AvatarButton*) override {}

private:
    int& deletions;
};

TEST(AvatarButton, ReplacingTheActionDeletesTheOneHeld)
{
    int firstDeleted = 0, secondDeleted = 0;
    {
        // The inner block ends the button's life before the last two checks, while the counters
        // live on.
        ui::AvatarButton avatar({0, 0}, {40, 40}, "");
        auto* first = new CountedAvatarAction(firstDeleted);
        avatar.SetAction(first);
        avatar.SetAction(first);
        EXPECT_EQ(firstDeleted, 0) << "setting the action held again keeps it";
        avatar.SetAction(new CountedAvatarAction(secondDeleted));
        EXPECT_EQ(firstDeleted, 1);
        EXPECT_EQ(secondDeleted, 0);
    }
    EXPECT_EQ(firstDeleted, 1);
    EXPECT_EQ(secondDeleted, 1) << "the button deletes the last action with itself";
}

TEST(AvatarButton, AsksOnceForItsPictureAndShowsIt)
{
    AvatarScene scene;
    // Several frames are run because a button that asked at each draw would leave three requests
    // instead of one.
    scene.harness.Frame(3);
    ASSERT_EQ(scene.requests.requests.size(), 1u);
    EXPECT_EQ(scene.requests.requests[0].userName, "alice");
    EXPECT_EQ(scene.requests.requests[0].width, 40);
    EXPECT_EQ(scene.requests.requests[0].height, 40);
    EXPECT_EQ(scene.harness.CountPixels(20, 20, 40, 40, 0x000000), 1600) << "nothing drawn without a picture";

    // A request can end without a picture; the button then stays empty and, as the last check
    // shows, does not ask again.
    scene.avatar->NotifyRequestDone(nullptr, 0);
    EXPECT_EQ(scene.avatar->GetAvatar(), nullptr);

    // One plain colour at the button's exact size, so a count of 40 × 40 = 1600 proves that the
    // picture covers all of it.
    auto* picture = new PixelBuffer(40, 40);
    for (int i = 0; i < 40 * 40; ++i)
        picture->pixels[i] = 0x3366CC;
    scene.avatar->NotifyRequestDone(picture, 0);
    scene.harness.Frame();
    EXPECT_EQ(scene.harness.CountPixels(20, 20, 40, 40, 0x3366CC), 1600);
    EXPECT_EQ(scene.harness.Pixel(19, 20), 0x000000u) << "no frame";
    EXPECT_EQ(scene.requests.requests.size(), 1u);
}

TEST(AvatarButton, NoNameAsksForNothing)
{
    AvatarScene scene("");
    scene.harness.Frame(2);
    EXPECT_TRUE(scene.requests.requests.empty());
}

TEST(AvatarButton, ForgetsItsRequestsWhenDeleted)
{
    AvatarScene scene;
    scene.harness.Frame();
    // The address is kept for the comparison only; the button itself is gone after the removal.
    ui::AvatarButton* avatar = scene.avatar;
    scene.window->RemoveComponent(0u);
    EXPECT_EQ(scene.requests.forgotten, std::vector<ui::AvatarButton*>{avatar});
}

TEST(AvatarButton, LeftClickRunsTheActionAndRightClickOpensTheMenu)
{
    AvatarScene scene;
    scene.harness.Click(30, 30);
    EXPECT_EQ(scene.log.Take(), Lines{"avatar.Clicked(alice)"});
    // Button 3 is the right one. Without a menu the click has nothing to open, and it must not run
    // the left-click action either.
    scene.harness.Click(30, 30, 3);
    EXPECT_EQ(scene.log.Take(), Lines{});

    scene.avatar->Menu = new ui::ContextMenu(scene.avatar);
    scene.avatar->Menu->AddItem({0, "Profile", true});
    // The two coordinates differ and lie off the button's corner at (20, 20), so a menu opened at
    // the corner or with swapped axes would fail the check.
    scene.harness.Click(35, 25, 3);
    EXPECT_EQ(scene.harness.Current(), scene.avatar->Menu);
    EXPECT_EQ(scene.avatar->Menu->Position, ui::Vec2i(35, 25));
    EXPECT_EQ(scene.log.Take(), Lines{});
}
} // namespace
