/*
 * Builds small arrangements of diamond, glass and semiconductor on the fixture's field and checks
 * how light meets them. SurfaceNormal is asked about one pixel and a direction,
 * SurfaceNormalOnPath searches along a velocity for the first such surface, and PickWavelengthBand
 * reduces a wavelength mask to one band. The refraction test chains the last two: it computes the
 * bent direction from their results and compares it with Snell's law. The path search also changes
 * the field, since a photon that meets a semiconductor junction leaves a spark there.
 */
#include "SimulationFixture.h"

#include "physics/tables/ElementIds.h"

#include <climits>
#include <cmath>

namespace
{
// Photons find glass borders with the sign bit set on their type.
constexpr int kGlassMode = PT_PHOT | INT_MIN;
// Each component of a unit vector at 45 degrees has this size.
constexpr float kHalfRoot2 = 0.70710678f;

class PhotonOptics : public SimulationFixture
{
protected:
    // Both corners are included, so x from 200 to 205 gives a wall six pixels thick.
    void PlaceBlock(int type, int x1, int y1, int x2, int y2)
    {
        for (int x = x1; x <= x2; x++)
        {
            for (int y = y1; y <= y2; y++)
            {
                Place(type, x, y);
            }
        }
    }
};

TEST_F(PhotonOptics, NormalsOfFlatSurfacesPointBackAtTheArrival)
{
    PlaceBlock(PT_DMND, 200, 150, 205, 200); // a wall
    PlaceBlock(PT_DMND, 150, 300, 250, 305); // a floor
    Place(PT_DMND, 400, 200);                // a lone pixel
    struct Case
    {
        const char* name;
        int x, y;
        float dx, dy;
        bool found;
        float nx, ny;
    };
    const Case cases[] = {
        {"moving right into a wall", 200, 175, 1.0f, 0.0f, true, -1.0f, 0.0f},
        {"falling onto a floor", 200, 300, 0.0f, 1.0f, true, 0.0f, -1.0f},
        {"a lone pixel is no surface to speak of", 400, 200, 1.0f, 0.0f, false, 0, 0},
        {"not moving", 200, 175, 0.0f, 0.0f, false, 0, 0},
        {"inside the wall", 202, 175, 1.0f, 0.0f, false, 0, 0},
        {"in the open", 100, 100, 1.0f, 0.0f, false, 0, 0},
    };
    for (const Case& test : cases)
    {
        // Neither value can be part of a unit normal, so a call that reports a surface without
        // writing the normal fails the comparison below.
        float nx = 7.0f, ny = 7.0f;
        EXPECT_EQ(sim->SurfaceNormal(PT_PHOT, test.x, test.y, test.dx, test.dy, nx, ny), test.found)
            << test.name;
        if (test.found)
        {
            EXPECT_NEAR(nx, test.nx, 1e-6) << test.name;
            EXPECT_NEAR(ny, test.ny, 1e-6) << test.name;
        }
    }
}

TEST_F(PhotonOptics, PathSearchFindsTheFirstSurfaceWithinReach)
{
    PlaceBlock(PT_DMND, 200, 150, 205, 200);
    float nx = 0, ny = 0;
    // Twenty sixteenths of a velocity of 3: the surface at x = 200 is reached from 197 on.
    EXPECT_TRUE(sim->SurfaceNormalOnPath(PT_PHOT, 197.0f, 175.0f, 3.0f, 0.0f, nx, ny));
    EXPECT_NEAR(nx, -1.0f, 1e-6);
    EXPECT_NEAR(ny, 0.0f, 1e-6);
    EXPECT_FALSE(sim->SurfaceNormalOnPath(PT_PHOT, 190.0f, 175.0f, 3.0f, 0.0f, nx, ny)) << "out of reach";
    // 3.0e9 is above the largest 32-bit int, so the position has to be rejected before it can
    // serve as a pixel coordinate.
    EXPECT_FALSE(sim->SurfaceNormalOnPath(PT_PHOT, 3.0e9f, 175.0f, 3.0f, 0.0f, nx, ny))
        << "far off the field";
}

TEST_F(PhotonOptics, RefractionAtAGlassBorderFollowsSnellsLaw)
{
    // Glass below the diagonal x + y = 400; the photon travels right and meets it at 45 degrees.
    for (int x = 150; x <= 260; x++)
    {
        for (int y = 150; y <= 260; y++)
        {
            if (x + y >= 400)
            {
                Place(PT_GLAS, x, y);
            }
        }
    }
    float vx = 1.0f, vy = 0.0f;
    float nx = 0, ny = 0;
    // In row 200 the glass starts at x = 200, so the path begins just outside it and 20/16 of the
    // velocity of 3 carries it to 202.35.
    ASSERT_TRUE(sim->SurfaceNormalOnPath(kGlassMode, 198.6f, 200.0f, vx * 3.0f, vy * 3.0f, nx, ny));
    EXPECT_NEAR(nx, -kHalfRoot2, 1e-6);
    EXPECT_NEAR(ny, -kHalfRoot2, 1e-6);

    // The refraction the movement step makes of it, for the middle band of the spectrum.
    int wavelengths = 0x1F << 13;
    // The mask has bits 13 to 17 set, and the band is the middle one, 15. That makes the band term
    // of the index zero, leaving 1.9 squared, or 3.61.
    int band = sim->PickWavelengthBand(wavelengths);
    ASSERT_EQ(band, 15);
    float index = std::pow(1.9f - (band - 15) * 0.004666666666666667f, 2.0f);
    float n = 1.0f / index; // entering the glass
    // The normal points back at the photon; turned round, it points into the glass, which makes
    // the cosine c positive.
    float ux = -nx, uy = -ny;
    float c = vx * ux + vy * uy;
    float root = n * n * (c * c - 1.0f) + 1.0f;
    // A negative root would mean total reflection. With n = 0.277 and c squared = 0.5 it is about
    // 0.96.
    ASSERT_GT(root, 0.0f);
    float k = std::sqrt(root) - c * n;
    float outX = ux * k + vx * n;
    float outY = uy * k + vy * n;
    float sinIncidence = std::sqrt(1.0f - c * c);
    float cosRefracted = (outX * ux + outY * uy) / std::hypot(outX, outY);
    EXPECT_NEAR(std::sqrt(1.0f - cosRefracted * cosRefracted), n * sinIncidence, 1e-5);
    // The photon came in at speed 1, and refraction may turn it but not change its speed; the
    // result is about (0.83, 0.55).
    EXPECT_NEAR(std::hypot(outX, outY), 1.0f, 1e-5);
}

TEST_F(PhotonOptics, WavelengthBandsSplitWideSpectra)
{
    struct Case
    {
        int wavelengths;
        int band;
        int remaining;
    };
    const Case cases[] = {
        {0, -1, 0},
        {0x1F, 2, 0x1F},
        {0x1F << 25, 27, 0x1F << 25},
        {0x100, 8, 0x100},
        {0x40000000, 15, 0x40000000},
    };
    for (const Case& test : cases)
    {
        int wavelengths = test.wavelengths;
        EXPECT_EQ(sim->PickWavelengthBand(wavelengths), test.band) << std::hex << test.wavelengths;
        EXPECT_EQ(wavelengths, test.remaining) << std::hex << test.wavelengths;
    }
    // With all thirty low bits set the choice is random, so the checks hold for any draw: band 2
    // keeps bits 0 to 4 and band 27 keeps bits 25 to 29.
    for (unsigned seed = 1; seed <= 20; seed++)
    {
        SeedRandom(seed);
        int white = 0x3FFFFFFF;
        int band = sim->PickWavelengthBand(white);
        EXPECT_GE(band, 2);
        EXPECT_LE(band, 27);
        EXPECT_EQ(white, 0x1F << (band - 2)) << "a five-bit window around the band";
    }
}

TEST_F(PhotonOptics, LightSparksASemiconductorJunctionItMeets)
{
    int positive = Place(PT_PSCN, 200, 100);
    Place(PT_NSCN, 201, 100);
    int lone = Place(PT_PSCN, 200, 150);
    float nx, ny;
    // The search is called for the spark it leaves; its normal is not looked at.
    sim->SurfaceNormalOnPath(PT_PHOT, 198.6f, 100.0f, 3.0f, 0.0f, nx, ny);
    EXPECT_EQ(sim->particles[positive].type, PT_SPRK);
    EXPECT_EQ(sim->particles[positive].ctype, PT_PSCN);
    EXPECT_EQ(sim->particles[positive].life, 4);
    sim->SurfaceNormalOnPath(PT_PHOT, 198.6f, 150.0f, 3.0f, 0.0f, nx, ny);
    EXPECT_EQ(sim->particles[lone].type, PT_PSCN) << "no NSCN beside it";
    EXPECT_FIELD_CONSISTENT(*sim);

    sim->Clear();
    // Clear empties the field, so the particle is placed again and its index taken anew.
    positive = Place(PT_PSCN, 200, 100);
    Place(PT_NSCN, 200, 101);
    sim->particles[positive].life = 3;
    sim->SurfaceNormalOnPath(PT_PHOT, 198.6f, 100.0f, 3.0f, 0.0f, nx, ny);
    EXPECT_EQ(sim->particles[positive].type, PT_PSCN) << "still recovering from a spark";
    // With life back at 0 the junction could take a spark, so only the type of the moving particle
    // can prevent it.
    sim->particles[positive].life = 0;
    sim->SurfaceNormalOnPath(PT_ELEC, 198.6f, 100.0f, 3.0f, 0.0f, nx, ny);
    EXPECT_EQ(sim->particles[positive].type, PT_PSCN) << "only photons spark it";
}
} // namespace
