#include "screens/game/tools/Element_LIGH_Tool.h"

#include "physics/Simulation.h"
#include "physics/painting/Brush.h"
#include "physics/painting/PaintValue.h"

void Element_LIGH_Tool::ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i, bool dragging)
{
    if (dragging && ElementShown(sim) && brush)
    {
        // One bolt at the start of the segment, sized by the brush but without its shape.
        sim->PaintRadius(from.X, from.Y, brush->radius.X, brush->radius.Y, toolId, kCurrentPaintFlags);
    }
}

void Element_LIGH_Tool::ApplyRect(Simulation*, Brush*, ui::Vec2i, ui::Vec2i) {}

void Element_LIGH_Tool::ApplyFill(Simulation*, Brush*, ui::Vec2i) {}
