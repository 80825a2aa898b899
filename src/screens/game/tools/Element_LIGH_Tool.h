#pragma once

#include "screens/game/tools/ElementTool.h"

// Lightning: a stamp or a dragged stroke drops single bolts, which the simulation rate-limits; boxes,
// fills and lines drawn in line mode make none.
class Element_LIGH_Tool : public ElementTool
{
public:
    using ElementTool::ElementTool;

    void ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging) override;
    void ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to) override;
    void ApplyFill(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
};
