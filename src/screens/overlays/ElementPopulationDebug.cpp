/*
 * Draws one coloured column per available element, its height following the element's particle
 * count. A first pass over the elements finds the number of columns and the largest count, which
 * the background width and the scale need before the second pass draws the bars. The scale comes
 * from maxAverage, which is carried from frame to frame.
 */
#include "screens/overlays/ElementPopulationDebug.h"

#include "physics/Simulation.h"
#include "render/Canvas.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kChartLeft = 10;
constexpr int kChartBottom = 374;
// Bars that would rise above this many pixels end in three dots at the top instead.
constexpr int kChartHeight = 257;
} // namespace

ElementPopulationDebug::ElementPopulationDebug(int id, Simulation* sim, Canvas* canvas)
    : DebugInfo(id), sim(sim), canvas(canvas)
{
}

void ElementPopulationDebug::Draw()
{
    int available = 0;
    // Starting at 255 keeps the smoothed maximum from sinking towards zero in an empty field, so
    // the division for the scale stays sound.
    int largest = 255;
    for (int type = 0; type < kElementSlots; type++)
    {
        if (sim->elements[type].Available)
        {
            available++;
            largest = std::max(largest, static_cast<int>(sim->typeCounts[type]));
        }
    }
    // With maxAverage at 255 and a largest count of 1255, one frame gives 18.825 + 251.175 = 270.
    maxAverage = largest * 0.015f + maxAverage * 0.985f;
    float scale = 255.0f / maxAverage;
    std::string top = std::to_string(static_cast<int>(maxAverage));
    std::string middle = std::to_string(static_cast<int>(0.5f * maxAverage));
    canvas->FillRectangle(5, 111, available + Canvas::MeasureText(top) + 20, 268, 0, 0, 0, 180);

    int x = kChartLeft;
    for (int type = 0; type < kElementSlots; type++)
    {
        const Element& element = sim->elements[type];
        if (!element.Available)
        {
            continue;
        }
        int r = element.Colour >> 16 & 0xFF, g = element.Colour >> 8 & 0xFF, b = element.Colour & 0xFF;
        canvas->StrokeLine(x, kChartBottom + 3, x, kChartBottom + 2, r, g, b, 255);
        int count = sim->typeCounts[type];
        if (count)
        {
            // At a maxAverage of 510 the scale is 0.5, so 100 particles give 49.5, cut to 49
            // pixels.
            int height = static_cast<int>(count * scale - 0.5f);
            // The average lags behind, so a sudden growth in population can push a bar past the
            // chart.
            if (height < kChartHeight)
            {
                canvas->StrokeLine(x, kChartBottom - 3 - height, x, kChartBottom - 2 - height, 255, 255, 255,
                                   180);
                canvas->StrokeLine(x, kChartBottom - height, x, kChartBottom, r, g, b, 255);
            }
            else
            {
                for (int dotY : {115, 113, 111})
                {
                    canvas->MixPixel(x, dotY, r, g, b, 255);
                }
                canvas->StrokeLine(x, 118, x, kChartBottom, r, g, b, 255);
            }
        }
        // Moves on only for available elements, so the columns stand side by side without gaps.
        x++;
    }
    canvas->PrintText(available + 15, 369, "0", 255, 255, 255, 255);
    canvas->PrintText(available + 15, 242, middle, 255, 255, 255, 255);
    canvas->PrintText(available + 15, 114, top, 255, 255, 255, 255);
}
