#pragma once

#include "screens/game/tools/Tool.h"

// Stick figures and fighters: one particle per click, placed the way brushes place particles; strokes,
// boxes and fills make none.
class PlopTool : public Tool
{
public:
    using Tool::Tool;

    void ApplyClick(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    void ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    void ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging) override;
    void ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to) override;
};
