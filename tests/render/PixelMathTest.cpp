#include "render/PixelMath.h"

#include <gtest/gtest.h>

namespace
{
// The vectorised form of accumulation must agree with the plain one for every product that fits 16
// bits and every channel value.
TEST(PixelMath, AccumulatedProductMatchesAccumulationEverywhere)
{
    int mismatches = 0;
    for (int old = 0; old <= 255; old++)
        for (int product = 0; product <= 0xFFFF; product++)
        {
            // AccumulateChannel with value · alpha given as the product.
            int expected = std::min(255, (product + old * 255) >> 8);
            if (AccumulateProduct(static_cast<uint16_t>(product), static_cast<uint16_t>(old)) != expected)
                mismatches++;
        }
    EXPECT_EQ(mismatches, 0);
    for (int value : {0, 1, 100, 255})
        for (int alpha : {0, 1, 141, 193, 257})
            for (int old : {0, 1, 128, 254, 255})
                EXPECT_EQ(AccumulateProduct(static_cast<uint16_t>(value * alpha), static_cast<uint16_t>(old)),
                          AccumulateChannel(value, old, alpha))
                    << value << " " << alpha << " " << old;
}
} // namespace
