/*
 * Forwards stamps, lines and boxes to the simulation's decoration calls, with the tool's current
 * colour split into channels and toolId as the mode. Stamps and lines pass the brush along, while
 * boxes and fills ignore it. Fills take a separate path that first reads a pixel from the
 * renderer.
 */
#include "screens/game/tools/DecorationTool.h"

#include "physics/Simulation.h"
#include "render/field/Renderer.h"

#include <utility>

DecorationTool::DecorationTool(Renderer* renderer, int mode, std::string name, std::string description, int r,
                               int g, int b, std::string identifier)
    : Tool(mode, std::move(name), std::move(description), r, g, b, std::move(identifier)), renderer(renderer)
{
}

void DecorationTool::ApplyPoint(Simulation* sim, Brush* brush, ui::Vec2i pos)
{
    sim->DecorateStamp(pos.X, pos.Y, colour.Red, colour.Green, colour.Blue, colour.Alpha, toolId, brush);
}

void DecorationTool::ApplyLine(Simulation* sim, Brush* brush, ui::Vec2i from, ui::Vec2i to, bool)
{
    sim->DecorateLine(from.X, from.Y, to.X, to.Y, colour.Red, colour.Green, colour.Blue, colour.Alpha, toolId,
                      brush);
}

void DecorationTool::ApplyRect(Simulation* sim, Brush*, ui::Vec2i from, ui::Vec2i to)
{
    sim->DecorateBox(from.X, from.Y, to.X, to.Y, colour.Red, colour.Green, colour.Blue, colour.Alpha, toolId);
}

void DecorationTool::ApplyFill(Simulation* sim, Brush*, ui::Vec2i pos)
{
    // Without a renderer there is no frame to compare colours with, so the fill does nothing.
    if (!renderer)
    {
        return;
    }
    // The start pixel is split below into its red, green and blue bytes, so 0x102030 is passed on
    // as 16, 32 and 48.
    uint32_t drawn = renderer->PixelAt(pos.X, pos.Y);
    ui::Colour fillColour = toolId == DecorClear ? ui::Colour(0, 0, 0, 0) : colour;
    sim->DecorateFill(renderer->target, pos.X, pos.Y, fillColour.Red, fillColour.Green, fillColour.Blue,
                      fillColour.Alpha, (drawn >> 16) & 0xFF, (drawn >> 8) & 0xFF, drawn & 0xFF);
}
