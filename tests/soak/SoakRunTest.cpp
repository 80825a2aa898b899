#include "SoakRun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
SoakOptions ReplayableOptions()
{
    SoakOptions options;
    options.newtonianGravity = false;
    options.snapshotEvery = 5;
    options.saveRoundTripEvery = 7;
    return options;
}

bool SameParticles(Simulation& a, Simulation& b)
{
    return a.highestIndex == b.highestIndex && a.particleCount == b.particleCount &&
           std::memcmp(a.particles, b.particles, sizeof(Particle) * (a.highestIndex + 1)) == 0;
}
} // namespace

// A seed and a frame number are all a report gives, so the same seed must lead to the same field, through
// snapshots put back and save round trips alike; another seed must not.
TEST(SoakRun, ASeedReplaysTheSameField)
{
    std::string failure;
    SoakRun first(5, ReplayableOptions());
    ASSERT_TRUE(first.RunFrames(15, &failure)) << failure;
    SoakRun again(5, ReplayableOptions());
    ASSERT_TRUE(again.RunFrames(15, &failure)) << failure;
    EXPECT_TRUE(SameParticles(first.Field(), again.Field()));
    EXPECT_GT(first.Field().particleCount, 1000) << "every element is painted";

    SoakRun other(6, ReplayableOptions());
    ASSERT_TRUE(other.RunFrames(15, &failure)) << failure;
    EXPECT_FALSE(SameParticles(first.Field(), other.Field()));
}

// A field left inconsistent stops the run at that frame, naming the seed and the frame.
TEST(SoakRun, AnInconsistentFieldStopsTheRunWithSeedAndFrame)
{
    std::string failure;
    SoakRun run(9, ReplayableOptions());
    ASSERT_TRUE(run.RunFrames(3, &failure)) << failure;
    Simulation& field = run.Field();
    // Temperatures far above any the simulation allows, set behind its back.
    for (int i = 0; i <= field.highestIndex; i++)
    {
        if (field.particles[i].type)
        {
            field.particles[i].temp = 1.0e6f;
        }
    }
    EXPECT_FALSE(run.RunFrames(5, &failure));
    EXPECT_EQ(0u, failure.find("seed 9, frame 3: ")) << failure;
    EXPECT_EQ(3, run.FramesRun());
}
