/*
 * Moves a panel's content by one float position, from which the whole-pixel offset and the thumb
 * are derived. The mouse handlers set the position, add speed or note a press; the tick applies
 * momentum, limits the position, sizes the bar and pages towards a held button. The scroll limit
 * is worked out only in the tick, so a position set in between may overshoot until the next one.
 */
#include "toolkit/ScrollPanel.h"

#include <algorithm>
#include <cmath>

#include "render/Canvas.h"
#include "toolkit/WidgetDrawing.h"

namespace ui
{
namespace
{
// Below this speed the content stops.
constexpr float kRestingSpeed = 0.5f;
constexpr float kMomentumKept = 0.98f;
// Content pixels of speed a wheel step adds.
constexpr float kWheelStepSpeed = 2.0f;
constexpr int kWidestBar = 6;
// The part of the thumb's length that holding the button on the bar moves per tick.
constexpr float kPagingStep = 0.1f;
constexpr Colour kTrackColour(125, 125, 125, 100);
constexpr Colour kThumbColour(255, 255, 255, 255);
} // namespace

ScrollPanel::ScrollPanel(Vec2i position, Vec2i size) : Panel(position, size) {}

void ScrollPanel::SetScrollPosition(int y)
{
    scrollPosition = static_cast<float>(y);
    ScrollOffset.Y = -y;
}

int ScrollPanel::GetScrollEdge() const
{
    if (ScrollOffset.Y == 0)
        return -1;
    if (ScrollOffset.Y == -largestScroll)
        return 1;
    return 0;
}

bool ScrollPanel::CanScroll() const
{
    return largestScroll > 0 && ContentSize.Y > 0;
}

float ScrollPanel::ThumbLength() const
{
    // A panel 100 high with content 400 high gets a thumb of 25. Callers test CanScroll first,
    // which keeps the divisor above 0.
    return static_cast<float>(Size.Y) / ContentSize.Y * Size.Y;
}

float ScrollPanel::ThumbTop() const
{
    if (ScrollOffset.Y >= 0 || largestScroll <= 0)
        return 0;
    // Spreads the scroll range over the track the thumb leaves free: with that thumb of 25 and a
    // range of 300, position 150 puts it at 37.5.
    return (Size.Y - ThumbLength()) * scrollPosition / largestScroll;
}

void ScrollPanel::FollowPosition()
{
    ScrollOffset.Y = -static_cast<int>(scrollPosition);
}

void ScrollPanel::PanelTick(float)
{
    // Multiplying by 0.98 alone would not bring the speed to rest. One wheel step moves long
    // content about 75 pixels over 69 ticks before this cut.
    if (std::fabs(velocity) < kRestingSpeed)
        velocity = 0;
    largestScroll = std::max(ContentSize.Y - Size.Y, 0);

    scrollPosition += velocity;
    velocity *= kMomentumKept;
    if (scrollPosition < 0)
    {
        scrollPosition = 0;
        velocity = 0;
    }
    else if (scrollPosition > largestScroll)
    {
        scrollPosition = static_cast<float>(largestScroll);
        velocity = 0;
    }
    FollowPosition();

    if (pointerInside)
        barWidth = std::min(barWidth + 1, kWidestBar);
    else if (!dragging)
        barWidth = std::max(barWidth - 1, 0);

    // With a thumb of 25 each tick moves the content 2.5 pixels, until the thumb covers the
    // pressed point and paging ends.
    if (overBar && paging != 0 && !dragging && CanScroll())
    {
        const float thumbLength = ThumbLength();
        const float thumbTop = ThumbTop();
        if (thumbTop >= pressY)
        {
            scrollPosition -= kPagingStep * thumbLength;
            paging = -1;
        }
        else if (pressY >= thumbTop + thumbLength)
        {
            scrollPosition += kPagingStep * thumbLength;
            paging = 1;
        }
        else
        {
            paging = 0;
        }
        FollowPosition();
    }
}

void ScrollPanel::PanelMouseMoveAnywhere(int x, int y, int, int)
{
    if (!CanScroll())
        return;
    if (dragging)
    {
        // A pointer at or beyond the left edge puts the content back where the drag began.
        // Otherwise 10 pixels of pointer travel scroll 40 when the content is four times the
        // panel's height.
        if (x <= 0)
            scrollPosition = static_cast<float>(dragStart);
        else
            scrollPosition = std::trunc(static_cast<float>(y - pressY) / Size.Y * ContentSize.Y + dragStart);
        FollowPosition();
    }
    if (Size.X - barWidth < x && x < Size.X)
    {
        const float thumbTop = ThumbTop();
        thumbHit = thumbTop < y && y < thumbTop + ThumbLength();
        overBar = true;
    }
    else
    {
        thumbHit = false;
    }
}

void ScrollPanel::PanelMouseDownOver(int, int y, unsigned)
{
    // The hit comes from the last pointer move, not from this press.
    if (thumbHit)
    {
        dragging = true;
        dragStart = static_cast<int>(scrollPosition);
    }
    pressY = y;
    paging = kPagingRequested;
}

void ScrollPanel::PanelMouseUpAnywhere(int, int, unsigned)
{
    dragging = false;
    overBar = false;
    paging = 0;
}

void ScrollPanel::PanelMouseWheelOver(int, int, int delta)
{
    velocity -= kWheelStepSpeed * delta;
}

void ScrollPanel::Draw(const Vec2i& screenPos)
{
    Panel::Draw(screenPos);
    if (!CanScroll())
        return;
    Canvas& canvas = ScreenCanvas();
    const int barX = screenPos.X + Size.X - barWidth;
    FillBox(canvas, barX, screenPos.Y, barWidth, Size.Y, kTrackColour);
    // One is added so that a thumb shorter than a pixel still shows.
    FillBox(canvas, barX, screenPos.Y + static_cast<int>(ThumbTop()), barWidth,
            static_cast<int>(ThumbLength()) + 1, kThumbColour);
}
} // namespace ui
