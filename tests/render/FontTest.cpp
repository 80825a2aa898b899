/*
 * Checks the stored glyph bitmaps against a separate table of widths: where each glyph starts in
 * the packed data, how many pixels it yields and whether they are lit. GlyphPixels flattens one
 * glyph through ForEachGlyphPixel into a list, and LitPixels counts the non-zero entries of that
 * list. The last test draws glyphs, text and icons on a Canvas, copies it into a PixelBuffer,
 * enlarges it and writes it out as a PNG; it asserts only that the PNG is not empty, so the
 * picture itself has to be judged by eye.
 */
#include "render/Font.h"
#include "render/Canvas.h"
#include "render/ImageFiles.h"
#include "render/PixelBuffer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// The width of every glyph, by byte value: the layout of every text in the system rests on these.
const int kExpectedWidths[256] = {
    5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  // 0x00
    5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  // 0x10
    5,  3,  5,  6,  6,  7,  6,  3,  4,  4,  6,  6,  4,  5,  3,  6,  // 0x20
    6,  5,  6,  6,  6,  6,  6,  6,  6,  6,  3,  4,  6,  6,  6,  6,  // 0x30
    8,  6,  6,  6,  6,  6,  6,  6,  6,  4,  6,  7,  6,  8,  7,  7,  // 0x40
    6,  7,  6,  6,  6,  7,  6,  8,  7,  6,  7,  4,  5,  4,  4,  6,  // 0x50
    3,  5,  5,  5,  5,  5,  4,  5,  5,  4,  4,  5,  4,  6,  5,  5,  // 0x60
    5,  5,  4,  5,  4,  5,  5,  6,  5,  5,  5,  4,  2,  4,  6,  4,  // 0x70
    8,  12, 12, 10, 12, 10, 10, 10, 10, 10, 10, 10, 12, 6,  10, 10, // 0x80
    10, 10, 8,  11, 11, 12, 12, 9,  9,  9,  9,  9,  9,  9,  9,  9,  // 0x90
    9,  9,  10, 11, 11, 8,  10, 10, 10, 10, 9,  4,  3,  3,  5,  5,  // 0xA0
    5,  5,  5,  5,  5,  5,  5,  5,  5,  4,  3,  3,  5,  6,  6,  10, // 0xB0
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9,  // 0xC0
    10, 10, 10, 10, 10, 10, 10, 10, 5,  8,  9,  10, 10, 10, 10, 10, // 0xD0
    11, 10, 10, 10, 12, 10, 10, 6,  6,  6,  6,  5,  6,  6,  6,  6,  // 0xE0
    6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  // 0xF0
};

// Intensity of every pixel of a glyph, row by row.
std::vector<int> GlyphPixels(unsigned char character)
{
    std::vector<int> pixels;
    ForEachGlyphPixel(character, [&](int, int, int intensity) { pixels.push_back(intensity); });
    return pixels;
}

int LitPixels(unsigned char character)
{
    int lit = 0;
    for (int intensity : GlyphPixels(character))
        lit += intensity != 0;
    return lit;
}

TEST(FontTest, GlyphsArePackedBackToBackIntoExactlyTheStoredSize)
{
    int offset = 0;
    for (int character = 0; character < 256; character++)
    {
        // Stops at the first wrong offset, since one wrong size shifts the glyphs after it.
        ASSERT_EQ(GlyphIndex[character], offset) << "glyph " << character;
        // A glyph takes one byte plus 20 bits per column, two for each of its ten rows, rounded up
        // to whole bytes. At width 5 that is 1 + (100 + 7) / 8 = 14, so glyph 1 starts at 14.
        offset += 1 + (20 * kExpectedWidths[character] + 7) / 8;
    }
    EXPECT_EQ(offset, 4641);
    EXPECT_EQ(kGlyphBitmapsSize, 4641);
}

TEST(FontTest, EveryGlyphHasItsWidthAndTenRows)
{
    for (int character = 0; character < 256; character++)
    {
        EXPECT_EQ(Canvas::GlyphWidth(character), kExpectedWidths[character]) << "glyph " << character;
        EXPECT_EQ(GlyphPixels(character).size(), static_cast<size_t>(kExpectedWidths[character] * 10));
    }
}

TEST(FontTest, ControlCodesAndSpaceAreBlankAndEveryOtherGlyphShowsSomething)
{
    for (int character = 0; character <= 0x20; character++)
        EXPECT_EQ(LitPixels(character), 0) << "glyph " << character;
    for (int character = 0x21; character < 256; character++)
        EXPECT_GT(LitPixels(character), 0) << "glyph " << character;
}

TEST(FontTest, TheRuleGlyphIsALineAlongTheTopRow)
{
    std::vector<int> pixels = GlyphPixels(0x7F);
    // The glyph is 4 pixels wide, so indexes 0 to 3 are its top row and the other 36 must be
    // blank.
    for (size_t i = 0; i < pixels.size(); i++)
        EXPECT_EQ(pixels[i] != 0, i < 4) << "pixel " << i;
}

// A sheet of all 256 glyphs, a sample text and every icon, enlarged, for a person to look at.
TEST(FontTest, WritesASampleSheet)
{
    Canvas canvas;
    canvas.EraseAll();
    // Cells of 16 × 14 hold the widest glyph, 12 pixels, and all ten rows. The last column starts
    // at x = 248, so the grid ends before the text at 270.
    for (int character = 0; character < 256; character++)
        canvas.BlendGlyph(8 + (character % 16) * 16, 4 + (character / 16) * 14, character, 255, 255, 255,
                          255);
    canvas.PrintText(270, 6,
                     "The quick brown fox jumps\nover the lazy dog. 0123456789\n"
                     "THE QUICK BROWN FOX (JUMPS)\n\bt#include \blcolours\x0E & \bosigns\n"
                     "Pack my box with five dozen\nliquor jugs! [a-z] {x|y} ~_^",
                     255, 255, 255, 255);
    // Each icon appears twice, on a dark square and 20 pixels lower on a light one, with the last
    // argument of PaintIcon flipped between the two.
    for (int icon = 1; icon <= 37; icon++)
    {
        int x = 280 + ((icon - 1) % 8) * 40;
        int y = 110 + ((icon - 1) / 8) * 40;
        canvas.FillRectangle(x - 4, y - 4, 18, 18, 40, 40, 60, 255);
        canvas.PaintIcon(x, y, static_cast<IconId>(icon), 255, false);
        canvas.FillRectangle(x - 4, y + 16, 18, 18, 200, 200, 200, 255);
        canvas.PaintIcon(x, y + 20, static_cast<IconId>(icon), 255, true);
    }
    PixelBuffer sheet(&canvas);
    // Unfiltered scaling by a whole factor turns each pixel into a 3 × 3 block, which keeps the
    // edges sharp.
    sheet.Rescale(sheet.width * 3, sheet.height * 3, false, false);
    std::vector<unsigned char> png = ImageToPng(sheet);
    ASSERT_FALSE(png.empty());
    testing_support::WriteFile(testing_support::ArtifactPath("font_sheet.png"), png);
}
} // namespace
