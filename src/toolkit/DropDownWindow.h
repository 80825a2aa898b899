#pragma once

#include <string>

#include "toolkit/Style.h"
#include "toolkit/Window.h"

namespace ui
{
class DropDown;

// The list of a drop-down's options, opened over it by a press; it closes and deletes itself when an
// option is chosen, on Escape and on a click outside.
class DropDownWindow : public Window
{
public:
    // The drop-down's look, used for the option buttons.
    Style Look;

    explicit DropDownWindow(DropDown* dropDown);

    // Closes the list, selects the first option with the text and reports it.
    void ChooseOption(const std::string& text);

protected:
    void OnDraw() override;
    void OnCancelRequested(int method) override;

private:
    class ItemSelectedAction;

    DropDown* dropDown;
};
} // namespace ui
