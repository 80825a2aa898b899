#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/frame/FrameRateAverages.h"

namespace
{
TEST(FrameRateAverages, SmoothTheFrameTimesWithTheirOwnWeights)
{
    FrameRateAverages averages;
    averages.AddFrameTime(10);
    averages.AddCorrectedTime(20);
    EXPECT_DOUBLE_EQ(averages.FrameTime(), 2.0);
    EXPECT_DOUBLE_EQ(averages.CorrectedFrameTime(), 1.0);
    averages.AddFrameTime(10);
    averages.AddCorrectedTime(20);
    EXPECT_DOUBLE_EQ(averages.FrameTime(), 2.0 * 0.8 + 10 * 0.2);
    EXPECT_DOUBLE_EQ(averages.CorrectedFrameTime(), 1.0 * 0.95 + 20 * 0.05);
    EXPECT_FLOAT_EQ(averages.MeasuredFps(), static_cast<float>(1000.0 / 1.95));
}

TEST(FrameRateAverages, FirstPassShorterThanAMillisecondReportsAnInfiniteRate)
{
    FrameRateAverages averages;
    averages.AddFrameTime(0);
    averages.AddCorrectedTime(0);
    EXPECT_TRUE(std::isinf(averages.MeasuredFps()));
    EXPECT_GT(averages.MeasuredFps(), 0.0f);
}

TEST(FrameRateAverages, RateBeyondTheFloatRangeIsInfiniteNotUndefined)
{
    FrameRateAverages averages;
    averages.AddCorrectedTime(1);
    // The corrected average shrinks by 5 % a frame towards the float range's edge and below.
    for (int i = 0; i < 1700; ++i)
        averages.AddCorrectedTime(0);
    EXPECT_TRUE(std::isinf(averages.MeasuredFps()));
}

TEST(FrameRateLimiter, DelaysToTheLimitFromTheSmoothedFrameTime)
{
    struct Case
    {
        float limit;
        int frameTimeMs;
        int delay;
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {60.0f, 0, 17},                  // 16.67 rounded to the nearest millisecond
        {60.0f, 50, 7},                  // average 10: 6.67 → 7
        {60.0f, 100, 0},                 // average 20: slower than the limit, no delay
        {60.9f, 0, 17},                  // the limit is truncated to 60
        {30.0f, 0, 33},  {3.0f, 0, 333}, // the lowest limit that caps
        {2.99f, 0, 0},                   // truncated to 2: no cap
        {2.0f, 0, 0},    {0.0f, 0, 0},      {-60.0f, 0, 0},
        {kNaN, 0, 0},    {kInfinity, 0, 0}, // a limit no int holds caps at the largest int: a wait below half
                                            // a millisecond
    };
    for (const Case& c : cases)
    {
        FrameRateAverages averages;
        averages.AddFrameTime(c.frameTimeMs);
        EXPECT_EQ(averages.LimiterDelay(c.limit), c.delay)
            << "limit " << c.limit << ", frame " << c.frameTimeMs;
    }
}

TEST(FrameRateLimiter, ANegativeFrameTimeCannotOverflowTheDelay)
{
    FrameRateAverages averages;
    for (int i = 0; i < 200; ++i)
        averages.AddFrameTime(std::numeric_limits<int>::min());
    EXPECT_EQ(averages.LimiterDelay(60.0f), std::numeric_limits<int>::max());
}

TEST(FrameClock, ElapsedTicksAcrossTheWrapAreTheShortTimeBetween)
{
    EXPECT_EQ(ElapsedTicks(100, 116), 16);
    EXPECT_EQ(ElapsedTicks(0xFFFFFFF0u, 0x00000005u), 21);
    EXPECT_EQ(ElapsedTicks(116, 100), -16);
}

TEST(FrameClock, PeriodicPollIsDueAfterMoreThanASecondAndAfterAWrap)
{
    struct Case
    {
        uint32_t start;
        uint32_t lastPoll;
        bool due;
    };
    const Case cases[] = {
        {1000, 0, false},
        {1001, 0, true},
        {5000, 4000, false},
        {5001, 4000, true},
        // The clock wrapped 266 ms after the last poll.
        {10, 0xFFFFFF00u, false},
        // The last poll looks later than now: the unsigned difference is huge, so the poll happens.
        {100, 2000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeriodicPollDue(c.start, c.lastPoll), c.due) << c.start << " after " << c.lastPoll;
}
} // namespace
