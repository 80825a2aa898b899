/*
 * Keeps a list of options and the index of the selected one, with -1 for none. A press opens a
 * DropDownWindow, which calls back into SelectOptionByText and then reports to the action.
 * Selecting lays the text out at once, and Draw prints it at the position found then.
 */
#include "toolkit/DropDown.h"

#include <algorithm>

#include "render/Canvas.h"
#include "toolkit/DropDownAction.h"
#include "toolkit/DropDownWindow.h"
#include "toolkit/StyleColours.h"
#include "toolkit/WidgetDrawing.h"

namespace ui
{
DropDown::DropDown(Vec2i position, Vec2i size) : Component(position, size) {}

DropDown::~DropDown()
{
    delete Action;
}

void DropDown::AddOption(Option option)
{
    // Text and value are compared together, so the same text with another value is added as a
    // separate option.
    if (std::find(options.begin(), options.end(), option) == options.end())
        options.push_back(std::move(option));
}

void DropDown::RemoveOption(const std::string& text)
{
    // A copy taken before erasing, because the index may point to another option afterwards.
    const Option selected = GetSelectedOption();
    const bool selectionRemoved = selectedIndex >= 0 && selected.first == text;
    options.erase(std::remove_if(options.begin(), options.end(),
                                 [&text](const Option& option) { return option.first == text; }),
                  options.end());
    if (selectionRemoved)
        selectedIndex = -1;
    else if (selectedIndex >= 0)
        selectedIndex =
            static_cast<int>(std::find(options.begin(), options.end(), selected) - options.begin());
}

void DropDown::SelectIndex(int index)
{
    // The index must be valid; the callers pass only positions they have just found.
    selectedIndex = index;
    LayoutText(options[index].first);
}

void DropDown::SelectOptionByValue(int value)
{
    auto found = std::find_if(options.begin(), options.end(),
                              [value](const Option& option) { return option.second == value; });
    if (found != options.end())
        SelectIndex(static_cast<int>(found - options.begin()));
}

void DropDown::SelectOptionByText(const std::string& text)
{
    auto found = std::find_if(options.begin(), options.end(),
                              [&text](const Option& option) { return option.first == text; });
    if (found != options.end())
        SelectIndex(static_cast<int>(found - options.begin()));
}

DropDown::Option DropDown::GetSelectedOption() const
{
    // SetOptions replaces the list without touching the index, so the upper bound needs testing as
    // well.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(options.size()))
        return Option("", -1);
    return options[selectedIndex];
}

void DropDown::OnMouseEnter(int, int)
{
    hovered = true;
}

void DropDown::OnMouseLeave(int, int)
{
    hovered = false;
}

void DropDown::OnMouseDownOver(int, int, unsigned)
{
    // The list shows and deletes itself.
    new DropDownWindow(this);
}

void DropDown::Draw(const Vec2i& screenPos)
{
    const Option selected = GetSelectedOption();
    // Lays out again at the first draw, so a look or size set after the selection still counts.
    // The flag must be read before Component::Draw sets it.
    if (!drawn && selectedIndex >= 0)
        LayoutText(selected.first);
    Component::Draw(screenPos);
    // A disabled drop-down draws like one at rest.
    const StyleColours colours = ColoursFor(Look, hovered ? StyleState::Hover : StyleState::Normal);
    Canvas& canvas = ScreenCanvas();
    // The fill reaches one pixel beyond the outline on the left and top, hence the extra 2 in
    // width and height.
    FillBox(canvas, screenPos.X - 1, screenPos.Y - 1, Size.X + 2, Size.Y + 2, colours.Fill);
    OutlineBox(canvas, screenPos.X, screenPos.Y, Size.X, Size.Y, colours.Edge);
    if (selectedIndex >= 0)
        PrintColoured(canvas, screenPos + TextPosition, selected.first, colours.Text);
}
} // namespace ui
