/*
 * Draws one font glyph into a pixel buffer of any size, walking the glyph's box, clipping pixel by
 * pixel and letting the mode decide how the colour meets what is there.
 */
#include "render/GlyphBlit.h"

#include "render/Font.h"
#include "render/PixelMath.h"

int DrawGlyph(uint32_t* pixels, int width, int height, int x, int y, unsigned char character, int red,
              int green, int blue, int alpha, GlyphMode mode)
{
    ForEachGlyphPixel(character,
                      [&](int column, int row, int intensity)
                      {
                          int px = x + column;
                          int py = y + row;
                          // Leaves only this call of the lambda; the walk goes on, so a glyph half
                          // outside still shows its other half.
                          if (px < 0 || py < 0 || px >= width || py >= height)
                              return;
                          uint32_t& pixel = pixels[static_cast<size_t>(py) * width + px];
                          // Intensity 2 at alpha 255 gives a coverage of 170.
                          int coverage = alpha * intensity / 3;
                          switch (mode)
                          {
                          case GlyphMode::Put:
                              // The shift divides by 256, so a channel of 255 at coverage 255 is
                              // stored as 254.
                              pixel =
                                  PackRgb(red * coverage >> 8, green * coverage >> 8, blue * coverage >> 8);
                              break;
                          case GlyphMode::Blend:
                              pixel = BlendPixel(pixel, red, green, blue, coverage);
                              break;
                          case GlyphMode::Add:
                              pixel = AccumulatePixel(pixel, red, green, blue, coverage);
                              break;
                          }
                      });
    return x + FontGlyphWidth(character);
}
