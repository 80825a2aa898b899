#pragma once

#include <cstdint>

// How a glyph's pixels meet what is under them; each covers its pixel with alpha a · intensity / 3.
enum class GlyphMode
{
    Put,   // overwrite with the colour scaled by the coverage (uncovered pixels turn black)
    Blend, // blend with the coverage as alpha
    Add,   // accumulate with the coverage as alpha
};

// Draws the font glyph of character with its top-left at (x, y) into a width × height buffer, skipping
// pixels outside it. Every pixel of the glyph's box is written, also those of intensity 0. Returns x plus
// the glyph's width.
int DrawGlyph(uint32_t* pixels, int width, int height, int x, int y, unsigned char character, int red,
              int green, int blue, int alpha, GlyphMode mode);
