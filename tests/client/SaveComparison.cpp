/*
 * Compares two saves part by part and reports the differences through GoogleTest. Sizes and counts
 * are checked first with assertions that end the comparison, because the later loops index both
 * saves by the expected one's numbers. Particles go through SameParticle, and Describe turns a
 * differing pair into text.
 */
#include "SaveComparison.h"

#include "physics/SignComparison.h"

#include <gtest/gtest.h>

namespace
{
// Reports only the first differing particle; a broken reader would otherwise flood the log.
bool SameParticle(const Particle& a, const Particle& b)
{
    // Floats are compared with ==, so a NaN would differ even from itself, while 0 and -0 count as
    // equal.
    return a.type == b.type && a.life == b.life && a.ctype == b.ctype && a.x == b.x && a.y == b.y &&
           a.vx == b.vx && a.vy == b.vy && a.temp == b.temp && a.pavg0 == b.pavg0 && a.pavg1 == b.pavg1 &&
           a.flags == b.flags && a.tmp == b.tmp && a.tmp2 == b.tmp2 && a.dcolour == b.dcolour;
}

std::string Describe(const Particle& p)
{
    char text[256];
    snprintf(text, sizeof text,
             "type %d life %d ctype %d pos (%g, %g) v (%g, %g) temp %g pavg (%g, %g) flags %u tmp %d tmp2 %d "
             "dcolour %08X",
             p.type, p.life, p.ctype, p.x, p.y, p.vx, p.vy, p.temp, p.pavg0, p.pavg1, p.flags, p.tmp, p.tmp2,
             p.dcolour);
    return text;
}
} // namespace

// Both saves must be unpacked. A failed ASSERT returns from this function but not from the test
// that called it, so the caller goes on.
void ExpectSameContent(const GameSave& expected, const GameSave& actual)
{
    ASSERT_EQ(expected.widthCells, actual.widthCells);
    ASSERT_EQ(expected.heightCells, actual.heightCells);
    EXPECT_EQ(expected.waterEEnabled, actual.waterEEnabled);
    EXPECT_EQ(expected.legacyEnable, actual.legacyEnable);
    EXPECT_EQ(expected.gravityEnable, actual.gravityEnable);
    EXPECT_EQ(expected.aheat_enable, actual.aheat_enable);
    EXPECT_EQ(expected.paused, actual.paused);
    EXPECT_EQ(expected.gravityMode, actual.gravityMode);
    EXPECT_EQ(expected.airMode, actual.airMode);
    EXPECT_EQ(expected.edgeMode, actual.edgeMode);
    ASSERT_EQ(expected.particleCount, actual.particleCount);
    ASSERT_TRUE(actual.particles);
    for (int i = 0; i < expected.particleCount; i++)
    {
        if (!SameParticle(expected.particles[i], actual.particles[i]))
        {
            ADD_FAILURE() << "slot " << i << " differs:\n  expected " << Describe(expected.particles[i])
                          << "\n  actual   " << Describe(actual.particles[i]);
            // Leaves just the particle loop; walls, signs and palette are still compared.
            break;
        }
    }
    for (int y = 0; y < expected.heightCells; y++)
    {
        for (int x = 0; x < expected.widthCells; x++)
        {
            // Ends the whole comparison at the first differing cell, so signs and palette then go
            // unchecked.
            ASSERT_EQ(expected.wallMap[y][x], actual.wallMap[y][x]) << "cell " << x << ", " << y;
            ASSERT_EQ(expected.fanVelocityX[y][x], actual.fanVelocityX[y][x]) << "cell " << x << ", " << y;
            ASSERT_EQ(expected.fanVelocityY[y][x], actual.fanVelocityY[y][x]) << "cell " << x << ", " << y;
        }
    }
    ExpectSameSigns(expected.signs, actual.signs);
    EXPECT_EQ(expected.palette, actual.palette);
}
