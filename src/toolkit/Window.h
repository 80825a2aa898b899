#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Vec2i.h"

namespace ui
{
class Button;
class Component;

// A rectangle of the screen that owns components and turns the input the window manager gives the top
// window into component events: which component is under the pointer, which one has the keyboard focus,
// which ones hear about every click. Return confirms, Escape cancels and a click outside cancels.
// Every screen and dialog derives from it. Main thread only.
class Window
{
public:
    // Keeps a window alive while it dispatches: a deletion it schedules meanwhile, of itself or of a
    // component, happens when the outermost scope over it closes. Every Dispatch operation opens one,
    // and so does the window manager around each call into its current window; after such a scope has
    // closed the window may be gone.
    class DispatchScope
    {
    public:
        explicit DispatchScope(Window& window);
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        ~DispatchScope();

    private:
        Window& window;
    };

    // Screen position of the top-left corner; -1 on an axis asks the window manager to centre the window
    // on that axis when it is pushed.
    Vec2i Position;
    Vec2i Size;
    // Run on Return and on Escape. They are components of the window, not owned separately.
    Button* ConfirmButton = nullptr;
    Button* CancelButton = nullptr;

    Window(Vec2i position, Vec2i size);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Deletes every component still in the list and takes the window off the window manager's stack.
    virtual ~Window();

    // A component asks for a tooltip (origin: its position in the window); windows that show tooltips
    // override it.
    virtual void ShowToolTip(Vec2i origin, std::string text);

    // The window manager's entry points. Screen coordinates; the window may be deleted when they return
    // (see DispatchScope).
    virtual void DispatchReady();
    virtual void DispatchCloseRequest();
    virtual void DispatchTick(float dt);
    virtual void DispatchDraw();
    // The window is the top window again / another window was pushed over it.
    virtual void DispatchFocusGained();
    virtual void DispatchFocusLost();
    virtual void DispatchMouseMove(int x, int y, int dx, int dy);
    virtual void DispatchMouseDown(int x, int y, unsigned button);
    virtual void DispatchMouseUp(int x, int y, unsigned button);
    virtual void DispatchMouseWheel(int x, int y, int delta);
    virtual void DispatchKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt);
    virtual void DispatchKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt);

    // Adds a component on top and takes ownership; a component that already has a window is ignored.
    // A component added under the pointer hears that the pointer entered it.
    void AddComponent(Component* component);
    // Takes the component out of the list without deleting it (the caller owns it again) and ends the
    // delivery of the current event. Nothing happens when it is not in the list.
    void RemoveComponent(Component* component);
    // Takes the component at the index out of the list and deletes it, once no dispatch of this window
    // is running any more.
    void RemoveComponent(unsigned index);
    // Deletes a component that is no longer in the list (a panel's child, say), or, while a dispatch of
    // this window is running, once it has ended, so that a handler may release its own component.
    void ReleaseComponent(Component* component);
    // Whether one of the window's dispatches is running (a handler inside it may be the caller).
    bool IsDispatching() const { return dispatchDepth > 0; }
    unsigned GetComponentCount() const { return static_cast<unsigned>(components.size()); }
    Component* GetComponent(unsigned index) const { return components[index]; }

    // Gives the component (or nothing, with null) the keyboard focus.
    void SetFocus(Component* component) { focused = component; }
    bool IsFocused(const Component* component) const { return component == focused; }

    // The rest of the current event goes nowhere, and the window deletes itself when the dispatch that
    // is running ends. It must not be touched after that dispatch has returned.
    void ScheduleDelete();
    // The rest of the current event reaches no component and not the window's own handlers.
    void StopEvent();

protected:
    // The hooks subclasses override; all do nothing here unless stated. Mouse hooks get screen
    // coordinates.
    virtual void OnReady();
    virtual void OnCloseRequest();
    // The window's own per-frame work, after its components'.
    virtual void OnTick(float dt);
    // The window's own background and content, drawn before its components.
    virtual void OnDraw();
    virtual void OnFocusGained();
    virtual void OnFocusLost();
    // How a cancel was asked for.
    static constexpr int kCancelByClickOutside = 0;
    static constexpr int kCancelByEscape = 1;
    // method: one of the two above. Runs the cancel button for Escape.
    virtual void OnCancelRequested(int method);
    // Runs the confirm button, whatever the method.
    virtual void OnConfirmRequested(int method);
    virtual void OnMouseMove(int x, int y, int dx, int dy);
    virtual void OnMouseDown(int x, int y, unsigned button);
    virtual void OnMouseUp(int x, int y, unsigned button);
    virtual void OnMouseWheel(int x, int y, int delta);
    virtual void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt);
    virtual void OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt);

private:
    // Components in the order of addition; the last is the topmost.
    std::vector<Component*> components;
    // Removed with deletion while a dispatch was running; deleted when the outermost one ends.
    std::vector<Component*> componentsToDelete;
    // May be a child of one of the window's panels.
    Component* focused = nullptr;
    // Drawn after the others.
    Component* hovered = nullptr;
    // No further component receives events until the next tick.
    bool halt = false;
    bool deleteAfterDispatch = false;
    // The window's own handlers are skipped until the next tick.
    bool stopEvent = false;
    // How many dispatch scopes are open over the window.
    int dispatchDepth = 0;

    bool IsUsable(const Component& component) const;
    // The topmost enabled visible component containing the window-local point, or null (also while
    // halted).
    Component* UsableComponentAt(int localX, int localY) const;
    // Calls the function for each enabled visible component from the top down, until halted. Handlers
    // may add or remove components meanwhile.
    template <typename Function> void ForEachUsableFromTop(Function function);
    // The focused component when it may hear keys now, else null.
    Component* KeyReceiver() const;
    void UpdatePointerOver(Component& component, int x, int y, int dx, int dy);
    void FinishDispatch();
    bool IsOutside(int x, int y) const;
};
} // namespace ui
