/*
 * Shows a task's status and progress in a window that owns the task and starts it. The constructor
 * pushes the window, registers it as the task's listener and starts the work. Each tick polls the
 * task, which calls the Notify functions from inside that poll; they store what is drawn and set
 * done, on which the tick closes the window. The destructor cancels the task, waits for it and
 * deletes it.
 */
#include "toolkit/TaskWindow.h"

#include <algorithm>
#include <cstdio>

#include "render/Canvas.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/Task.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kWidth = 240;
constexpr int kHeight = 60;
constexpr int kLabelInset = 4;
constexpr int kLabelHeight = 15;
constexpr int kTitleY = 5;
constexpr int kStatusY = 23;
// The bar sits in the bottom strip, under a line 17 pixels above the bottom edge.
constexpr int kDividerFromBottom = 17;
constexpr int kBarFromBottom = 15;
constexpr int kBarHeight = 13;
constexpr int kTextFromBottom = 13;
constexpr int kMovingBlockWidth = 40;
constexpr float kAnimationEnd = 100.0f;
// The percentage turns black once the amber bar is under it.
constexpr int kDarkTextFrom = 50;

// Built on first use, so an opener can be installed whatever the order of static initialisation.
TaskWindow::ErrorBoxOpener& InstalledErrorBoxOpener()
{
    static TaskWindow::ErrorBoxOpener opener;
    return opener;
}

void OpenErrorBox(const std::string& title, const std::string& message)
{
    if (InstalledErrorBoxOpener())
        InstalledErrorBoxOpener()(title, message);
    else
        fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

ui::Label* MakeLabel(int y, const std::string& text)
{
    auto* label =
        new ui::Label(ui::Vec2i(kLabelInset, y), ui::Vec2i(kWidth - 2 * kLabelInset, kLabelHeight), text);
    label->Look.HorizontalPlacement = ui::Style::HLeft;
    label->Look.VerticalPlacement = ui::Style::VMiddle;
    return label;
}
} // namespace

TaskWindow::TaskWindow(std::string title, Task* task, bool closeOnDone)
    : ui::Window(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, kHeight)), task(task), title(std::move(title)),
      closeOnDone(closeOnDone)
{
    ui::Label* titleLabel = MakeLabel(kTitleY, this->title);
    titleLabel->TextColour = ui::Palette::Amber;
    AddComponent(titleLabel);
    statusLabel = MakeLabel(kStatusY, "");
    AddComponent(statusLabel);

    ui::WindowManager::Instance().PushWindow(this);
    // The task calls NotifyProgress and NotifyStatus at once here, so statusLabel must already
    // exist.
    task->SetListener(this);
    task->Start();
}

TaskWindow::~TaskWindow()
{
    // A Run that looks at the cancel flag ends early. The wait must come before the delete, since
    // a subclass's members go before the base destructor joins the thread.
    task->Cancel();
    task->WaitUntilFinished();
    delete task;
}

void TaskWindow::Close()
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    // Does nothing while another window is the current one; done stays set, so OnTick tries again
    // at the next tick.
    if (manager.GetWindow() != this)
        return;
    manager.PopWindow();
    // NotifyDone gets here from inside Task::Poll, so deleting at once would free the task under
    // its own running function.
    ScheduleDelete();
}

void TaskWindow::NotifyDone(Task*)
{
    if (closeOnDone)
        Close();
    done = true;
}

void TaskWindow::NotifyError(Task* erred)
{
    // An error closes the window even if Run goes on; the destructor then cancels it and waits.
    OpenErrorBox("Error", erred->GetError());
    done = true;
}

void TaskWindow::NotifyProgress(Task* changed)
{
    progress = changed->GetProgress();
    progressText = progress < 0 ? "Please wait..." : std::to_string(progress) + "%";
}

void TaskWindow::NotifyStatus(Task* changed)
{
    statusLabel->SetText(changed->GetStatus());
}

void TaskWindow::SetErrorBoxOpener(ErrorBoxOpener opener)
{
    InstalledErrorBoxOpener() = std::move(opener);
}

void TaskWindow::OnTick(float dt)
{
    animationPosition += dt;
    if (animationPosition > kAnimationEnd)
        animationPosition = 0.0f;
    task->Poll();
    if (done)
        Close();
}

// Cancelling only sets the task's flag; the window stays until a later poll reports the end or an
// error.
void TaskWindow::OnCancelRequested(int method)
{
    // A click beside the window is too easily made to give the work up.
    if (method == kCancelByEscape)
        task->Cancel();
}

void TaskWindow::OnDraw()
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    const int x = Position.X;
    const int y = Position.Y;
    const int width = Size.X;
    const int height = Size.Y;
    canvas.EraseRectangle(x - 2, y - 2, width + 3, height + 3);
    canvas.StrokeRectangle(x, y, width, height, 255, 255, 255, 255);
    canvas.StrokeLine(x, y + height - kDividerFromBottom, x + width - 1, y + height - kDividerFromBottom, 255,
                      255, 255, 255);
    DrawBar(x + 2, y + height - kBarFromBottom, width - 4);

    const int textX = x + (width - Canvas::MeasureText(progressText)) / 2;
    const int shade = progress < kDarkTextFrom ? 255 : 0;
    canvas.PrintText(textX, y + height - kTextFromBottom, progressText, shade, shade, shade, 255);
}

void TaskWindow::DrawBar(int barX, int barY, int barWidth)
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    const ui::Colour& amber = ui::Palette::Amber;
    auto fill = [&](int from, int fillWidth) {
        canvas.FillRectangle(from, barY, fillWidth, kBarHeight, amber.Red, amber.Green, amber.Blue,
                             amber.Alpha);
    };
    // Only -1 draws the moving block; 0 and other negative values leave the bar empty.
    if (progress == -1)
    {
        // In a bar 236 wide, position 89 gives offset 210. The block would pass the end, so 27
        // pixels are drawn there and the other 13 from the left.
        const int offset = static_cast<int>(animationPosition * static_cast<float>(barWidth) / kAnimationEnd);
        if (barWidth < kMovingBlockWidth - 1 + offset)
        {
            // The block wraps around: cut at the right end and continued from the left.
            const int firstPiece = barWidth + 1 - offset;
            fill(barX + offset, firstPiece);
            fill(barX, kMovingBlockWidth - firstPiece);
        }
        else
            fill(barX + offset, kMovingBlockWidth);
    }
    else if (progress >= 1)
    {
        // Limits the bar to full; the text was made earlier and keeps the reported number.
        progress = std::min(progress, 100);
        const int filled =
            static_cast<int>(static_cast<float>(progress) / 100.0f * static_cast<float>(barWidth));
        fill(barX, std::min(filled, barWidth));
    }
}
