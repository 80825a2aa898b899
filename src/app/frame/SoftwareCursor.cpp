#include "app/frame/SoftwareCursor.h"

#include <cstring>

#include "app/frame/PlatformState.h"
#include "render/Canvas.h"

namespace
{
constexpr uint32_t kCursorWhite = 0xFFFFFFFF;
constexpr uint32_t kCursorBlack = 0xFF000000;

// W white, K black, '.' leaves the canvas as it is; column 0 of row 0 is the tip.
constexpr const char* kCursorRows[] = {
    "W",         "WW",        "WKW",        "WKKW",        "WKKKW",     "WKKKKW",   "WKKKKKW",
    "WKKKKKKW",  "WKKKKKKKW", "WKKKKKKKKW", "WKKKKKWWWWW", "WKKWKKW",   "WKW.WKKW", "WW..WKKW",
    "W....WKKW", ".....WKKW", "......WKKW", "......WKKW",  ".......WW",
};
} // namespace

void PutFramePixel(uint32_t* pixels, uint32_t colour, int x, int y)
{
    if (static_cast<unsigned>(x) < static_cast<unsigned>(kScreenWidth) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(kScreenHeight))
        pixels[y * kScreenWidth + x] = colour;
}

void DrawSoftwareCursor(uint32_t* pixels)
{
    const PlatformState& platform = Platform();
    int row = 0;
    for (const char* pattern : kCursorRows)
    {
        const int length = static_cast<int>(std::strlen(pattern));
        for (int column = 0; column < length; ++column)
        {
            // In 64 bits, so that a cursor position near the int limits cannot overflow.
            const long long x = static_cast<long long>(platform.cursorX) + column;
            const long long y = static_cast<long long>(platform.cursorY) + row;
            if (pattern[column] == '.' || x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight)
                continue;
            pixels[y * kScreenWidth + x] = pattern[column] == 'W' ? kCursorWhite : kCursorBlack;
        }
        ++row;
    }
}
