/*
 * Decides on a click whether the sign window opens and for which sign, then leaves the rest to the
 * opener. The result of SignAt drives the choice: an index means editing that sign, -1 means a new
 * one. The drawing operations are empty, so strokes have no effect.
 */
#include "screens/game/tools/SignTool.h"

#include "client/SaveConstants.h"
#include "physics/Simulation.h"
#include "screens/game/tools/SignWindowOpener.h"
#include "screens/game/tools/ToolIcons.h"

SignTool::SignTool(SignWindowOpener* opener)
    : Tool(0, "SIGN", "Sign. Displays text. Click on a sign to edit it or anywhere else to place a new one.",
           0, 0, 0, "DEFAULT_UI_SIGN", &SignTool::GenerateImage),
      opener(opener)
{
}

PixelBuffer* SignTool::GenerateImage(int, int width, int height)
{
    return FramedGlyphIcon(width, height, {0xA1, 32, 64, 128}, {0xA0, 255, 255, 255});
}

int SignTool::SignAt(const Simulation* sim, ui::Vec2i pos)
{
    for (size_t index = 0; index < sim->signs.size(); index++)
    {
        const Sign& sign = sim->signs[index];
        int x, y, w, h;
        // The box depends on the text as displayed, so it is worked out anew for each sign.
        sign.Bounds(sign.DisplayText(sim), &x, &y, &w, &h);
        // With x = 10 and w = 20, positions 11 to 29 hit and the edges 10 and 30 miss.
        if (x < pos.X && pos.X < x + w && y < pos.Y && pos.Y < y + h)
        {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void SignTool::ApplyClick(Simulation* sim, Brush*, ui::Vec2i pos)
{
    if (!opener)
    {
        return;
    }
    int index = SignAt(sim, pos);
    // The limit stops only new signs; an existing one can still be edited when the list is full.
    if (index < 0 && sim->signs.size() >= static_cast<size_t>(save_format::kMaxSigns))
    {
        return;
    }
    opener->OpenSignWindow(this, sim, index, pos);
}

void SignTool::ApplyPoint(Simulation*, Brush*, ui::Vec2i) {}

void SignTool::ApplyLine(Simulation*, Brush*, ui::Vec2i, ui::Vec2i, bool) {}

void SignTool::ApplyRect(Simulation*, Brush*, ui::Vec2i, ui::Vec2i) {}
