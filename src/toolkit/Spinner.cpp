/*
 * Advances a ring of strokes by counting ticks and redraws it from the angle reached. Every fourth
 * tick adds 0.25 radians, which is also the spacing of the strokes, so the ring moves on by one
 * stroke while each keeps its grey.
 */
#include "toolkit/Spinner.h"

#include <cmath>

#include "render/Canvas.h"
#include "toolkit/WidgetDrawing.h"

namespace ui
{
namespace
{
constexpr int kTicksPerStep = 4;
constexpr float kStepAngle = 0.25f;
constexpr int kStrokes = 24;
// How much longer the outer radius is than the inner one.
constexpr int kStrokeLength = 3;
// Grey level per radian around the ring, so the last stroke is nearly white.
constexpr float kGreyPerRadian = 42.5f;
} // namespace

Spinner::Spinner(Vec2i position, Vec2i size) : Component(position, size) {}

void Spinner::Tick(float)
{
    if (++tickCounter < kTicksPerStep)
        return;
    tickCounter = 0;
    rotation += kStepAngle;
}

void Spinner::Draw(const Vec2i& screenPos)
{
    Component::Draw(screenPos);
    Canvas& canvas = ScreenCanvas();
    const int centreX = screenPos.X + Size.X / 2;
    const int centreY = screenPos.Y + Size.Y / 2;
    // Both radii come from the width alone, and the strokes reach 3 pixels past half of it.
    const float inner = static_cast<float>(Size.X / 2);
    const float outer = static_cast<float>(Size.X / 2 + kStrokeLength);
    for (int i = 0; i < kStrokes; ++i)
    {
        const float angle = kStepAngle * i;
        const float theta = angle + rotation;
        const float sine = std::sin(theta);
        const float cosine = std::cos(theta);
        // The last stroke, at 5.75 radians, gets 244; a full turn of 6.28 would give more than a
        // byte holds.
        const auto grey = static_cast<uint8_t>(kGreyPerRadian * angle);
        DrawLine(canvas,
                 Vec2i(centreX + static_cast<int>(inner * sine), centreY + static_cast<int>(inner * cosine)),
                 Vec2i(centreX + static_cast<int>(outer * sine), centreY + static_cast<int>(outer * cosine)),
                 Colour(grey, grey, grey, 255));
    }
}
} // namespace ui
