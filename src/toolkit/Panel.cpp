/*
 * Routes a window's events to child components and draws the children through an off-screen
 * buffer. Presses, releases, hovers and wheel turns over a point go to the topmost enabled child
 * there, while pointer moves and the Anywhere events are offered to the enabled children in turn.
 * Drawing adds the child's position and the scroll offset and ChildLocal subtracts them, so what
 * is seen and what is hit agree. Handlers may change the child list, so the loops that tick
 * children and hand out events compare childListVersion and stop at the first change.
 */
#include "toolkit/Panel.h"

#include <algorithm>

#include "render/Canvas.h"
#include "toolkit/WidgetDrawing.h"
#include "toolkit/Window.h"

namespace ui
{
namespace
{
// The ranges are half open: with a width of 10, columns 0 to 9 are inside and 10 is not, so
// children placed side by side do not both claim a pixel.
bool ContainsLocal(const Component& component, Vec2i local)
{
    return 0 <= local.X && local.X < component.Size.X && 0 <= local.Y && local.Y < component.Size.Y;
}

// Whether a box drawn at the position lies wholly off the screen.
bool OffScreen(Vec2i position, Vec2i size)
{
    // Errs towards drawing: a box at X -10 with a width of 10 shows no pixel but still passes,
    // since its right edge is 0 and not below it.
    return position.X >= kScreenWidth || position.Y >= kScreenHeight || position.X + size.X < 0 ||
           position.Y + size.Y < 0;
}
} // namespace

// The buffer takes the screen's size and not the panel's, because Draw swaps only the canvas's
// pixel pointer and rows stay kScreenWidth apart.
Panel::Panel(Vec2i position, Vec2i size)
    : Component(position, size), ContentSize(size), buffer(static_cast<size_t>(kScreenWidth) * kScreenHeight)
{
}

Panel::~Panel()
{
    for (Component* child : children)
        delete child;
}

void Panel::AddChild(Component* child)
{
    child->SetParentPanel(this);
    child->SetParentWindow(GetParentWindow());
}

void Panel::AppendChild(Component* child)
{
    // New children go to the end of the list, where they are drawn last and hit-tested first.
    children.push_back(child);
    ++childListVersion;
}

void Panel::RemoveChild(Component* child)
{
    auto found = std::find(children.begin(), children.end(), child);
    if (found == children.end())
        return;
    // The focus is given up first; otherwise the window would still hold as focused a component
    // that has left the panel.
    if (Window* window = GetParentWindow(); window && window->IsFocused(child))
        window->SetFocus(nullptr);
    children.erase(found);
    ++childListVersion;
}

void Panel::RemoveChild(unsigned index, bool deleteIt)
{
    if (index >= children.size())
        return;
    // Fetched before the removal, after which the index would mean the next child.
    Component* child = children[index];
    RemoveChild(child);
    if (!deleteIt)
        return;
    // The child may be the one whose handler asked for its removal.
    if (Window* window = GetParentWindow())
        window->ReleaseComponent(child);
    else
        delete child;
}

Vec2i Panel::ChildLocal(const Component& child, int x, int y) const
{
    // With a child at X 10 and a scroll offset of -20, panel X 5 becomes 5 - 10 + 20 = 15 in the
    // child.
    return Vec2i(x, y) - child.Position - ScrollOffset;
}

Component* Panel::EnabledChildAt(int x, int y) const
{
    // Runs backwards because later children are drawn over earlier ones. Only Enabled decides
    // here; Visible governs drawing.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->Enabled && ContainsLocal(**it, ChildLocal(**it, x, y)))
            return *it;
    return nullptr;
}

template <typename Function> void Panel::ForEachEnabledChild(Function function)
{
    // When a handler adds or removes a child, the rest of the children miss this one event, which
    // avoids going on with an index into a list that has shifted.
    const unsigned version = childListVersion;
    for (size_t i = 0; i < children.size() && version == childListVersion; ++i)
        if (children[i]->Enabled)
            function(*children[i]);
}

void Panel::Tick(float dt)
{
    // The hook runs before the version is read, so it may change the list without cutting the loop
    // short. Children tick whether or not they are enabled or visible.
    PanelTick(dt);
    const unsigned version = childListVersion;
    for (size_t i = 0; i < children.size() && version == childListVersion; ++i)
        children[i]->Tick(dt);
}

void Panel::Draw(const Vec2i& screenPos)
{
    Component::Draw(screenPos);
    PanelDraw(screenPos);

    Canvas& canvas = ScreenCanvas();
    // From here until the pointer is put back, drawing lands in the panel's buffer with the
    // panel's corner at 0, 0; PanelDraw ran earlier and so reached the screen. A nested panel
    // finds this buffer in the canvas and copies its own rectangle into it.
    uint32_t* screen = canvas.pixels;
    canvas.pixels = buffer.data();
    std::fill(buffer.begin(), buffer.end(), 0);
    for (Component* child : children)
    {
        const Vec2i position = child->Position + ScrollOffset;
        if (child->Visible && !OffScreen(position, child->Size))
            child->Draw(position);
    }
    canvas.pixels = screen;

    // Only the panel's own rectangle of the buffer is shown, clipped to the screen.
    const int firstColumn = std::max(0, -screenPos.X);
    // On a screen at least 200 wide, a panel 200 wide at X -50 copies its columns 50 to 199 to
    // screen columns 0 to 149.
    const int lastColumn = std::min({Size.X, kScreenWidth, kScreenWidth - screenPos.X});
    const int lastRow = std::min({Size.Y, kScreenHeight, kScreenHeight - screenPos.Y});
    // Without this return, a panel beside the screen would give std::copy a reversed range.
    if (firstColumn >= lastColumn)
        return;
    for (int row = std::max(0, -screenPos.Y); row < lastRow; ++row)
        std::copy(buffer.begin() + row * kScreenWidth + firstColumn,
                  buffer.begin() + row * kScreenWidth + lastColumn,
                  screen + (screenPos.Y + row) * kScreenWidth + screenPos.X + firstColumn);
}

void Panel::OnHover(int localX, int localY)
{
    if (Component* child = EnabledChildAt(localX, localY))
    {
        const Vec2i local = ChildLocal(*child, localX, localY);
        child->OnHover(local.X, local.Y);
    }
    PanelHover(localX, localY);
}

void Panel::OnMouseMoveAnywhere(int localX, int localY, int dx, int dy)
{
    PanelMouseMoveAnywhere(localX, localY, dx, dy);
    ForEachEnabledChild(
        [&](Component& child)
        {
            const Vec2i local = ChildLocal(child, localX, localY);
            child.OnMouseMoveAnywhere(local.X, local.Y, dx, dy);
        });
}

void Panel::OnMouseMoveOver(int localX, int localY, int dx, int dy)
{
    pointerInside = true;
    ForEachEnabledChild(
        [&](Component& child)
        {
            const Vec2i local = ChildLocal(child, localX, localY);
            // The earlier pointer place is worked out from the move: a pointer now at local X 3
            // after a dx of 5 was at -2, outside, so the child gets OnMouseMoveOver and then
            // OnMouseEnter.
            const bool wasInside = ContainsLocal(child, local - Vec2i(dx, dy));
            if (ContainsLocal(child, local))
            {
                child.OnMouseMoveOver(local.X, local.Y, dx, dy);
                if (!wasInside)
                    child.OnMouseEnter(local.X, local.Y);
            }
            else if (wasInside)
            {
                child.OnMouseLeave(local.X, local.Y);
            }
        });
    PanelMouseMoveOver(localX, localY, dx, dy);
}

void Panel::OnMouseEnter(int localX, int localY)
{
    pointerInside = true;
    PanelMouseEnter(localX, localY);
}

void Panel::OnMouseLeave(int localX, int localY)
{
    pointerInside = false;
    PanelMouseLeave(localX, localY);
}

void Panel::OnMouseDownAnywhere(int x, int y, unsigned button)
{
    PanelMouseDownAnywhere(x, y, button);
    // Presses and releases of the Anywhere kind are passed on with x and y as received, not
    // shifted to the child as moves and wheel turns are.
    ForEachEnabledChild([&](Component& child) { child.OnMouseDownAnywhere(x, y, button); });
}

void Panel::OnMouseUpAnywhere(int x, int y, unsigned button)
{
    PanelMouseUpAnywhere(x, y, button);
    ForEachEnabledChild([&](Component& child) { child.OnMouseUpAnywhere(x, y, button); });
}

void Panel::OnMouseDownOver(int localX, int localY, unsigned button)
{
    Window* window = GetParentWindow();
    if (Component* child = EnabledChildAt(localX, localY))
    {
        // The focus moves before the child's handler runs, so a handler that sets it elsewhere has
        // the last word. For a press that hits no child the hook runs first and the panel takes
        // the focus afterwards.
        if (window)
            window->SetFocus(child);
        const Vec2i local = ChildLocal(*child, localX, localY);
        child->OnMouseDownOver(local.X, local.Y, button);
        return;
    }
    PanelMouseDownOver(localX, localY, button);
    if (window)
        window->SetFocus(this);
}

void Panel::OnMouseUpOver(int localX, int localY, unsigned button)
{
    // The release goes to the child under the pointer now, which need not be the one that got the
    // press.
    if (Component* child = EnabledChildAt(localX, localY))
    {
        const Vec2i local = ChildLocal(*child, localX, localY);
        child->OnMouseUpOver(local.X, local.Y, button);
        return;
    }
    PanelMouseUpOver(localX, localY, button);
}

void Panel::OnMouseWheelAnywhere(int localX, int localY, int delta)
{
    PanelMouseWheelAnywhere(localX, localY, delta);
    ForEachEnabledChild(
        [&](Component& child)
        {
            const Vec2i local = ChildLocal(child, localX, localY);
            child.OnMouseWheelAnywhere(local.X, local.Y, delta);
        });
}

void Panel::OnMouseWheelOver(int localX, int localY, int delta)
{
    // The hook runs before the child is looked up, so if it scrolls the panel, the child then
    // under the pointer gets the wheel turn.
    PanelMouseWheelOver(localX, localY, delta);
    if (Component* child = EnabledChildAt(localX, localY))
    {
        const Vec2i local = ChildLocal(*child, localX, localY);
        child->OnMouseWheelOver(local.X, local.Y, delta);
    }
}

// A focused child gets its keys from the window directly.
void Panel::OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    PanelKeyDown(key, character, shift, ctrl, alt);
}

void Panel::OnKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    PanelKeyUp(key, character, shift, ctrl, alt);
}

// The hooks are empty here, so a subclass overrides just those it needs and has no base version to
// call.
void Panel::PanelTick(float) {}
void Panel::PanelDraw(const Vec2i&) {}
void Panel::PanelHover(int, int) {}
void Panel::PanelMouseMoveAnywhere(int, int, int, int) {}
void Panel::PanelMouseMoveOver(int, int, int, int) {}
void Panel::PanelMouseEnter(int, int) {}
void Panel::PanelMouseLeave(int, int) {}
void Panel::PanelMouseDownAnywhere(int, int, unsigned) {}
void Panel::PanelMouseUpAnywhere(int, int, unsigned) {}
void Panel::PanelMouseDownOver(int, int, unsigned) {}
void Panel::PanelMouseUpOver(int, int, unsigned) {}
void Panel::PanelMouseWheelAnywhere(int, int, int) {}
void Panel::PanelMouseWheelOver(int, int, int) {}
void Panel::PanelKeyDown(int, uint16_t, bool, bool, bool) {}
void Panel::PanelKeyUp(int, uint16_t, bool, bool, bool) {}
} // namespace ui
