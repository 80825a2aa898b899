/*
 * Checks the software canvas pixel by pixel: lines, rectangles, ellipses, contrast marks, blits,
 * sprites, text and icons, and a canvas laid over pixels owned elsewhere. Most tests draw on a
 * black screen and compare a small area, turned into rows of characters, with a drawn picture.
 * Counts of non-black pixels catch strays outside that area. Many cases draw over an edge, because
 * pixels lie row after row in one array and a missed check at the right edge would show up at the
 * start of the next row.
 */
#include "render/Canvas.h"
#include "render/PixelBuffer.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kWhite = 0xFFFFFF;

class CanvasTest : public testing::Test
{
protected:
    void SetUp() override { canvas.EraseAll(); }

    // Does no range check: x equal to kScreenWidth would read the first pixel of the next row.
    uint32_t At(int x, int y) const { return canvas.pixels[y * kScreenWidth + x]; }

    // The w × h area at (x, y) as rows of characters: '.' for black, '#' for white, and the legend's
    // letters for other colours ('?' for a colour the legend lacks).
    std::string Picture(int x, int y, int w, int h, const std::map<uint32_t, char>& legend = {}) const
    {
        std::string picture;
        for (int row = y; row < y + h; row++)
        {
            for (int column = x; column < x + w; column++)
            {
                uint32_t pixel = At(column, row);
                // The legend is looked up first, so it can also give black or white a letter of
                // its own.
                auto found = legend.find(pixel);
                picture += found != legend.end() ? found->second
                           : pixel == 0          ? '.'
                           : pixel == kWhite     ? '#'
                                                 : '?';
            }
            picture += '\n';
        }
        return picture;
    }

    int CountNonBlack() const
    {
        int count = 0;
        for (int i = 0; i < kScreenWidth * kScreenHeight; i++)
            count += canvas.pixels[i] != 0;
        return count;
    }

    void Fill(uint32_t colour)
    {
        std::fill(canvas.pixels, canvas.pixels + kScreenWidth * kScreenHeight, colour);
    }

    Canvas canvas;
};

TEST_F(CanvasTest, LinesRunAlongTheirMajorAxis)
{
    // The longer side sets the pixel count. This line spans 6 columns and 3 rows, so it has one
    // pixel in each column and two in each row; the next spans 5 rows and has one pixel in each.
    // Both ends are included, and drawing from right to left works as well. Equal ends give one
    // pixel.
    canvas.StrokeLine(6, 3, 1, 1, 255, 255, 255, 255);
    canvas.StrokeLine(10, 0, 11, 4, 255, 255, 255, 255);
    canvas.StrokeLine(14, 0, 17, 3, 255, 255, 255, 255);
    canvas.StrokeLine(19, 2, 19, 2, 255, 255, 255, 255);
    EXPECT_EQ(Picture(0, 0, 20, 5), "..........#...#.....\n"
                                    ".##.......#....#....\n"
                                    "...##......#....#..#\n"
                                    ".....##....#.....#..\n"
                                    "...........#........\n");
}

TEST_F(CanvasTest, LinesAreClippedPixelByPixel)
{
    // Of x -5 to 5 only 0 to 5 are on the screen, which is 6 pixels. The diagonal below enters at
    // (623, 0) and leaves after (628, 5), which is 6 more, so a wrapped pixel would raise the
    // total.
    canvas.StrokeLine(-5, 423, 5, 423, 255, 255, 255, 255);
    canvas.StrokeLine(620, -3, 640, 17, 255, 255, 255, 255);
    EXPECT_EQ(Picture(0, 421, 7, 3), ".......\n.......\n######.\n");
    EXPECT_EQ(CountNonBlack(), 6 + 6);
    EXPECT_EQ(At(628, 5), kWhite);
    EXPECT_EQ(At(0, 6), 0u) << "nothing wraps into the next row";
}

TEST_F(CanvasTest, RectanglesOutlineAndFill)
{
    canvas.StrokeRectangle(1, 1, 4, 3, 255, 255, 255, 255);
    canvas.FillRectangle(7, 1, 2, 3, 255, 255, 255, 255);
    // A 2 × 2 outline has no inside and comes out solid, while the zero-width fill below draws
    // nothing.
    canvas.StrokeRectangle(10, 1, 2, 2, 255, 255, 255, 255);
    canvas.FillRectangle(13, 1, 0, 3, 255, 255, 255, 255);
    EXPECT_EQ(Picture(0, 0, 14, 5), "..............\n"
                                    ".####..##.##..\n"
                                    ".#..#..##.##..\n"
                                    ".####..##.....\n"
                                    "..............\n");
}

TEST_F(CanvasTest, ThinRectanglesBlendSharedPixelsTwice)
{
    canvas.StrokeRectangle(1, 1, 1, 1, 255, 255, 255, 128);
    // (255 · 128) >> 8 = 127, then (255 · 128 + 127 · 127) >> 8 = 190.
    EXPECT_EQ(At(1, 1), 0xBEBEBEu);
    // The corners belong to the horizontal edges alone, so (3, 1) is blended once. In the rows
    // between, the left and right edges fall on the same column, and those pixels are blended
    // twice.
    canvas.StrokeRectangle(3, 1, 1, 4, 255, 255, 255, 128);
    EXPECT_EQ(At(3, 1), 0x7F7F7Fu);
    EXPECT_EQ(At(3, 2), 0xBEBEBEu);
}

TEST_F(CanvasTest, FilledRectanglesStopAtEveryEdge)
{
    // Columns 620 to 628 and rows 420 to 423 remain of this one, 9 × 4 pixels; of the next,
    // columns and rows 0 and 1.
    canvas.FillRectangle(620, 420, 20, 20, 255, 255, 255, 255);
    canvas.FillRectangle(-3, -2, 5, 4, 255, 255, 255, 255);
    EXPECT_EQ(CountNonBlack(), 9 * 4 + 2 * 2);
    EXPECT_EQ(At(628, 423), kWhite);
    EXPECT_EQ(At(1, 1), kWhite);
    EXPECT_EQ(At(0, 421), 0u);
}

TEST_F(CanvasTest, EllipsesFillAndRingTheSamePoints)
{
    // Radii count from the centre pixel, so 3 and 2 give a shape 7 wide and 5 high. A radius of 0
    // collapses the shape into a straight line, 5 pixels long in both cases here.
    canvas.FillEllipse(3, 2, 3, 2, 255, 255, 255, 255);
    canvas.StrokeEllipse(11, 2, 3, 2, 255, 255, 255, 255);
    canvas.StrokeEllipse(16, 2, 0, 2, 255, 255, 255, 255);
    canvas.FillEllipse(18, 2, 2, 0, 255, 255, 255, 255);
    EXPECT_EQ(Picture(0, 0, 21, 5), "...#.......#....#....\n"
                                    ".#####...##.##..#....\n"
                                    "#######.#.....#.#####\n"
                                    ".#####...##.##..#....\n"
                                    "...#.......#....#....\n");
}

TEST_F(CanvasTest, EllipsePixelsAreBlendedOnceEach)
{
    // Half alpha exposes repeated drawing: one blend of white on black gives 0x7F per channel, a
    // second would give 0xBE.
    canvas.FillEllipse(10, 10, 4, 3, 255, 255, 255, 128);
    canvas.StrokeEllipse(30, 10, 5, 5, 255, 255, 255, 128);
    for (int i = 0; i < kScreenWidth * kScreenHeight; i++)
        ASSERT_TRUE(canvas.pixels[i] == 0 || canvas.pixels[i] == 0x7F7F7F)
            << i % kScreenWidth << "," << i / kScreenWidth;
}

TEST_F(CanvasTest, PixelsBlendAndAccumulateByTheChannelFormulas)
{
    struct Case
    {
        const char* what;
        uint32_t old;
        bool accumulate;
        int r, g, b, a;
        uint32_t expected;
    };
    // Mixing gives (new · a + old · (255 - a)) >> 8, so alpha 0 still turns 255 into 65025 >> 8 =
    // 254. Alpha 255 has to bypass that formula, which would turn a channel of 1 into 0.
    // Accumulating gives (new · a + old · 255) >> 8, capped at 255: white on white reaches 508 and
    // is cut to 255.
    const Case cases[] = {
        {"alpha 0 still darkens", 0xFFFFFF, false, 0, 0, 0, 0, 0xFEFEFE},
        {"alpha 255 writes", 0x123456, false, 1, 2, 3, 255, 0x010203},
        {"half blend", 0x000000, false, 255, 100, 0, 128, 0x7F3200},
        {"black added at 255 on white", 0xFFFFFF, true, 0, 0, 0, 255, 0xFEFEFE},
        {"white added at 255 on black", 0x000000, true, 255, 255, 255, 255, 0xFEFEFE},
        {"white added at 255 on white", 0xFFFFFF, true, 255, 255, 255, 255, 0xFFFFFF},
    };
    for (const Case& pixelCase : cases)
    {
        canvas.pixels[0] = pixelCase.old;
        if (pixelCase.accumulate)
            canvas.AccumulatePixel(0, 0, pixelCase.r, pixelCase.g, pixelCase.b, pixelCase.a);
        else
            canvas.MixPixel(0, 0, pixelCase.r, pixelCase.g, pixelCase.b, pixelCase.a);
        EXPECT_EQ(canvas.pixels[0], pixelCase.expected) << pixelCase.what;
    }
    // Without range checks, (629, 0) would land on (0, 1) and (-1, 423) on (628, 422), the two
    // pixels read below; (0, -1) would lie before the array.
    canvas.MixPixel(629, 0, 255, 255, 255, 255);
    canvas.MixPixel(0, -1, 255, 255, 255, 255);
    canvas.AccumulatePixel(-1, 423, 255, 255, 255, 255);
    EXPECT_EQ(At(0, 1), 0u);
    EXPECT_EQ(At(628, 422), 0u);
}

TEST_F(CanvasTest, ContrastMarksPickTheGreyThatStandsOut)
{
    // Light pixels get the dark grey and dark pixels the light one. 0x808080 counts as light,
    // 0x643232 as dark.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0xFFFFFF, 0x404040}, {0x000000, 0xC0C0C0}, {0x643232, 0xC0C0C0}, {0x808080, 0x404040}};
    for (auto [old, expected] : cases)
    {
        canvas.pixels[0] = old;
        canvas.ContrastRect(0, 0, 1, 1);
        EXPECT_EQ(canvas.pixels[0], expected) << std::hex << old;
    }
    canvas.EraseAll();
    // Contrast marks stop at x 611 and y 383, well inside the screen: the first two calls lie just
    // beyond those limits and draw nothing, and the third marks the last allowed pixel.
    canvas.ContrastRect(612, 0, 3, 3);
    canvas.ContrastLine(0, 384, 20, 384);
    canvas.ContrastRect(611, 383, 1, 1);
    EXPECT_EQ(CountNonBlack(), 1);
    EXPECT_EQ(At(611, 383), 0xC0C0C0u);
}

TEST_F(CanvasTest, ContrastRectangleDotsAlternateAroundTheCorners)
{
    const std::map<uint32_t, char> legend = {{0xC0C0C0, 'o'}};
    // Rectangle dots fall where x + y is even, so the pattern carries on around each corner. The
    // line is solid, and the mask marks a pixel for each 1, read row by row.
    canvas.ContrastRect(0, 0, 5, 4);
    canvas.ContrastRect(6, 0, 4, 5);
    canvas.ContrastLine(11, 0, 13, 2);
    const uint8_t mask[] = {1, 0, 0, 1};
    canvas.ContrastMask(mask, 14, 0, 2, 2);
    EXPECT_EQ(Picture(0, 0, 16, 5, legend), "o.o.o.o.o..o..o.\n"
                                            ".........o..o..o\n"
                                            "o...o.o......o..\n"
                                            ".o.o.....o......\n"
                                            "......o.o.......\n");
}

TEST_F(CanvasTest, EraseRectangleClearsInsideTheOutline)
{
    Fill(kWhite);
    // Only the top row and the left column survive: 629 pixels and the 423 below the corner. The
    // call clears from x + 1 to x + w - 1 and likewise down, so the right and bottom edges go too.
    canvas.EraseRectangle(0, 0, 629, 424);
    EXPECT_EQ(CountNonBlack(), 629 + 423);
    EXPECT_EQ(At(0, 200), kWhite);
    EXPECT_EQ(At(300, 0), kWhite);
    EXPECT_EQ(At(1, 1), 0u);

    Fill(kWhite);
    canvas.EraseRectangle(2, 2, 4, 3);
    // Clears -9 to 0 in both directions, which on the screen is just the pixel (0, 0). The next
    // call is 1 wide and so has nothing to clear.
    canvas.EraseRectangle(-10, -10, 11, 11);
    canvas.EraseRectangle(8, 1, 1, 5);
    EXPECT_EQ(Picture(0, 0, 10, 6), ".#########\n"
                                    "##########\n"
                                    "##########\n"
                                    "###...####\n"
                                    "###...####\n"
                                    "##########\n");
}

TEST_F(CanvasTest, BlitsCopyOrBlendAndSkipWhatIsOffScreen)
{
    const uint32_t block[] = {0x010203, 0xFFFFFF, 0x0A0B0C, //
                              0x202020, 0x303030, 0x404040};
    // The third column falls off the right edge, and unclipped it would land on (0, 423). The
    // second row must still start at the fourth source pixel, so the source advances by the full
    // width of 3.
    canvas.BlitPixels(block, 627, 422, 3, 2, 255);
    EXPECT_EQ(At(627, 422), 0x010203u);
    EXPECT_EQ(At(628, 423), 0x303030u);
    EXPECT_EQ(At(0, 423), 0u);
    // An alpha above 255 copies just as 255 does.
    canvas.BlitPixels(block, 0, -1, 3, 2, 300);
    EXPECT_EQ(Picture(0, 0, 4, 1, {{0x202020, 'a'}, {0x303030, 'b'}, {0x404040, 'c'}}), "abc.\n")
        << "rows above the screen are skipped in the source too";
    canvas.pixels[10] = 0xFFFFFF;
    PixelBuffer image(block, 3, 2);
    canvas.BlitBuffer(image, 10, 0, 128);
    EXPECT_EQ(At(10, 0), 0x7F7F80u) << "(source · 128 + 255 · 127) >> 8 per channel";
    canvas.BlitBuffer(&image, 20, 0, 0);
    EXPECT_EQ(At(20, 0), 0u);
    // A null source is accepted and draws nothing.
    canvas.BlitPixels(nullptr, 0, 0, 3, 2, 255);
}

TEST_F(CanvasTest, SpritesAccumulateWithScaledAlpha)
{
    // Width 2 and height 1, followed by red, green, blue and alpha for each pixel. At scale 0.5
    // alpha 255 becomes 127, and 255 · 127 >> 8 = 0x7E; alpha 100 becomes 50 and gives 0x31.
    const uint8_t sprite[] = {2, 1, 255, 0, 0, 255, 0, 255, 0, 100};
    canvas.AddSprite(sprite, 627, 0, 0.5f);
    EXPECT_EQ(At(627, 0), 0x7E0000u);
    EXPECT_EQ(At(628, 0), 0x003100u);
    // Red adds 0xFE, while the green already there goes from 49 to 49 · 255 >> 8 = 48, or 0x30.
    // The sprite's second pixel is off the screen and would wrap to (0, 1).
    canvas.AddSprite(sprite, 628, 0, 1.0f);
    canvas.AddSprite(nullptr, 0, 0, 1.0f);
    EXPECT_EQ(At(628, 0), 0xFE3000u);
    EXPECT_EQ(At(0, 1), 0u);
}

// The strings are split after hex escapes because a following A or b would be read as one more hex
// digit. A drawn text returns the x it was given, here 1, and each of these glyphs has its own
// width: A takes 6 columns, so b starts at x 7.
TEST_F(CanvasTest, TextColourEscapesChangeTheGlyphColours)
{
    // A in (255, 1, 1) from an explicit colour, b in the call's white after the restore.
    EXPECT_EQ(canvas.PrintText(1, 0,
                               "\x0F\xFF\x01\x01"
                               "A\x0E"
                               "b",
                               255, 255, 255, 255),
              1);
    EXPECT_EQ(Picture(0, 0, 13, 10, {{0xFF0101, 'R'}}), ".............\n"
                                                        "..RRR..#.....\n"
                                                        ".R...R.#.....\n"
                                                        ".R...R.###...\n"
                                                        ".RRRRR.#..#..\n"
                                                        ".R...R.#..#..\n"
                                                        ".R...R.#..#..\n"
                                                        ".R...R.###...\n"
                                                        ".............\n"
                                                        ".............\n");
}

TEST_F(CanvasTest, PresetInversionAndExplicitColoursFollowTheEscapeRules)
{
    struct Case
    {
        const char* what;
        const char* text;
        uint32_t first, second;
    };
    // Escapes draw nothing, so the first A is at x 0 and a second one at x 6.
    const Case cases[] = {
        {"preset grey", "\bgA", 0xC0C0C0, 0},
        {"inverted preset grey", "\x01\bgA", 0x3F3F3F, 0},
        {"explicit then restored",
         "\x0F\x01\x02\x03"
         "A\x0E"
         "A",
         0x010203, 0x102030},
        {"unknown letter keeps the colour", "\bzA", 0x102030, 0},
        {"inversion of the call's colour",
         "\x01"
         "A",
         0xEFDFCF, 0},
        {"preset then invert",
         "\bbA\x01"
         "A",
         0x0000FF, 0xFFFF00},
    };
    for (const Case& textCase : cases)
    {
        canvas.EraseAll();
        canvas.PrintText(0, 0, textCase.text, 0x10, 0x20, 0x30, 255);
        // Row 4 of A is a solid bar from its first column on.
        EXPECT_EQ(At(0, 4), textCase.first) << textCase.what;
        EXPECT_EQ(At(6, 4), textCase.second) << textCase.what;
    }
}

TEST_F(CanvasTest, TextStopsAtBrokenEscapesAndStartsNewLines)
{
    // Empty text returns 0 and not the x passed in, in both the plain and the outlined form.
    EXPECT_EQ(canvas.PrintText(5, 5, "", 255, 255, 255, 255), 0);
    EXPECT_EQ(canvas.PrintTextOutlined(5, 5, std::string(), 255, 255, 255, 255), 0);
    EXPECT_EQ(CountNonBlack(), 0);

    // Exactly sized, so that reading past a cut-short escape would be caught.
    const std::vector<char> cutShort = {'A', '\x0F', '\x01', '\0'};
    // The colour code has one of its three bytes, so drawing ends there and leaves just the A, as
    // the count compared below shows.
    canvas.PrintText(0, 0, cutShort.data(), 255, 255, 255, 255);
    int afterOne = CountNonBlack();
    canvas.EraseAll();
    canvas.PrintText(0, 0, "A", 255, 255, 255, 255);
    EXPECT_EQ(CountNonBlack(), afterOne);
    canvas.PrintText(0, 20, "A\b", 255, 255, 255, 255);
    EXPECT_EQ(CountNonBlack(), 2 * afterOne);

    canvas.EraseAll();
    // A glyph call returns the x for the next glyph: 626 + 6 = 632, and -4 + 6 = 2, even when part
    // of the glyph is off the screen. Added white reaches only 0xFE, which is why the legend below
    // needs a letter for it.
    EXPECT_EQ(canvas.AddGlyph(626, 420, 'A', 255, 255, 255, 255), 632);
    EXPECT_EQ(canvas.BlendGlyph(-4, -6, 'A', 255, 255, 255, 255), 2);
    EXPECT_EQ(Picture(0, 0, 3, 2), "#..\n#..\n") << "the bottom rows of A's right edge";
    EXPECT_EQ(Picture(626, 421, 3, 3, {{0xFEFEFE, '+'}}), ".++\n+..\n+..\n");
    EXPECT_EQ(At(0, 422), 0u) << "glyphs cut at the right edge do not wrap";

    canvas.EraseAll();
    canvas.PrintText(3, 0, std::string("A\nA"), 255, 255, 255, 255);
    EXPECT_EQ(Picture(3, 12, 6, 10), Picture(3, 0, 6, 10)) << "the second line starts at the same x, 12 down";
}

TEST_F(CanvasTest, OutlinedTextShadowsFollowTheColourEscapes)
{
    // The escape overrides the shadow's black as well as the text colour, so from the second A on
    // both are white. The first shadow is black on black and leaves (9, 13) at 0.
    EXPECT_EQ(canvas.PrintTextOutlined(10, 10, "A\bwA", 255, 0, 0, 255), 10);
    // The shadow of the first A is black at alpha 120; the shadow passes of the second are white.
    EXPECT_EQ(At(9, 13), 0u);
    EXPECT_EQ(At(10, 14), 0xFF0000u);
    uint32_t shadow = At(15, 15);
    EXPECT_NE(shadow, 0u) << "the second A's shadow passes are drawn in white too";
    EXPECT_EQ(At(16, 14), kWhite);
}

TEST_F(CanvasTest, IconsLayerTheirGlyphsInTheirColours)
{
    canvas.PaintIcon(10, 10, IconId::Delete, 255, false);
    // Counting by colour over an area with a margin around the icon avoids tying the test to the
    // exact shape of its glyphs.
    std::map<uint32_t, int> colours;
    for (int y = 8; y < 22; y++)
    {
        for (int x = 8; x < 22; x++)
            colours[At(x, y)]++;
    }
    // The cross's blank pixels blend at alpha 0 and darken the badge below by 255/256.
    EXPECT_GT(colours[0x9E2E1E], 10) << "the red badge";
    EXPECT_GT(colours[kWhite], 5) << "the white cross";
    EXPECT_EQ(At(10, 19), 0u) << "drawn one row up";

    canvas.EraseAll();
    canvas.PaintIcon(10, 10, IconId::Login, 255, true);
    EXPECT_EQ(CountNonBlack(), 0) << "white layers turn black while inverted";

    canvas.EraseAll();
    // Each later layer costs a channel one step: 254 · 255 >> 8 = 253, then 252. So 0xFCFDFE marks
    // a pixel where red, green and blue were added in that order.
    canvas.PaintIcon(10, 10, IconId::RenderOptions, 255, false);
    bool mixed = false;
    for (int i = 0; i < kScreenWidth * kScreenHeight; i++)
        mixed |= canvas.pixels[i] == 0xFCFDFE;
    EXPECT_TRUE(mixed) << "the three discs add up where they overlap";

    canvas.EraseAll();
    // An unknown icon is drawn as a white 't', one row above the given y like the cross's badge.
    canvas.PaintIcon(30, 30, static_cast<IconId>(99), 255, false);
    Canvas expected;
    expected.EraseAll();
    expected.BlendGlyph(30, 29, 't', 255, 255, 255, 255);
    EXPECT_TRUE(std::equal(canvas.pixels, canvas.pixels + kScreenWidth * kScreenHeight, expected.pixels));

    canvas.EraseAll();
    // This icon is built from a glyph 11 pixels left of x and a label 2 pixels right of it, both
    // on the given row and in the same green. The expected canvas is erased first because it still
    // holds the 't'.
    canvas.PaintIcon(40, 40, IconId::VoteUp, 255, false);
    expected.EraseAll();
    expected.BlendGlyph(29, 40, 0xCB, 0, 187, 18, 255);
    expected.PrintText(42, 40, "Vote", 0, 187, 18, 255);
    EXPECT_TRUE(std::equal(canvas.pixels, canvas.pixels + kScreenWidth * kScreenHeight, expected.pixels));
}
} // namespace

TEST(CanvasView, DrawsIntoPixelsItDoesNotOwn)
{
    std::vector<uint32_t> pixels(kScreenWidth * kScreenHeight, 0);
    {
        // The inner block ends the view's life before the vector is read, so its destructor has
        // run by then.
        Canvas view(pixels.data());
        EXPECT_EQ(view.pixels, pixels.data());
        // The last pixel of the screen, at index 423 · 629 + 628, one below the vector's size.
        view.MixPixel(628, 423, 1, 2, 3, 255);
        view.EraseRectangle(0, 0, 3, 3);
    }
    // The pixels outlive the view (a double free would stop the sanitizer build here).
    EXPECT_EQ(pixels[423 * kScreenWidth + 628], 0x010203u);
}
