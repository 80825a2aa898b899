#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Colour.h"
#include "toolkit/Component.h"
#include "toolkit/Window.h"
#include "toolkit/WindowManager.h"

class Canvas;

namespace ui_test
{
// The headless set-up of every user-interface test: the window manager singleton reset to its fresh
// state, drawing into a plain canvas of its own (cleared to black), started at 629 × 424, and fed
// synthetic input exactly as the frame loop would feed it.
//
// Windows: push heap windows with Push (or through the code under test). Whatever is still shown when
// the harness ends is deleted by the window manager's reset, as at program exit; a window a test keeps
// elsewhere must be popped (or deleted, which takes it off the stack) before that.
//
// Only one harness may exist at a time, because the window manager is a singleton.
class UiHarness
{
public:
    UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;
    ~UiHarness();

    ui::WindowManager& Manager() const { return ui::WindowManager::Instance(); }
    Canvas& Screen() const { return *canvas; }

    // Shows the window on top and returns it, so tests can write `auto* w = harness.Push(new MyWindow)`.
    template <typename WindowType> WindowType* Push(WindowType* window)
    {
        Manager().PushWindow(window);
        return window;
    }
    int Pop() { return Manager().PopWindow(); }
    ui::Window* Current() const { return Manager().GetWindow(); }

    // Raw input, in screen pixels. Buttons: 1 left, 2 middle, 3 right.
    void MoveMouse(int x, int y);
    void MouseDown(int x, int y, unsigned button = 1);
    void MouseUp(int x, int y, unsigned button = 1);
    void Wheel(int x, int y, int delta);
    void KeyDown(int key, uint16_t character = 0, bool shift = false, bool ctrl = false, bool alt = false);
    void KeyUp(int key, uint16_t character = 0, bool shift = false, bool ctrl = false, bool alt = false);

    // What a person does: move to the point, press and release there.
    void Click(int x, int y, unsigned button = 1);
    // A key pressed and released.
    void PressKey(int key, uint16_t character = 0, bool shift = false, bool ctrl = false, bool alt = false);
    // Types each character of the text as its own key (the key code is the character itself).
    void Type(const std::string& text);

    // Runs frames as the frame loop does: tick, then draw, each time.
    void Frame(int count = 1);
    void Tick() { Manager().Tick(); }
    void Draw() { Manager().Draw(); }

    // Read-back of the canvas: the pixel as 0x00RRGGBB, or as an opaque colour.
    uint32_t Pixel(int x, int y) const;
    ui::Colour PixelColour(int x, int y) const;
    // How many pixels of the box have exactly the colour.
    int CountPixels(int x, int y, int width, int height, uint32_t colour) const;
    // Writes the canvas as a PNG test artefact (a file name, no folder) and returns its path.
    std::string SavePng(const std::string& fileName) const;

    // The topmost enabled visible component of the window at a screen point, as a click would find it
    // (components in panels are not searched).
    static ui::Component* ComponentAt(const ui::Window& window, int screenX, int screenY);
    // Every component of the window of the given type (in list order) for which the test holds.
    template <typename ComponentType>
    static std::vector<ComponentType*>
    FindAll(const ui::Window& window, const std::function<bool(const ComponentType&)>& test = nullptr)
    {
        std::vector<ComponentType*> found;
        for (unsigned i = 0; i < window.GetComponentCount(); ++i)
            if (auto* component = dynamic_cast<ComponentType*>(window.GetComponent(i)))
                if (!test || test(*component))
                    found.push_back(component);
        return found;
    }
    // The one component of the type for which the test holds; the test fails when there is not exactly
    // one.
    template <typename ComponentType>
    static ComponentType* FindOne(const ui::Window& window,
                                  const std::function<bool(const ComponentType&)>& test = nullptr)
    {
        std::vector<ComponentType*> found = FindAll<ComponentType>(window, test);
        ExpectExactlyOne(found.size());
        return found.size() == 1 ? found[0] : nullptr;
    }
    // The centre of a component on the screen, where a click lands on it.
    static ui::Vec2i CentreOf(const ui::Component& component);

private:
    std::unique_ptr<Canvas> canvas;

    static void ExpectExactlyOne(size_t count);
};
} // namespace ui_test
