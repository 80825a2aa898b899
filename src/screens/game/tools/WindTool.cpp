#include "screens/game/tools/WindTool.h"

#include "physics/Simulation.h"
#include "physics/painting/Brush.h"
#include "physics/painting/BrushStamp.h"

namespace
{
constexpr float kDraggedFactor = 0.01f;
constexpr float kLineFactor = 0.002f;
} // namespace

void WindTool::ApplyPoint(Simulation*, Brush*, ui::Vec2i) {}

void WindTool::ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool dragging)
{
    if (!brush)
    {
        return;
    }
    float factor = (dragging ? kDraggedFactor : kLineFactor) * strength;
    float pushX = (to.X - from.X) * factor;
    float pushY = (to.Y - from.Y) * factor;
    // A cell gains the push once for every one of its pixels that the brush covers.
    ForEachBrushPixel(*brush, from.X, from.Y, BrushRows::TopDown,
                      [&](int x, int y) { sim->PushAir(x, y, pushX, pushY); });
}

void WindTool::ApplyRect(Simulation*, Brush*, ui::Vec2i, ui::Vec2i) {}
