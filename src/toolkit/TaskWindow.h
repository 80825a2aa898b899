#pragma once

#include <functional>
#include <string>

#include "toolkit/TaskListener.h"
#include "toolkit/Window.h"

class Task;
namespace ui
{
class Label;
}

// The small modal window that runs a task: its title, its status, a progress bar and the percentage.
// A failure is shown in an error box over it; the window closes itself when the task has ended and it
// is the top window again. Escape asks the task to give up: a task that looks for that ends early.
class TaskWindow : public ui::Window, public TaskListener
{
public:
    // Shows a modal error box with the title and message over the current window. The dialogs install
    // theirs at start-up; until then the message goes to standard error.
    using ErrorBoxOpener = std::function<void(const std::string& title, const std::string& message)>;

    // Shows itself, centred, and starts the task, which it owns. With closeOnDone the window closes in
    // the poll in which the task ends; without, in the tick after.
    TaskWindow(std::string title, Task* task, bool closeOnDone);
    // Asks the task to give up, waits for its worker to end, then deletes the task.
    ~TaskWindow() override;

    // Pops and deletes the window when it is the top window; otherwise nothing.
    virtual void Close();

    void NotifyDone(Task* task) override;
    void NotifyError(Task* task) override;
    void NotifyProgress(Task* task) override;
    void NotifyStatus(Task* task) override;

    // Null goes back to writing the message to standard error.
    static void SetErrorBoxOpener(ErrorBoxOpener opener);

protected:
    void OnTick(float dt) override;
    void OnDraw() override;
    void OnCancelRequested(int method) override;

private:
    Task* task;
    std::string title;
    // Negative while the task cannot measure its progress.
    int progress = 0;
    // 0..100: where the moving block of an unmeasured progress is.
    float animationPosition = 0.0f;
    bool done = false;
    bool closeOnDone;
    ui::Label* statusLabel;
    std::string progressText = "0%";

    void DrawBar(int barX, int barY, int barWidth);
};
