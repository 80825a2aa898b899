/*
 * Turns widget callbacks into lines of a shared EventLog, so a test can compare one ordered list
 * across several widgets. The log is held by reference and some destructors write to it too, so it
 * has to outlive the recorders. MenuSource also acts: it opens its context menu, whose choices
 * come back to it as log lines.
 */
#include "WidgetRecorders.h"

#include "toolkit/Button.h"
#include "toolkit/Checkbox.h"
#include "toolkit/ContextMenu.h"
#include "toolkit/Slider.h"

namespace ui_test
{
RecordingButtonAction::~RecordingButtonAction()
{
    log.Record(name + ".action~");
}

void RecordingButtonAction::OnClicked(ui::Button* button)
{
    if (button->IsToggleMode())
        log.Record(name + ".Clicked(" + (button->IsToggledOn() ? "on" : "off") + ")");
    else
        log.Record(name + ".Clicked");
}

void RecordingCheckboxAction::OnToggled(ui::Checkbox* checkbox)
{
    log.Record(name + ".Toggled(" + (checkbox->Checked ? "checked" : "unchecked") + ")");
}

void RecordingDropDownAction::OnOptionChosen(ui::DropDown*, std::pair<std::string, int> option)
{
    log.Record("Chosen(" + option.first + "," + std::to_string(option.second) + ")");
}

void RecordingSliderAction::OnValueChanged(ui::Slider* slider)
{
    log.Record("Value(" + std::to_string(slider->GetValue()) + ")");
}

void ToolTipWindow::ShowToolTip(ui::Vec2i origin, std::string text)
{
    log.Record("tip(" + std::to_string(origin.X) + "," + std::to_string(origin.Y) + "," + text + ")");
}

MenuSource::MenuSource(std::string name, ui::Vec2i position, ui::Vec2i size, EventLog& log)
    : ui::Component(position, size), name(std::move(name)), log(log)
{
    Menu = new ui::ContextMenu(this);
}

void MenuSource::OnMenuItemChosen(int itemId)
{
    log.Record(name + ".Chosen(" + std::to_string(itemId) + ")");
}

void MenuSource::OnMouseDownOver(int localX, int localY, unsigned button)
{
    // The menu is placed in screen coordinates. A right press at local 5,5 in a component at
    // screen 100,50 opens it at 105,55.
    if (button == 3)
        Menu->Show(ScreenPosition() + ui::Vec2i(localX, localY));
}
} // namespace ui_test
