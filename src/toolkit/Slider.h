#pragma once

#include "toolkit/Colour.h"
#include "toolkit/Component.h"

namespace ui
{
class SliderAction;

// Selects a whole number from 0 to a number of steps by pressing or dragging along a colour gradient.
class Slider : public Component
{
public:
    Slider(Vec2i position, Vec2i size, int steps);
    ~Slider() override;

    void Draw(const Vec2i& screenPos) override;
    void OnMouseMoveAnywhere(int localX, int localY, int dx, int dy) override;
    void OnMouseUpAnywhere(int x, int y, unsigned button) override;
    void OnMouseDownOver(int localX, int localY, unsigned button) override;

    // Kept within 0..steps; the action is not called.
    void SetValue(int newValue);
    int GetValue() const { return value; }
    // Never below 0; a value above the new steps comes down to them.
    void SetSteps(int newSteps);
    int GetSteps() const { return steps; }
    // The gradient drawn under the slider, from the left colour to the right one.
    void SetColours(Colour left, Colour right);
    // The value under the component-local x; the action hears of a change.
    void SetValueFromX(int x);
    // Deletes the action held and keeps the new one (null allowed); the slider owns it.
    void SetAction(SliderAction* newAction);

private:
    int steps;
    int value = 0;
    bool dragging = false;
    // One RGB triple per pixel column (malloc'ed by the gradient builder), or null.
    unsigned char* gradient = nullptr;
    int gradientLength = 0;
    SliderAction* action = nullptr;
    Colour leftColour;
    Colour rightColour;
};
} // namespace ui
