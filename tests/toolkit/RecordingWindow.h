#pragma once

#include <string>

#include "EventLog.h"
#include "toolkit/Window.h"

namespace ui_test
{
// A window that writes its own hooks into an event log as "name.Hook(arguments)", including its
// destruction ("name.~"), and otherwise behaves as the base window (its cancel and confirm conventions
// still run the buttons).
class RecordingWindow : public ui::Window
{
public:
    RecordingWindow(std::string name, ui::Vec2i position, ui::Vec2i size, EventLog& log);
    ~RecordingWindow() override;

    // Ticks and draws are recorded only when asked, so they do not swamp the input scenarios.
    bool RecordTicks = false;
    bool RecordDraws = false;

    void ShowToolTip(ui::Vec2i origin, std::string text) override;

protected:
    void OnTick(float dt) override;
    void OnDraw() override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnCloseRequest() override;
    void OnCancelRequested(int method) override;
    void OnConfirmRequested(int method) override;
    void OnMouseMove(int x, int y, int dx, int dy) override;
    void OnMouseDown(int x, int y, unsigned button) override;
    void OnMouseUp(int x, int y, unsigned button) override;
    void OnMouseWheel(int x, int y, int delta) override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
    void OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
    std::string name;
    EventLog& log;

    void Record(const std::string& event, std::initializer_list<long> arguments);
};
} // namespace ui_test
