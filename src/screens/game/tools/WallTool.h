#pragma once

#include "screens/game/tools/Tool.h"

// Paints the wall type toolId on the 4-pixel cell grid. A line drawn in line mode from a fan sets the
// air velocity of that whole connected fan instead, from the line's direction and length.
class WallTool : public Tool
{
public:
    WallTool(int toolId, std::string name, std::string description, int r, int g, int b,
             std::string identifier, ToolImageGenerator generator = nullptr);

    void ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos) override;
    void ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging) override;
    void ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to) override;
    void ApplyFill(Simulation* sim, Brush* brush, ui::Vec2i pos) override;

private:
    void AimFan(Simulation* sim, ui::Vec2i from, ui::Vec2i to) const;
};
