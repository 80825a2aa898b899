/*
 * Hands strokes to the simulation's painting calls after testing the element's menu visibility.
 * The flag is read again on each call, so a tool starts to paint as soon as its element becomes
 * visible.
 */
#include "screens/game/tools/ElementTool.h"

#include "physics/Simulation.h"
#include "physics/painting/PaintValue.h"

bool ElementTool::ElementShown(const Simulation* sim) const
{
    // toolId may carry a variant above the element number, so the type is extracted before it
    // indexes the element table.
    return sim->elements[PaintValueType(toolId)].MenuVisible != 0;
}

void ElementTool::ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos)
{
    if (ElementShown(sim))
    {
        sim->PaintStamp(pos.X, pos.Y, toolId, brush, kCurrentPaintFlags);
    }
}

void ElementTool::ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool)
{
    if (ElementShown(sim))
    {
        sim->PaintLine(from.X, from.Y, to.X, to.Y, toolId, brush, kCurrentPaintFlags);
    }
}

void ElementTool::ApplyRect(Simulation* sim, Brush*, ui::Vec2i from, ui::Vec2i to)
{
    if (ElementShown(sim))
    {
        sim->PaintBox(from.X, from.Y, to.X, to.Y, toolId, kCurrentPaintFlags);
    }
}

void ElementTool::ApplyFill(Simulation* sim, Brush*, ui::Vec2i pos)
{
    if (ElementShown(sim))
    {
        sim->PaintFill(pos.X, pos.Y, toolId, -1, kCurrentPaintFlags);
    }
}
