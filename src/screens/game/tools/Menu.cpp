/*
 * Collects the tool pointers of one menu section and deletes those still listed when the menu is
 * destroyed.
 */
#include "screens/game/tools/Menu.h"

#include "screens/game/tools/Tool.h"

#include <utility>

Menu::Menu(char icon, std::string description, bool visible)
    : icon(icon), description(std::move(description)), visible(visible)
{
}

Menu::~Menu()
{
    for (Tool* tool : tools)
    {
        delete tool;
    }
}

void Menu::AddTool(Tool* tool)
{
    tools.push_back(tool);
}

void Menu::ClearTools()
{
    tools.clear();
}
