/*
 * Logs the hooks a window runs, in the order they run, under the window's name. Most overrides
 * replace the base hook with a single Record call; cancel and confirm also go on to the base
 * class, so their usual effects still happen. Ticks and draws stay silent until their flags are
 * set.
 */
#include "RecordingWindow.h"

#include "EventLine.h"

namespace ui_test
{
RecordingWindow::RecordingWindow(std::string name, ui::Vec2i position, ui::Vec2i size, EventLog& log)
    : Window(position, size), name(std::move(name)), log(log)
{
}

// The log is held by reference, so it has to outlive the window.
RecordingWindow::~RecordingWindow()
{
    log.Record(name + ".~");
}

void RecordingWindow::Record(const std::string& event, std::initializer_list<long> arguments)
{
    log.Record(EventLine(name, event, arguments));
}

void RecordingWindow::ShowToolTip(ui::Vec2i origin, std::string text)
{
    // The text follows the coordinates after a colon, as in "w.ToolTip(5,6):hint"; the base class
    // is not called, so the request is just logged.
    log.Record(EventLine(name, "ToolTip", {origin.X, origin.Y}) + ":" + text);
}

void RecordingWindow::OnTick(float)
{
    if (RecordTicks)
        Record("Tick", {});
}

void RecordingWindow::OnDraw()
{
    if (RecordDraws)
        Record("Draw", {});
}

void RecordingWindow::OnFocusGained()
{
    Record("FocusGained", {});
}

void RecordingWindow::OnFocusLost()
{
    Record("FocusLost", {});
}

void RecordingWindow::OnCloseRequest()
{
    Record("CloseRequest", {});
}

void RecordingWindow::OnCancelRequested(int method)
{
    Record("Cancel", {method});
    // Called after recording, so the cancel line precedes anything the base class causes to be
    // logged, such as a button's click.
    Window::OnCancelRequested(method);
}

void RecordingWindow::OnConfirmRequested(int method)
{
    Record("Confirm", {method});
    Window::OnConfirmRequested(method);
}

void RecordingWindow::OnMouseMove(int x, int y, int dx, int dy)
{
    Record("Move", {x, y, dx, dy});
}

void RecordingWindow::OnMouseDown(int x, int y, unsigned button)
{
    Record("Down", {x, y, static_cast<long>(button)});
}

void RecordingWindow::OnMouseUp(int x, int y, unsigned button)
{
    Record("Up", {x, y, static_cast<long>(button)});
}

void RecordingWindow::OnMouseWheel(int x, int y, int delta)
{
    Record("Wheel", {x, y, delta});
}

void RecordingWindow::OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    Record("KeyDown", {key, character, shift, ctrl, alt});
}

void RecordingWindow::OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    Record("KeyUp", {key, character, shift, ctrl, alt});
}
} // namespace ui_test
