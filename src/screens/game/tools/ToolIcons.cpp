/*
 * Builds a button icon in a newly allocated buffer, drawing the frame first and then two glyphs at
 * the same place.
 */
#include "screens/game/tools/ToolIcons.h"

#include "render/PixelBuffer.h"

namespace
{
constexpr uint32_t kFrameGrey = 0x9F9F9F;
constexpr int kGlyphHalfSize = 5;
} // namespace

PixelBuffer* FramedGlyphIcon(int width, int height, IconGlyph written, IconGlyph blended)
{
    auto* image = new PixelBuffer(width, height);
    for (int y = 0; y < height; y++)
    {
        for (int x = 0; x < width; x++)
        {
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
            {
                image->pixels[x + y * width] = kFrameGrey;
            }
        }
    }
    // Half the glyph size is taken off the centre, so a width of 26 puts the left edge at 13 - 5 =
    // 8.
    int glyphX = width / 2 - kGlyphHalfSize;
    int glyphY = height / 2 - kGlyphHalfSize;
    image->PutGlyph(glyphX, glyphY, written.character, written.r, written.g, written.b, 255);
    // Blending must come second, so that it mixes with the glyph already written.
    image->BlendGlyph(glyphX, glyphY, blended.character, blended.r, blended.g, blended.b, 255);
    return image;
}
