#pragma once

#include "toolkit/Panel.h"

namespace ui
{
// A panel whose content scrolls vertically: by the mouse wheel (with momentum), by dragging the thumb
// of the scroll bar, and by holding a button on the bar above or below the thumb. The bar widens while
// the pointer is over the panel and shrinks away when it leaves.
class ScrollPanel : public Panel
{
public:
    ScrollPanel(Vec2i position, Vec2i size);

    void Draw(const Vec2i& screenPos) override;

    // Content pixels scrolled past the top; the next tick keeps it within the content.
    void SetScrollPosition(int y);
    // -1 at the top (also when nothing can scroll), 1 at the bottom, 0 in between.
    int GetScrollEdge() const;
    float GetScrollPosition() const { return scrollPosition; }
    float GetVelocity() const { return velocity; }
    int GetBarWidth() const { return barWidth; }

protected:
    void PanelTick(float dt) override;
    void PanelMouseMoveAnywhere(int x, int y, int dx, int dy) override;
    void PanelMouseUpAnywhere(int x, int y, unsigned button) override;
    void PanelMouseDownOver(int x, int y, unsigned button) override;
    void PanelMouseWheelOver(int x, int y, int delta) override;

private:
    // What the paging state holds right after a press, before the first tick decides the direction.
    static constexpr int kPagingRequested = 100;

    int barWidth = 0;
    int largestScroll = 0;
    float scrollPosition = 0;
    float velocity = 0;
    bool thumbHit = false;
    bool overBar = false;
    bool dragging = false;
    int dragStart = 0;
    int pressY = 0;
    int paging = 0;

    bool CanScroll() const;
    float ThumbLength() const;
    float ThumbTop() const;
    void FollowPosition();
};
} // namespace ui
