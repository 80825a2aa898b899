/*
 * Routes input, ticks and drawing from the Dispatch methods to the window's components and to its
 * own On hooks, which derived windows override. Components lie in one list with the latest added
 * on top: drawing runs from the front of the list, hit tests from the back. halt keeps the rest of
 * an event from the components, stopEvent keeps input from the window's own handlers, and both
 * last until a tick clears them. DispatchScope counts nested dispatches; deletions that handlers
 * ask for wait until the outermost one ends.
 */
#include "toolkit/Window.h"

#include <algorithm>

#include "toolkit/Button.h"
#include "toolkit/Component.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/WindowManager.h"

namespace ui
{
namespace
{
// The far edges are left out: a component 20 wide holds local x 0 to 19, so two that touch do not
// share a pixel.
bool ContainsLocal(const Component& component, int localX, int localY)
{
    return 0 <= localX && localX < component.Size.X && 0 <= localY && localY < component.Size.Y;
}

// A window-local point.
bool Contains(const Component& component, int x, int y)
{
    return ContainsLocal(component, x - component.Position.X, y - component.Position.Y);
}
} // namespace

Window::DispatchScope::DispatchScope(Window& window) : window(window)
{
    ++window.dispatchDepth;
}

// The outermost scope may delete the window here. Each dispatch therefore declares its scope
// first, so that it ends after every other step.
Window::DispatchScope::~DispatchScope()
{
    if (--window.dispatchDepth == 0)
        window.FinishDispatch();
}

Window::Window(Vec2i position, Vec2i size) : Position(position), Size(size) {}

Window::~Window()
{
    // Components removed during a dispatch have already left the main list, so the two loops below
    // do not delete one twice.
    WindowManager::NotifyWindowDeleted(this);
    for (Component* component : componentsToDelete)
        delete component;
    for (Component* component : components)
        delete component;
}

void Window::FinishDispatch()
{
    std::vector<Component*> removed;
    // Emptied before the deletes, so that the destructor, which may run just below, does not
    // delete the same components again.
    removed.swap(componentsToDelete);
    for (Component* component : removed)
        delete component;
    // Must stay the last step, as no member may be touched after it.
    if (deleteAfterDispatch)
        delete this;
}

void Window::ShowToolTip(Vec2i, std::string) {}

void Window::AddComponent(Component* component)
{
    // A component that already has a parent window is left there, so that two windows do not both
    // delete it.
    if (component->GetParentWindow())
        return;
    component->SetParentWindow(this);
    components.push_back(component);

    // The pointer on the component's left or top edge does not count as inside here.
    const Vec2i mouse = WindowManager::Instance().GetMousePosition();
    const Vec2i corner = Position + component->Position;
    const Vec2i local = mouse - corner;
    // UpdatePointerOver reports an enter only when a move crosses the edge, so a component added
    // under a resting pointer is told here.
    if (local.X > 0 && local.X < component->Size.X && local.Y > 0 && local.Y < component->Size.Y)
        component->OnMouseEnter(local.X, local.Y);
}

// Takes the component off the list without deleting it; that is left to the caller.
void Window::RemoveComponent(Component* component)
{
    auto found = std::find(components.begin(), components.end(), component);
    if (found == components.end())
        return;
    // Stops the loops now running over the list, whose positions no longer hold. Components get no
    // further input until the next tick clears it.
    halt = true;
    if (focused == component)
        focused = nullptr;
    if (hovered == component)
        hovered = nullptr;
    components.erase(found);
}

void Window::RemoveComponent(unsigned index)
{
    if (index >= components.size())
        return;
    Component* component = components[index];
    RemoveComponent(component);
    // Cleared because the component is about to be deleted, and a later Return or Escape would
    // otherwise call it.
    if (ConfirmButton == component)
        ConfirmButton = nullptr;
    if (CancelButton == component)
        CancelButton = nullptr;
    ReleaseComponent(component);
}

void Window::ReleaseComponent(Component* component)
{
    // A handler may remove the very component whose event is being delivered.
    if (dispatchDepth > 0)
        componentsToDelete.push_back(component);
    else
        delete component;
}

// Only marks the window. The delete comes when the outermost dispatch ends or, if none is running,
// at the end of the next one that opens a DispatchScope.
void Window::ScheduleDelete()
{
    deleteAfterDispatch = true;
    halt = true;
    stopEvent = true;
}

void Window::StopEvent()
{
    stopEvent = true;
    halt = true;
}

bool Window::IsUsable(const Component& component) const
{
    return component.Enabled && component.Visible;
}

// Where components overlap, the topmost usable one wins. While halt is set nothing is found, so a
// press then counts as hitting no component.
Component* Window::UsableComponentAt(int localX, int localY) const
{
    if (halt)
        return nullptr;
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (IsUsable(**it) && Contains(**it, localX, localY))
            return *it;
    return nullptr;
}

// With three components the indices run 2, 1, 0, and one added meanwhile is not visited. Usability
// is tested just before each call, so a component that an earlier handler disabled is passed over.
template <typename Function> void Window::ForEachUsableFromTop(Function function)
{
    // By index, because a handler may add components; one that removes a component halts the loop.
    for (size_t i = components.size(); i-- > 0 && !halt;)
    {
        if (i >= components.size())
            continue;
        Component& component = *components[i];
        if (IsUsable(component))
            function(component);
    }
}

// A focused component that is hidden or disabled keeps the focus but gets no keys until it is
// usable again.
Component* Window::KeyReceiver() const
{
    return focused && !halt && IsUsable(*focused) ? focused : nullptr;
}

// The right and bottom edges still count as inside: for a window at x 100 and 50 wide, 150 is
// inside and 151 is outside.
bool Window::IsOutside(int x, int y) const
{
    return x < Position.X || y < Position.Y || x > Position.X + Size.X || y > Position.Y + Size.Y;
}

// This and the next three open no DispatchScope. Unless another dispatch is running, a
// ScheduleDelete made in their hooks waits for a later dispatch, and a component removed by index
// is deleted at once.
void Window::DispatchReady()
{
    OnReady();
}

void Window::DispatchCloseRequest()
{
    OnCloseRequest();
}

void Window::DispatchFocusGained()
{
    OnFocusGained();
}

void Window::DispatchFocusLost()
{
    OnFocusLost();
}

void Window::DispatchTick(float dt)
{
    DispatchScope scope(*this);
    if (!halt)
    {
        // Visibility is not tested here: an invisible enabled component still gets its hover (tooltip).
        const Vec2i mouse = WindowManager::Instance().GetMousePosition();
        for (auto it = components.rbegin(); it != components.rend(); ++it)
        {
            Component& component = **it;
            const Vec2i local = mouse - (Position + component.Position);
            if (component.Enabled && ContainsLocal(component, local.X, local.Y))
            {
                // The loop ends right after this call, so a handler that changes the list leaves
                // no stale iterator in use.
                component.OnHover(local.X, local.Y);
                break;
            }
        }
    }
    // The size is read anew each round, so a component added by a Tick is ticked in the same pass.
    for (size_t i = 0; i < components.size() && !halt; ++i)
        components[i]->Tick(dt);
    // Cleared before OnTick, which runs even when the components were halted; what OnTick itself
    // stops stays stopped until the next tick.
    halt = false;
    stopEvent = false;
    OnTick(dt);
}

void Window::DispatchDraw()
{
    DispatchScope scope(*this);
    // Comes first, so that the components are drawn over whatever the window paints.
    OnDraw();
    for (size_t i = 0; i < components.size(); ++i)
    {
        Component* component = components[i];
        if (component->Visible && component != focused && component != hovered)
            component->Draw(Position + component->Position);
    }
    // Focus and hover draw over their neighbours; a panel draws its own focused or hovered child.
    if (hovered && hovered->Visible && !hovered->GetParentPanel())
        hovered->Draw(Position + hovered->Position);
    // Drawn after the hovered one, so focus wins where they overlap. If both are the same
    // component, it has already been drawn above.
    if (focused && focused != hovered && focused->Visible && !focused->GetParentPanel())
        focused->Draw(Position + focused->Position);
}

void Window::UpdatePointerOver(Component& component, int x, int y, int dx, int dy)
{
    const int localX = x - Position.X - component.Position.X;
    const int localY = y - Position.Y - component.Position.Y;
    // Taking the move back gives the earlier point: at localX 5 after a dx of 8 the pointer was at
    // -3, outside, so this move is an enter.
    const bool wasInside = ContainsLocal(component, localX - dx, localY - dy);
    component.OnMouseMoveAnywhere(localX, localY, dx, dy);
    // The handler may have removed this very component, so the move goes no further.
    if (halt)
        return;
    if (ContainsLocal(component, localX, localY))
    {
        component.OnMouseMoveOver(localX, localY, dx, dy);
        if (!wasInside)
            component.OnMouseEnter(localX, localY);
        hovered = &component;
    }
    else if (wasInside)
    {
        component.OnMouseLeave(localX, localY);
    }
}

void Window::DispatchMouseMove(int x, int y, int dx, int dy)
{
    DispatchScope scope(*this);
    // Every component under the pointer hears the move, so the lowest-listed of them ends up hovered.
    ForEachUsableFromTop([&](Component& component) { UpdatePointerOver(component, x, y, dx, dy); });
    if (!stopEvent)
        OnMouseMove(x, y, dx, dy);
}

void Window::DispatchMouseDown(int x, int y, unsigned button)
{
    DispatchScope scope(*this);
    const int localX = x - Position.X;
    const int localY = y - Position.Y;
    Component* pressed = UsableComponentAt(localX, localY);
    // Set before the handler runs, so the handler can still move the focus. A press that hits no
    // usable component clears it.
    focused = pressed;
    if (pressed)
        pressed->OnMouseDownOver(localX - pressed->Position.X, localY - pressed->Position.Y, button);
    // For presses and releases the Anywhere handlers get window-local points, while the Over
    // handlers and both wheel handlers get component-local ones.
    ForEachUsableFromTop([&](Component& component)
                         { component.OnMouseDownAnywhere(localX, localY, button); });
    if (!stopEvent)
        OnMouseDown(x, y, button);
    // A window that has already asked to be deleted does not also cancel for the same click.
    if (!pressed && IsOutside(x, y) && !deleteAfterDispatch)
        OnCancelRequested(kCancelByClickOutside);
}

void Window::DispatchMouseUp(int x, int y, unsigned button)
{
    DispatchScope scope(*this);
    const int localX = x - Position.X;
    const int localY = y - Position.Y;
    // Goes to the component under the release, which need not be the one pressed; that one can end
    // a drag through OnMouseUpAnywhere.
    if (Component* released = UsableComponentAt(localX, localY))
        released->OnMouseUpOver(localX - released->Position.X, localY - released->Position.Y, button);
    ForEachUsableFromTop([&](Component& component) { component.OnMouseUpAnywhere(localX, localY, button); });
    if (!stopEvent)
        OnMouseUp(x, y, button);
}

void Window::DispatchMouseWheel(int x, int y, int delta)
{
    DispatchScope scope(*this);
    const int localX = x - Position.X;
    const int localY = y - Position.Y;
    // The first component under the pointer takes the wheel-over event, usable or not, so a hidden or
    // disabled one keeps it from the components below.
    if (!halt)
    {
        for (auto it = components.rbegin(); it != components.rend(); ++it)
        {
            Component& component = **it;
            if (!Contains(component, localX, localY))
                continue;
            if (IsUsable(component))
                component.OnMouseWheelOver(localX - component.Position.X, localY - component.Position.Y,
                                           delta);
            break;
        }
    }
    ForEachUsableFromTop(
        [&](Component& component) {
            component.OnMouseWheelAnywhere(localX - component.Position.X, localY - component.Position.Y,
                                           delta);
        });
    if (!stopEvent)
        OnMouseWheel(x, y, delta);
}

void Window::DispatchKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    DispatchScope scope(*this);
    // The focused component comes first and can keep the key from the window's OnKeyDown by
    // calling StopEvent.
    if (Component* receiver = KeyReceiver())
        receiver->OnKeyDown(key, character, shift, ctrl, alt);
    if (!stopEvent)
        OnKeyDown(key, character, shift, ctrl, alt);
    // The conventions run even after StopEvent (a text box that used Return still confirms), but not
    // once a handler has closed the window for this key: that would be a second action for one press.
    if (deleteAfterDispatch)
        return;
    if (key == Key::Escape)
        OnCancelRequested(kCancelByEscape);
    else if (Key::IsReturn(key))
        OnConfirmRequested(0);
}

void Window::DispatchKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    DispatchScope scope(*this);
    if (Component* receiver = KeyReceiver())
        receiver->OnKeyUp(key, character, shift, ctrl, alt);
    if (!stopEvent)
        OnKeyUp(key, character, shift, ctrl, alt);
}

void Window::OnReady() {}
void Window::OnCloseRequest() {}
void Window::OnTick(float) {}
void Window::OnDraw() {}
void Window::OnFocusGained() {}
void Window::OnFocusLost() {}

// By default a click outside cancels nothing, while Escape acts like a press of CancelButton if
// there is one.
void Window::OnCancelRequested(int method)
{
    if (method != kCancelByClickOutside && CancelButton)
        CancelButton->TriggerAction();
}

void Window::OnConfirmRequested(int)
{
    if (ConfirmButton)
        ConfirmButton->TriggerAction();
}

void Window::OnMouseMove(int, int, int, int) {}
void Window::OnMouseDown(int, int, unsigned) {}
void Window::OnMouseUp(int, int, unsigned) {}
void Window::OnMouseWheel(int, int, int) {}
void Window::OnKeyDown(int, uint16_t, bool, bool, bool) {}
void Window::OnKeyUp(int, uint16_t, bool, bool, bool) {}
} // namespace ui
