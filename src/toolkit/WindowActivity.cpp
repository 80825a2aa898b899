/*
 * Shows and hides an activity through the window manager's stack, acting only on the current
 * window.
 */
#include "toolkit/WindowActivity.h"

#include "toolkit/WindowManager.h"

WindowActivity::WindowActivity(ui::Vec2i position, ui::Vec2i size) : ui::Window(position, size) {}

void WindowActivity::Dismiss()
{
    // Popping first gives the window below its focus event; deletion alone would uncover it
    // silently.
    Hide();
    ScheduleDelete();
}

void WindowActivity::Show()
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() != this)
        manager.PushWindow(this);
}

void WindowActivity::Hide()
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == this)
        manager.PopWindow();
}
