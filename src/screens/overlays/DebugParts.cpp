/*
 * Paints the particle array as a picture, one pixel per slot, white for a slot in use and black
 * for an empty one. Draw then lays a crosshair and a red mark over the simulation's highest index
 * and prints the figure from UsageText in a box.
 */
#include "screens/overlays/DebugParts.h"

#include "physics/Simulation.h"
#include "render/Canvas.h"

#include <cstdio>

DebugParts::DebugParts(int id, Simulation* sim, Canvas* canvas) : DebugInfo(id), sim(sim), canvas(canvas) {}

std::string DebugParts::UsageText(int highestIndex)
{
    // The share is taken of all slots, so 117504 of 235008 reads "117504/235008 (50.00%)".
    const float percentPerSlot = 100.0f / kMaxParticles;
    char text[64];
    std::snprintf(text, sizeof(text), "%d/%d (%.2f%%)", highestIndex, kMaxParticles,
                  static_cast<double>(highestIndex * percentPerSlot));
    return text;
}

void DebugParts::Draw()
{
    // The field has exactly as many pixels as there are slots: slot i is pixel (i mod width, i div width).
    for (int index = 0; index < kMaxParticles; index++)
    {
        int shade = sim->particles[index].type ? 255 : 0;
        canvas->AccumulatePixel(index % kFieldWidth, index / kFieldWidth, shade, shade, shade, 180);
    }
    int highest = sim->highestIndex;
    // The same index-to-pixel rule as in the map, so the crosshair meets on the slot it marks.
    int hx = highest % kFieldWidth;
    int hy = highest / kFieldWidth;
    canvas->StrokeLine(0, hy, kFieldWidth, hy, 0, 255, 120, 255);
    canvas->StrokeLine(hx, 0, hx, kFieldHeight, 0, 255, 120, 255);
    canvas->AccumulatePixel(hx, hy, 255, 50, 50, 220);
    const ui::Vec2i sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (ui::Vec2i side : sides)
    {
        canvas->AccumulatePixel(hx + side.X, hy + side.Y, 255, 50, 50, 120);
    }
    std::string text = UsageText(highest);
    canvas->FillRectangle(7, 358, Canvas::MeasureText(text) + 5, 14, 0, 0, 0, 180);
    canvas->PrintText(10, 362, text, 255, 255, 255, 255);
}
