#pragma once

#include <string>
#include <utility>

namespace ui
{
class DropDown;

// What a drop-down reports to the screen that built it. The drop-down owns its action and deletes it.
class DropDownAction
{
public:
    // The user chose the option (text, value) from the list; it is already the selected one.
    virtual void OnOptionChosen(DropDown*, std::pair<std::string, int>) {}
    virtual ~DropDownAction() = default;
};
} // namespace ui
