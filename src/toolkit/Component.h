#pragma once

#include <cstdint>
#include <string>

#include "platform/Vec2i.h"
#include "toolkit/Style.h"

namespace ui
{
class ContextMenu;
class Window;
class Panel;

// The base of every widget. A window (or a panel) hands it ticks, drawing and input through the virtual
// operations below, which all do nothing here. Coordinates named local are relative to the component's
// top-left corner; window-local ones to its window's (or, inside a panel, to the panel's content).
class Component
{
public:
    // Where the text of the last LayoutText starts, relative to the component, and its measured size.
    Vec2i TextPosition;
    Vec2i TextSize;
    // Where the style's icon goes, relative to the component.
    Vec2i IconPosition;
    // Shown by the widget on a right click; owned, and closed and deleted with the component. Null when
    // the component has none.
    ContextMenu* Menu = nullptr;
    // Relative to the parent window, or to the panel's content inside a panel.
    Vec2i Position;
    Vec2i Size;
    // Disabled components get no mouse or key events from their window and draw in the disabled colours.
    bool Enabled = true;
    // Invisible components are neither drawn nor hit by the mouse.
    bool Visible = true;
    Style Look;

    Component(Vec2i position, Vec2i size);
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Measures the text and places it (and the style's icon) inside the component by the style's
    // placement and insets: fills TextSize, TextPosition and IconPosition.
    virtual void LayoutText(std::string text);
    // An item of this component's context menu was chosen.
    virtual void OnMenuItemChosen(int itemId);
    // Once a frame, for every component of the current window, also disabled and invisible ones.
    virtual void Tick(float dt);
    // Draws the component with its top-left corner at the screen position; the base only marks it drawn.
    virtual void Draw(const Vec2i& screenPos);
    // Once a tick, to the topmost enabled component under the pointer (local coordinates).
    virtual void OnHover(int localX, int localY);
    // Every enabled visible component, on every move.
    virtual void OnMouseMoveAnywhere(int localX, int localY, int dx, int dy);
    // Every enabled visible component under the pointer.
    virtual void OnMouseMoveOver(int localX, int localY, int dx, int dy);
    // The pointer came over the component, also when it was added under the pointer.
    virtual void OnMouseEnter(int localX, int localY);
    virtual void OnMouseLeave(int localX, int localY);
    // Every enabled visible component, in window-local coordinates, so a widget can end a drag or a press.
    virtual void OnMouseDownAnywhere(int x, int y, unsigned button);
    virtual void OnMouseUpAnywhere(int x, int y, unsigned button);
    // The topmost enabled visible component under the pointer; a press also gives it the keyboard focus.
    virtual void OnMouseDownOver(int localX, int localY, unsigned button);
    virtual void OnMouseUpOver(int localX, int localY, unsigned button);
    // Every enabled visible component, local coordinates; delta is +1 a step up, -1 a step down.
    virtual void OnMouseWheelAnywhere(int localX, int localY, int delta);
    // The topmost component under the pointer, when it is enabled and visible.
    virtual void OnMouseWheelOver(int localX, int localY, int delta);
    // The focused component only; key is the platform's key code, character the typed one (0 if none).
    virtual void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt);
    virtual void OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt);

    // The component's top-left corner on the screen, counting the scroll offset of the panel it is in
    // (only the immediate panel).
    Vec2i ScreenPosition() const;
    // Whether the component has its window's keyboard focus (false outside a window).
    bool IsFocused() const;
    // Sets the window pointer only; the window's list is not touched.
    void SetParentWindow(Window* window) { parentWindow = window; }
    Window* GetParentWindow() const { return parentWindow; }
    // The panel holding the component, or null when it sits directly in its window.
    Panel* GetParentPanel() const { return parentPanel; }
    // Moves the component into the panel: out of its window's list (not deleted) and onto the end of
    // the panel's children. Panel::AddChild calls it.
    void SetParentPanel(Panel* panel);
    // Makes the next draw count as the first again.
    void ClearDrawnFlag() { drawn = false; }

protected:
    // Set by the first draw; widgets that prepare their display text lazily do so while it is false.
    bool drawn = false;

private:
    Window* parentWindow = nullptr;
    Panel* parentPanel = nullptr;
};
} // namespace ui
