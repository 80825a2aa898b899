#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/Component.h"

namespace ui
{
// A component holding child components: it hands them the events its window gives it, shifted by the
// scroll offset, and draws them into a screen-sized buffer of its own, so that they are clipped to the
// panel's rectangle on a black background. Subclasses hook into every event through the Panel
// operations, which receive the coordinates the panel itself received.
class Panel : public Component
{
public:
    // The extent of what the panel holds; the panel's size until a screen sets it.
    Vec2i ContentSize;
    // Added to every child's position when drawing and hit-testing; 0 or negative.
    Vec2i ScrollOffset;

    Panel(Vec2i position, Vec2i size);
    // Deletes the children.
    ~Panel() override;

    // Takes the component (out of its window's list, when it is in one) and owns it. The panel must be
    // in its window already for the child to reach that window.
    void AddChild(Component* child);
    unsigned GetChildCount() const { return static_cast<unsigned>(children.size()); }
    Component* GetChild(unsigned index) const { return children[index]; }
    // Takes the child out of the list without deleting it; it loses the window's focus.
    void RemoveChild(Component* child);
    // Takes the child at the index out; deleteIt also deletes it, once its window's dispatch has ended.
    void RemoveChild(unsigned index, bool deleteIt);

    void Tick(float dt) override;
    void Draw(const Vec2i& screenPos) override;
    void OnHover(int localX, int localY) override;
    void OnMouseMoveAnywhere(int localX, int localY, int dx, int dy) override;
    void OnMouseMoveOver(int localX, int localY, int dx, int dy) override;
    void OnMouseEnter(int localX, int localY) override;
    void OnMouseLeave(int localX, int localY) override;
    void OnMouseDownAnywhere(int x, int y, unsigned button) override;
    void OnMouseUpAnywhere(int x, int y, unsigned button) override;
    void OnMouseDownOver(int localX, int localY, unsigned button) override;
    void OnMouseUpOver(int localX, int localY, unsigned button) override;
    void OnMouseWheelAnywhere(int localX, int localY, int delta) override;
    void OnMouseWheelOver(int localX, int localY, int delta) override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
    void OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

protected:
    // Whether the pointer is over the panel.
    bool pointerInside = false;

    virtual void PanelTick(float dt);
    // Drawn into the screen before the children; the children's black background covers what falls
    // inside the panel.
    virtual void PanelDraw(const Vec2i& screenPos);
    virtual void PanelHover(int x, int y);
    virtual void PanelMouseMoveAnywhere(int x, int y, int dx, int dy);
    virtual void PanelMouseMoveOver(int x, int y, int dx, int dy);
    virtual void PanelMouseEnter(int x, int y);
    virtual void PanelMouseLeave(int x, int y);
    virtual void PanelMouseDownAnywhere(int x, int y, unsigned button);
    virtual void PanelMouseUpAnywhere(int x, int y, unsigned button);
    // Only for presses and releases that hit no child.
    virtual void PanelMouseDownOver(int x, int y, unsigned button);
    virtual void PanelMouseUpOver(int x, int y, unsigned button);
    virtual void PanelMouseWheelAnywhere(int x, int y, int delta);
    virtual void PanelMouseWheelOver(int x, int y, int delta);
    virtual void PanelKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt);
    virtual void PanelKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt);

private:
    friend class Component;

    std::vector<uint32_t> buffer;
    std::vector<Component*> children;
    // Counts changes of the child list, so that a loop over the children ends when a handler adds or
    // removes one, as the window's loops do.
    unsigned childListVersion = 0;

    void AppendChild(Component* child);
    // The point relative to the child, the scroll offset counted.
    Vec2i ChildLocal(const Component& child, int x, int y) const;
    // The topmost enabled child under the panel-local point, or null.
    Component* EnabledChildAt(int x, int y) const;
    template <typename Function> void ForEachEnabledChild(Function function);
};
} // namespace ui
