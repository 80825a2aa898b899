#pragma once

#include <string>
#include <vector>

#include "EventLog.h"
#include "RecordingComponent.h"
#include "RecordingWindow.h"
#include "UiHarness.h"
#include "toolkit/Button.h"

namespace ui_test
{
// One recording window "w" at (100, 50), 200 × 100, shown on an empty manager, holding in list order:
//   ok, cancel  buttons at (10, 70) and (60, 70), 40 × 20, the window's confirm and cancel buttons; their
//               clicks are logged as "ok.Clicked" and "cancel.Clicked"
//   c           (-40, 10), 30 × 20: outside the window's rectangle (screen 60..89 × 60..79)
//   a           (10, 10), 50 × 30 (screen 110..159 × 60..89)
//   b           (40, 20), 50 × 30 (screen 140..189 × 70..99), over a; the topmost
// The pointer starts at (0, 0), outside everything, and the log starts empty.
struct RoutingScene
{
    // Declared first, so that it outlives the windows the harness deletes at the end.
    EventLog log;
    UiHarness harness;
    RecordingWindow* window;
    ui::Button* ok;
    ui::Button* cancel;
    RecordingComponent* c;
    RecordingComponent* a;
    RecordingComponent* b;

    RoutingScene();
    // Records which component has the focus now, as "focus=a" (or "focus=none").
    void NoteFocus();
    // The index of the component in the window's list.
    unsigned IndexOf(const ui::Component* component) const;
};
} // namespace ui_test
