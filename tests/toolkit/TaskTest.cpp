/*
 * Checks how work on a worker thread reaches the main thread, first through a bare task and then
 * through a window that displays one. The scripted task hands its worker one step at a time over a
 * locked queue; what the worker sets stays unseen until Poll publishes it and calls the listener.
 * The window starts its task, follows it frame by frame, and once the worker ends removes itself
 * and deletes the task, after an error box if the task failed. Tasks with members of their own
 * wait for the worker in their destructors.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "UiHarness.h"
#include "platform/SystemServices.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/Task.h"
#include "toolkit/TaskListener.h"
#include "toolkit/TaskWindow.h"

namespace
{
using ui::Vec2i;
using ui_test::UiHarness;
using Events = std::vector<std::string>;

// A task whose worker takes its steps from the test, one at a time: each call returns once the worker
// has carried the step out, so what a poll sees is fixed. Finish returns once the worker has ended.
class ScriptedTask : public Task
{
public:
    explicit ScriptedTask(bool* deleted = nullptr) : deleted(deleted) {}
    ~ScriptedTask() override
    {
        // The wait has to happen in this destructor: Run uses the mutex, the condition variable
        // and the queue, which are destroyed before the base class destructor runs. After a Finish
        // made by a test this one changes no result, since the worker has already returned its
        // own.
        Finish(true);
        if (deleted)
            *deleted = true;
    }

    void Progress(int value)
    {
        Do([this, value] { SetProgress(value); });
    }
    void Status(const std::string& text)
    {
        Do([this, text] { SetStatus(text); });
    }
    void Error(const std::string& text)
    {
        Do([this, text] { SetError(text); });
    }
    void Finish(bool result)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finishing = true;
            outcome = result;
        }
        changed.notify_all();
        WaitUntilFinished();
    }

protected:
    bool Run() override
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;)
        {
            changed.wait(lock, [this] { return !steps.empty() || finishing; });
            // Queued steps go first: the wait ends with an empty queue only when finishing is set,
            // so no step is dropped by a Finish.
            if (steps.empty())
                return outcome;
            // The step runs with the lock held and is popped afterwards, so an empty queue tells
            // Do that the step is complete and not merely taken. A step that called Do itself
            // would lock the same mutex twice.
            steps.front()();
            steps.pop_front();
            changed.notify_all();
        }
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> steps;
    bool finishing = false;
    bool outcome = true;
    bool* deleted;

    // Needs a running worker: before Start or after Finish nobody would empty the queue, and the
    // wait would not end. Waiting releases the mutex, which lets the worker in.
    void Do(std::function<void()> step)
    {
        std::unique_lock<std::mutex> lock(mutex);
        steps.push_back(std::move(step));
        changed.notify_all();
        changed.wait(lock, [this] { return steps.empty(); });
    }
};

class RecordingListener : public TaskListener
{
public:
    Events events;

    void NotifyDone(Task* task) override { events.push_back(task->Succeeded() ? "done" : "done, failed"); }
    void NotifyError(Task* task) override { events.push_back("error " + task->GetError()); }
    void NotifyProgress(Task* task) override
    {
        events.push_back("progress " + std::to_string(task->GetProgress()));
    }
    void NotifyStatus(Task* task) override { events.push_back("status " + task->GetStatus()); }
    // Returns the events heard so far and empties the list, so the next check sees only newer
    // ones.
    Events Take() { return std::exchange(events, {}); }
};

struct TaskScene
{
    ScriptedTask task;
    RecordingListener listener;

    TaskScene()
    {
        task.SetListener(&listener);
        task.Start();
    }
};

TEST(Task, ProgressAndStatusReachTheMainThreadAtEachPoll)
{
    TaskScene s;
    // The listener hears the state at once when it is set.
    EXPECT_EQ(s.listener.Take(), (Events{"progress 0", "status "}));
    s.task.Progress(10);
    // The worker has already set 10 when Progress returns, yet the getter still gives 0: the value
    // crosses over in Poll.
    EXPECT_EQ(s.task.GetProgress(), 0);
    s.task.Poll();
    EXPECT_EQ(s.listener.Take(), Events{"progress 10"});
    EXPECT_EQ(s.task.GetProgress(), 10);

    s.task.Status("Loading");
    // Setting 10 again is no change, so the next poll reports the status alone.
    s.task.Progress(10);
    s.task.Poll();
    EXPECT_EQ(s.listener.Take(), Events{"status Loading"});
    EXPECT_EQ(s.task.GetStatus(), "Loading");
    s.task.Poll();
    EXPECT_TRUE(s.listener.Take().empty());
    EXPECT_FALSE(s.task.IsDone());
}

TEST(Task, OutcomesAreReportedInOnePollInOrder)
{
    // Each script sets its values and ends the worker before the one Poll. That poll tells only
    // the latest progress, 20 and not 10, and keeps the order progress, status, error, done. The
    // second poll must be silent, so the end is told once.
    struct Case
    {
        const char* name;
        std::function<void(ScriptedTask&)> work;
        Events events;
        bool success;
    } cases[] = {
        {"success",
         [](ScriptedTask& t) { t.Progress(10), t.Progress(20), t.Status("x"), t.Finish(true); },
         {"progress 20", "status x", "done"},
         true},
        {"failure",
         [](ScriptedTask& t) { t.Progress(-1), t.Error("Disk full"), t.Finish(false); },
         {"progress -1", "error Disk full", "done, failed"},
         false},
        // A failure is never silent: without a text of its own it gets a generic one.
        {"failure without text",
         [](ScriptedTask& t) { t.Finish(false); },
         {"error The operation failed", "done, failed"},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TaskScene s;
        s.listener.Take();
        c.work(s.task);
        s.task.Poll();
        EXPECT_EQ(s.listener.Take(), c.events);
        EXPECT_TRUE(s.task.IsDone());
        EXPECT_EQ(s.task.Succeeded(), c.success);
        s.task.Poll();
        EXPECT_TRUE(s.listener.Take().empty());
    }
}

TEST(Task, BaseWorkCountsTo99)
{
    Task task;
    RecordingListener listener;
    task.SetListener(&listener);
    task.Start();
    // With the worker already finished, the poll meets only the last count, 99. The Take before it
    // drops the events that SetListener caused.
    task.WaitUntilFinished();
    listener.Take();
    task.Poll();
    EXPECT_EQ(listener.Take(), (Events{"progress 99", "status Fake progress", "done"}));
}

constexpr uint32_t kAmber = 0xFFD820;
// The window is 240 × 60, centred at (194, 182); the bar spans x 196..431 and y 227..239, and the
// percentage covers rows 229..238, so rows 227 and 228 show the bar alone.
constexpr int kBarLeft = 196;
constexpr int kBarWidth = 236;
constexpr int kBarRow = 227;

// A task window over a full-screen window, with a stand-in error box: a plain window pushed over it.
struct TaskWindowScene
{
    UiHarness harness;
    ui::Window* base = harness.Push(new ui::Window(Vec2i(0, 0), Vec2i(100, 100)));
    bool taskDeleted = false;
    ScriptedTask* task = new ScriptedTask(&taskDeleted);
    std::vector<std::pair<std::string, std::string>> errorBoxes;
    ui::Window* errorBox = nullptr;
    TaskWindow* window;

    explicit TaskWindowScene(bool closeOnDone = true)
    {
        // The opener is static and captures this scene, so the destructor clears it; a later
        // failing task would otherwise call into a scene that is gone.
        TaskWindow::SetErrorBoxOpener(
            [this](const std::string& title, const std::string& message)
            {
                errorBoxes.emplace_back(title, message);
                errorBox = harness.Push(new ui::Window(Vec2i(-1, -1), Vec2i(100, 40)));
            });
        // The window starts the task and shows itself, so the scene neither calls Start nor pushes
        // it.
        window = new TaskWindow("Saving", task, closeOnDone);
    }
    ~TaskWindowScene()
    {
        // A window still shown is deleted by the harness, and waits for its worker: end it first.
        if (!taskDeleted)
            task->Finish(true);
        TaskWindow::SetErrorBoxOpener(nullptr);
    }

    // Looks two pixels past each end of the bar, so amber drawn just outside it would raise the
    // count.
    int AmberInBarRow() const { return harness.CountPixels(kBarLeft - 2, kBarRow, kBarWidth + 4, 1, kAmber); }
};

TEST(TaskWindow, ShowsItselfCentredWithTitleAndStatus)
{
    TaskWindowScene s;
    EXPECT_EQ(s.harness.Current(), s.window);
    s.harness.Frame();
    EXPECT_EQ(s.window->Position, Vec2i(194, 182));
    auto labels = UiHarness::FindAll<ui::Label>(*s.window);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->GetText(), "Saving");
    EXPECT_EQ(labels[0]->TextColour, ui::Palette::Amber);
    EXPECT_EQ(labels[1]->GetText(), "");
    s.task->Status("Writing the file");
    s.harness.Frame();
    EXPECT_EQ(labels[1]->GetText(), "Writing the file");
    // Outline and the line over the bar.
    EXPECT_EQ(s.harness.Pixel(194, 182), 0xFFFFFFu);
    EXPECT_EQ(s.harness.Pixel(300, 182 + 60 - 17), 0xFFFFFFu);
}

TEST(TaskWindow, BarFollowsTheProgress)
{
    // The width is the percentage of 236 rounded down: 1 gives 2.36 and so 2, 50 gives 118. Values
    // above 100 stop at the full width, and -1 stands for unmeasured progress, shown as a block 40
    // wide.
    struct Case
    {
        int progress;
        int amber;
    } cases[] = {{0, 0}, {1, 2}, {50, 118}, {100, kBarWidth}, {150, kBarWidth}, {-1, 40}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.progress);
        TaskWindowScene s;
        s.task->Progress(c.progress);
        s.harness.Frame();
        EXPECT_EQ(s.AmberInBarRow(), c.amber);
        if (c.amber)
        {
            EXPECT_EQ(s.harness.Pixel(kBarLeft, kBarRow), kAmber);
        }
    }
}

TEST(TaskWindow, PercentageTurnsBlackFromHalfWay)
{
    for (int progress : {20, 150})
    {
        SCOPED_TRACE(progress);
        TaskWindowScene s;
        s.task->Progress(progress);
        s.harness.Frame();
        // The counted area spans x 290 to 339. At 20 percent the bar is 47 pixels long and ends
        // near x 242, so the digits stand clear of it and are white; at 150 the bar fills its
        // whole width behind them.
        const int white = s.harness.CountPixels(290, 229, 50, 10, 0xFFFFFF);
        const int black = s.harness.CountPixels(290, 229, 50, 10, 0);
        if (progress < 50)
            EXPECT_GT(white, 10);
        else
        {
            EXPECT_EQ(white, 0);
            EXPECT_GT(black, 10);
        }
    }
}

TEST(TaskWindow, UnmeasuredProgressMovesABlockThatWrapsAround)
{
    TaskWindowScene s;
    s.task->Progress(-1);
    // Each tick then moves the block by 90 percent of the bar: to offset 212, past the right end.
    s.harness.Manager().SetMeasuredFps(60.0f / 90.0f);
    s.harness.Frame();
    EXPECT_EQ(s.AmberInBarRow(), 40);
    // 90 percent of 236 is 212.4, hence offset 212. The block's 40 pixels split there: 25 at the
    // right end and the other 15 from the left edge, with the pixel after those no longer amber.
    EXPECT_EQ(s.harness.CountPixels(kBarLeft + 212, kBarRow, 25, 1, kAmber), 25);
    EXPECT_EQ(s.harness.CountPixels(kBarLeft, kBarRow, 15, 1, kAmber), 15);
    EXPECT_NE(s.harness.Pixel(kBarLeft + 15, kBarRow), kAmber);
}

TEST(TaskWindow, ClosesAndDeletesItsTaskWhenTheTaskEnds)
{
    for (bool closeOnDone : {true, false})
    {
        SCOPED_TRACE(closeOnDone);
        TaskWindowScene s(closeOnDone);
        s.task->Progress(100);
        // Progress of 100 does not close the window; the end of the worker does, with either value
        // of closeOnDone.
        s.harness.Frame();
        EXPECT_EQ(s.harness.Current(), s.window);
        s.task->Finish(true);
        s.harness.Frame();
        EXPECT_EQ(s.harness.Current(), s.base);
        EXPECT_TRUE(s.taskDeleted);
        EXPECT_TRUE(s.errorBoxes.empty());
    }
}

TEST(TaskWindow, FailureShowsAnErrorBoxAndClosesAfterItIsDismissed)
{
    const std::pair<const char*, const char*> cases[] = {{"Disk full", "Disk full"},
                                                         {"", "The operation failed"}};
    for (const auto& [error, shown] : cases)
    {
        SCOPED_TRACE(shown);
        TaskWindowScene s;
        if (*error)
            s.task->Error(error);
        s.task->Finish(false);
        s.harness.Frame();
        ASSERT_EQ(s.errorBoxes.size(), 1u);
        EXPECT_EQ(s.errorBoxes[0], std::make_pair(std::string("Error"), std::string(shown)));
        EXPECT_EQ(s.harness.Current(), s.errorBox);
        // The window stays beneath the box and keeps its task for as long as the box is on top.
        s.harness.Frame(3);
        EXPECT_FALSE(s.taskDeleted);

        // Pop takes the box off the stack without deleting it, so the test does that. The next
        // frame lets the window close.
        s.harness.Pop();
        delete s.errorBox;
        EXPECT_EQ(s.harness.Current(), s.window);
        s.harness.Frame();
        EXPECT_EQ(s.harness.Current(), s.base);
        EXPECT_TRUE(s.taskDeleted);
    }
}

// The worker sleeps and then writes a member of its own: the window's destructor must wait for it
// before the task goes.
class SlowTask : public Task
{
public:
    explicit SlowTask(std::atomic<bool>& finished) : finished(finished) {}
    // The string below is destroyed before the base class destructor runs, so the wait must be
    // here, while the worker may still write to it.
    ~SlowTask() override { WaitUntilFinished(); }

protected:
    bool Run() override
    {
        sys::SleepMs(50);
        result = "written";
        finished = true;
        return true;
    }

private:
    std::atomic<bool>& finished;
    std::string result;
};

TEST(TaskWindow, DeletingItWhileTheTaskRunsWaitsForTheWorker)
{
    UiHarness harness;
    std::atomic<bool> finished{false};
    auto* window = new TaskWindow("Slow", new SlowTask(finished), true);
    // The worker sleeps 50 ms before it sets the flag, so just after construction it is still
    // false. Finding it true after the delete shows that the destructor waited.
    EXPECT_FALSE(finished);
    delete window;
    EXPECT_TRUE(finished);
    EXPECT_EQ(harness.Current(), nullptr);
}

// Works until it is asked to give up, and then ends without an error.
class UntilCancelledTask : public Task
{
protected:
    bool Run() override
    {
        // The count limits the wait to 10000 sleeps of a millisecond, so if the request never came
        // the worker would still end and the test would fail instead of hanging.
        for (int waited = 0; waited < 10000 && !CancelRequested(); ++waited)
            sys::SleepMs(1);
        return false;
    }
};

TEST(TaskWindow, EscapeAsksTheTaskToGiveUpAndAClickBesideTheWindowDoesNot)
{
    UiHarness harness;
    ui::Window* base = harness.Push(new ui::Window(Vec2i(0, 0), Vec2i(629, 424)));
    std::vector<std::string> errorBoxes;
    TaskWindow::SetErrorBoxOpener([&](const std::string&, const std::string& message)
                                  { errorBoxes.push_back(message); });
    auto* window = new TaskWindow("Waiting", new UntilCancelledTask(), true);
    harness.Click(2, 2);
    harness.Frame(20);
    EXPECT_EQ(harness.Current(), window);

    harness.PressKey(ui::Key::Escape);
    // The worker notices the request in its own time, so frames run until the window goes, 1000 at
    // most. The window may be deleted by then, and its pointer is only compared, not followed.
    for (int frame = 0; frame < 1000 && harness.Current() == window; ++frame)
    {
        harness.Frame();
        sys::SleepMs(1);
    }
    EXPECT_EQ(harness.Current(), base);
    // Given up on request is not a failure to report.
    EXPECT_TRUE(errorBoxes.empty());
    // The opener refers to the local list, so it is cleared before that list goes.
    TaskWindow::SetErrorBoxOpener(nullptr);
}
} // namespace
