#include "screens/game/brushes/BitmapBrush.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Brush files in the "Brushes" folder are whatever the player (or a download) put there. A file that is
// taken must give a brush whose shape and outline cover its size at every radius, the outline inside
// the shape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    std::string problem;
    std::unique_ptr<BitmapBrush> brush =
        BitmapBrush::FromFileBytes(std::vector<unsigned char>(data, data + size), problem);
    if (!brush)
    {
        if (problem.empty())
            __builtin_trap();
        return 0;
    }
    for (int radius : {0, 1, 3, brush->radius.X, brush->radius.X + 2})
    {
        brush->SetRadius(ui::Vec2i(radius, radius / 2));
        if (!brush->Bitmap() || !brush->Outline() ||
            brush->size != ui::Vec2i(2 * radius + 1, 2 * (radius / 2) + 1))
            __builtin_trap();
        for (int i = 0; i < brush->size.X * brush->size.Y; i++)
        {
            if (brush->Outline()[i] && !brush->Bitmap()[i])
                __builtin_trap();
        }
    }
    return 0;
}
