#pragma once

#include <string>

#include "EventLog.h"
#include "toolkit/Component.h"

namespace ui_test
{
// A component that writes every event it receives into an event log as "name.Event(arguments)",
// including its destruction ("name.~"), so tests see exactly what the window delivered, with which
// coordinates, and when the component was deleted.
class RecordingComponent : public ui::Component
{
public:
    RecordingComponent(std::string name, ui::Vec2i position, ui::Vec2i size, EventLog& log);
    ~RecordingComponent() override;

    const std::string& Name() const { return name; }
    // Ticks and draws are recorded only when asked, so they do not swamp the input scenarios.
    bool RecordTicks = false;
    bool RecordDraws = false;

    void Tick(float dt) override;
    void Draw(const ui::Vec2i& screenPos) override;
    void OnHover(int localX, int localY) override;
    void OnMouseMoveAnywhere(int localX, int localY, int dx, int dy) override;
    void OnMouseMoveOver(int localX, int localY, int dx, int dy) override;
    void OnMouseEnter(int localX, int localY) override;
    void OnMouseLeave(int localX, int localY) override;
    void OnMouseDownAnywhere(int x, int y, unsigned button) override;
    void OnMouseUpAnywhere(int x, int y, unsigned button) override;
    void OnMouseDownOver(int localX, int localY, unsigned button) override;
    void OnMouseUpOver(int localX, int localY, unsigned button) override;
    void OnMouseWheelAnywhere(int localX, int localY, int delta) override;
    void OnMouseWheelOver(int localX, int localY, int delta) override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
    void OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
    std::string name;
    EventLog& log;

    void Record(const std::string& event, std::initializer_list<long> arguments);
};
} // namespace ui_test
