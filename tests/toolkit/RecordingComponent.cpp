/*
 * Turns each callback a component receives into one line of a shared event log, so that a test can
 * compare the exact order and arguments. The overrides pass an event name and its numbers to
 * Record, which has EventLine build the text with the component's name in front. The input
 * handlers record and do nothing else, while drawing also runs the base class.
 */
#include "RecordingComponent.h"

#include "EventLine.h"

namespace ui_test
{
// The log is kept by reference and must outlive the component, because the destructor writes to it
// too.
RecordingComponent::RecordingComponent(std::string name, ui::Vec2i position, ui::Vec2i size, EventLog& log)
    : Component(position, size), name(std::move(name)), log(log)
{
}

RecordingComponent::~RecordingComponent()
{
    log.Record(name + ".~");
}

// Arguments arrive as long, so flags come out as 0 or 1: an unmodified 'a' press gives
// "k.KeyDown(97,97,0,0,0)".
void RecordingComponent::Record(const std::string& event, std::initializer_list<long> arguments)
{
    log.Record(EventLine(name, event, arguments));
}

void RecordingComponent::Tick(float)
{
    if (RecordTicks)
        Record("Tick", {});
}

void RecordingComponent::Draw(const ui::Vec2i& screenPos)
{
    // The base draws whether or not the draw is recorded.
    Component::Draw(screenPos);
    if (RecordDraws)
        Record("Draw", {screenPos.X, screenPos.Y});
}

void RecordingComponent::OnHover(int localX, int localY)
{
    Record("Hover", {localX, localY});
}

void RecordingComponent::OnMouseMoveAnywhere(int localX, int localY, int dx, int dy)
{
    Record("MoveAnywhere", {localX, localY, dx, dy});
}

void RecordingComponent::OnMouseMoveOver(int localX, int localY, int dx, int dy)
{
    Record("MoveOver", {localX, localY, dx, dy});
}

void RecordingComponent::OnMouseEnter(int localX, int localY)
{
    Record("Enter", {localX, localY});
}

void RecordingComponent::OnMouseLeave(int localX, int localY)
{
    Record("Leave", {localX, localY});
}

void RecordingComponent::OnMouseDownAnywhere(int x, int y, unsigned button)
{
    // The cast is needed because a braced list rejects narrowing, and unsigned does not fit into
    // long on platforms where both have 32 bits.
    Record("DownAnywhere", {x, y, static_cast<long>(button)});
}

void RecordingComponent::OnMouseUpAnywhere(int x, int y, unsigned button)
{
    Record("UpAnywhere", {x, y, static_cast<long>(button)});
}

void RecordingComponent::OnMouseDownOver(int localX, int localY, unsigned button)
{
    Record("DownOver", {localX, localY, static_cast<long>(button)});
}

void RecordingComponent::OnMouseUpOver(int localX, int localY, unsigned button)
{
    Record("UpOver", {localX, localY, static_cast<long>(button)});
}

void RecordingComponent::OnMouseWheelAnywhere(int localX, int localY, int delta)
{
    Record("WheelAnywhere", {localX, localY, delta});
}

void RecordingComponent::OnMouseWheelOver(int localX, int localY, int delta)
{
    Record("WheelOver", {localX, localY, delta});
}

void RecordingComponent::OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    Record("KeyDown", {key, character, shift, ctrl, alt});
}

void RecordingComponent::OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    Record("KeyUp", {key, character, shift, ctrl, alt});
}
} // namespace ui_test
