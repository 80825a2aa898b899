/*
 * Turns a window's layout into lines of text, so that a test can compare a whole dialog with a
 * list. Describe writes the window first and then its components in order, going one level down
 * into panels; a panel within a panel gets a line, but its own children do not.
 */
#include "DialogRecorders.h"

#include "toolkit/Button.h"
#include "toolkit/CopyTextButton.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Textbox.h"

namespace dialogs_test
{
namespace
{
std::string Box(ui::Vec2i position, ui::Vec2i size)
{
    return "(" + std::to_string(position.X) + "," + std::to_string(position.Y) + ") " +
           std::to_string(size.X) + "x" + std::to_string(size.Y);
}

std::string DescribeComponent(ui::Component& component)
{
    std::string kind = "component";
    std::string text;
    // The first match wins, so a derived class has to be tried before its base: a Textbox is also
    // a Label and would be listed as "label" if that came first.
    if (auto* copy = dynamic_cast<ui::CopyTextButton*>(&component))
        kind = "copy", text = copy->GetText();
    else if (auto* button = dynamic_cast<ui::Button*>(&component))
        kind = "button", text = button->GetText();
    else if (auto* textbox = dynamic_cast<ui::Textbox*>(&component))
        kind = "textbox", text = textbox->GetText();
    else if (auto* label = dynamic_cast<ui::Label*>(&component))
        kind = "label", text = label->GetText();
    else if (dynamic_cast<ui::Panel*>(&component))
        kind = "panel";
    std::string line = kind + " " + Box(component.Position, component.Size);
    // A component without text gets no trailing blank.
    return text.empty() ? line : line + " " + text;
}
} // namespace

std::vector<std::string> Describe(const ui::Window& window)
{
    std::vector<std::string> lines{"window " + Box(window.Position, window.Size)};
    for (unsigned i = 0; i < window.GetComponentCount(); ++i)
    {
        ui::Component* component = window.GetComponent(i);
        lines.push_back(DescribeComponent(*component));
        if (auto* panel = dynamic_cast<ui::Panel*>(component))
            for (unsigned j = 0; j < panel->GetChildCount(); ++j)
                lines.push_back("  " + DescribeComponent(*panel->GetChild(j)));
    }
    return lines;
}
} // namespace dialogs_test
