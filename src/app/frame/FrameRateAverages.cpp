#include "app/frame/FrameRateAverages.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace
{
// Each average keeps this share of itself and takes the rest from the new time.
constexpr double kFrameTimeKept = 0.8;
constexpr double kFrameTimeTaken = 0.2;
constexpr double kCorrectedTimeKept = 0.95;
constexpr double kCorrectedTimeTaken = 0.05;
// A truncated limit must be above this to cap the frame rate.
constexpr int kLowestCappedLimit = 3;
constexpr uint32_t kPollIntervalMs = 1000;
} // namespace

void FrameRateAverages::AddFrameTime(int elapsedMs)
{
    frameTime = frameTime * kFrameTimeKept + elapsedMs * kFrameTimeTaken;
}

void FrameRateAverages::AddCorrectedTime(int elapsedMs)
{
    correctedFrameTime = correctedFrameTime * kCorrectedTimeKept + elapsedMs * kCorrectedTimeTaken;
}

int FrameRateAverages::LimiterDelay(float fpsLimit) const
{
    // Compared as a float, so that a NaN or infinite limit is never truncated to an int.
    if (!(fpsLimit >= kLowestCappedLimit))
        return 0;
    const int limit = fpsLimit < 2147483648.0f ? static_cast<int>(fpsLimit) : INT_MAX;
    const double wait = 1000.0 / limit - frameTime;
    if (!(wait > 0))
        return 0;
    return static_cast<int>(std::min(wait + 0.5, static_cast<double>(INT_MAX)));
}

float FrameRateAverages::MeasuredFps() const
{
    const double fps = 1000.0 / correctedFrameTime;
    // Beyond the float range the rate is infinite, as the float division would give.
    if (std::fabs(fps) > FLT_MAX)
        return std::copysign(INFINITY, fps);
    return static_cast<float>(fps);
}

int ElapsedTicks(uint32_t startTicks, uint32_t nowTicks)
{
    const uint32_t difference = nowTicks - startTicks;
    return difference <= INT_MAX ? static_cast<int>(difference)
                                 : -static_cast<int>(UINT32_MAX - difference) - 1;
}

bool PeriodicPollDue(uint32_t startTicks, uint32_t lastPollTicks)
{
    return startTicks - lastPollTicks > kPollIntervalMs;
}
