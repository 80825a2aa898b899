#pragma once

#include "screens/game/tools/Tool.h"

// Paints the element in the low eight bits of toolId (with the variant above them, the rule of a
// life-rule tool) through the simulation's painting calls and its own paint flags. An element that is
// not discovered yet paints nothing.
class ElementTool : public Tool
{
public:
    using Tool::Tool;

    void ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    void ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging) override;
    void ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to) override;
    void ApplyFill(Simulation* sim, Brush* brush, ui::Vec2i pos) override;

protected:
    // Whether the element of this tool shows in the menus, that is, has been discovered.
    bool ElementShown(const Simulation* sim) const;
};
