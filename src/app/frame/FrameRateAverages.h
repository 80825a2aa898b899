#pragma once

#include <cstdint>

// The two smoothed frame times of one level of the frame loop, in milliseconds, and what follows from
// them: the frame limiter's delay and the measured frame rate. Both averages start at 0, so a nested
// loop measures afresh.
class FrameRateAverages
{
public:
    // The pass's time from its start to the end of presentation.
    void AddFrameTime(int elapsedMs);
    // The pass's time from its start to the end of its delay.
    void AddCorrectedTime(int elapsedMs);

    double FrameTime() const { return frameTime; }
    double CorrectedFrameTime() const { return correctedFrameTime; }

    // Milliseconds to sleep so that the loop settles at the limit (truncated to whole frames per
    // second); 0 for a limit of 2 or less, which means no cap.
    int LimiterDelay(float fpsLimit) const;
    // 1000 / the corrected average. While that average is 0 (passes shorter than a millisecond from the
    // start) the rate is infinite, and the window manager's time step becomes 0.
    float MeasuredFps() const;

private:
    double frameTime = 0.0;
    double correctedFrameTime = 0.0;
};

// The ticks between two clock readings as a signed count, so that a reading taken across the clock's
// wrap still gives the short time between them.
int ElapsedTicks(uint32_t startTicks, uint32_t nowTicks);
// Whether the periodic poll is due: more than a second since the last one, counted in unsigned ticks so
// that a wrapped clock also triggers it.
bool PeriodicPollDue(uint32_t startTicks, uint32_t lastPollTicks);
