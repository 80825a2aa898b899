/*
 * Turns a press or drag into a value from 0 to the step count and draws it as a handle over a
 * gradient. A press starts the drag, moves anywhere continue it until the button is released, and
 * both go through SetValueFromX, the one place that calls the action. SetColours builds the colour
 * table for the width of that moment, and drawing only reads it.
 */
#include "toolkit/Slider.h"

#include <algorithm>
#include <cstdlib>

#include "platform/OwnedPointer.h"
#include "render/Canvas.h"
#include "render/GradientTable.h"
#include "render/PixelMath.h"
#include "toolkit/SliderAction.h"
#include "toolkit/WidgetDrawing.h"

namespace ui
{
namespace
{
// The track runs between these margins at both ends.
constexpr int kTrackMargin = 3;
constexpr int kGradientInset = 7;
constexpr int kLowestGradientHeight = 10;
constexpr int kHandleWidth = 4;
constexpr Colour kHandleFill(20, 20, 20, 255);
constexpr Colour kHandleEdge(200, 200, 200, 255);
constexpr Colour kTrackEdge(255, 255, 255, 255);
} // namespace

Slider::Slider(Vec2i position, Vec2i size, int steps) : Component(position, size), steps(steps) {}

Slider::~Slider()
{
    // The table was malloc'ed, so it needs free, which accepts the null of a slider without
    // colours.
    std::free(gradient);
    delete action;
}

void Slider::SetAction(SliderAction* newAction)
{
    ReplaceOwned(action, newAction);
}

void Slider::SetValue(int newValue)
{
    // The constructor stores its step count unchecked, and std::clamp needs an upper bound not
    // below the lower one.
    value = std::clamp(newValue, 0, std::max(steps, 0));
}

void Slider::SetSteps(int newSteps)
{
    steps = std::max(newSteps, 0);
    value = std::min(value, steps);
}

void Slider::SetColours(Colour left, Colour right)
{
    leftColour = left;
    rightColour = right;
    const uint32_t colours[] = {PackRgb(left.Red, left.Green, left.Blue),
                                PackRgb(right.Red, right.Green, right.Blue)};
    const float positions[] = {0.0f, 1.0f};
    std::free(gradient);
    gradientLength = std::max(Size.X - kGradientInset, 0);
    gradient = BuildGradientTable(colours, positions, 2, gradientLength);
}

void Slider::SetValueFromX(int x)
{
    const int span = Size.X - 2 * kTrackMargin;
    if (span <= 0)
        return;
    const int clampedX = std::min(std::max(x, kTrackMargin), Size.X - kTrackMargin);
    // Truncates, so the top value is reached only at the right margin: 106 wide with 10 steps, x
    // 53 gives 5, x 102 gives 9 and x 103 gives 10.
    const int newValue = static_cast<int>(static_cast<float>(clampedX - kTrackMargin) / span * steps);
    if (newValue == value)
        return;
    value = newValue;
    if (action)
        action->OnValueChanged(this);
}

void Slider::OnMouseDownOver(int localX, int, unsigned)
{
    dragging = true;
    SetValueFromX(localX);
}

void Slider::OnMouseMoveAnywhere(int localX, int, int, int)
{
    if (dragging)
        SetValueFromX(localX);
}

void Slider::OnMouseUpAnywhere(int, int, unsigned)
{
    dragging = false;
}

void Slider::Draw(const Vec2i& screenPos)
{
    Component::Draw(screenPos);
    Canvas& canvas = ScreenCanvas();
    const int x = screenPos.X;
    const int y = screenPos.Y;
    if (gradient && Size.Y > kLowestGradientHeight)
    {
        // The table was built for the width at the time; a slider grown since draws only that much.
        const int lastColumn = std::min(Size.X - kGradientInset, gradientLength + kTrackMargin);
        for (int k = kTrackMargin; k < lastColumn; ++k)
        {
            // Three bytes a column; the first drawn column, 3, reads the first triple.
            const unsigned char* rgb = gradient + 3 * (k - kTrackMargin);
            for (int i = kTrackMargin; i < Size.Y - kGradientInset; ++i)
                canvas.MixPixel(x + k + 2, y + i + 2, rgb[0], rgb[1], rgb[2], 255);
        }
    }
    OutlineBox(canvas, x + kTrackMargin, y + kTrackMargin, Size.X - 2 * kTrackMargin,
               Size.Y - 2 * kTrackMargin, kTrackEdge);
    // The reverse of SetValueFromX: 106 wide with 10 steps, value 5 puts the handle 50 pixels
    // along. Zero steps would divide by zero, so the handle then stays at the left.
    const int handleX =
        steps > 0 ? static_cast<int>(static_cast<float>(Size.X - 2 * kTrackMargin) / steps * value) : 0;
    FillBox(canvas, x + handleX + 1, y + 1, kHandleWidth, Size.Y - 2, kHandleFill);
    OutlineBox(canvas, x + handleX + 1, y + 1, kHandleWidth, Size.Y - 2, kHandleEdge);
}
} // namespace ui
