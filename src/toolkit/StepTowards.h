#pragma once

namespace ui
{
// One step of the animations that move or resize a widget towards its target: a fifth of the way,
// truncated, and at least one pixel.
inline int StepTowards(int current, int target)
{
    const int difference = target - current;
    if (difference == 0)
        return current;
    int step = difference / 5;
    if (step == 0)
        step = difference > 0 ? 1 : -1;
    return current + step;
}
} // namespace ui
