#pragma once

namespace ui
{
class Slider;

// What a slider reports to the screen that built it. The slider owns its action and deletes it.
class SliderAction
{
public:
    // The user moved the slider to another value; it already holds the new one.
    virtual void OnValueChanged(Slider*) {}
    virtual ~SliderAction() = default;
};
} // namespace ui
