/*
 * Checks the resampler at three levels: the Lanczos kernel itself, the table of weights built from
 * it for one axis, and whole images pushed through row by row. An image goes in with PutLine and
 * comes out with GetLine, and the two must be interleaved because output rows become ready while
 * input is still arriving. The Resample helper does this for the image tests.
 */
#include "resampler/Resampler.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using resampler::AxisWeights;
using resampler::Resampler;

TEST(AxisWeightsTest, WeightsOfEveryDestinationSumToOneAndStayInsideTheSource)
{
    // Covers shrinking, enlarging, a single source sample, a single destination, equal sizes and
    // an extreme enlargement, where the kernel reaches far past both ends of the source.
    const int sizes[][2] = {{612, 153}, {153, 612}, {1, 7}, {7, 1}, {10, 10}, {3, 1000}};
    for (const auto& size : sizes)
    {
        AxisWeights weights(size[0], size[1], 12, 0.75f);
        ASSERT_EQ(weights.DestinationSize(), size[1]);
        for (int destination = 0; destination < size[1]; destination++)
        {
            float sum = 0.0f;
            for (const resampler::Contribution& contribution : weights.For(destination))
            {
                EXPECT_GE(contribution.source, weights.FirstSource(destination));
                EXPECT_LE(contribution.source, weights.LastSource(destination));
                EXPECT_GE(contribution.source, 0);
                EXPECT_LT(contribution.source, size[0]);
                sum += contribution.weight;
            }
            EXPECT_NEAR(sum, 1.0f, 1e-4f) << size[0] << " -> " << size[1] << " at " << destination;
        }
    }
}

TEST(AxisWeightsTest, LanczosIsOneAtZeroAndVanishesAtWholeNumbersAndOutsideTheLobes)
{
    EXPECT_DOUBLE_EQ(resampler::Lanczos(0.0, 12), 1.0);
    // The sine of a multiple of pi is not exactly zero in floating point, hence the tolerance.
    // From 12 outwards the kernel is cut off, so the checks below are exact.
    for (int x : {1, 2, 5, 11, -3})
        EXPECT_NEAR(resampler::Lanczos(x, 12), 0.0, 1e-12);
    EXPECT_EQ(resampler::Lanczos(12.0, 12), 0.0);
    EXPECT_EQ(resampler::Lanczos(-40.5, 12), 0.0);
    EXPECT_GT(resampler::Lanczos(0.5, 12), 0.6);
}

// Feeds all rows and collects every destination row in the order they come out.
std::vector<std::vector<float>> Resample(Resampler& resampler, const std::vector<std::vector<float>>& rows,
                                         int destinationWidth)
{
    // One input row may complete no output row or several, so GetLine is drained until it returns
    // null before the next PutLine. Each line is copied, so the result does not depend on how long
    // the returned pointer stays valid.
    std::vector<std::vector<float>> out;
    for (const std::vector<float>& row : rows)
    {
        EXPECT_TRUE(resampler.PutLine(row.data()));
        while (const float* line = resampler.GetLine())
            out.emplace_back(line, line + destinationWidth);
    }
    return out;
}

TEST(ResamplerTest, AFlatImageStaysFlatAndEveryRowComesOutOnce)
{
    for (int destinationHeight : {3, 40, 97})
    {
        Resampler resampler(30, 20, 17, destinationHeight, 12, 0.75f, 0.75f);
        std::vector<std::vector<float>> rows(20, std::vector<float>(30, 0.25f));
        std::vector<std::vector<float>> out = Resample(resampler, rows, 17);
        ASSERT_EQ(out.size(), static_cast<size_t>(destinationHeight));
        for (const std::vector<float>& row : out)
        {
            for (float sample : row)
                EXPECT_NEAR(sample, 0.25f, 1e-5f);
        }
        EXPECT_FALSE(resampler.PutLine(rows[0].data())) << "every row is already in";
    }
}

TEST(ResamplerTest, RingingIsClampedToTheSampleRange)
{
    Resampler resampler(8, 1, 40, 1, 12, 0.75f, 0.75f);
    // The hard edges make the kernel's negative lobes overshoot below 0 and above 1, which the
    // clamp must remove.
    std::vector<std::vector<float>> rows = {{0, 0, 0, 1, 1, 0, 0, 0}};
    std::vector<std::vector<float>> out = Resample(resampler, rows, 40);
    ASSERT_EQ(out.size(), 1u);
    for (float sample : out[0])
    {
        EXPECT_GE(sample, 0.0f);
        EXPECT_LE(sample, 1.0f);
    }
    // Each source sample spans 40 / 8 = 5 outputs. Output 20 has its centre at 20.5 / 5 = 4.1,
    // near the middle of the bright pair, and output 2 at 2.5 / 5 = 0.5, the centre of the dark
    // first sample.
    EXPECT_GT(out[0][20], 0.9f);
    EXPECT_LT(out[0][2], 0.05f);
}

TEST(ResamplerTest, SharedWeightsGiveTheSameResultAsOwnWeights)
{
    Resampler first(9, 5, 4, 3, 12, 0.75f, 0.75f);
    Resampler second(first.Weights());
    Resampler own(9, 5, 4, 3, 12, 0.75f, 0.75f);
    EXPECT_EQ(first.Weights(), second.Weights());
    std::vector<std::vector<float>> rows(5, std::vector<float>(9));
    for (int y = 0; y < 5; y++)
    {
        // The pattern differs along both axes, for example (4 * 7 + 2 * 3) % 10 / 10 = 0.4 at x =
        // 4, y = 2, so swapped or shifted weights would show.
        for (int x = 0; x < 9; x++)
            rows[y][x] = ((x * 7 + y * 3) % 10) / 10.0f;
    }
    EXPECT_EQ(Resample(second, rows, 4), Resample(own, rows, 4));
}
} // namespace
