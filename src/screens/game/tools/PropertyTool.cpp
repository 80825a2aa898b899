/*
 * Breaks strokes down to single pixels and writes the chosen property at each one through
 * SetPropertyAt. Lines are stamped through ApplyPoint, which walks the pixels of the brush, while
 * boxes visit their pixels directly and need no brush. Fills bypass SetPropertyAt and leave the
 * region to the simulation. Both routes read the same kind, value and offset fields at the time of
 * the stroke.
 */
#include "screens/game/tools/PropertyTool.h"

#include "physics/Simulation.h"
#include "physics/painting/BrushStamp.h"
#include "physics/particles/ParticlePixel.h"
#include "screens/game/windows/PropertyWindow.h"

#include <algorithm>
#include <iostream>

PropertyTool::PropertyTool()
    : Tool(0, "PROP", "Property drawing tool. Use to alter the properties of elements in the field.", 0xFE,
           0xA9, 0x00, "DEFAULT_UI_PROPERTY")
{
}

void PropertyTool::OpenPropertyWindow(PropertyTool* tool, Simulation* sim, Client& client)
{
    new PropertyWindow(tool, sim, client);
}

void PropertyTool::SetPropertyAt(Simulation* sim, ui::Vec2i pos)
{
    // A brush near the edge can cover pixels outside the field, so this test comes before the
    // particle lookup.
    if (!IsFieldPixel(pos.X, pos.Y))
    {
        return;
    }
    Particle* particle = sim->ParticleAtPixel(pos.X, pos.Y);
    if (particle)
    {
        // The simulation takes an index, which is the pointer's distance from the start of the
        // particle array.
        sim->SetParticleProperty(static_cast<int>(particle - sim->particles),
                                 static_cast<int>(propertyOffset), propertyValue, propertyKind);
    }
}

void PropertyTool::ApplyClick(Simulation*, Brush*, ui::Vec2i) {}

void PropertyTool::ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos)
{
    if (brush)
    {
        ForEachBrushPixel(*brush, pos.X, pos.Y, BrushRows::TopDown,
                          [&](int x, int y) { SetPropertyAt(sim, ui::Vec2i(x, y)); });
    }
}

void PropertyTool::ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool)
{
    if (!brush)
    {
        return;
    }
    StampAlongLine(from.X, from.Y, to.X, to.Y,
                   BrushHasZeroRadius(*brush) ? StepStamp::Always : StepStamp::Never,
                   [&](int x, int y) { ApplyPoint(sim, brush, ui::Vec2i(x, y)); });
}

void PropertyTool::ApplyRect(Simulation* sim, Brush*, ui::Vec2i from, ui::Vec2i to)
{
    // The corners may come in any order and both ends are included: x from 5 to 3 writes 3, 4 and
    // 5.
    for (int y = std::min(from.Y, to.Y); y <= std::max(from.Y, to.Y); y++)
    {
        for (int x = std::min(from.X, to.X); x <= std::max(from.X, to.X); x++)
        {
            SetPropertyAt(sim, ui::Vec2i(x, y));
        }
    }
}

void PropertyTool::ApplyFill(Simulation* sim, Brush*, ui::Vec2i pos)
{
    // A negative result means the fill gave up, which is reported only on the error stream.
    if (sim->FillProperty(pos.X, pos.Y, static_cast<int>(propertyOffset), propertyValue, propertyKind) < 0)
    {
        std::cerr << "Property fill stopped: the region was too large" << std::endl;
    }
}
