#pragma once

#include "toolkit/Colour.h"

#include <cstdint>
#include <vector>

class Tool;

// What the sample tool needs of the game's state: the game model implements it.
class ToolSelection
{
public:
    virtual ~ToolSelection() = default;

    // Whether the decoration colour bar is shown, that is, the decoration menu is selected.
    virtual bool IsColourBarShown() const = 0;
    // The 0xRRGGBB pixel under the pointer in the last drawn frame.
    virtual uint32_t PickedColour() const = 0;
    virtual void SetDecorationColour(ui::Colour colour) = 0;
    // The tool of the element with this id, shown in a menu or not; null when there is none.
    virtual Tool* GetToolForElement(int toolId) = 0;
    // The tools of the Game-of-Life menu in menu order; empty while LIFE is not discovered.
    virtual std::vector<Tool*> GetLifeRuleTools() const = 0;
    // Puts the tool on a slot of the active tool set: 0 left, 1 right, 2 middle button, 3 replace mode.
    virtual void SetActiveTool(int slot, Tool* tool) = 0;
};
