/*
 * Steps EXOT, VIBR and WARP particles through their update rules and compares type, charge, heat,
 * cell pressure and drawn look with worked values. Tests place particles around one fixed spot,
 * set fields by hand to skip long build-ups, and advance one chosen particle with RunStep. Reset
 * separates the scenes within a test, and indices from before it must not be used again. The look
 * checks need nothing placed: they fill in a Particle and pass it to DrawOf.
 */
#include "ElementLook.h"
#include "ElementStepFixture.h"

#include "physics/tables/PixelMode.h"

#include <climits>
#include <cstdlib>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

} // namespace

class ExoticMatter : public ElementStepFixture
{
protected:
    // Reseeding along with clearing starts each scene from the same random sequence, however many
    // random numbers the scenes before it used.
    void Reset()
    {
        sim->Clear();
        SeedRandom(kSeed);
    }

    // Hands back a reference, so tests both set and read pressure through it. Integer division
    // maps a pixel to its cell, row first; x and y must lie in the field, as nothing checks them.
    float& PressureAt(int x, int y) { return sim->pressure[y / kCellSize][x / kCellSize]; }
};

TEST_F(ExoticMatter, ChargeRunsDownAndOverchargeMakesWarp)
{
    // Left alone it loses one charge a step down to 1, pressurising its cell a little.
    int exotic = Place(PT_EXOT, kX, kY);
    sim->particles[exotic].tmp2 = 5;
    for (int i = 0; i < 10; i++)
    {
        RunStep(exotic);
    }
    EXPECT_EQ(sim->particles[exotic].tmp2, 1);
    EXPECT_GT(PressureAt(kX, kY), 0.0f);
    // The bound allows 4 * 6.25e-6 = 2.5e-5 a step, so 2.5e-4 over ten steps, with 1e-6 spare for
    // float rounding.
    EXPECT_LT(PressureAt(kX, kY), 10 * 4 * 6.25e-6f + 1e-6f);

    struct Row
    {
        int life;
        int typeAfter;
    };
    // Overcharged: WARP with charge 10000, unless excited.
    for (const Row& row : {Row{1000, PT_WARP}, Row{1500, PT_EXOT}})
    {
        Reset();
        exotic = Place(PT_EXOT, kX, kY);
        sim->particles[exotic].tmp2 = 6100;
        sim->particles[exotic].life = row.life;
        EXPECT_EQ(RunStep(exotic), row.typeAfter == PT_WARP ? 1 : 0);
        EXPECT_EQ(sim->particles[exotic].type, row.typeAfter);
        // The charge jumps from 6100 to 10000 in the excited row too, although the type stays EXOT
        // there.
        EXPECT_EQ(sim->particles[exotic].tmp2, 10000);
        EXPECT_FIELD_CONSISTENT(*sim);
    }

    // Very hot under high pressure with charge above 200: WARP with charge 6000.
    Reset();
    exotic = PlaceHot(PT_EXOT, kX, kY, 9500.0f);
    // A charge of 300 is over 200 but far under the 6100 used above, and ending at 6000 instead of
    // 10000 tells this route to WARP from the overcharge.
    sim->particles[exotic].tmp2 = 300;
    PressureAt(kX, kY) = 220.0f;
    EXPECT_EQ(RunStep(exotic), 1);
    EXPECT_EQ(sim->particles[exotic].type, PT_WARP);
    EXPECT_EQ(sim->particles[exotic].tmp2, 6000);

    // The most negative charge is held at 1 without overflowing.
    Reset();
    exotic = Place(PT_EXOT, kX, kY);
    // Taking one from INT_MIN overflows a signed int, which is undefined, so this value catches a
    // step that subtracts before it limits.
    sim->particles[exotic].tmp2 = INT_MIN;
    RunStep(exotic);
    EXPECT_EQ(sim->particles[exotic].tmp2, 1);
}

TEST_F(ExoticMatter, ChargeIsSharedWithLessChargedExoticMatter)
{
    const int charged = Place(PT_EXOT, kX, kY);
    const int other = Place(PT_EXOT, kX + 1, kY);
    sim->particles[charged].tmp2 = 1001;
    sim->particles[other].tmp2 = 1;
    // Sharing need not happen in the first step, so up to 20 are allowed, stopping once the other
    // particle has clearly gained.
    for (int i = 0; i < 20 && sim->particles[other].tmp2 < 100; i++)
    {
        RunStep(charged);
    }
    const int total = sim->particles[charged].tmp2 + sim->particles[other].tmp2;
    EXPECT_GT(sim->particles[other].tmp2, 400);
    EXPECT_LE(total, 1001) << "sharing makes no charge";
    // The pair starts with 1002 between them; losing one in each of at most 20 steps leaves 982,
    // just inside this bound.
    EXPECT_GE(total, 1001 - 20);
}

TEST_F(ExoticMatter, ExcitedExoticMatterTakesTheFormOfItsNeighbours)
{
    struct Row
    {
        const char* name;
        int neighbour;
        int life;
        int tmp;
        int typeAfter;
    };
    // The first two rows differ only in life, and the first and third only in the neighbour, so a
    // failure points at one condition.
    const Row rows[] = {
        {"excited, it becomes sand", PT_SAND, 1500, 250, PT_SAND},
        {"not excited enough", PT_SAND, 1300, 250, PT_EXOT},
        {"diamond is never copied", PT_DMND, 1500, 250, PT_EXOT},
    };
    for (const Row& row : rows)
    {
        Reset();
        const int exotic = Place(PT_EXOT, kX, kY);
        Place(row.neighbour, kX + 2, kY);
        sim->particles[exotic].life = row.life;
        sim->particles[exotic].tmp = row.tmp;
        RunStep(exotic);
        EXPECT_EQ(sim->particles[exotic].type, row.typeAfter) << row.name;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(ExoticMatter, MoltenGoldTakesExoticMatterAndProtonsBurnItOut)
{
    const int exotic = Place(PT_EXOT, kX, kY);
    const int lava = Place(PT_LAVA, kX, kY + 1);
    sim->particles[lava].ctype = PT_GOLD;
    sim->particles[lava].temp = 2000.0f;
    // Only the EXOT particle is stepped, so the change in the lava's ctype is its doing.
    for (int i = 0; i < 200 && sim->particles[exotic].type == PT_EXOT; i++)
    {
        RunStep(exotic);
    }
    EXPECT_EQ(sim->particles[exotic].type, 0);
    EXPECT_EQ(sim->particles[lava].ctype, PT_VIBR) << "the lava of vibranium";
    EXPECT_FIELD_CONSISTENT(*sim);

    Reset();
    const int burning = PlaceHot(PT_EXOT, kX, kY, 51.0f);
    // With PT_PROT as ctype a step cools the particle by one degree: 51 becomes 50 and it is still
    // EXOT. Set to 49, it turns into CFLM in the next step.
    sim->particles[burning].ctype = PT_PROT;
    EXPECT_EQ(RunStep(burning), 0);
    EXPECT_FLOAT_EQ(sim->particles[burning].temp, 50.0f);
    sim->particles[burning].temp = 49.0f;
    EXPECT_EQ(RunStep(burning), 1);
    EXPECT_EQ(sim->particles[burning].type, PT_CFLM);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ExoticMatter, ExoticMatterLooks)
{
    Particle exotic{};
    exotic.type = PT_EXOT;
    exotic.life = 1500;
    exotic.tmp = 29;
    exotic.temp = 293.15f;
    ElementLook look = DrawOf(*sim, exotic);
    EXPECT_EQ(look.r, look.g);
    EXPECT_EQ(look.g, look.b) << "excited exotic matter is grey";
    EXPECT_EQ(look.a, 4);
    EXPECT_NE(look.mode & PixelMode::FireAdd, 0);

    // Fully charged, it flashes nearly always.
    exotic.life = 1000;
    exotic.tmp2 = 1001;
    look = DrawOf(*sim, exotic);
    EXPECT_EQ(look.fireA, 100);
    EXPECT_NE(look.mode & PixelMode::Flare, 0);
}

// Calm vibranium stores heat and pressure as energy; full, it counts down from 750 and explodes into EXOT
// at 9000 K with electrons, light and broken electrodes around, unless a neighbour defuses it.
TEST_F(ExoticMatter, VibraniumStoresEnergyAndExplodes)
{
    WallIn(80, 80, 120, 120);
    const int vibranium = PlaceHot(PT_VIBR, kX, kY, 400.0f);
    // Heat and pressure together add 8 in one step, taking 995 to 1003, and the same step starts
    // the countdown. The gain costs 3 degrees and 1 unit of pressure.
    sim->particles[vibranium].tmp = 995;
    PressureAt(kX, kY) = 10.0f;
    RunStep(vibranium);
    // Refers to the particle's slot, so checks through v see each later step, even once the type
    // is EXOT.
    const Particle& v = sim->particles[vibranium];
    EXPECT_EQ(v.tmp, 995 + 1 + 7);
    EXPECT_FLOAT_EQ(v.temp, 397.0f);
    EXPECT_FLOAT_EQ(PressureAt(kX, kY), 9.0f);
    EXPECT_EQ(v.life, 750);

    sim->particles[vibranium].life = 1;
    EXPECT_EQ(RunStep(vibranium), 1);
    EXPECT_EQ(v.type, PT_EXOT);
    EXPECT_FLOAT_EQ(v.temp, 9000.0f);
    EXPECT_GE(v.tmp2, 0);
    EXPECT_LT(v.tmp2, 1000);
    EXPECT_EQ(Count(PT_ELEC), 1);
    EXPECT_EQ(Count(PT_PHOT), 1);
    EXPECT_LE(Count(PT_BREC), 1);
    EXPECT_FLOAT_EQ(PressureAt(kX, kY), 59.0f);
    EXPECT_FIELD_CONSISTENT(*sim);

    // A flame beside it defuses the countdown: it ends calm and cold.
    Reset();
    const int defused = Place(PT_VIBR, kX, kY);
    Place(PT_CFLM, kX + 1, kY);
    sim->particles[defused].life = 100;
    sim->particles[defused].tmp = 500;
    RunStep(defused);
    // A tmp2 of 1 records the defusing; when the countdown then runs out, the energy is cleared
    // and nothing explodes.
    EXPECT_EQ(sim->particles[defused].tmp2, 1);
    sim->particles[defused].life = 1;
    EXPECT_EQ(RunStep(defused), 0);
    EXPECT_EQ(sim->particles[defused].type, PT_VIBR);
    EXPECT_EQ(sim->particles[defused].tmp, 0);
    EXPECT_FLOAT_EQ(sim->particles[defused].temp, 273.15f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ExoticMatter, VibraniumSharesEnergyAndBreaksWithAnar)
{
    const int full = Place(PT_VIBR, kX, kY);
    const int empty = Place(PT_BVBR, kX + 1, kY);
    sim->particles[full].tmp = 600;
    // Heat turns into energy, as the 400 K particle in the test above shows; starting both at
    // 273.15 K keeps that out, so 600 splits into exactly 300 and 300.
    sim->particles[full].temp = 273.15f;
    sim->particles[empty].temp = 273.15f;
    for (int i = 0; i < 20 && sim->particles[empty].tmp == 0; i++)
    {
        RunStep(full);
    }
    EXPECT_EQ(sim->particles[empty].tmp, 300);
    EXPECT_EQ(sim->particles[full].tmp, 300);

    Reset();
    const int solid = Place(PT_VIBR, kX, kY);
    sim->particles[solid].temp = 273.15f;
    Place(PT_ANAR, kX - 1, kY - 1);
    RunStep(solid);
    EXPECT_EQ(sim->particles[solid].type, PT_BVBR);
    EXPECT_FLOAT_EQ(PressureAt(kX, kY), -1.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// The countdown look runs an exponent that overflows far from the end; no value of life gives anything
// but a colour from 0 to 255.
TEST_F(ExoticMatter, VibraniumLooksStayInRangeForAnyLife)
{
    Particle vibranium{};
    vibranium.type = PT_VIBR;
    // Zero is left out because it means no countdown and is checked below. 1, 375 and 750 are the
    // end, middle and start of the countdown; the rest lie outside it.
    for (int life : {INT_MIN, -100000, -1, 1, 375, 750, INT_MAX})
    {
        vibranium.life = life;
        for (int tmp2 : {0, 1})
        {
            vibranium.tmp2 = tmp2;
            const ElementLook look = DrawOf(*sim, vibranium);
            EXPECT_GE(look.r, 0) << life;
            EXPECT_LE(look.r, 200) << life;
            // Green is full during a live countdown, blue once tmp2 marks it as defused.
            EXPECT_EQ(tmp2 ? look.b : look.g, 255) << life;
            EXPECT_EQ(look.mode, static_cast<int>(PixelMode::FireBlend));
        }
    }
    vibranium.life = 0;
    vibranium.tmp = 500;
    const ElementLook calm = DrawOf(*sim, vibranium);
    EXPECT_EQ(calm.g, 0x50 + 100);
    EXPECT_EQ(calm.fireA, 30);
}

TEST_F(ExoticMatter, WarpSwapsPlacesAndIsInvisible)
{
    const int warp = Place(PT_WARP, kX, kY);
    const int sand = Place(PT_SAND, kX + 1, kY);
    const int life = sim->particles[warp].life;
    // A swap raises life by 4, so a changed life shows that one took place; stopping there keeps a
    // second swap from moving the pair again.
    for (int i = 0; i < 20 && sim->particles[warp].life == life; i++)
    {
        RunStep(warp);
    }
    EXPECT_EQ(sim->particles[warp].life, life + 4);
    EXPECT_EQ(IndexAt(kX, kY), sand);
    EXPECT_EQ(IndexAt(kX + 1, kY), warp);
    EXPECT_FIELD_CONSISTENT(*sim);

    // Hot warp is as hot as can be, pressurises its cell and sheds electrons.
    Reset();
    const int hot = Place(PT_WARP, kX, kY);
    sim->particles[hot].tmp2 = 10000;
    for (int i = 0; i < 300; i++)
    {
        RunStep(hot);
    }
    EXPECT_FLOAT_EQ(sim->particles[hot].temp, 9999.0f);
    // Pressure starts at 0 after the reset, so 600 over 300 steps is 2 a step.
    EXPECT_FLOAT_EQ(PressureAt(kX, kY), 600.0f);
    EXPECT_GT(Count(PT_ELEC), 0);
    EXPECT_FIELD_CONSISTENT(*sim);

    Particle particle{};
    particle.type = PT_WARP;
    const ElementLook look = DrawOf(*sim, particle);
    EXPECT_EQ(look.r + look.g + look.b + look.a, 0);
    EXPECT_EQ(look.mode & PixelMode::PlainKinds, 0);
}
