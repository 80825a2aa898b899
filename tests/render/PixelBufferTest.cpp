/*
 * Tests PixelBuffer, the scaling functions beneath it and the gradient table builder, mostly by
 * comparing exact pixel values worked out by hand. The glyph tests draw one letter into small
 * buffers and use ForEachGlyphPixel to learn what each pixel should have become. Many expected
 * values depend on products being shifted right by 8, where 255 stands for full strength but the
 * divisor is 256, so a changed rounding rule shows up as a difference of one. Scaled arrays are
 * owned by unique_ptr, while gradient tables are copied and freed in Gradient.
 */
#include "render/PixelBuffer.h"
#include "render/Canvas.h"
#include "render/Font.h"
#include "render/GradientTable.h"
#include "render/ImageScaling.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
std::vector<uint32_t> Pixels(const PixelBuffer& buffer)
{
    return std::vector<uint32_t>(buffer.pixels, buffer.pixels + buffer.width * buffer.height);
}

// The glyph for the tests below; 'A' has full and blank pixels in every row it uses.
constexpr int kGlyph = 'A';

TEST(PixelBufferTest, StartsBlackAndCopiesKeepSizeAndPixels)
{
    PixelBuffer blank(3, 2);
    EXPECT_EQ(Pixels(blank), std::vector<uint32_t>(6, 0));
    const uint32_t source[] = {1, 2, 3, 4, 5, 6};
    PixelBuffer fromArray(source, 3, 2);
    EXPECT_EQ(Pixels(fromArray), std::vector<uint32_t>(source, source + 6));
    PixelBuffer copy(fromArray);
    PixelBuffer copyOfPointer(&fromArray);
    // The copy must have storage of its own; sharing it would let a change to one buffer show in
    // the other.
    EXPECT_NE(copy.pixels, fromArray.pixels);
    EXPECT_EQ(Pixels(copy), Pixels(fromArray));
    EXPECT_EQ(Pixels(copyOfPointer), Pixels(fromArray));
    EXPECT_THROW(PixelBuffer(-1, 5), std::bad_alloc);
}

TEST(PixelBufferTest, CopiesTheWholeCanvas)
{
    Canvas canvas;
    canvas.EraseAll();
    // The bottom right pixel is the last in memory, so finding it at index 629 × 424 - 1 confirms
    // both the size and the row length of the copy.
    canvas.MixPixel(628, 423, 1, 2, 3, 255);
    PixelBuffer copy(&canvas);
    EXPECT_EQ(copy.width, 629);
    EXPECT_EQ(copy.height, 424);
    EXPECT_EQ(copy.pixels[629 * 424 - 1], 0x010203u);
}

TEST(PixelBufferTest, PutGlyphOverwritesItsBoxWithTheScaledColour)
{
    PixelBuffer buffer(8, 10);
    std::fill(buffer.pixels, buffer.pixels + 80, 0x777777u);
    // The return value is the x after the glyph: 0 plus its width of 6.
    EXPECT_EQ(buffer.PutGlyph(0, 0, kGlyph, 200, 100, 50, 255), 6);
    int column = 0, row = 0;
    ForEachGlyphPixel(kGlyph,
                      [&](int x, int y, int intensity)
                      {
                          column = x;
                          row = y;
                          // Intensities 0 to 3 become coverages 0, 85, 170 and 255. Even full
                          // coverage loses a little to the shift: 200 × 255 >> 8 is 199. A blank
                          // pixel expects 0, not the old grey, because PutGlyph replaces the whole
                          // box.
                          int coverage = 255 * intensity / 3;
                          uint32_t expected =
                              (200 * coverage >> 8) << 16 | (100 * coverage >> 8) << 8 | (50 * coverage >> 8);
                          EXPECT_EQ(buffer.pixels[y * 8 + x], expected) << x << "," << y;
                      });
    // These confirm that the walk reached the last pixel of the 6 × 10 glyph, and so that the
    // comparisons above ran.
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 9);
    EXPECT_EQ(buffer.pixels[6], 0x777777u) << "outside the glyph's box";
}

TEST(PixelBufferTest, GlyphsAreClippedAtTheBufferEdges)
{
    PixelBuffer whole(6, 10);
    whole.PutGlyph(0, 0, kGlyph, 255, 255, 255, 255);
    PixelBuffer clipped(6, 10);
    // Two columns fall off the left edge, so column x shows what column x + 2 of the whole glyph
    // shows. The result is still -2 + 6 = 4.
    EXPECT_EQ(clipped.PutGlyph(-2, 0, kGlyph, 255, 255, 255, 255), 4);
    for (int y = 0; y < 10; y++)
    {
        for (int x = 0; x < 4; x++)
            EXPECT_EQ(clipped.pixels[y * 6 + x], whole.pixels[y * 6 + x + 2]) << x << "," << y;
        EXPECT_EQ(clipped.pixels[y * 6 + 4], 0u);
    }
    PixelBuffer tiny(2, 2);
    // The result is x plus the width however much is cut off: -20 + 6 = -14 and 1 + 6 = 7. Text
    // that starts outside the buffer can thus still advance into it.
    EXPECT_EQ(tiny.BlendGlyph(-20, 5, kGlyph, 255, 255, 255, 255), -14);
    EXPECT_EQ(tiny.AddGlyph(1, -9, kGlyph, 255, 255, 255, 255), 7);
}

TEST(PixelBufferTest, BlendAndAddGlyphMixWithTheOldPixels)
{
    PixelBuffer blended(6, 10);
    std::fill(blended.pixels, blended.pixels + 60, 0xFF8000u);
    // The buffer is exactly the size of the glyph, so even blank pixels are mixed: 0xFF becomes
    // 255 × 255 >> 8 = 0xFE, and 0x80 becomes 0x7F.
    blended.BlendGlyph(0, 0, kGlyph, 0, 0, 255, 0);
    for (uint32_t pixel : Pixels(blended))
        EXPECT_EQ(pixel, 0xFE7F00u) << "alpha 0 leaves old × 255 >> 8";

    PixelBuffer opaque(6, 10);
    std::fill(opaque.pixels, opaque.pixels + 60, 0x102030u);
    opaque.BlendGlyph(0, 0, kGlyph, 0, 0, 255, 255);
    PixelBuffer added(6, 10);
    std::fill(added.pixels, added.pixels + 60, 0x102030u);
    added.AddGlyph(0, 0, kGlyph, 255, 0, 255, 255);
    ForEachGlyphPixel(kGlyph,
                      [&](int x, int y, int intensity)
                      {
                          uint32_t blendedPixel = opaque.pixels[y * 6 + x];
                          uint32_t addedPixel = added.pixels[y * 6 + x];
                          // Only the two ends of the intensity range are checked. At full
                          // intensity blending replaces the old colour, while adding stops red and
                          // blue at 255 and leaves green at 0x20 × 255 >> 8 = 0x1F. Where the
                          // glyph is blank both lose the same little to the shift.
                          if (intensity == 3)
                          {
                              EXPECT_EQ(blendedPixel, 0x0000FFu);
                              EXPECT_EQ(addedPixel, 0xFF1FFFu);
                          }
                          else if (intensity == 0)
                          {
                              EXPECT_EQ(blendedPixel, 0x0F1F2Fu);
                              EXPECT_EQ(addedPixel, 0x0F1F2Fu);
                          }
                      });
}

TEST(PixelBufferTest, RescaleWorksOutTheMissingSideAndKeepsTheAspect)
{
    struct Case
    {
        int width, height;
        bool keepAspect;
        int expectedWidth, expectedHeight;
    };
    // A side of -1 is worked out from the other: height 50 is half of 100, so the width is half of
    // 200. With the aspect kept, the size is a box to fit into: 300 × 20 allows factors of 1.5 and
    // 0.2, and the smaller gives 40 × 20. Two missing sides leave the size alone.
    const Case cases[] = {
        {-1, 50, false, 100, 50},    {100, -1, false, 100, 50}, {100, 100, true, 100, 50},
        {100, 100, false, 100, 100}, {300, 20, true, 40, 20},   {-1, -1, false, 200, 100},
    };
    for (const Case& scaleCase : cases)
    {
        for (bool filtered : {false, true})
        {
            PixelBuffer buffer(200, 100);
            buffer.Rescale(scaleCase.width, scaleCase.height, filtered, scaleCase.keepAspect);
            EXPECT_EQ(buffer.width, scaleCase.expectedWidth) << scaleCase.width << "x" << scaleCase.height;
            EXPECT_EQ(buffer.height, scaleCase.expectedHeight) << scaleCase.width << "x" << scaleCase.height;
        }
    }
    PixelBuffer byFactor(200, 100);
    byFactor.RescaleBy(0.25f, true);
    EXPECT_EQ(byFactor.width, 50);
    EXPECT_EQ(byFactor.height, 25);
}

TEST(PixelBufferTest, RescaleBelowOnePixelLeavesTheBufferAsItWas)
{
    const uint32_t source[] = {1, 2, 3, 4};
    for (bool filtered : {false, true})
    {
        PixelBuffer buffer(source, 2, 2);
        buffer.Rescale(0, 5, filtered, false);
        // 2 × 0.1 is less than one pixel on both sides, so this has to be ignored just like the
        // explicit width of 0.
        buffer.RescaleBy(0.1f, filtered);
        EXPECT_EQ(buffer.width, 2);
        EXPECT_EQ(buffer.height, 2);
        EXPECT_EQ(Pixels(buffer), std::vector<uint32_t>(source, source + 4));
    }
    PixelBuffer empty(0, 0);
    // A height of 0 gives no ratio from which to work out the missing width, so the buffer has to
    // stay empty.
    empty.Rescale(-1, 10, true, false);
    EXPECT_EQ(empty.width, 0);
}

TEST(ImageScalingTest, NearestSamplingPicksTheSourcePixelByIntegerDivision)
{
    const uint32_t source[] = {1, 2, 3, 4, 5, 6};
    std::unique_ptr<uint32_t[]> up(ScaleNearest(source, 3, 2, 6, 3));
    // Source column is x × 3 / 6 and source row y × 2 / 3, both rounded down: rows 0 and 1 repeat
    // the first source row, and row 2 takes the second.
    const uint32_t expectedUp[] = {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    EXPECT_EQ(std::vector<uint32_t>(up.get(), up.get() + 18),
              std::vector<uint32_t>(expectedUp, expectedUp + 18));
    // Here the column is x × 3 / 2, which gives 0 and 1, so the third source pixel is skipped.
    std::unique_ptr<uint32_t[]> down(ScaleNearest(source, 3, 2, 2, 1));
    EXPECT_EQ(down[0], 1u);
    EXPECT_EQ(down[1], 2u);
    EXPECT_EQ(ScaleNearest(source, 3, 2, 0, 1), nullptr);
}

TEST(ImageScalingTest, FilteredScalingKeepsFlatColoursAndTheTopByteClear)
{
    // The source has its top byte set, and the expected colour does not. A flat image also shows
    // whether the filter weights add up to one, when shrinking, enlarging and reducing to a single
    // pixel.
    std::vector<uint32_t> source(40 * 30, 0xFF804020u);
    for (auto size : {std::pair{10, 7}, std::pair{97, 61}, std::pair{1, 1}})
    {
        std::unique_ptr<uint32_t[]> scaled(ScaleFiltered(source.data(), 40, 30, size.first, size.second));
        ASSERT_NE(scaled, nullptr);
        for (int i = 0; i < size.first * size.second; i++)
            ASSERT_EQ(scaled[i], 0x804020u) << i;
    }
    EXPECT_EQ(ScaleFiltered(source.data(), 40, 30, 0, 10), nullptr);
    EXPECT_EQ(ScaleFiltered(source.data(), 0, 30, 10, 10), nullptr);
}

TEST(ImageScalingTest, FilteredShrinkAveragesNeighbours)
{
    // Vertical stripes of black and white shrink to grey away from the clamped edges.
    const int size = 96, shrunk = 24;
    std::vector<uint32_t> source(size * size);
    // The width is even, so the parity of i is that of the column and the stripes run straight
    // down. Each shrunken pixel stands for four columns, two black and two white, hence a mean
    // near 128.
    for (int i = 0; i < size * size; i++)
        source[i] = (i % 2) ? 0xFFFFFFu : 0;
    std::unique_ptr<uint32_t[]> scaled(ScaleFiltered(source.data(), size, size, shrunk, shrunk));
    ASSERT_NE(scaled, nullptr);
    for (int y = 8; y < 16; y++)
    {
        for (int x = 8; x < 16; x++)
        {
            uint32_t pixel = scaled[y * shrunk + x];
            int red = (pixel >> 16) & 0xFF;
            EXPECT_NEAR(red, 128, 3) << x << "," << y;
            EXPECT_EQ(pixel, static_cast<uint32_t>(red * 0x010101)) << "channels stay in their lanes";
        }
    }
}

TEST(ImageScalingTest, ShrinkByBlocksAveragesTheNonBlackPixelsOfEachBlock)
{
    // 3 × 3 in blocks of 2: a full block, a cut column, a cut row and the corner pixel.
    const uint32_t source[] = {
        0x0A0000, 0x0B0000, 0x000100, //
        0x000000, 0x0D0000, 0x000000, //
        0x000000, 0x000000, 0x000000, //
    };
    int width = 0, height = 0;
    // Sides round up, so 3 pixels in blocks of 2 give 2. In the first block the reds 10, 11 and 13
    // are averaged over three pixels; counting the black one as well would give 9.
    std::unique_ptr<uint32_t[]> shrunk(ShrinkByBlocks(source, 3, 3, &width, &height, 2));
    ASSERT_EQ(width, 2);
    ASSERT_EQ(height, 2);
    EXPECT_EQ(shrunk[0], 0x0B0000u) << "(10 + 11 + 13 + 1) / 3, black ignored";
    EXPECT_EQ(shrunk[1], 0x000100u) << "a single non-black pixel stays";
    EXPECT_EQ(shrunk[2], 0u);
    EXPECT_EQ(shrunk[3], 0u);

    // This pair shows the rounding, which the blocks above cannot: 34 / 3 is 11 with or without
    // it, but 3 / 2 would drop to 1.
    const uint32_t pair[] = {0x000001, 0x000002};
    std::unique_ptr<uint32_t[]> rounded(ShrinkByBlocks(pair, 2, 1, &width, &height, 2));
    EXPECT_EQ(rounded[0], 0x000002u) << "(3 + 1) / 2 rounds half up";
}

// The table holds three bytes per entry, red, green and blue, for n entries. It is widened to int
// so that a failed comparison prints numbers, and the original is released with free.
std::vector<int> Gradient(std::vector<uint32_t> colours, std::vector<float> positions, int n)
{
    unsigned char* table =
        BuildGradientTable(colours.data(), positions.data(), static_cast<int>(colours.size()), n);
    std::vector<int> entries(table, table + 3 * n);
    free(table);
    return entries;
}

TEST(GradientTableTest, InterpolatesBetweenSortedStops)
{
    // Entry i lies at t = i / n, so four entries stop at 0.75 and never reach the colour at 1.
    // Fractions are dropped: 255 × 0.25 = 63.75 gives 63. The stops are passed highest first, yet
    // the table still begins at position 0.
    EXPECT_EQ(Gradient({0xFF8040, 0x000000}, {1.0f, 0.0f}, 4),
              (std::vector<int>{0, 0, 0, 63, 32, 16, 127, 64, 32, 191, 96, 48}));
    // The segment moves on once t has passed the middle stop.
    EXPECT_EQ(Gradient({0x000000, 0xFFFFFF, 0x000000}, {0.0f, 0.5f, 1.0f}, 4),
              (std::vector<int>{0, 0, 0, 127, 127, 127, 255, 255, 255, 127, 127, 127}));
    // A single stop fills the whole table, whatever its position.
    EXPECT_EQ(Gradient({0x123456}, {0.5f}, 2), (std::vector<int>{0x12, 0x34, 0x56, 0x12, 0x34, 0x56}));
}

TEST(GradientTableTest, BuildsTheRenderersFireTable)
{
    // Entry i starts at byte 3 × i, which is why entries 50 and 190 are read from 150 and 570.
    std::vector<int> fire = Gradient({0xAF9F0F, 0xDFBF6F, 0x60300F, 0x000000}, {1.0f, 0.9f, 0.5f, 0.0f}, 200);
    EXPECT_EQ(std::vector<int>(fire.begin(), fire.begin() + 3), (std::vector<int>{0, 0, 0}));
    // Entry 50: t = 0.25, halfway to the stop at 0.5.
    EXPECT_EQ(std::vector<int>(fire.begin() + 150, fire.begin() + 153), (std::vector<int>{0x30, 0x18, 0x07}));
    // Entry 190: t = 0.95, halfway between the stops at 0.9 and 1.
    EXPECT_EQ(std::vector<int>(fire.begin() + 570, fire.begin() + 573), (std::vector<int>{199, 175, 63}));
}
} // namespace
