#pragma once

namespace ui
{
// What the screens ask of the program's frame layer, which sits above them: the frame loop run once more
// inside a frame (a blocking prompt waits in it for its answer), the keyboard's modifiers at this moment,
// and the system cursor. The frame layer installs its own at start-up; until then the one in place runs no
// frames, holds no modifier and leaves the cursor as it is. Main thread only.
class FrameHost
{
public:
    virtual ~FrameHost() = default;

    // Runs frames until the window manager asks the innermost loop to return, or stops running.
    virtual void RunNestedLoop() = 0;
    // The keyboard's current modifier bits; 0 when none is held.
    virtual int ModifierState() = 0;
    virtual void SetSystemCursorVisible(bool visible) = 0;

    // Not owned; null puts back the one without a frame layer.
    static void Install(FrameHost* host);
    static FrameHost& Current();
};
} // namespace ui
