/*
 * Draws the icon from a 16 by 16 character picture: each output pixel is traced back to one
 * character, the palette turns that into a colour, and the finished pixels are encoded as a PNG.
 * Enlarging repeats whole art pixels, so edges stay sharp.
 */
#include "client/SaveTypeIcon.h"

#include "platform/ImageWriters.h"

#include <cstddef>
#include <cstdint>

namespace
{
constexpr int kArtSize = 16;

struct ArtColour
{
    char key;
    uint32_t argb;
};

const ArtColour kPalette[] = {
    {'.', 0x00000000}, // transparent
    {'o', 0xFF2A3038}, // outline
    {'p', 0xFFF4F0E6}, // paper
    {'f', 0xFFC8C0B0}, // folded corner
    {'s', 0xFFE2B450}, // sand
    {'d', 0xFFB0822E}, // darker sand
    {'w', 0xFF3C78E0}, // a drop of water
};

// One character per pixel, keyed by the palette; rows from the top.
// clang-format off
const char* const kArt[kArtSize] = {
    "..ooooooooo.....",
    "..opppppppoo....",
    "..opppppppofo...",
    "..opppppppoffo..",
    "..opppppppoooo..",
    "..oppppppppppo..",
    "..opwppspppppo..",
    "..opppppppsppo..",
    "..opppppsppppo..",
    "..oppppppppppo..",
    "..oppppssppppo..",
    "..opppsssspppo..",
    "..oppsssdssppo..",
    "..opsssdsdsspo..",
    "..osssdsdsdsso..",
    "..oooooooooooo..",
};
// clang-format on

uint32_t ColourOf(char key)
{
    for (const ArtColour& colour : kPalette)
    {
        if (colour.key == key)
        {
            return colour.argb;
        }
    }
    return 0;
}
} // namespace

std::vector<unsigned char> SaveTypeIconPng(int size)
{
    // Only whole multiples give each art pixel the same number of output pixels; this also keeps
    // the scale below from being 0.
    if (size <= 0 || size % kArtSize != 0)
    {
        return {};
    }
    int scale = size / kArtSize;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; y++)
    {
        for (int x = 0; x < size; x++)
        {
            // At size 32 the scale is 2, so pixel x 9, y 13 reads row 6, column 4, a 'w', and
            // becomes 0xFF3C78E0.
            pixels[static_cast<size_t>(y) * size + x] = ColourOf(kArt[y / scale][x / scale]);
        }
    }
    return ImageToPngWithAlpha(size, size, pixels.data());
}
