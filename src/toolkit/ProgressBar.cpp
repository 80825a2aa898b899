/*
 * Draws a bar for a percentage or, while the progress is kUnmeasured, a block that travels across
 * and wraps round. The setters only store values, Tick advances the block and Draw works out the
 * pixels afresh on each call. The constructor and SetProgress both cap the progress at 100.
 */
#include "toolkit/ProgressBar.h"

#include <algorithm>

#include "render/Canvas.h"
#include "toolkit/Palette.h"
#include "toolkit/WidgetDrawing.h"

namespace ui
{
namespace
{
constexpr int kFull = 100;
constexpr int kBlockWidth = 40;
// The bar sits this far inside the outline.
constexpr int kInset = 2;
// From this progress on the bar lies under the text, which turns black.
constexpr int kDarkTextFrom = 50;
constexpr int kTextHeight = 8;
} // namespace

ProgressBar::ProgressBar(Vec2i position, Vec2i size, int progress, std::string status)
    : Component(position, size), progress(std::min(progress, kFull)), status(std::move(status))
{
}

void ProgressBar::SetProgress(int value)
{
    progress = std::min(value, kFull);
}

void ProgressBar::Tick(float dt)
{
    // The position is a percentage of the way, so a crossing takes 100 units of dt whatever the
    // bar's width.
    animationPosition += dt;
    if (animationPosition > kFull)
        animationPosition = 0;
}

void ProgressBar::DrawMovingBlock(int x, int y, int barHeight)
{
    Canvas& canvas = ScreenCanvas();
    const int room = Size.X - 2 * kInset;
    const int offset = static_cast<int>(animationPosition * room / kFull);
    // A block that runs past the right end comes back in from the left.
    if (room < kBlockWidth - 1 + offset)
    {
        // The two pieces add up to the block's width: with a room of 100 and an offset of 80, 21
        // pixels are drawn at the right and the other 19 at the left edge.
        const int firstPiece = room + 1 - offset;
        FillBox(canvas, x + kInset + offset, y + kInset, firstPiece, barHeight, Palette::Amber);
        FillBox(canvas, x + kInset, y + kInset, kBlockWidth - firstPiece, barHeight, Palette::Amber);
    }
    else
    {
        FillBox(canvas, x + kInset + offset, y + kInset, kBlockWidth, barHeight, Palette::Amber);
    }
}

void ProgressBar::Draw(const Vec2i& screenPos)
{
    Component::Draw(screenPos);
    Canvas& canvas = ScreenCanvas();
    const int x = screenPos.X;
    const int y = screenPos.Y;
    const int room = Size.X - 2 * kInset;
    const int barHeight = Size.Y - 2 * kInset;
    OutlineBox(canvas, x, y, Size.X, Size.Y, Palette::White);
    if (progress == kUnmeasured)
        DrawMovingBlock(x, y, barHeight);
    else if (progress >= 1)
    {
        // The division must be done in float, as an integer one would give 0 for everything below
        // 100. Progress 50 in a room of 196 fills 98 pixels.
        const int width = std::min(static_cast<int>(progress / static_cast<float>(kFull) * room), room);
        FillBox(canvas, x + kInset, y + kInset, width, barHeight, Palette::Amber);
    }
    const int textX = x + (Size.X - Canvas::MeasureText(status)) / 2;
    const int textY = y + (Size.Y - kTextHeight) / 2;
    // Printed last so that it lies over the bar; the unmeasured -1 is below the limit and gets
    // white text.
    PrintColoured(canvas, Vec2i(textX, textY), status,
                  progress < kDarkTextFrom ? Palette::White : Palette::Black);
}
} // namespace ui
