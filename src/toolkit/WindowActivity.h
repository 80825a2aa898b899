#pragma once

#include "toolkit/Activity.h"
#include "toolkit/Window.h"

// An activity that is a window; subclasses build their components in their own constructors and end
// themselves with Dismiss from their own handlers.
class WindowActivity : public ui::Window, public Activity
{
public:
    WindowActivity(ui::Vec2i position, ui::Vec2i size);

    // Hides the activity and deletes it when the dispatch that is running ends.
    void Dismiss() override;
    // Pushes the activity unless it is already the current window.
    void Show() override;
    // Pops the activity only when it is the current window.
    void Hide() override;
};
