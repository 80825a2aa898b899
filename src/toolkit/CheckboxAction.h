#pragma once

namespace ui
{
class Checkbox;

// What a check box reports to the screen that built it. The check box owns its action and deletes it.
class CheckboxAction
{
public:
    // The user flipped the check box; its checked flag already holds the new state.
    virtual void OnToggled(Checkbox*) {}
    virtual ~CheckboxAction() = default;
};
} // namespace ui
