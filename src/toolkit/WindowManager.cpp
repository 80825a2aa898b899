#include "toolkit/WindowManager.h"

#include <algorithm>
#include <cmath>

#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "toolkit/Window.h"

namespace ui
{
namespace
{
// The screen copy under a window darkens over this many frames and then stays as it is.
constexpr int kFadeSteps = 20;
constexpr double kFadeKeptPerStep = 0.98;
constexpr float kReferenceFps = 60.0f;
// At or below this limit the frame loop does not limit the frame rate, and ticks take whole steps.
constexpr float kLowestFpsLimit = 2.0f;
constexpr int kCentred = -1;

// Opens a dispatch scope over the window for the call, so that a deletion the window schedules
// meanwhile happens only once the call has returned, whichever operation a subclass overrides.
template <typename Call> void Deliver(Window* window, Call call)
{
    Window::DispatchScope scope(*window);
    call(*window);
}
} // namespace

WindowManager* WindowManager::liveInstance = nullptr;

WindowManager& WindowManager::Instance()
{
    static WindowManager instance;
    liveInstance = &instance;
    return instance;
}

WindowManager::~WindowManager()
{
    DeleteAllWindows();
    if (liveInstance == this)
        liveInstance = nullptr;
}

void WindowManager::Start(int width, int height)
{
    Running = true;
    SetScreenSize(width, height);
}

void WindowManager::SetMaxSize(int width, int height)
{
    maxWidth = width;
    maxHeight = height;
}

void WindowManager::SetScreenSize(int width, int height)
{
    Width = width;
    Height = height;
}

void WindowManager::PushWindow(Window* window)
{
    fadeStep = 0;
    if (window->Position.X == kCentred)
        window->Position.X = (Width - window->Size.X) / 2;
    if (window->Position.Y == kCentred)
        window->Position.Y = (Height - window->Size.Y) / 2;

    if (current)
    {
        Window* previous = current;
        covered.push_back(CoveredWindow{previous, std::move(screenCopy), mouse});
        screenCopy = Screen ? std::make_unique<PixelBuffer>(Screen) : nullptr;
        Deliver(previous, [](Window& w) { w.DispatchFocusLost(); });
    }
    else
    {
        // Over an empty stack there is no background, whatever an earlier window left behind.
        screenCopy.reset();
    }
    current = window;
}

void WindowManager::UncoverWindowBelow()
{
    CoveredWindow below = std::move(covered.back());
    covered.pop_back();
    screenCopy = std::move(below.screenCopy);
    current = below.window;
}

int WindowManager::PopWindow()
{
    if (covered.empty())
    {
        current = nullptr;
        return 1;
    }
    const Vec2i mouseWhenCovered = covered.back().mouse;
    UncoverWindowBelow();
    Deliver(current, [](Window& w) { w.DispatchFocusGained(); });
    // The uncovered window learns where the pointer went while it was covered, so that what is now
    // under the pointer becomes hovered without the mouse moving.
    if (Window* uncovered = current)
    {
        previousMouse = mouseWhenCovered;
        const Vec2i motion = mouse - mouseWhenCovered;
        Deliver(uncovered, [&](Window& w) { w.DispatchMouseMove(mouse.X, mouse.Y, motion.X, motion.Y); });
        previousMouse = mouse;
    }
    return 0;
}

void WindowManager::Tick()
{
    if (current)
        Deliver(current, [&](Window& w) { w.DispatchTick(timeStep); });
}

void WindowManager::DrawDarkenedScreenCopy()
{
    Screen->BeginDraw();
    // The copy is of the whole screen, so drawing it opaque leaves nothing to erase first.
    Screen->BlitBuffer(*screenCopy, 0, 0, 255);
    if (fadeStep < kFadeSteps)
        fadeStep++;
    const int alpha = static_cast<int>((1.0 - std::pow(kFadeKeptPerStep, fadeStep)) * 255);
    Screen->FillRectangle(0, 0, Width, Height, 0, 0, 0, alpha);
}

void WindowManager::Draw()
{
    if (!Screen)
        return;
    const bool coversScreen =
        current && current->Position == Vec2i(0, 0) && current->Size == Vec2i(Width, Height);
    if (!screenCopy || coversScreen)
        Screen->EraseAll();
    else
        DrawDarkenedScreenCopy();
    if (current)
        Deliver(current, [](Window& w) { w.DispatchDraw(); });
    Screen->FinishFrame();
    Screen->EndDraw();
}

void WindowManager::SetMeasuredFps(float fps)
{
    measuredFps = fps;
    timeStep = FpsLimit > kLowestFpsLimit ? kReferenceFps / fps : 1.0f;
}

void WindowManager::HandleKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    if (current)
        Deliver(current, [&](Window& w) { w.DispatchKeyDown(key, character, shift, ctrl, alt); });
}

void WindowManager::HandleKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    if (current)
        Deliver(current, [&](Window& w) { w.DispatchKeyUp(key, character, shift, ctrl, alt); });
}

void WindowManager::HandleMouseDown(int x, int y, unsigned button)
{
    if (current)
        Deliver(current, [&](Window& w) { w.DispatchMouseDown(x, y, button); });
}

void WindowManager::HandleMouseUp(int x, int y, unsigned button)
{
    if (current)
        Deliver(current, [&](Window& w) { w.DispatchMouseUp(x, y, button); });
}

void WindowManager::HandleMouseMove(int x, int y)
{
    mouse = Vec2i(x, y);
    if (current)
    {
        const Vec2i motion = mouse - previousMouse;
        Deliver(current, [&](Window& w) { w.DispatchMouseMove(x, y, motion.X, motion.Y); });
    }
    previousMouse = Vec2i(x, y);
}

void WindowManager::HandleMouseWheel(int x, int y, int delta)
{
    if (current)
        Deliver(current, [&](Window& w) { w.DispatchMouseWheel(x, y, delta); });
}

void WindowManager::HandleCloseRequest()
{
    if (current)
        Deliver(current, [](Window& w) { w.DispatchCloseRequest(); });
}

void WindowManager::DeleteAllWindows()
{
    // Taken off the stack first, so the windows' destructors find nothing left to forget. A window
    // shown twice in the stack is deleted once.
    std::vector<Window*> shown;
    if (current)
        shown.push_back(current);
    for (auto it = covered.rbegin(); it != covered.rend(); ++it)
        if (std::find(shown.begin(), shown.end(), it->window) == shown.end())
            shown.push_back(it->window);
    current = nullptr;
    covered.clear();
    screenCopy.reset();
    for (Window* window : shown)
        delete window;
}

void WindowManager::Reset()
{
    DeleteAllWindows();
    *this = WindowManager();
}

void WindowManager::NotifyWindowDeleted(Window* window)
{
    if (liveInstance)
        liveInstance->ForgetWindow(window);
}

void WindowManager::ForgetWindow(Window* window)
{
    covered.erase(std::remove_if(covered.begin(), covered.end(),
                                 [window](const CoveredWindow& entry) { return entry.window == window; }),
                  covered.end());
    if (current != window)
        return;
    if (covered.empty())
    {
        current = nullptr;
        screenCopy.reset();
    }
    else
    {
        UncoverWindowBelow();
    }
}
} // namespace ui
