/*
 * Creates its particle from the click alone, with type and variant unpacked from toolId; the empty
 * overrides keep the base class from applying a simulation tool.
 */
#include "screens/game/tools/PlopTool.h"

#include "physics/Simulation.h"
#include "physics/painting/PaintValue.h"

void PlopTool::ApplyClick(Simulation* sim, Brush*, ui::Vec2i pos)
{
    sim->CreateParticle(kCreateAsBrush, pos.X, pos.Y, PaintValueType(toolId), PaintValueVariant(toolId));
}

void PlopTool::ApplyPoint(Simulation*, Brush*, ui::Vec2i) {}

void PlopTool::ApplyLine(Simulation*, Brush*, ui::Vec2i, ui::Vec2i, bool) {}

void PlopTool::ApplyRect(Simulation*, Brush*, ui::Vec2i, ui::Vec2i) {}
