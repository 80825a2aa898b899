/*
 * Supplies the default behaviour of a tool: stamps, lines and boxes go to the simulation's tool
 * calls with toolId and the current strength, while clicks and fills do nothing. Subclasses
 * override the operations that differ and inherit the rest.
 */
#include "screens/game/tools/Tool.h"

#include "physics/Simulation.h"

#include <utility>

Tool::Tool(int toolId, std::string name, std::string description, int r, int g, int b, std::string identifier,
           ToolImageGenerator generator)
    : imageGenerator(std::move(generator)), toolId(toolId), name(std::move(name)),
      description(std::move(description)), identifier(std::move(identifier)), colourRed(r), colourGreen(g),
      colourBlue(b)
{
}

void Tool::ApplyClick(Simulation*, Brush*, ui::Vec2i) {}

void Tool::ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos)
{
    sim->ApplyToolStamp(pos.X, pos.Y, toolId, brush, strength);
}

void Tool::ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool)
{
    sim->ApplyToolLine(from.X, from.Y, to.X, to.Y, toolId, strength, brush);
}

void Tool::ApplyRect(Simulation* sim, Brush*, ui::Vec2i from, ui::Vec2i to)
{
    // The box call takes no brush, so the brush's size and shape have no influence here.
    sim->ApplyToolBox(from.X, from.Y, to.X, to.Y, toolId, strength);
}

void Tool::ApplyFill(Simulation*, Brush*, ui::Vec2i) {}

PixelBuffer* Tool::CreateImage(int width, int height) const
{
    // Calling an empty std::function throws, so the generator is tested first.
    return imageGenerator ? imageGenerator(toolId, width, height) : nullptr;
}

void Tool::SetImageGenerator(ToolImageGenerator generator)
{
    imageGenerator = std::move(generator);
}
