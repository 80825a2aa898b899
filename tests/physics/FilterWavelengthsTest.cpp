/*
 * Pins down how Element_FILT derives a wavelength band from a filter particle and applies it to
 * light, with no simulation running. Filter builds a particle from the three fields that the tests
 * vary, and BandOf and FilterWavelengths are called on it directly. The random mode is checked by
 * seeding the shared generator again and replaying its draws.
 */
#include "physics/RandomGenerator.h"
#include "physics/element_types/Element_FILT.h"
#include "physics/particles/Particle.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
Particle Filter(int mode, int band, float temp)
{
    Particle filter{};
    filter.tmp = mode;
    filter.ctype = band;
    filter.temp = temp;
    return filter;
}

TEST(FilterWavelengths, TheBandFollowsTheTemperatureWhenTheFilterHasNone)
{
    struct Case
    {
        float temp;
        int band;
    };
    // The default band is 0x1F shifted up with the temperature: 400 K shifts it by 3, and
    // 0x3E000000 is 0x1F << 25. The 200 K and 9999 K rows show the shift held between 0 and 25.
    const Case cases[] = {
        {295.15f, 0x1F}, {400.0f, 0x1F << 3}, {1400.0f, 0x3E000000}, {200.0f, 0x1F}, {9999.0f, 0x3E000000},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(Element_FILT::BandOf(Filter(0, 0, test.temp)), test.band) << test.temp << " K";
    }
    EXPECT_EQ(Element_FILT::BandOf(Filter(0, 0x700, 200.0f)), 0x700) << "a set band wins";
    EXPECT_EQ(Element_FILT::BandOf(Filter(0, 0x40000000, 400.0f)), 0x1F << 3) << "bits above 29 are no band";
}

TEST(FilterWavelengths, EveryModeCombinesTheWavelengthsWithTheBand)
{
    const int light = 0x3F0;
    const int band = 0x0FF;
    struct Case
    {
        const char* name;
        int mode;
        float temp;
        int expected;
    };
    const Case cases[] = {
        {"set", 0, 295.15f, band},
        {"unknown mode sets", 12, 295.15f, band},
        {"and", 1, 295.15f, light & band},
        {"or", 2, 295.15f, light | band},
        {"subtract", 3, 295.15f, light & ~band},
        {"red shift at room temperature moves one bit", 4, 295.0f, light << 1},
        {"red shift by four", 4, 433.15f, light << 4},
        {"blue shift", 5, 433.15f, light >> 4},
        {"no effect", 6, 295.15f, light},
        {"xor", 7, 295.15f, light ^ band},
        {"not", 8, 295.15f, ~light & 0x3FFFFFFF},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(Element_FILT::FilterWavelengths(Filter(test.mode, band, test.temp), light), test.expected)
            << test.name;
    }
    EXPECT_EQ(Element_FILT::FilterWavelengths(Filter(4, band, 295.0f), 0x20000000), 0)
        << "shifting every bit out of the mask leaves nothing";
    // The shift count, unlike the band, is not held to 25: 9999 K gives 243, and 243 % 32 = 19, so
    // bit 0 lands on bit 19.
    EXPECT_EQ(Element_FILT::FilterWavelengths(Filter(4, band, 9999.0f), 1), 1 << (243 % 32))
        << "shift counts wrap at 32";
}

TEST(FilterWavelengths, RandomVariationMovesEachByteWithoutMasking)
{
    SeedRandom(7);
    int r1 = Random(), r2 = Random(), r3 = Random();
    // Seeding again replays the same three draws, which the filter must spend on the low, middle
    // and high byte in that order.
    SeedRandom(7);
    const int light = 0x01102030;
    int varied = Element_FILT::FilterWavelengths(Filter(9, 0, 295.15f), light);
    uint32_t expected = 0x01000000u | uint32_t(0x30 + r1 % 5 - 2) | uint32_t(0x20 + r2 % 5 - 2) << 8 |
                        uint32_t(0x10 + r3 % 5 - 2) << 16;
    EXPECT_EQ(uint32_t(varied), expected);

    // A low byte of 0 can go negative, and the negative sum sets every higher bit.
    for (unsigned seed = 1; seed < 200; seed++)
    {
        SeedRandom(seed);
        // A first draw of 0 or 1 modulo 5 is a step of -2 or -1 on the low byte.
        if (Random() % 5 < 2)
        {
            SeedRandom(seed);
            EXPECT_LT(Element_FILT::FilterWavelengths(Filter(9, 0, 295.15f), 0x100), 0) << "seed " << seed;
            return;
        }
    }
    FAIL() << "no seed gave a negative step";
}
} // namespace
