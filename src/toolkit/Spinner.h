#pragma once

#include "toolkit/Component.h"

namespace ui
{
// A rotating ring of grey strokes, brightening around the ring, shown while something loads. It turns
// by a fixed step every few ticks, whatever the time step.
class Spinner : public Component
{
public:
    Spinner(Vec2i position, Vec2i size);

    void Tick(float dt) override;
    void Draw(const Vec2i& screenPos) override;

    // Radians.
    float GetRotation() const { return rotation; }

private:
    float rotation = 0;
    int tickCounter = 0;
};
} // namespace ui
