/*
 * Overrides the box and fill of the element tool to pack the brush size into the paint value, so
 * both do nothing without a brush.
 */
#include "screens/game/tools/Element_TESC_Tool.h"

#include "physics/Simulation.h"
#include "physics/painting/Brush.h"
#include "physics/painting/PaintValue.h"
#include "physics/tables/ElementIds.h"

int Element_TESC_Tool::SizedValue(const Brush& brush)
{
    // Radii of 4 and 6 give (4 + 6) * 4 + 7 = 47; a zero radius still gives 7.
    return MakePaintValue(PT_TESC, (brush.radius.X + brush.radius.Y) * 4 + 7);
}

void Element_TESC_Tool::ApplyRect(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to)
{
    if (brush)
    {
        sim->PaintBox(from.X, from.Y, to.X, to.Y, SizedValue(*brush), kCurrentPaintFlags);
    }
}

void Element_TESC_Tool::ApplyFill(Simulation* sim, Brush* brush, ui::Vec2i pos)
{
    if (brush)
    {
        sim->PaintFill(pos.X, pos.Y, SizedValue(*brush), -1, kCurrentPaintFlags);
    }
}
