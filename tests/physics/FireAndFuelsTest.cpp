/*
 * Checks how flames, lava, sparks, embers and fuels react, mostly one particle step at a time. A
 * typical test places a few particles around (kX, kY), sets the fields, pressure or gravity that a
 * rule depends on, calls RunStep or Element_FIRE::Step, and then looks at the same slots, since a
 * reaction changes a particle in place. Rules that depend on chance are stepped in a bounded loop
 * until they happen. FlameLooks needs no simulation: it calls the draw functions from the element
 * table on a bare particle. A few tests run whole frames, where movement and the countdown of life
 * take part as well.
 */
#include "ElementStepFixture.h"

#include "physics/element_types/Element_FIRE.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"

#include <cstdlib>
#include <memory>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;
} // namespace

class FireStep : public ElementStepFixture
{
protected:
    // Restarts on an empty field with the fixed seed, for one row of a table.
    void Reset()
    {
        // Both steps are needed for independent rows: Clear empties the field, and seeding again
        // makes the outcome of a row independent of how many draws the earlier rows used.
        sim->Clear();
        SeedRandom(kSeed);
    }
};

TEST_F(FireStep, BurningOutLeavesWhatTheFlameWasFedWith)
{
    struct Row
    {
        int type;
        int life;
        int tmp;
        int ctype;
        float temp;
        int expected;
    };
    // tmp holds flags for the gases that fed the flame, so 3 is both of them, and a plasma with a
    // ctype turns into that type. The step returns 0 in every row, even when the type changes.
    const Row rows[] = {
        {PT_FIRE, 1, 0, 0, 500.0f, PT_SMKE}, // cool flame smokes
        {PT_FIRE, 1, 0, 0, 700.0f, PT_FIRE}, // hot flame neither smokes nor dies in the step
        {PT_FIRE, 0, 1, 0, 500.0f, PT_SMKE}, // one feeding gas is not enough for water
        {PT_FIRE, 1, 3, 0, 900.0f, PT_DSTW}, // hydrogen and oxygen together leave water
        {PT_FIRE, 5, 3, 0, 900.0f, PT_FIRE}, // only at the end of its life
        {PT_PLSM, 1, 0, PT_NBLE, 9000.0f, PT_NBLE}, {PT_PLSM, 1, 3, 0, 9000.0f, PT_DSTW},
        {PT_PLSM, 1, 0, 0, 400.0f, PT_PLSM}, // plasma never smokes
    };
    for (const Row& row : rows)
    {
        Reset();
        const int index = PlaceHot(row.type, kX, kY, row.temp);
        Particle& flame = sim->particles[index];
        flame.life = row.life;
        flame.tmp = row.tmp;
        flame.ctype = row.ctype;
        EXPECT_EQ(RunStep(index), 0);
        EXPECT_EQ(flame.type, row.expected) << "type " << row.type << " tmp " << row.tmp;
        if (row.expected == PT_SMKE)
        {
            EXPECT_GE(flame.life, 250);
            EXPECT_LT(flame.life, 270);
        }
        if (row.expected == PT_DSTW)
        {
            EXPECT_EQ(flame.life, 0);
            EXPECT_EQ(flame.ctype, PT_FIRE);
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

// Each row puts one neighbour beside a burner and runs the burn step until it ignites or the steps run
// out; the burner's life is topped up so that it never burns out.
TEST_F(FireStep, IgnitesByFlammabilityAndPressureWithItsExceptions)
{
    struct Row
    {
        int burner;
        int neighbour;
        float pressure;
        int steps;
        bool ignites;
    };
    const Row rows[] = {
        {PT_FIRE, PT_WOOD, 0.0f, 2000, true},    {PT_FIRE, PT_DMND, 0.0f, 3000, false},
        {PT_FIRE, PT_DMND, 100.0f, 3000, false}, // no flammability, whatever the pressure
        {PT_FIRE, PT_GAS, -100.0f, 3000, false}, // strongly negative pressure stops even gas
        {PT_PLSM, PT_OIL, 0.0f, 2000, true},     {PT_SPRK, PT_RBDM, 0.0f, 3000, false},
        {PT_SPRK, PT_OIL, 0.0f, 2000, true},     {PT_PHOT, PT_INSL, 0.0f, 3000, false},
        {PT_FIRE, PT_INSL, 0.0f, 3000, true},
    };
    for (const Row& row : rows)
    {
        Reset();
        int burner;
        if (row.burner == PT_SPRK)
        {
            burner = Place(PT_METL, kX, kY);
            sim->ChangeParticleType(burner, kX, kY, PT_SPRK);
        }
        else
        {
            burner = Place(row.burner, kX, kY);
        }
        // Two pixels across and one up: the burn step has to reach beyond the directly adjacent
        // pixels for the igniting rows to pass.
        const int target = Place(row.neighbour, kX + 2, kY - 1);
        // Pressure is kept per cell and indexed row first, so pixel coordinates are divided by
        // kCellSize. The cell set is the one of the neighbour, not of the burner.
        sim->pressure[(kY - 1) / kCellSize][(kX + 2) / kCellSize] = row.pressure;
        bool ignited = false;
        for (int i = 0; i < row.steps && !ignited; i++)
        {
            sim->particles[burner].life = 100;
            // Called directly instead of through RunStep, so that sparks and photons go through
            // the same burn step as fire and plasma.
            Element_FIRE::Step(sim.get(), burner, kX, kY, 8, 8, sim->particles, sim->particleMap);
            ignited = sim->particles[target].type == PT_FIRE;
        }
        EXPECT_EQ(ignited, row.ignites) << "burner " << row.burner << " neighbour " << row.neighbour;
        if (ignited)
        {
            const Particle& fire = sim->particles[target];
            // The new flame is hotter the more flammable its fuel was: a Flammable of 20 would
            // give 20 / 2 + 695.15 = 705.15 K.
            EXPECT_FLOAT_EQ(fire.temp, sim->elements[row.neighbour].Flammable / 2 + 695.15f);
            EXPECT_GE(fire.life, 180);
            EXPECT_LT(fire.life, 260);
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(FireStep, ThermiteMeltsAndCoalStartsBurning)
{
    const int fire = Place(PT_FIRE, kX, kY);
    const int thermite = Place(PT_THRM, kX + 1, kY);
    const int coal = Place(PT_COAL, kX - 2, kY + 2);
    RunStep(fire);
    EXPECT_EQ(sim->particles[thermite].type, PT_LAVA);
    EXPECT_FLOAT_EQ(sim->particles[thermite].temp, 3500.0f);
    EXPECT_TRUE(sim->particles[thermite].ctype == PT_THRM || sim->particles[thermite].ctype == PT_BMTL);
    // Thermite reacts in the single step above, but coal catches only by chance and needs the
    // loop. The flame's life is topped up so that it outlasts the wait.
    for (int i = 0; i < 5000 && sim->particles[coal].life > 100; i++)
    {
        sim->particles[fire].life = 100;
        RunStep(fire);
    }
    // Only the fire is stepped, so the coal's own countdown never runs and 99 is exactly the value
    // that ignition wrote.
    EXPECT_EQ(sim->particles[coal].life, 99);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(FireStep, LavaFusesQuartzWithClayIntoCeramicOnlyWhenHotEnough)
{
    const float threshold = sim->elements[PT_CRMC].HighTemperature + 50.0f;
    // One degree to either side of the threshold: the molten clay must keep its ctype at 49 K
    // above the ceramic's HighTemperature and change it at 51 K above.
    for (float offset : {-1.0f, 1.0f})
    {
        sim->Clear();
        const int quartz = PlaceHot(PT_LAVA, kX, kY, threshold + offset);
        const int clay = Place(PT_LAVA, kX + 1, kY + 1);
        sim->particles[quartz].ctype = PT_QRTZ;
        sim->particles[clay].ctype = PT_CLST;
        Element_FIRE::Step(sim.get(), quartz, kX, kY, 7, 8, sim->particles, sim->particleMap);
        const int expected = offset > 0 ? PT_CRMC : PT_CLST;
        EXPECT_EQ(sim->particles[clay].ctype, expected) << offset;
    }
}

TEST_F(FireStep, LegacySpreadQuenchesAndMelts)
{
    sim->legacyEnable = 1;
    struct Row
    {
        int burner;
        int neighbour;
        int burnerAfter; // 0: removed
        int neighbourAfter;
    };
    const Row rows[] = {
        {PT_FIRE, PT_ICEI, 0, PT_WATR}, {PT_FIRE, PT_SNOW, 0, PT_WATR},       {PT_FIRE, PT_WATR, 0, 0},
        {PT_LAVA, PT_SLTW, PT_STNE, 0}, {PT_LAVA, PT_ICEI, PT_STNE, PT_WATR},
    };
    for (const Row& row : rows)
    {
        Reset();
        // Set again after Reset, so that no row relies on Clear leaving the legacy switch alone.
        sim->legacyEnable = 1;
        const int burner = Place(row.burner, kX, kY);
        // A long life rules out burning out, so a burner that is gone after the step was quenched
        // by its neighbour.
        sim->particles[burner].life = 100;
        const int target = Place(row.neighbour, kX - 1, kY + 2);
        RunStep(burner);
        EXPECT_EQ(sim->particles[burner].type, row.burnerAfter) << row.burner << " by " << row.neighbour;
        EXPECT_EQ(sim->particles[target].type, row.neighbourAfter) << row.burner << " by " << row.neighbour;
        EXPECT_FIELD_CONSISTENT(*sim);
    }

    // A spark never runs the legacy spread.
    Reset();
    sim->legacyEnable = 1;
    const int spark = Place(PT_METL, kX, kY);
    sim->ChangeParticleType(spark, kX, kY, PT_SPRK);
    const int ice = Place(PT_ICEI, kX + 1, kY);
    Element_FIRE::Step(sim.get(), spark, kX, kY, 7, 8, sim->particles, sim->particleMap);
    EXPECT_EQ(sim->particles[ice].type, PT_ICEI);

    // Flames melt sand into glass-bound lava, but never metals.
    Reset();
    sim->legacyEnable = 1;
    const int fire = Place(PT_FIRE, kX, kY);
    const int sand = Place(PT_SAND, kX + 1, kY);
    const int metal = Place(PT_METL, kX - 1, kY);
    // Melting is a matter of chance, so this runs until the sand gives way. The metal lies beside
    // the same flame for all of those steps, which makes its survival more than luck of a single
    // draw.
    for (int i = 0; i < 3000 && sim->particles[sand].type == PT_SAND; i++)
    {
        sim->particles[fire].life = 100;
        RunStep(fire);
    }
    EXPECT_EQ(sim->particles[sand].type, PT_LAVA);
    EXPECT_EQ(sim->particles[sand].ctype, PT_GLAS);
    EXPECT_EQ(sim->particles[metal].type, PT_METL);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(FireStep, EmbersDieOnMatterThatDoesNotLetThemSurvive)
{
    struct Row
    {
        int neighbour;
        bool survives;
    };
    const Row rows[] = {{PT_SAND, false}, {PT_WATR, false}, {PT_METL, false},
                        {PT_GLAS, true},  {PT_O2, true},    {PT_NONE, true}};
    for (const Row& row : rows)
    {
        sim->Clear();
        const int ember = Place(PT_EMBR, kX, kY);
        if (row.neighbour != PT_NONE)
        {
            Place(row.neighbour, kX + 1, kY + 1);
        }
        // A dying ember makes the step return 1 and leaves type 0 in its slot. With PT_NONE the
        // ember stands alone, which must not kill it.
        EXPECT_EQ(RunStep(ember), row.survives ? 0 : 1) << row.neighbour;
        EXPECT_EQ(sim->particles[ember].type, row.survives ? PT_EMBR : 0) << row.neighbour;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

class FlameLooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 600; i++)
        {
            // The two tables run in opposite directions, so a draw that reads the wrong one is
            // caught: byte 30 is 30 for fire and 225 for plasma. The 600 bytes are 200 entries of
            // three channels.
            state.fireGradient[i] = static_cast<unsigned char>(i % 256);
            state.plasmaGradient[i] = static_cast<unsigned char>(255 - i % 256);
        }
        particle = Particle{};
    }
    struct Look
    {
        // The three colour channels start out different, so that a draw function which swaps,
        // keeps or overwrites one of them shows it in the result.
        int mode = PixelMode::Flat, a = 255, r = 1, g = 2, b = 3, fa = 0, fr = 0, fg = 0, fb = 0;
        int result = 0;
    };
    Look Draw(int type)
    {
        Look look;
        const ElementDrawFunc draw = elements[type].DrawFunc;
        look.result = draw(&state, &particle, 0, 0, &look.mode, &look.a, &look.r, &look.g, &look.b, &look.fa,
                           &look.fr, &look.fg, &look.fb);
        return look;
    }
    RendererState state;
    // Shared by all draws of one test, so fields set for one Draw still hold for the next unless
    // they are overwritten.
    Particle particle;
    std::vector<Element> elements = BuildElementTable();
};

TEST_F(FlameLooks, FlamesTakeTheirGradientEntryByLife)
{
    struct Row
    {
        int type;
        int life;
        int entry; // first byte of the gradient entry
        int mode;
    };
    // The entry is life held to 0..199, times 3: life 10 reads byte 30, life 250 is cut to 199 and
    // reads byte 597, and life -5 reads byte 0.
    const Row rows[] = {
        {PT_FIRE, 10, 30, PixelMode::FireAdd}, {PT_FIRE, 250, 597, PixelMode::FireAdd},
        {PT_FIRE, -5, 0, PixelMode::FireAdd},  {PT_PLSM, 100, 300, 0x10088},
        {PT_PLSM, 199, 597, 0x10088},
    };
    for (const Row& row : rows)
    {
        particle.life = row.life;
        const Look look = Draw(row.type);
        const unsigned char* gradient = row.type == PT_FIRE ? state.fireGradient : state.plasmaGradient;
        EXPECT_EQ(look.r, gradient[row.entry]) << row.type << " life " << row.life;
        EXPECT_EQ(look.g, gradient[row.entry + 1]);
        EXPECT_EQ(look.b, gradient[row.entry + 2]);
        EXPECT_EQ(look.fa, 255);
        EXPECT_EQ(look.fr, look.r);
        EXPECT_EQ(look.mode, row.mode);
        EXPECT_EQ(look.result, 0);
    }
}

TEST_F(FlameLooks, ColdFlameRampPassesThroughItsFixedEntries)
{
    struct Row
    {
        int entry, r, g, b;
    };
    const Row rows[] = {{0, 0, 0, 0},       {1, 0, 0, 0},        {2, 1, 1, 2},       {50, 33, 31, 78},
                        {100, 64, 89, 138}, {150, 84, 150, 174}, {199, 94, 193, 196}};
    for (const Row& row : rows)
    {
        // The added 1 checks that halving rounds down: entry 50 is drawn from life 101, and the
        // last entry, 199, from life 399.
        particle.life = row.entry * 2 + 1; // halved by the draw
        const Look look = Draw(PT_CFLM);
        EXPECT_EQ(look.r, row.r) << row.entry;
        EXPECT_EQ(look.g, row.g) << row.entry;
        EXPECT_EQ(look.b, row.b) << row.entry;
        EXPECT_EQ(look.mode, PixelMode::FireAdd);
    }
}

TEST_F(FlameLooks, SmokeIsCachedAndEmbersFollowTheirTmp)
{
    const Look smoke = Draw(PT_SMKE);
    EXPECT_EQ(smoke.result, 1);
    EXPECT_EQ(smoke.mode, PixelMode::FireBlend);
    EXPECT_EQ(smoke.r, 55);
    EXPECT_EQ(smoke.fa, 75);

    particle.life = 40;
    // The channels are 16, 32 and 48, so the factor is 60 / 48 = 1.25 and the result 20, 40 and
    // 60.
    particle.ctype = 0x102030; // too dark: scaled until its largest channel is 60
    particle.tmp = 1;
    Look glow = Draw(PT_EMBR);
    EXPECT_EQ(glow.r, 20);
    EXPECT_EQ(glow.g, 40);
    EXPECT_EQ(glow.b, 60);
    EXPECT_EQ(glow.mode, 0x10108);
    EXPECT_EQ(glow.fa, 100);
    EXPECT_EQ(glow.a, 220);

    particle.ctype = 0;
    particle.tmp = 0;
    // The top byte is the weight, 0x80 = 128, leaving 127 for the old colour. Red becomes (127 +
    // 32640) >> 8 = 127 and green 254 >> 8 = 0. With ctype 0 the old colour is the one Look starts
    // with.
    particle.dcolour = 0x80FF0000; // half red decoration
    Look spark = Draw(PT_EMBR);
    EXPECT_EQ(spark.mode, 0x90);
    EXPECT_EQ(spark.a, 160);
    EXPECT_EQ(spark.r, (1 * 127 + 255 * 128) >> 8);
    EXPECT_EQ(spark.g, (2 * 127) >> 8);

    particle.tmp = 2;
    EXPECT_EQ(Draw(PT_EMBR).mode, 0x10001);
}

TEST_F(FlameLooks, CoalGreysWithItsHottestTemperatureAndWoodChars)
{
    particle.tmp2 = 595; // 300 K above room temperature
    particle.temp = 300.0f;
    Look coal = Draw(PT_COAL);
    EXPECT_EQ(coal.r, coal.g);
    EXPECT_EQ(coal.g, coal.b);
    // The grey comes from tmp2, not from the current temperature: 595 - 295.15 = 299.85, a third
    // of that is 99.95, and with the starting 1 it truncates to 100. The 300 K in temp would give
    // only 2.
    EXPECT_EQ(coal.r, static_cast<int>(1 + 299.85 * 0.33333334f));

    particle.temp = 700.0f; // glowing: the fixed red offsets
    coal = Draw(PT_COAL);
    // The grey of 100 from tmp2 stays as the base and the glow is added to it. The sum is 314, so
    // the draw function does not hold its channels to 255.
    EXPECT_EQ(coal.r, static_cast<int>(100 + 214.93618424443196));

    particle.tmp = 0;
    particle.temp = 700.0f;
    Look wood = Draw(PT_WOOD);
    // Charring subtracts fixed amounts from the starting colour, and the channels go below zero:
    // -99, -73 and -12.
    EXPECT_EQ(wood.r, 1 - 100);
    EXPECT_EQ(wood.g, 2 - 75);
    EXPECT_EQ(wood.b, 3 - 15);
}

class FuelStep : public ElementStepFixture
{
};

TEST_F(FuelStep, CoalBurnsOnlyOnceLitAndEndsAsFire)
{
    const int coal = Place(PT_COAL, kX, kY);
    RunSteps(coal, 200);
    EXPECT_EQ(sim->particles[coal].life, 110);
    EXPECT_EQ(Count(PT_FIRE), 0);

    // Below its resting life of 110 the coal counts down by one a step. Three steps bring it to 0
    // while it is still coal, and only the fourth turns it into fire and returns 1.
    sim->particles[coal].life = 3;
    RunStep(coal);
    RunStep(coal);
    RunStep(coal);
    EXPECT_EQ(sim->particles[coal].life, 0);
    EXPECT_EQ(sim->particles[coal].type, PT_COAL);
    EXPECT_EQ(RunStep(coal), 1);
    EXPECT_EQ(sim->particles[coal].type, PT_FIRE);
    EXPECT_GT(Count(PT_FIRE), 1); // it spat fire while burning
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(FuelStep, PressureStartsTheCrushCountdownOfCoal)
{
    const int coal = Place(PT_COAL, kX, kY);
    // Pressure is needed for one step only. That step starts the countdown, which then runs on
    // without pressure: steps 2 to 40 change nothing and step 41 breaks the coal.
    sim->pressure[kY / kCellSize][kX / kCellSize] = 5.0f;
    RunStep(coal);
    sim->pressure[kY / kCellSize][kX / kCellSize] = 0.0f;
    for (int i = 2; i <= 40; i++)
    {
        EXPECT_EQ(RunStep(coal), 0) << i;
    }
    EXPECT_EQ(sim->particles[coal].type, PT_COAL);
    EXPECT_EQ(RunStep(coal), 1);
    EXPECT_EQ(sim->particles[coal].type, PT_BCOL);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(FuelStep, BrokenCoalReactsWithDustOnEvenSlotsAndWithPressedMetals)
{
    // The reaction depends on the parity of the particle's slot, so the order of these placements
    // matters and the assertions below check it. The odd one is stepped first, because the even
    // one uses up the dust.
    const int dust = Place(PT_DUST, kX, kY);
    const int odd = Place(PT_BCOL, kX + 1, kY);
    const int even = Place(PT_BCOL, kX - 1, kY);
    ASSERT_EQ(odd % 2, 1);
    ASSERT_EQ(even % 2, 0);
    EXPECT_EQ(RunStep(odd), 0);
    EXPECT_EQ(sim->particles[dust].type, PT_DUST);
    EXPECT_EQ(RunStep(even), 1);
    EXPECT_EQ(sim->particles[even].type, PT_GUNP);
    EXPECT_EQ(sim->particles[dust].type, 0);

    sim->Clear();
    const int broken = Place(PT_BCOL, kX, kY);
    const int metal = Place(PT_METL, kX, kY + 1);
    const int iron = Place(PT_IRON, kX + 1, kY + 1);
    EXPECT_EQ(RunStep(broken), 0);
    // The step before this one is the control without pressure. Now the metal is converted and the
    // broken coal is used up, while the iron, equally close, stays as it was.
    sim->pressure[kY / kCellSize][kX / kCellSize] = 11.0f;
    EXPECT_EQ(RunStep(broken), 1);
    EXPECT_EQ(sim->particles[metal].type, PT_INST);
    EXPECT_EQ(sim->particles[iron].type, PT_IRON);
    EXPECT_EQ(Count(PT_BCOL), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(FuelStep, HotWoodTurnsToCoalOnEveryTenthSlotAndGunpowderMakesIgnitionCord)
{
    PlaceRect(PT_WOOD, 50, 50, 69, 50);
    // The row of 20 wood pixels on a fresh field takes slots 0 to 19, so the loop counter doubles
    // as the slot. Slots 0 and 10 turn to coal with tmp 50, and the others record their 900 K in
    // tmp.
    for (int index = 0; index < 20; index++)
    {
        sim->particles[index].temp = 900.0f;
        RunStep(index);
        EXPECT_EQ(sim->particles[index].type, index % 10 == 0 ? PT_COAL : PT_WOOD) << index;
        EXPECT_EQ(sim->particles[index].tmp, index % 10 == 0 ? 50 : 900) << index;
    }
    const int wood = Place(PT_WOOD, kX, kY);
    const int gunpowder = Place(PT_GUNP, kX + 1, kY - 1);
    EXPECT_EQ(RunStep(wood), 1);
    EXPECT_EQ(sim->particles[wood].type, PT_IGNT);
    EXPECT_EQ(sim->particles[gunpowder].type, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(FuelStep, OxygenAndHydrogenCatchFireAndMarkTheirFlames)
{
    const int oxygen = Place(PT_O2, kX, kY);
    const int fire = Place(PT_FIRE, kX + 2, kY + 2);
    // Oxygen returns 0 although it has just become fire, while the hydrogen below returns 1. The
    // flag is set on the new flame and also on the flame that lit it.
    EXPECT_EQ(RunStep(oxygen), 0);
    EXPECT_EQ(sim->particles[oxygen].type, PT_FIRE);
    EXPECT_TRUE(sim->particles[oxygen].tmp & kFedByOxygen);
    EXPECT_TRUE(sim->particles[fire].tmp & kFedByOxygen);

    // Two pixels from the burning oxygen but four from the first fire, so the flame that lights it
    // is the oxygen's.
    const int hydrogen = Place(PT_H2, kX - 2, kY);
    EXPECT_EQ(RunStep(hydrogen), 1);
    EXPECT_EQ(sim->particles[hydrogen].type, PT_FIRE);
    EXPECT_TRUE(sim->particles[hydrogen].tmp & kFedByHydrogen);
    // The oxygen flame it lit burns at the hotter mixed temperature.
    EXPECT_FLOAT_EQ(sim->particles[oxygen].temp, 3473.0f);

    // High pressure keeps hydrogen from burning, and turns diesel into oil and water.
    sim->Clear();
    const int pressed = Place(PT_H2, kX, kY);
    Place(PT_FIRE, kX + 1, kY);
    sim->pressure[kY / kCellSize][kX / kCellSize] = 46.0f;
    EXPECT_EQ(RunStep(pressed), 0);
    EXPECT_EQ(sim->particles[pressed].type, PT_H2);
    // Added only after the step with fire, so that the first step shows the refusal to burn and
    // the second the reaction with diesel.
    const int diesel = Place(PT_DESL, kX - 1, kY);
    EXPECT_EQ(RunStep(pressed), 1);
    EXPECT_EQ(sim->particles[pressed].type, PT_OIL);
    EXPECT_EQ(sim->particles[diesel].type, PT_WATR);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(FuelStep, FusionOfHydrogenAndOxygen)
{
    // Fusion stacks its energy particles on one pixel, which only one of them can hold in the photon
    // map: the field is checked by its counts here.
    const int hydrogen = PlaceHot(PT_H2, kX, kY, 3000.0f);
    sim->pressure[kY / kCellSize][kX / kCellSize] = 60.0f;
    // Fusion happens by chance at this heat and pressure. The loop stops at the first change of
    // type, so exactly one neutron and one photon are expected.
    for (int i = 0; i < 100 && sim->particles[hydrogen].type == PT_H2; i++)
    {
        RunStep(hydrogen);
    }
    EXPECT_EQ(sim->particles[hydrogen].type, PT_NBLE);
    EXPECT_EQ(sim->particles[hydrogen].tmp, 1);
    EXPECT_GE(sim->particles[hydrogen].temp, 3750.0f);
    EXPECT_EQ(Count(PT_NEUT), 1);
    EXPECT_EQ(Count(PT_PHOT), 1);

    sim->Clear();
    const int oxygen = PlaceHot(PT_O2, kX, kY, 9990.0f);
    const int cx = kX / kCellSize;
    const int cy = kY / kCellSize;
    sim->pressure[cy][cx] = 251.0f;
    // Heat and pressure are already high enough here, so these steps show that gravity is the
    // missing condition. It is added below with nothing else changed.
    for (int i = 0; i < 50; i++)
    {
        RunStep(oxygen);
    }
    EXPECT_EQ(sim->particles[oxygen].type, PT_O2) << "no fusion without strong gravity";
    sim->gravityX[cy][cx] = 15.0f;
    sim->gravityY[cy][cx] = -6.0f;
    for (int i = 0; i < 100 && sim->particles[oxygen].type == PT_O2; i++)
    {
        RunStep(oxygen);
    }
    EXPECT_EQ(sim->particles[oxygen].type, PT_BRMT);
    EXPECT_FLOAT_EQ(sim->particles[oxygen].temp, 9999.0f);
    EXPECT_EQ(Count(PT_GRVT), 1);
    // The reaction drives both values up from just below: 9990 K to 9999 K and a pressure of 251
    // to 256.
    EXPECT_FLOAT_EQ(sim->pressure[cy][cx], 256.0f);
}

// Whole frames: fuels burning on a tiny field.
TEST_F(FuelStep, FireOverWoodBurnsOutIntoSmoke)
{
    PlaceRect(PT_WOOD, 100, 200, 119, 209);
    PlaceRect(PT_FIRE, 100, 198, 119, 199);
    bool sawSmoke = false;
    int frame = 0;
    // A fatal assertion inside a helper only leaves that helper, so the loop has to ask
    // HasFatalFailure itself to stop. The block starts as 20 by 10 wood pixels, the 200 compared
    // against below.
    for (; frame < 400 && !HasFatalFailure() && !sawSmoke; frame++)
    {
        RunFrames(1);
        sawSmoke = Count(PT_SMKE) > 0;
    }
    EXPECT_LT(Count(PT_WOOD), 200) << "the wood caught fire";
    EXPECT_TRUE(sawSmoke);
}

TEST_F(FuelStep, HydrogenAndOxygenBurnedTogetherLeaveWater)
{
    for (int x = 100; x < 130; x++)
    {
        for (int y = 100; y < 110; y++)
        {
            // A checkerboard gives every gas pixel direct neighbours of the other gas, so flames
            // can pick up both feeding flags, which water requires.
            Place((x + y) % 2 ? PT_H2 : PT_O2, x, y);
        }
    }
    // The gas ends at y 109, so this flame starts two pixels below it.
    Place(PT_FIRE, 115, 111);
    int frame = 0;
    for (; frame < 300 && !HasFatalFailure() && Count(PT_DSTW) + Count(PT_WTRV) == 0; frame++)
    {
        RunFrames(1);
    }
    // The water comes out of flames hot enough to boil it at once.
    EXPECT_GT(Count(PT_DSTW) + Count(PT_WTRV), 0);
}

// Whole frames: a hot flame at the end of its life neither smokes nor lingers.
TEST_F(FireStep, HotFlameDiesWhenItsLifeRunsOut)
{
    // The walls keep the flame and whatever it leaves close by while whole frames move the
    // particles.
    WallIn(96, 96, 104, 104);
    const int fire = PlaceHot(PT_FIRE, 100, 100, 700.0f);
    // Life is counted down by the frame, not by the burn step, which is why the 700 K flame in the
    // table of single steps is still fire. Here life 2 becomes 1 in the first frame, and the flame
    // is gone within the next two.
    sim->particles[fire].life = 2;
    RunFrames(1);
    EXPECT_EQ(sim->particles[fire].type, PT_FIRE);
    EXPECT_EQ(sim->particles[fire].life, 1);
    RunFrames(2);
    EXPECT_EQ(Count(PT_FIRE), 0);
    EXPECT_EQ(Count(PT_SMKE), 0);
}
