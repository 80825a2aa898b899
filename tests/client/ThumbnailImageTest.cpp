#include "client/ThumbnailImage.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ThumbnailImageTest, ShrinkToFitScalesDownKeepingTheAspectAndNeverUp)
{
    const struct
    {
        int maxWidth, maxHeight;
        int width, height;
    } cases[] = {
        {50, -1, 50, 25},                        // the width decides
        {-1, 10, 20, 10},                        // the height decides
        {30, 30, 30, 15},                        // the smaller factor of the two wins
        {200, 200, 100, 50},                     // fits already: never scaled up
        {-1, -1, 100, 50},   {100, 50, 100, 50}, // exactly the limits
    };
    std::vector<uint32_t> pixels(100 * 50, 0x336699);
    for (const auto& fit : cases)
    {
        ThumbnailImage image(7, 8, pixels.data(), 100, 50);
        image.ShrinkToFit(ui::Vec2i(fit.maxWidth, fit.maxHeight));
        EXPECT_EQ(image.width, fit.width) << fit.maxWidth << " x " << fit.maxHeight;
        EXPECT_EQ(image.height, fit.height) << fit.maxWidth << " x " << fit.maxHeight;
        EXPECT_EQ(image.firstTag, 7);
        // The filter keeps a plain picture plain.
        EXPECT_EQ(image.pixels[(image.height / 2) * image.width + image.width / 2], 0x336699u);
    }
}

TEST(ThumbnailImageTest, ShrinkToFitLeavesEmptyAndUnreachableSizesAlone)
{
    ThumbnailImage empty(0, 0, nullptr, 0, 0);
    empty.ShrinkToFit(10, 10);
    EXPECT_EQ(empty.pixels, nullptr);
    EXPECT_EQ(empty.width, 0);

    std::vector<uint32_t> pixels(100 * 2, 0xFFFFFF);
    ThumbnailImage strip(0, 0, pixels.data(), 100, 2);
    // A factor of 0.01 would leave no row at all; the picture stays as it was.
    strip.ShrinkToFit(1, -1);
    EXPECT_EQ(strip.width, 100);
    EXPECT_EQ(strip.height, 2);
    ASSERT_NE(strip.pixels, nullptr);
}
