/*
 * Reads the last frame or the particle maps and reports the find to the selection model, changing
 * nothing in the simulation. ApplyPoint chooses the source, and PickElement turns a map entry into
 * an element type and the type into a tool.
 */
#include "screens/game/tools/SampleTool.h"

#include "physics/Simulation.h"
#include "physics/painting/PaintValue.h"
#include "physics/tables/ElementIds.h"
#include "screens/game/tools/ToolIcons.h"
#include "screens/game/tools/ToolSelection.h"

namespace
{
constexpr int kLeftButtonSlot = 0;
} // namespace

SampleTool::SampleTool(ToolSelection* model)
    : Tool(0, "SMPL", "Sample an element on the screen.", 0, 0, 0, "DEFAULT_UI_SAMPLE",
           &SampleTool::GenerateImage),
      model(model)
{
}

PixelBuffer* SampleTool::GenerateImage(int, int width, int height)
{
    return FramedGlyphIcon(width, height, {0xE6, 255, 255, 255}, {0xE7, 100, 180, 255});
}

void SampleTool::ApplyPoint(Simulation* sim, Brush*, ui::Vec2i pos)
{
    if (model->IsColourBarShown())
    {
        uint32_t picked = model->PickedColour();
        // A pixel of 0x4080FF gives red 64, green 128 and blue 255; alpha is set to full.
        model->SetDecorationColour(
            ui::Colour((picked >> 16) & 0xFF, (picked >> 8) & 0xFF, picked & 0xFF, 255));
        return;
    }
    PickElement(sim, pos);
}

void SampleTool::PickElement(Simulation* sim, ui::Vec2i pos)
{
    // The photon map comes first, so a photon hides a particle at the same pixel. The position
    // must already lie on the field, since it indexes the maps directly.
    int32_t entry = sim->photonMap[pos.Y][pos.X];
    if (!entry)
    {
        entry = sim->particleMap[pos.Y][pos.X];
    }
    int type = MapEntryType(entry);
    if (type == PT_NONE)
    {
        return;
    }
    if (type != PT_LIFE)
    {
        // An element without a tool leaves the current selection alone.
        if (Tool* tool = model->GetToolForElement(type))
        {
            model->SetActiveTool(kLeftButtonSlot, tool);
        }
        return;
    }
    // Life rules share one element type, so the rule held in the particle's ctype picks the tool.
    int rule = sim->particles[MapEntryIndex(entry)].ctype;
    for (Tool* tool : model->GetLifeRuleTools())
    {
        if (PaintValueVariant(tool->toolId) == rule)
        {
            model->SetActiveTool(kLeftButtonSlot, tool);
        }
    }
}

void SampleTool::ApplyLine(Simulation*, Brush*, ui::Vec2i, ui::Vec2i, bool) {}

void SampleTool::ApplyRect(Simulation*, Brush*, ui::Vec2i, ui::Vec2i) {}
