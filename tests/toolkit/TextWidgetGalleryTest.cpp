#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "UiHarness.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/RichLabel.h"
#include "toolkit/Task.h"
#include "toolkit/TaskWindow.h"
#include "toolkit/Textbox.h"

namespace
{
using ui::Vec2i;
using ui_test::UiHarness;

// The work never ends on its own; the test lets it go.
class WaitingTask : public Task
{
public:
    ~WaitingTask() override
    {
        Release();
        WaitUntilFinished();
    }
    void Release() { released = true; }

protected:
    bool Run() override
    {
        SetStatus("Writing the file");
        SetProgress(40);
        while (!released)
            std::this_thread::yield();
        return true;
    }

private:
    std::atomic<bool> released{false};
};

// The text widgets in their usual states, with a task window over them, written as a picture for a
// person to look at.
TEST(TextWidgetGallery, ScreenshotOfTheTextWidgets)
{
    UiHarness harness;
    auto* window = harness.Push(new ui::Window(Vec2i(0, 0), Vec2i(629, 424)));

    // Every widget left-aligned, added before its own settings so that they lay it out again.
    auto add = [window](auto* component)
    {
        component->Look.HorizontalPlacement = ui::Style::HLeft;
        window->AddComponent(component);
        return component;
    };
    add(new ui::Label(Vec2i(10, 10), Vec2i(150, -1),
                      "A label that wraps its text into its width, \x08tin colour\x0E too, and grows "
                      "to fit the lines."))
        ->SetWordWrap(true);

    auto* typed = add(new ui::Textbox(Vec2i(200, 10), Vec2i(150, 17), "Typed text", ""));
    add(new ui::Textbox(Vec2i(200, 35), Vec2i(150, 17), "secret", ""))->SetMasked(true);
    add(new ui::Textbox(Vec2i(200, 60), Vec2i(150, 17), "", "[search]"));
    auto* multiLine = add(new ui::Textbox(Vec2i(200, 85), Vec2i(150, 40), "Two\nlines", ""));
    multiLine->Look.VerticalPlacement = ui::Style::VTop;
    multiLine->SetInputKind(ui::Textbox::InputMultiLine);

    add(new ui::RichLabel(Vec2i(380, 10), Vec2i(230, 16), ""))
        ->SetText("Read the {a:https://example.org/|guide} first");
    add(new ui::RichLabel(Vec2i(380, 30), Vec2i(230, 16), ""))->SetText("{a:https://example.org/");

    // Focus the first box and select part of it; the label's selection would go with the focus.
    window->SetFocus(typed);
    typed->OnKeyDown(ui::Key::Left, 0, false, false, false);
    harness.Frame();

    auto* task = new WaitingTask;
    new TaskWindow("Saving", task, true);
    // The worker reports at once; the window shows it at the first poll after that.
    for (int frame = 0; frame < 1000 && task->GetProgress() != 40; ++frame)
    {
        std::this_thread::yield();
        harness.Frame();
    }
    EXPECT_EQ(task->GetProgress(), 40);
    harness.Frame(20);
    const std::string path = harness.SavePng("text_widgets.png");
    task->Release();
    SUCCEED() << path;
}
} // namespace
