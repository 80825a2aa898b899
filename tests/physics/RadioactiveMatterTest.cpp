#include "ElementLook.h"
#include "ElementStepFixture.h"

#include "FieldPictures.h"

#include "physics/tables/PixelMode.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

} // namespace

class RadioactiveMatter : public ElementStepFixture
{
protected:
    void Reset()
    {
        sim->Clear();
        SeedRandom(kSeed);
    }

    float& PressureAt(int x, int y) { return sim->pressure[y / kCellSize][x / kCellSize]; }

    // Runs the step of a fresh particle of type at the given pressure trials times (it is placed anew
    // whenever it changes) and returns how often it turned into changedTo.
    int CountChanges(int type, float pressure, int trials, int changedTo)
    {
        int changes = 0;
        int index = Place(type, kX, kY);
        for (int i = 0; i < trials; i++)
        {
            PressureAt(kX, kY) = pressure;
            RunStep(index);
            if (sim->particles[index].type != type)
            {
                changes += sim->particles[index].type == changedTo;
                sim->RemoveParticle(index);
                index = Place(type, kX, kY);
            }
        }
        return changes;
    }
};

// Decay rates over many steps, with bounds more than four standard deviations from the expected count.
TEST_F(RadioactiveMatter, PlutoniumAndIsotopesDecayAtTheirRates)
{
    struct Row
    {
        const char* name;
        int type;
        float pressure;
        int trials;
        int into;
        int low, high; // bounds of the count
    };
    const Row rows[] = {
        {"plutonium at pressure 0 makes no neutrons", PT_PLUT, 0.0f, 20000, PT_NEUT, 0, 0},
        {"plutonium at pressure 20: 1 in 1000", PT_PLUT, 20.0f, 40000, PT_NEUT, 15, 70},
        {"isotope at pressure 0 stays", PT_ISOZ, 0.0f, 20000, PT_PHOT, 0, 0},
        {"isotope at pressure -250: 1 in 200", PT_ISOZ, -250.0f, 40000, PT_PHOT, 140, 265},
        {"solid isotope at pressure -125: 1 in 400", PT_ISZS, -125.0f, 40000, PT_PHOT, 55, 150},
    };
    for (const Row& row : rows)
    {
        Reset();
        const int changes = CountChanges(row.type, row.pressure, row.trials, row.into);
        EXPECT_GE(changes, row.low) << row.name;
        EXPECT_LE(changes, row.high) << row.name;
        EXPECT_FIELD_CONSISTENT(*sim);
    }

    // The light of a decaying isotope flies off at 1 to 2.8 pixels a frame.
    Reset();
    const int isotope = Place(PT_ISOZ, kX, kY);
    for (int i = 0; i < 5000 && sim->particles[isotope].type == PT_ISOZ; i++)
    {
        PressureAt(kX, kY) = -250.0f;
        RunStep(isotope);
    }
    ASSERT_EQ(sim->particles[isotope].type, PT_PHOT);
    const float speed = std::hypot(sim->particles[isotope].vx, sim->particles[isotope].vy);
    EXPECT_GE(speed, 128 * 0.007874016f - 1e-4f);
    EXPECT_LE(speed, 355 * 0.007874016f + 1e-4f);
}

TEST_F(RadioactiveMatter, UraniumHeatsItselfUnderPressureOnly)
{
    struct Row
    {
        float pressure;
        float temp;
        bool legacy;
        float after;
    };
    const Row rows[] = {
        {-10.0f, 300.0f, false, 300.0f},
        {0.0f, 300.0f, false, 300.0f},
        {100.0f, 300.0f, false, 300.0f * 1.05f},
        {100.0f, 300.0f, true, 300.0f},
        {100.0f, 0.0f, false, 0.01f},
        {100.0f, 9800.0f, false, 9999.0f},
    };
    for (const Row& row : rows)
    {
        Reset();
        sim->legacyEnable = row.legacy;
        const int uranium = PlaceHot(PT_URAN, kX, kY, row.temp);
        PressureAt(kX, kY) = row.pressure;
        RunStep(uranium);
        EXPECT_FLOAT_EQ(sim->particles[uranium].temp, row.after) << row.pressure << " " << row.temp;
    }
}

TEST_F(RadioactiveMatter, DeuteriumHoldsWhatItsTemperatureAllows)
{
    // At 9999 K it holds nothing and spreads into every free pixel around until its life is spent.
    WallIn(60, 60, 140, 140);
    const int hot = PlaceHot(PT_DEUT, kX, kY, 9999.0f);
    sim->particles[hot].life = 5;
    RunStep(hot);
    EXPECT_EQ(sim->particles[hot].life, 0);
    EXPECT_EQ(Count(PT_DEUT), 6);
    EXPECT_FIELD_CONSISTENT(*sim);

    // At 293.15 K one particle holds 32 or 33: it takes in a touching particle that fits.
    Reset();
    const int deuterium = PlaceHot(PT_DEUT, kX, kY, 293.15f);
    const int small = PlaceHot(PT_DEUT, kX + 1, kY, 293.15f);
    sim->particles[deuterium].life = 10;
    sim->particles[small].life = 10;
    for (int i = 0; i < 200 && sim->particles[small].type == PT_DEUT; i++)
    {
        RunStep(deuterium);
    }
    EXPECT_EQ(sim->particles[small].type, 0);
    EXPECT_EQ(sim->particles[deuterium].life, 21);
    EXPECT_FIELD_CONSISTENT(*sim);

    // Holding 40 it spills the surplus into free pixels and evens out with them, keeping the whole amount
    // (each particle is one unit beside what it holds); in strong gravity it keeps it all.
    for (float gravity : {0.0f, 50.0f})
    {
        Reset();
        const int full = PlaceHot(PT_DEUT, kX, kY, 293.15f);
        sim->particles[full].life = 40;
        sim->gravityX[kY / kCellSize][kX / kCellSize] = gravity;
        RunStep(full);
        int total = 0;
        for (int i = 0; i <= sim->highestIndex; i++)
        {
            total += sim->particles[i].type == PT_DEUT ? sim->particles[i].life + 1 : 0;
        }
        EXPECT_EQ(total, 41) << gravity;
        EXPECT_EQ(Count(PT_DEUT) == 1, gravity > 0.0f) << gravity;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

// The property tool may set any amount: deuterium that holds far less than nothing takes in its
// neighbours without overflowing.
TEST_F(RadioactiveMatter, DeuteriumFarBelowNothingTakesInWithoutOverflow)
{
    const int deuterium = PlaceHot(PT_DEUT, kX, kY, 293.15f);
    const int other = PlaceHot(PT_DEUT, kX + 1, kY, 293.15f);
    sim->particles[deuterium].life = INT32_MIN;
    sim->particles[other].life = INT32_MIN;
    for (int i = 0; i < 200 && sim->particles[other].type == PT_DEUT; i++)
    {
        RunStep(deuterium);
    }
    EXPECT_EQ(sim->particles[other].type, 0);
    EXPECT_EQ(sim->particles[deuterium].life, INT32_MIN);
}

TEST_F(RadioactiveMatter, DeuteriumGlowsWithWhatItHolds)
{
    Particle deuterium{};
    deuterium.type = PT_DEUT;
    deuterium.life = 10;
    ElementLook look = DrawOf(*sim, deuterium);
    EXPECT_EQ(look.r, 10);
    EXPECT_EQ(look.g, 0x15 + 20);
    EXPECT_EQ(look.b, 0x3F + 30);
    EXPECT_NE(look.mode & PixelMode::Blur, 0);
    deuterium.life = 240;
    look = DrawOf(*sim, deuterium);
    EXPECT_EQ(look.r, 255);
    EXPECT_EQ(look.fireR, 255);
    EXPECT_EQ(look.fireA, 60);
    EXPECT_NE(look.mode & PixelMode::Glow, 0);
    EXPECT_EQ(look.mode & PixelMode::Blur, 0);
}

TEST_F(RadioactiveMatter, SingularitiesSwallowAndBurst)
{
    // Spent without having swallowed anything: it vanishes.
    int singularity = Place(PT_SING, kX, kY);
    sim->particles[singularity].life = 0;
    sim->particles[singularity].tmp = 0;
    EXPECT_EQ(RunStep(singularity), 1);
    EXPECT_EQ(CountLiveParticles(*sim), 0);

    // Having swallowed 300, it bursts into 3019 energy particles and pressure.
    Reset();
    singularity = Place(PT_SING, kX, kY);
    sim->particles[singularity].life = 0;
    sim->particles[singularity].tmp = 300;
    EXPECT_EQ(RunStep(singularity), 1);
    EXPECT_EQ(Count(PT_PHOT) + Count(PT_NEUT) + Count(PT_ELEC), 3019);
    EXPECT_EQ(Count(PT_SING), 0);
    EXPECT_GT(Count(PT_PHOT), 900);
    EXPECT_GT(PressureAt(kX + 4, kY + 4), 250.0f);
    EXPECT_FIELD_CONSISTENT(*sim);

    // While it pulls, it swallows neighbours (not diamond) and draws the air of its cell down.
    Reset();
    singularity = Place(PT_SING, kX, kY);
    sim->particles[singularity].life = 100;
    const int stone = Place(PT_STNE, kX + 1, kY);
    const int diamond = Place(PT_DMND, kX - 1, kY);
    for (int i = 0; i < 100 && sim->particles[stone].type == PT_STNE; i++)
    {
        RunStep(singularity);
    }
    EXPECT_EQ(sim->particles[stone].type, 0);
    EXPECT_EQ(sim->particles[diamond].type, PT_DMND);
    EXPECT_EQ(sim->particles[singularity].tmp, 1);
    EXPECT_EQ(sim->particles[singularity].life, 103);
    // Its own cell is drawn down only from below the pull; the cell to the right always.
    EXPECT_FLOAT_EQ(PressureAt(kX, kY), 0.0f);
    EXPECT_LT(PressureAt(kX + kCellSize, kY), 0.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Antimatter takes three particles it touches, or turns them into light, lowering its cell's pressure by
// 2 each time, and is used up by its fourth contact, which leaves that neighbour alone.
TEST_F(RadioactiveMatter, AntimatterAnnihilatesThreeAndGoesOnTheFourth)
{
    const int antimatter = Place(PT_AMTR, kX, kY);
    PlaceRect(PT_STNE, kX + 1, kY - 1, kX + 1, kY + 1);
    Place(PT_STNE, kX, kY + 1);
    Place(PT_CLNE, kX - 1, kY);
    EXPECT_EQ(RunStep(antimatter), 1);
    EXPECT_EQ(sim->particles[antimatter].type, 0);
    EXPECT_EQ(Count(PT_STNE), 1) << "three taken, some of them as light";
    EXPECT_EQ(TypeAt(kX + 1, kY + 1), PT_STNE) << "the fourth in scan order is left";
    EXPECT_EQ(Count(PT_CLNE), 1);
    EXPECT_FLOAT_EQ(PressureAt(kX, kY), -6.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}
