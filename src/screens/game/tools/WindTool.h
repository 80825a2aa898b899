#pragma once

#include "screens/game/tools/Tool.h"

// Pushes the air under the brush along a stroke: each covered pixel adds the segment's direction, scaled
// by the strength, to the velocity of its air cell.
class WindTool : public Tool
{
public:
    using Tool::Tool;

    void ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    void ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging) override;
    void ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to) override;
};
