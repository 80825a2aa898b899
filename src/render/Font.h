#pragma once

#include <cstdint>

// The built-in bitmap font: one glyph per byte value, each 10 pixels high. A glyph is its width byte and
// then 10 rows of that many pixels, 2 bits of intensity (0-3) each, four pixels a byte from the lowest
// bits up; packing runs on across row ends. Generated at build time from font/glyphs.txt.
constexpr int kGlyphHeight = 10;
constexpr int kGlyphBitmapsSize = 4641;

extern const int16_t GlyphIndex[256];
extern const uint8_t GlyphBitmaps[kGlyphBitmapsSize];

inline int FontGlyphWidth(unsigned char character)
{
    return GlyphBitmaps[GlyphIndex[character]];
}

// Calls plot(column, row, intensity) for every pixel of the glyph's width × 10 box, row by row.
template <typename Plot> void ForEachGlyphPixel(unsigned char character, Plot plot)
{
    const uint8_t* glyph = GlyphBitmaps + GlyphIndex[character];
    int width = glyph[0];
    const uint8_t* bits = glyph + 1;
    int shift = 0;
    for (int row = 0; row < kGlyphHeight; row++)
    {
        for (int column = 0; column < width; column++)
        {
            plot(column, row, (*bits >> shift) & 3);
            shift += 2;
            if (shift == 8)
            {
                shift = 0;
                bits++;
            }
        }
    }
}
