/*
 * Runs the steps of single plant, vine, yeast, BOYL and GLOW particles in small hand-built scenes
 * and checks what they and their surroundings become. A test places particles, sets fields such as
 * temperature or life directly, runs the step of one index, then reads the particle, the pressure
 * grid or the drawn look. Chance is handled by seeding for a known draw or by allowing many steps.
 * Tests with several scenes clear the shared simulation before building the next one.
 */
#include "ElementStepFixture.h"

#include "physics/tables/PixelMode.h"

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

void SetTemperature(Particle& particle, float temperature)
{
    particle.temp = temperature;
}

// The first seed from which Random() first gives a value that accept takes.
template <typename Accept> unsigned SeedWhoseFirstDraw(Accept accept)
{
    // There is no upper bound, so accept must take a value that some seed yields first.
    for (unsigned seed = 1;; seed++)
    {
        SeedRandom(seed);
        if (accept(Random()))
        {
            // The draw just tested has used up the value. Seeding again puts it back, so the next
            // Random() returns the accepted one.
            SeedRandom(seed);
            return seed;
        }
    }
}
} // namespace

class PlantsAndFluids : public ElementStepFixture
{
};

TEST_F(PlantsAndFluids, ReactionsWithNeighbours)
{
    // The set-up function gets the index of the element under test first, which is how the 360
    // degree row heats the plant. An expected type of 0 means that the particle is gone.
    const std::vector<ReactionRow> rows = {
        {"yeast dies beside dead yeast", PT_YEST, PT_DYST, nullptr, 200, PT_DYST, PT_DYST},
        {"but not in legacy heat", PT_YEST, PT_DYST, [](Simulation& s, int, int) { s.legacyEnable = 1; }, 500,
         PT_YEST, PT_DYST},
        {"plant drinks water into plant", PT_PLNT, PT_WATR, nullptr, 500, PT_PLNT, PT_PLNT},
        {"plant catches fire from lava", PT_PLNT, PT_LAVA, nullptr, 500, PT_FIRE, PT_LAVA},
        {"hot plant in distilled water turns into yeast", PT_PLNT, PT_DSTW,
         [](Simulation& s, int i, int) { SetTemperature(s.particles[i], 360.0f); }, 1, PT_YEST, 0},
        {"cooler plant burns in distilled water as in lava", PT_PLNT, PT_DSTW, nullptr, 500, PT_FIRE,
         PT_DSTW},
        {"plant breathes in smoke", PT_PLNT, PT_SMKE, nullptr, 500, PT_PLNT, 0},
        {"plant breathes in carbon dioxide", PT_PLNT, PT_CO2, nullptr, 500, PT_PLNT, 0},
        {"liquid wax and nitroglycerin make C-4 at once", PT_MWAX, PT_NITR, nullptr, 1, PT_PLEX, 0},
        {"boyle gas turns water into fog", PT_BOYL, PT_WATR, nullptr, 500, PT_BOYL, PT_FOG},
        {"boyle gas and oxygen make water", PT_BOYL, PT_O2, nullptr, 500, PT_WATR, 0},
        {"glow with exotic matter makes bizarre liquid", PT_GLOW, PT_EXOT, nullptr, 1, PT_BIZR, 0},
        {"glow with anti-air makes gravity powder", PT_GLOW, PT_ANAR, nullptr, 1, PT_GRAV, 0},
        {"glow in water goes and leaves heavy water", PT_GLOW, PT_WATR, nullptr, 5000, 0, PT_DEUT},
    };
    RunReactionTable(rows);
}

TEST_F(PlantsAndFluids, PlantInARingOfLifeAndDustBecomesAFigure)
{
    struct Case
    {
        int second; // the element of the four pixels that are not LIFE
        int third;  // and of the last two of them
        int result;
    };
    const Case cases[] = {
        {PT_DUST, PT_DUST, PT_STKM},
        {PT_EXOT, PT_EXOT, PT_STKM2},
        {PT_GRAV, PT_GRAV, PT_FIGH},
        {PT_DUST, PT_GRAV, PT_PLNT},
    };
    const int ring[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (const Case& c : cases)
    {
        sim->Clear();
        const int plant = Place(PT_PLNT, kX, kY);
        for (int k = 0; k < 8; k++)
        {
            // Even k give four LIFE pixels; k = 1 and 3 take second, k = 5 and 7 take third. The
            // last case thus has two DUST and two GRAV, which completes no figure.
            const int type = k % 2 == 0 ? PT_LIFE : k < 5 ? c.second : c.third;
            Place(type, kX + ring[k][0], kY + ring[k][1]);
        }
        RunStep(plant);
        EXPECT_EQ(sim->particles[plant].type, c.result) << c.result;
        // A finished figure uses up its four LIFE, while the failed mix leaves them standing.
        EXPECT_EQ(Count(PT_LIFE), c.result == PT_PLNT ? 4 : 0) << c.result;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(PlantsAndFluids, PlantBreathesOutIntoEveryFreePixelAndKeepsItsBurnMark)
{
    const int plant = Place(PT_PLNT, kX, kY);
    Place(PT_DMND, kX + 1, kY);
    Place(PT_DMND, kX - 1, kY - 1);
    sim->particles[plant].life = 2;
    SetTemperature(sim->particles[plant], 400.5f);
    RunStep(plant);
    // Two of the eight neighbours are diamond, which leaves six pixels for oxygen.
    EXPECT_EQ(Count(PT_O2), 6);
    EXPECT_EQ(sim->particles[plant].life, 0);
    // The mark is the temperature cut to a whole number: 400.5 is kept as 400.
    EXPECT_EQ(sim->particles[plant].tmp2, 400);

    // The mark stays when the plant cools and still colours it.
    SetTemperature(sim->particles[plant], 295.0f);
    RunStep(plant);
    EXPECT_EQ(sim->particles[plant].tmp2, 400);
    DrawnLook look = Draw(sim->particles[plant]);
    EXPECT_EQ(look.r, 0x0C + 20);
    EXPECT_EQ(look.g, 0xAC - 50);
    EXPECT_EQ(look.b, 0x00 + 20);
    SetTemperature(sim->particles[plant], 200.0f);
    // Without clearing the mark, the burn tint would mix into the cold colour checked next.
    sim->particles[plant].tmp2 = 0;
    look = Draw(sim->particles[plant]);
    EXPECT_EQ(look.g, 0xAC + 18);
    EXPECT_EQ(look.b, 48);
}

TEST_F(PlantsAndFluids, VineGrowsIntoTheDrawnPixelAndLeavesPlantBehind)
{
    // The draw picks an offset of -1 to 1 per axis, so remainder 1 on both would be the vine's own
    // pixel. For v = 21 the remainders are 0 and 2, which means one pixel left and one down, and
    // 21 >> 4 = 1 passes the last test.
    const auto growing = [](int v) { return (v % 3 != 1 || (v >> 2) % 3 != 1) && (v >> 4) % 15 != 0; };
    const unsigned seed = SeedWhoseFirstDraw(growing);
    const int v = FirstDraws(seed, 1)[0];
    const int vine = PlaceHot(PT_VINE, kX, kY, 320.0f);
    RunStep(vine);
    const int grownX = kX + v % 3 - 1;
    const int grownY = kY + (v >> 2) % 3 - 1;
    EXPECT_EQ(sim->particles[vine].type, PT_PLNT);
    EXPECT_EQ(sim->particles[vine].tmp, 1) << "a plant from a vine sprouts vines";
    // The next check reads the particle in this pixel, so the test has to stop if nothing grew
    // there.
    ASSERT_EQ(TypeAt(grownX, grownY), PT_VINE);
    EXPECT_EQ(ParticleAt(grownX, grownY).temp, 320.0f);

    // Walled in by titanium, the vine turns into a shield and takes the titanium it chose.
    sim->Clear();
    const int walled = Place(PT_VINE, kX, kY);
    PlaceRing(PT_TTAN, kX, kY);
    // The earlier step has moved the generator on. The same seed brings back the same v, so the
    // titanium taken is the one at grownX, grownY.
    SeedRandom(seed);
    RunStep(walled);
    EXPECT_EQ(sim->particles[walled].type, PT_SHLD1);
    EXPECT_EQ(Count(PT_TTAN), 7);
    EXPECT_EQ(TypeAt(grownX, grownY), 0);

    // Hemmed in by anything else, it stays a vine.
    sim->Clear();
    const int hemmed = Place(PT_VINE, kX, kY);
    PlaceRing(PT_DMND, kX, kY);
    SeedRandom(seed);
    RunStep(hemmed);
    EXPECT_EQ(sim->particles[hemmed].type, PT_VINE);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(PlantsAndFluids, YeastMultipliesOnlyWhenWarm)
{
    for (float temperature : {303.0f, 310.0f, 317.0f})
    {
        sim->Clear();
        // Each temperature starts from the same random sequence, so the counts differ by warmth
        // and not by luck.
        SeedRandom(kSeed);
        const int yeast = PlaceHot(PT_YEST, kX, kY, temperature);
        for (int i = 0; i < 20; i++)
        {
            RunStep(yeast);
        }
        if (temperature == 310.0f)
        {
            // Just the first yeast is stepped, so the growth comes from that one particle.
            EXPECT_GT(Count(PT_YEST), 5);
        }
        else
        {
            EXPECT_EQ(Count(PT_YEST), 1) << temperature;
        }
    }
}

TEST_F(PlantsAndFluids, BoyleGasPullsThePressureAroundTowardsItsTemperature)
{
    const int boyle = PlaceHot(PT_BOYL, kX, kY, 300.0f);
    const int cx = kX / kCellSize;
    const int cy = kY / kCellSize;
    sim->pressure[cy][cx] = 5.0f;         // above the target of 3.0: own cell not lowered
    sim->pressure[cy + 1][cx] = 1.0f;     // below: raised
    sim->pressure[cy][cx + 1] = 5.0f;     // the cell on the right is pulled either way
    sim->pressure[cy - 1][cx + 1] = 5.0f; // and the one above it is left alone
    RunStep(boyle);
    EXPECT_FLOAT_EQ(sim->pressure[cy][cx], 5.0f);
    // A pulled cell moves by a thousandth of its distance to the target: 1.0 lies 2.0 below 3.0
    // and rises to 1.002.
    EXPECT_FLOAT_EQ(sim->pressure[cy + 1][cx], 1.0f + 2.0f * 0.001f);
    EXPECT_FLOAT_EQ(sim->pressure[cy][cx + 1], 5.0f - 2.0f * 0.001f);
    EXPECT_FLOAT_EQ(sim->pressure[cy - 1][cx + 1], 5.0f);
    // This cell was not set and starts at 0, the full 3.0 below the target.
    EXPECT_FLOAT_EQ(sim->pressure[cy - 1][cx - 1], 3.0f * 0.001f);
}

TEST_F(PlantsAndFluids, GlowShowsPressureAndMotion)
{
    const int glow = PlaceHot(PT_GLOW, kX, kY, 347.13f);
    sim->pressure[kY / kCellSize][kX / kCellSize] = 2.5f;
    sim->airVelocityX[kY / kCellSize][kX / kCellSize] = -1.0f;
    sim->particles[glow].vx = 0.5f;
    sim->particles[glow].vy = 0.25f;
    RunStep(glow);
    // The pressure is stored in sixteenths: 2.5 * 16 = 40.
    EXPECT_EQ(sim->particles[glow].ctype, 40);
    // The numbers fit 64 times the particle's 0.5 + 0.25, which is 48, plus 16 times the air's
    // speed of 1.0 with its sign dropped.
    EXPECT_EQ(sim->particles[glow].tmp, 48 + 16);
    DrawnLook look = Draw(sim->particles[glow]);
    EXPECT_EQ(look.r, 104);
    // Green and blue are 64 plus the stored values: 64 + 40 = 104 from ctype and 64 + 64 = 128
    // from tmp.
    EXPECT_EQ(look.g, 104);
    EXPECT_EQ(look.b, 128);
    EXPECT_EQ(look.fr, 0);
    EXPECT_EQ(look.fg, 0);
    EXPECT_EQ(look.fb, 1);
    EXPECT_TRUE(look.mode & PixelMode::FireAdd);
}
