#pragma once

#include <string>
#include <vector>

class Tool;

// One section of the tool menu column and the tools its strip shows. A menu owns the tools it lists;
// the favourites menu lists tools owned by the others and is emptied with ClearTools before it is
// deleted or refilled.
class Menu
{
public:
    Menu(char icon, std::string description, bool visible);
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void AddTool(Tool* tool);
    // Empties the list without deleting the tools.
    void ClearTools();
    std::vector<Tool*> GetToolList() const { return tools; }
    char GetIcon() const { return icon; }
    std::string GetDescription() const { return description; }
    bool GetVisible() const { return visible; }

private:
    char icon;
    std::string description;
    std::vector<Tool*> tools;
    bool visible;
};
