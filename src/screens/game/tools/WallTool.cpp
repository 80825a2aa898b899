/*
 * Sends strokes to the simulation's wall painting calls, with a special case for fans. ApplyLine
 * passes a line-mode stroke that starts on an existing fan to AimFan, which sets velocities
 * instead of painting along the line. Brushes matter only for stamps and painted lines.
 */
#include "screens/game/tools/WallTool.h"

#include "physics/Simulation.h"

#include <utility>

namespace
{
// A wall value no wall type uses, which the fill accepts as a temporary mark of the fan being aimed.
constexpr int kFanMark = 255;
constexpr float kFanSpeedPerPixel = 0.005f;
} // namespace

WallTool::WallTool(int toolId, std::string name, std::string description, int r, int g, int b,
                   std::string identifier, ToolImageGenerator generator)
    : Tool(toolId, std::move(name), std::move(description), r, g, b, std::move(identifier),
           std::move(generator))
{
    resolution = kCellSize;
}

void WallTool::ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos)
{
    sim->PaintWallStamp(pos.X, pos.Y, 1, 1, toolId, brush);
}

void WallTool::ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging)
{
    // The wall map is indexed by row and then column, in cells: with 4-pixel cells, pixel (10, 6)
    // is read at [1][2].
    if (!dragging && toolId == WL_FAN && sim->wallMap[from.Y / kCellSize][from.X / kCellSize] == WL_FAN)
    {
        AimFan(sim, from, to);
        return;
    }
    sim->PaintWallLine(from.X, from.Y, to.X, to.Y, 1, 1, toolId, brush);
}

void WallTool::AimFan(Simulation* sim, ui::Vec2i from, ui::Vec2i to) const
{
    float velocityX = (to.X - from.X) * kFanSpeedPerPixel * strength;
    float velocityY = (to.Y - from.Y) * kFanSpeedPerPixel * strength;
    // Marking the connected fan first lets the loop tell its cells from those of other fans, which
    // keep their velocity. The loop then sets each marked cell back to WL_FAN.
    sim->PaintWallFill(from.X, from.Y, kFanMark, WL_FAN);
    for (int cellY = 0; cellY < kCellsHigh; cellY++)
    {
        for (int cellX = 0; cellX < kCellsWide; cellX++)
        {
            if (sim->wallMap[cellY][cellX] == kFanMark)
            {
                sim->SetWallCell(cellX, cellY, WL_FAN, velocityX, velocityY);
            }
        }
    }
}

void WallTool::ApplyRect(Simulation* sim, Brush*, ui::Vec2i from, ui::Vec2i to)
{
    sim->PaintWallBox(from.X, from.Y, to.X, to.Y, toolId);
}

void WallTool::ApplyFill(Simulation* sim, Brush*, ui::Vec2i pos)
{
    // A fill with WL_STRM is ignored; stamps, lines and boxes still paint it.
    if (toolId != WL_STRM)
    {
        sim->PaintWallFill(pos.X, pos.Y, toolId, -1);
    }
}
