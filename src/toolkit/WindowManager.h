#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Vec2i.h"

class Canvas;
class PixelBuffer;

namespace ui
{
class Window;

// The one object that knows what is on screen: a stack of shown windows of which only the top one, the
// current window, gets input, ticks and draws, over a darkened picture of the screen as it was when that
// window was pushed. It also holds the display settings the frame loop applies and the flags that end
// the program or a nested modal loop. Main thread only.
class WindowManager
{
public:
    // The frame loop limits the frame rate only when this is above 2.
    float FpsLimit = 60.0f;
    // Where every window draws. Not owned: the program creates and frees it.
    Canvas* Screen = nullptr;
    // 1 or 2; the frame loop re-opens the video mode when it or Fullscreen changes.
    int Scale = 1;
    bool Fullscreen = false;
    // Red/cyan offset in pixels of the 3-D presentation; 0 is off.
    int Depth3d = 0;
    // The frame loop runs while this is set.
    bool Running = false;
    // Asks the innermost running frame loop to return to its caller.
    bool LoopReturn = false;
    // Closing the program's window quits at once instead of closing the top window first.
    bool FastQuit = true;
    // The logical screen size.
    int Width = 0;
    int Height = 0;

    // The single instance, created on first use.
    static WindowManager& Instance();

    // Starts running with the given screen size.
    void Start(int width, int height);
    // The largest usable size (the desktop's), which decides whether scale 2 is offered.
    void SetMaxSize(int width, int height);
    void SetScreenSize(int width, int height);
    // The frame loop ends after the current frame, and with it the program.
    void Quit() { Running = false; }
    void RequestLoopReturn() { LoopReturn = true; }
    void ClearLoopReturn() { LoopReturn = false; }

    // Shows the window on top, over a copy of the screen as it is now. Does not take ownership.
    void PushWindow(Window* window);
    // Takes the current window off the screen without deleting it or telling it anything; the window
    // below becomes current, gains the focus and hears where the pointer went meanwhile. Returns 1 when
    // there was no window below (nothing is current then), else 0.
    int PopWindow();

    // Ticks the current window with the time step.
    void Tick();
    // Draws one frame into the canvas: the darkened screen copy, when the window does not cover the
    // whole screen, then the current window.
    void Draw();
    // The frame loop's measurement; the time step becomes the number of 60-Hz frames the frame lasted.
    void SetMeasuredFps(float fps);

    // Input in screen pixels, for the current window; ignored when there is none.
    void HandleKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt);
    void HandleKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt);
    // Button 1 left, 2 middle, 3 right.
    void HandleMouseDown(int x, int y, unsigned button);
    void HandleMouseUp(int x, int y, unsigned button);
    // Tracked also when no window is shown.
    void HandleMouseMove(int x, int y);
    // One wheel step: +1 up, -1 down.
    void HandleMouseWheel(int x, int y, int delta);
    void HandleCloseRequest();

    // The current (top) window, or null.
    Window* GetWindow() const { return current; }
    Vec2i GetMousePosition() const { return mouse; }
    float GetFps() const { return measuredFps; }
    float GetTimeStep() const { return timeStep; }
    int GetMaxWidth() const { return maxWidth; }
    int GetMaxHeight() const { return maxHeight; }

    // Deletes the current window and every window below it, without events. The program calls it at
    // exit after deleting the controllers (whose views take themselves off the stack when deleted) and
    // before freeing the canvas, so what is left is deleted while everything it uses still exists.
    void DeleteAllWindows();
    // Back to the state of a new instance, after deleting the windows still shown (between tests).
    void Reset();

    // Called by every window's destructor: a deleted window is taken off the stack, silently, so the
    // manager never keeps a pointer to it.
    static void NotifyWindowDeleted(Window* window);

private:
    // A window under the current one, with the screen copy that was current while it was current (null
    // for the bottom window) and the mouse position when the window above it was pushed.
    struct CoveredWindow
    {
        Window* window;
        std::unique_ptr<PixelBuffer> screenCopy;
        Vec2i mouse;
    };

    Window* current = nullptr;
    // The screen as it was when the current window was pushed over another; null over an empty stack.
    std::unique_ptr<PixelBuffer> screenCopy;
    std::vector<CoveredWindow> covered;
    // 0..20, how dark the screen copy under the current window is.
    int fadeStep = 0;
    float timeStep = 0.0f;
    float measuredFps = 0.0f;
    Vec2i mouse;
    Vec2i previousMouse;
    int maxWidth = 0;
    int maxHeight = 0;

    // The instance reached by NotifyWindowDeleted; null before the first use and after exit.
    static WindowManager* liveInstance;

    WindowManager() = default;
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    WindowManager& operator=(WindowManager&&) = default;

    void ForgetWindow(Window* window);
    // Makes the window below the current one current, without telling either of them.
    void UncoverWindowBelow();
    void DrawDarkenedScreenCopy();
};
} // namespace ui
