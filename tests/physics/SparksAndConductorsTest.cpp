/*
 * Steps single particles and checks what sparks, conductors, electrodes and the devices beside
 * them turn into. Most tests place one or two particles around (100, 100), write life, temperature
 * or tmp by hand, call RunStep on one index and read the same indices back; where many pairs share
 * one scheme, a table of rows feeds the loop. Reactions that come by chance are stepped in a loop
 * with an upper bound, and the loop renews life or power where these would run out. The electrode
 * search at the end is compared with a plain scan over the particles.
 */
#include "ElectronicsFixture.h"

#include "physics/air/Air.h"
#include "physics/element_types/Element_ETRD.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The point most tests build around. Divided by kCellSize it also gives the air cell whose
// pressure or blocking is checked, so moving it moves both together.
constexpr int kX = 100;
constexpr int kY = 100;

class Sparks : public ElectronicsFixture
{
};

// One spark beside one idle receiver: whether the charge passes in a single step of the spark.
TEST_F(Sparks, ConductionTable)
{
    // The defaults let most rows stop after conducts. Members are filled in order, so a row that
    // needs an offset must spell out both temperatures first, as the corner rows do with 295.15
    // twice.
    struct Row
    {
        const char* name;
        int sender;
        int receiver;
        bool insulated; // INSL midway between them
        int life;       // of the spark
        bool conducts;
        float senderTemp = 295.15f;
        float receiverTemp = 295.15f;
        // A distance of 2 leaves exactly one pixel between the pair, which is where the insulator
        // goes.
        int dx = 2;
        int dy = 0;
    };
    // Many rows come in pairs that differ in one value, so a failing name points at one rule.
    // Metal passes at life 3 and not at life 4; water needs life 2. The corner rows pin the reach:
    // offset (2, 2), a sum of 4, is refused from metal but accepted from a switch, while (1, 2), a
    // sum of 3, passes from metal.
    const Row rows[] = {
        {"metal to metal", PT_METL, PT_METL, false, 3, true},
        {"insulator midway blocks", PT_METL, PT_METL, true, 3, false},
        {"a young spark passes nothing", PT_METL, PT_METL, false, 4, false},
        {"water only from life 2", PT_METL, PT_WATR, false, 3, false},
        {"water at life 2", PT_METL, PT_WATR, false, 2, true},
        {"salt water at life 2", PT_METL, PT_SLTW, false, 2, true},
        {"NSCN never into PSCN", PT_NSCN, PT_PSCN, false, 3, false},
        {"PSCN into NSCN", PT_PSCN, PT_NSCN, false, 3, true},
        {"PSCN charges INST", PT_PSCN, PT_INST, false, 3, true},
        {"NSCN does not charge INST", PT_NSCN, PT_INST, false, 3, false},
        {"metal does not charge INST", PT_METL, PT_INST, false, 3, false},
        {"INST gives to NSCN", PT_INST, PT_NSCN, false, 3, true},
        {"INST gives nothing to PSCN", PT_INST, PT_PSCN, false, 3, false},
        {"INST gives nothing to metal", PT_INST, PT_METL, false, 3, false},
        {"electrode to metal", PT_ETRD, PT_METL, false, 3, true},
        {"electrode not to water", PT_ETRD, PT_WATR, false, 2, false},
        {"electrode not to noble gas", PT_ETRD, PT_NBLE, false, 3, false},
        {"insulated wire not to metal", PT_INWR, PT_METL, false, 3, false},
        {"insulated wire to PSCN", PT_INWR, PT_PSCN, false, 3, true},
        {"metal not into insulated wire", PT_METL, PT_INWR, false, 3, false},
        {"NSCN into insulated wire", PT_NSCN, PT_INWR, false, 3, true},
        {"cold NTCT not to NSCN", PT_NTCT, PT_NSCN, false, 3, false},
        {"hot NTCT to NSCN", PT_NTCT, PT_NSCN, false, 3, true, 400.0f},
        {"cold PTCT to NSCN", PT_PTCT, PT_NSCN, false, 3, true},
        {"hot PTCT not to NSCN", PT_PTCT, PT_NSCN, false, 3, false, 400.0f},
        {"NTCT to PSCN", PT_NTCT, PT_PSCN, false, 3, true},
        {"PSCN not into cold NTCT", PT_PSCN, PT_NTCT, false, 3, false},
        {"PSCN into hot NTCT", PT_PSCN, PT_NTCT, false, 3, true, 295.15f, 400.0f},
        {"NSCN into cold NTCT", PT_NSCN, PT_NTCT, false, 3, true},
        {"PSCN into cold PTCT", PT_PSCN, PT_PTCT, false, 3, true},
        {"PSCN not into hot PTCT", PT_PSCN, PT_PTCT, false, 3, false, 295.15f, 400.0f},
        {"metal not into warm quartz", PT_METL, PT_QRTZ, false, 3, false},
        {"metal into cold quartz", PT_METL, PT_QRTZ, false, 3, true, 295.15f, 100.0f},
        {"salt water not into cold quartz", PT_SLTW, PT_QRTZ, false, 3, false, 295.15f, 100.0f},
        {"switch not into PSCN", PT_SWCH, PT_PSCN, false, 3, false},
        {"switch into metal", PT_SWCH, PT_METL, false, 3, true},
        {"metal into noble gas", PT_METL, PT_NBLE, false, 3, true},
        {"never into sand", PT_METL, PT_SAND, false, 3, false},
        {"not across the corner", PT_METL, PT_METL, false, 3, false, 295.15f, 295.15f, 2, 2},
        {"from a switch across the corner", PT_SWCH, PT_METL, false, 3, true, 295.15f, 295.15f, 2, 2},
        {"a knight's move away", PT_METL, PT_METL, false, 3, true, 295.15f, 295.15f, 1, 2},
        {"beside, insulator elsewhere", PT_METL, PT_METL, false, 1, true, 295.15f, 295.15f, 1, 0},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        // The same seed before each row keeps its result independent of how many random numbers
        // earlier rows used, so rows can be added or reordered.
        SeedRandom(kSeed);
        const int spark = PlaceSpark(row.sender, kX, kY, row.life);
        sim->particles[spark].temp = row.senderTemp;
        const int receiver = PlaceHot(row.receiver, kX + row.dx, kY + row.dy, row.receiverTemp);
        if (row.insulated)
        {
            // The rows with an insulator keep the default offset (2, 0), so half of it gives (101,
            // 100), the single pixel in the gap.
            Place(PT_INSL, kX + row.dx / 2, kY + row.dy / 2);
        }
        RunStep(spark);
        // Comparing with conducts makes refusals count as much as passes: a row marked false fails
        // if the receiver is sparked.
        EXPECT_EQ(IsSparkOf(receiver, row.receiver), row.conducts) << row.name;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(Sparks, AnInsulatorNotMidwayDoesNotBlock)
{
    // With the receiver at offset (2, 1) the midpoint has x 101 however y is rounded. The
    // insulator at (100, 101) touches the spark but is not that midpoint, so the charge must still
    // pass.
    const int spark = PlaceSpark(PT_METL, kX, kY, 3);
    const int receiver = Place(PT_METL, kX + 2, kY + 1);
    Place(PT_INSL, kX, kY + 1);
    RunStep(spark);
    EXPECT_TRUE(IsSparkOf(receiver, PT_METL));
}

// When its life runs out a spark turns back into its conductor, which then rests.
TEST_F(Sparks, ExpiryRestoresTheConductor)
{
    struct Row
    {
        const char* name;
        int ctype;
        int becomes;
        int restLife;
        float temp; // after, from 500 K
    };
    // Rest life depends on the conductor: 4 for metal and PSCN, 64 for water, 54 for salt water,
    // 14 for a switch. Both waters and PSCN also drop from 500 K to 295.15 K, while metal and the
    // switch keep their heat. In the last three rows the ctype names no usable element, and the
    // spark falls back to metal.
    const Row rows[] = {
        {"metal", PT_METL, PT_METL, 4, 500.0f},        {"water", PT_WATR, PT_WATR, 64, 295.15f},
        {"salt water", PT_SLTW, PT_SLTW, 54, 295.15f}, {"switch", PT_SWCH, PT_SWCH, 14, 500.0f},
        {"PSCN", PT_PSCN, PT_PSCN, 4, 295.15f},        {"no ctype", 0, PT_METL, 4, 500.0f},
        {"out of range", 300, PT_METL, 4, 500.0f},     {"unavailable", PT_146, PT_METL, 4, 500.0f},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        const int spark = PlaceSpark(PT_METL, kX, kY, 0);
        // Written over the finished metal spark, so that numbers such as 0 and 300, which could
        // not be placed as conductors, can be tried as well.
        sim->particles[spark].ctype = row.ctype;
        sim->particles[spark].temp = 500.0f;
        // 0 says that the particle is still there after the step, although its type has changed. A
        // removed one gives 1, as the next test expects.
        EXPECT_EQ(RunStep(spark), 0) << row.name;
        EXPECT_EQ(sim->particles[spark].type, row.becomes) << row.name;
        EXPECT_EQ(sim->particles[spark].life, row.restLife) << row.name;
        EXPECT_EQ(sim->particles[spark].ctype, 0) << row.name;
        EXPECT_FLOAT_EQ(sim->particles[spark].temp, row.temp) << row.name;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(Sparks, ASparkInASparkIsRemoved)
{
    // Life 3 keeps expiry out of the picture: the removal must come from the ctype alone. Were it
    // kept, its end would turn it back into a spark.
    const int spark = PlaceSpark(PT_METL, kX, kY, 3);
    sim->particles[spark].ctype = PT_SPRK;
    EXPECT_EQ(RunStep(spark), 1);
    EXPECT_EQ(sim->particles[spark].type, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// A sparked conductor warms by 10 K per spark up to 663 K, only some kinds, never in legacy heat.
TEST_F(Sparks, SparkedConductorsWarm)
{
    struct Row
    {
        int receiver;
        float temp;
        bool legacy;
        float after;
    };
    // The limit is tested before the 10 K are added, so 662 K still rises to 672 K, above the
    // limit, while 663 K stays. Gold takes the spark at the same 300 K as iron but gains nothing.
    const Row rows[] = {
        {PT_METL, 300.0f, false, 310.0f}, {PT_METL, 662.0f, false, 672.0f}, {PT_METL, 663.0f, false, 663.0f},
        {PT_METL, 300.0f, true, 300.0f},  {PT_GOLD, 300.0f, false, 300.0f}, {PT_IRON, 300.0f, false, 310.0f},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        // Written for each row, so that the legacy setting of the fourth row cannot reach the gold
        // and iron rows after it.
        sim->legacyEnable = row.legacy;
        const int spark = PlaceSpark(PT_METL, kX, kY, 3);
        const int receiver = PlaceHot(row.receiver, kX + 1, kY, row.temp);
        RunStep(spark);
        // Without this a receiver that never took the spark would pass the rows that expect an
        // unchanged temperature.
        ASSERT_EQ(sim->particles[receiver].type, PT_SPRK) << row.receiver;
        EXPECT_FLOAT_EQ(sim->particles[receiver].temp, row.after) << row.receiver << " at " << row.temp;
    }
}

TEST_F(Sparks, SwitchesPumpsAndCrystalsAreWorkedByTheSemiconductors)
{
    struct Row
    {
        const char* name;
        int sender;
        int device;
        int startLife;
        int startTmp;
        int life; // after
        int tmp;  // after
    };
    // Switches and pumps keep their state in life: PSCN sets 10, and NSCN takes a device at 10
    // down to 9. The device at 5 is already on its way down and must not be set back to 9. The
    // crystal keeps its state in tmp instead, going from 0 to 2 or from 3 to 1 with life
    // untouched.
    const Row rows[] = {
        {"PSCN switches on", PT_PSCN, PT_SWCH, 0, 0, 10, 0},
        {"NSCN switches off", PT_NSCN, PT_SWCH, 10, 0, 9, 0},
        {"metal leaves the switch", PT_METL, PT_SWCH, 0, 0, 0, 0},
        {"PSCN turns a pump on", PT_PSCN, PT_PUMP, 0, 0, 10, 0},
        {"NSCN turns it off", PT_NSCN, PT_PUMP, 10, 0, 9, 0},
        {"NSCN leaves a switching-off pump", PT_NSCN, PT_HSWC, 5, 0, 5, 0},
        {"PSCN charges a crystal", PT_PSCN, PT_LCRY, 0, 0, 0, 2},
        {"NSCN discharges a lit one", PT_NSCN, PT_LCRY, 10, 3, 10, 1},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        const int spark = PlaceSpark(row.sender, kX, kY, 3);
        // Placed directly beside the spark, since a distance of 2, enough for conduction, is too
        // far for a crystal.
        const int device = Place(row.device, kX + 1, kY);
        sim->particles[device].life = row.startLife;
        sim->particles[device].tmp = row.startTmp;
        RunStep(spark);
        EXPECT_EQ(sim->particles[device].life, row.life) << row.name;
        EXPECT_EQ(sim->particles[device].tmp, row.tmp) << row.name;
    }
    // A crystal two pixels away is out of reach.
    sim->Clear();
    const int spark = PlaceSpark(PT_PSCN, kX, kY, 3);
    const int crystal = Place(PT_LCRY, kX + 2, kY);
    RunStep(spark);
    EXPECT_EQ(sim->particles[crystal].tmp, 0);
}

TEST_F(Sparks, NscnTurnsASparkedSwitchBackIntoAnIdleSwitch)
{
    const int spark = PlaceSpark(PT_NSCN, kX, kY, 3);
    // Here the switch is itself a spark, so NSCN has to give it back its type as well as the life
    // of 9 that an idle switch gets in the table above. Its own spark, at life 4, is not yet due
    // to end.
    const int sparkedSwitch = PlaceSpark(PT_SWCH, kX + 1, kY, 4);
    RunStep(spark);
    EXPECT_EQ(sim->particles[sparkedSwitch].type, PT_SWCH);
    EXPECT_EQ(sim->particles[sparkedSwitch].life, 9);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Sparks, AnIdleEmpIsTriggered)
{
    const int spark = PlaceSpark(PT_METL, kX, kY, 2);
    const int emp = Place(PT_EMP, kX + 1, kY);
    sim->flashIntensity = 39;
    RunStep(spark);
    EXPECT_EQ(sim->pendingEmpTriggers, 1);
    EXPECT_EQ(sim->flashIntensity, 40);
    EXPECT_EQ(sim->particles[emp].life, 220);
    // The EMP now holds life 220, so a second step of the same spark beside it must leave the
    // pending count at 1.
    RunStep(spark);
    EXPECT_EQ(sim->pendingEmpTriggers, 1) << "a triggered EMP waits for life 0";
}

TEST_F(Sparks, NobleGasIonisesAtTheEndOfItsSpark)
{
    // Life 1 is the last stage of the spark, where the gas may turn to plasma instead of going
    // back to rest.
    const int spark = PlaceSpark(PT_NBLE, kX, kY, 1);
    sim->particles[spark].temp = 6000.0f;
    RunStep(spark);
    // The gas keeps its index when it becomes plasma. This refers to the live particle, so the
    // checks through it have to come before the Clear below.
    const Particle& plasma = sim->particles[spark];
    EXPECT_EQ(plasma.type, PT_PLSM);
    EXPECT_EQ(plasma.ctype, PT_NBLE);
    // The new life varies by chance from 50 to 199, so only its range can be checked.
    EXPECT_GE(plasma.life, 50);
    EXPECT_LT(plasma.life, 200);
    EXPECT_EQ(plasma.tmp & 4, 4) << "it was hotter than 5273.15 K";
    EXPECT_FLOAT_EQ(plasma.temp, 3500.0f);
    EXPECT_FLOAT_EQ(sim->pressure[kY / kCellSize][kX / kCellSize], 1.0f);
    EXPECT_FIELD_CONSISTENT(*sim);

    // A fusing noble gas (tmp bit 0) does not.
    sim->Clear();
    const int fusing = PlaceSpark(PT_NBLE, kX, kY, 1);
    sim->particles[fusing].tmp = 1;
    RunStep(fusing);
    EXPECT_EQ(sim->particles[fusing].type, PT_SPRK);
}

TEST_F(Sparks, TeslaCoilThrowsLightningOnlyWithPower)
{
    for (int power : {4, 300})
    {
        sim->Clear();
        // The fixed seed makes the chances repeatable. Counting just the eight touching pixels,
        // 3000 steps give 24000 tries at 1 in 4506, or about five expected bolts, so the bound
        // leaves room for a late first one.
        SeedRandom(kSeed);
        const int spark = PlaceSpark(PT_TESC, kX, kY, 2);
        int thrown = 0;
        // With tmp 300 a bolt comes with chance 1 in 4506 per empty neighbour and step.
        for (int i = 0; i < 3000 && thrown == 0; i++)
        {
            // All three are put back before each step. Otherwise the spark would run out, and
            // power and temperature could drift away from the case under test.
            sim->particles[spark].tmp = power;
            sim->particles[spark].life = 2;
            sim->particles[spark].temp = 295.15f;
            RunStep(spark);
            thrown = Count(PT_LIGH);
        }
        // One line covers both cases: with power 300 a bolt must have come, with power 4 none may
        // come in the full 3000 steps.
        EXPECT_EQ(thrown > 0, power == 300) << power;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(Sparks, IronSplitsWaterAndTungstenHeats)
{
    const int iron = PlaceSpark(PT_IRON, kX, kY, 2);
    const int water = Place(PT_WATR, kX, kY - 1);
    // Splitting comes by chance, so 2000 is only a limit; the loop ends at the step in which the
    // water changes.
    for (int i = 0; i < 2000 && sim->particles[water].type == PT_WATR; i++)
    {
        // Renewed each time, so that the spark does not run out before the reaction comes.
        sim->particles[iron].life = 4;
        RunStep(iron);
    }
    // Either gas may take the water's place, so both are accepted.
    EXPECT_TRUE(sim->particles[water].type == PT_O2 || sim->particles[water].type == PT_H2);

    // Placed 100 pixels from the iron, so that the two halves of the test do not disturb each
    // other.
    const int tungsten = PlaceSpark(PT_TUNG, 200, kY, 4);
    sim->particles[tungsten].temp = 1000.0f;
    // A single step may cool the tungsten. Over 100 steps an average gain of 5.5 K adds up to
    // about 550 K, which a run of cooling steps does not cancel.
    for (int i = 0; i < 100; i++)
    {
        sim->particles[tungsten].life = 4;
        RunStep(tungsten);
    }
    EXPECT_GT(sim->particles[tungsten].temp, 1000.0f) << "on average it gains 5.5 K a step";
    // So close to zero one loss could make the temperature negative. It is checked after each
    // step, because a later gain would hide it.
    sim->particles[tungsten].temp = 1.0f;
    for (int i = 0; i < 20; i++)
    {
        sim->particles[tungsten].life = 4;
        RunStep(tungsten);
        ASSERT_GE(sim->particles[tungsten].temp, 0.0f);
    }
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Sparks, GoldTakesASparkAcrossAFourPixelGap)
{
    struct Row
    {
        int dx, dy, sparkLife;
        bool sparked;
    };
    // The spark must lie exactly 4 pixels away along one axis, on any of the four sides, with life
    // below 4. The last three rows each break one condition: too young at life 4, too near at 3
    // pixels, and off the axis at (4, 4).
    const Row rows[] = {{-4, 0, 1, true}, {4, 0, 3, true},  {0, -4, 2, true}, {0, 4, 1, true},
                        {4, 0, 4, false}, {3, 0, 1, false}, {4, 4, 1, false}};
    for (const Row& row : rows)
    {
        sim->Clear();
        const int gold = Place(PT_GOLD, kX, kY);
        PlaceSpark(PT_METL, kX + row.dx, kY + row.dy, row.sparkLife);
        // The gold is stepped here, not the spark: gold looks for the charge itself, so this reach
        // is its own and not that of the spark.
        RunStep(gold);
        EXPECT_EQ(IsSparkOf(gold, PT_GOLD), row.sparked)
            << row.dx << "," << row.dy << " life " << row.sparkLife;
    }
}

// An electrode spark at life 1 arcs to the nearest idle electrode through plasma.
TEST_F(Sparks, ElectrodeArcs)
{
    const int spark = PlaceSpark(PT_ETRD, kX, kY, 1);
    // Two idle electrodes stand in line with the spark. The arc must take the one at distance 8
    // and leave the one at 20 as it was.
    const int near = Place(PT_ETRD, kX + 8, kY);
    const int far = Place(PT_ETRD, kX + 20, kY);
    RunStep(spark);
    EXPECT_EQ(sim->particles[spark].type, PT_ETRD);
    // The sender goes back to an electrode with life 20, which keeps it from counting as idle,
    // while the target starts its own spark with life 9.
    EXPECT_EQ(sim->particles[spark].life, 20);
    EXPECT_TRUE(IsSparkOf(near, PT_ETRD));
    EXPECT_EQ(sim->particles[near].life, 9);
    EXPECT_EQ(sim->particles[far].type, PT_ETRD);
    // The electrodes stand at x 100 and 108, so the pixels 101 to 107 are filled, which makes 7.
    EXPECT_EQ(Count(PT_PLSM), 7) << "plasma fills the gap";
    EXPECT_FIELD_CONSISTENT(*sim);

    // An insulator midway stops the arc.
    sim->Clear();
    const int blocked = PlaceSpark(PT_ETRD, kX, kY, 1);
    Place(PT_ETRD, kX + 8, kY);
    // Halfway between 100 and 108. The sender then stays a spark and no plasma is made.
    Place(PT_INSL, kX + 4, kY);
    RunStep(blocked);
    EXPECT_EQ(sim->particles[blocked].type, PT_SPRK);
    EXPECT_EQ(Count(PT_PLSM), 0);
}

// Sets only the cell that covers (kX, kY). A test has to place its particle there for the pressure
// to reach it.
void SetPressure(Simulation& s, float pressure)
{
    s.pressure[kY / kCellSize][kX / kCellSize] = pressure;
}

TEST_F(Sparks, ConductorReactions)
{
    // Each row gives a name, the stepped element, its neighbour or 0 for none, an optional setup,
    // a number of steps and the two types expected afterwards. The setup receives the index of the
    // stepped particle first and that of the neighbour second. One step is given where the
    // reaction must come at once, hundreds or thousands where it comes by chance.
    const std::vector<ReactionRow> rows = {
        {"iron rusts in water", PT_IRON, PT_WATR, nullptr, 20000, PT_BMTL, PT_WATR},
        {"iron rusts at once in liquid oxygen", PT_IRON, PT_LO2, nullptr, 1, PT_BMTL, PT_LO2},
        {"resting iron does not rust", PT_IRON, PT_LO2,
         [](Simulation& s, int i, int) { s.particles[i].life = 3; }, 1, PT_IRON, PT_LO2},
        {"corrosion spreads into metal", PT_BMTL, PT_METL,
         [](Simulation& s, int i, int) { s.particles[i].tmp = 100000; }, 2000, PT_BMTL, PT_BMTL},
        {"spent corrosion breaks the metal", PT_BMTL, 0,
         [](Simulation& s, int i, int) { s.particles[i].tmp = 1; }, 20000, PT_BRMT, 0},
        {"gold reverses corrosion", PT_GOLD, PT_BMTL,
         [](Simulation& s, int, int n) { s.particles[n].tmp = 5; }, 500, PT_GOLD, PT_IRON},
        {"gold leaves plain broken metal", PT_GOLD, PT_BMTL, nullptr, 500, PT_GOLD, PT_BMTL},
        {"noble gas and dust make antimatter", PT_NBLE, PT_DUST, nullptr, 1, PT_ANAR, 0},
        {"hot tungsten melts", PT_TUNG, 0, [](Simulation& s, int i, int) { s.particles[i].temp = 4000.0f; },
         500, PT_LAVA, 0},
        {"tungsten shatters on a pressure jump", PT_TUNG, 0,
         [](Simulation& s, int, int) { SetPressure(s, 5.0f); }, 1, PT_BRMT, 0},
        {"sparked broken electronics turn exotic", PT_BREC, 0,
         [](Simulation& s, int i, int)
         {
             s.particles[i].life = 5;
             s.particles[i].temp = 9500.0f;
             SetPressure(s, 40.0f);
         },
         5000, PT_EXOT, 0},
        {"ceramic crumbles under suction", PT_CRMC, 0,
         [](Simulation& s, int, int) { SetPressure(s, -40.0f); }, 1, PT_CLST, 0},
        {"but not under less", PT_CRMC, 0, [](Simulation& s, int, int) { SetPressure(s, -20.0f); }, 100,
         PT_CRMC, 0},
    };
    RunReactionTable(rows, 0, -1);
}

TEST_F(Sparks, HotBrokenMetalMakesThermiteWithBrokenElectronics)
{
    const int metal = PlaceHot(PT_BRMT, kX, kY, 1000.0f);
    Place(PT_BREC, kX + 1, kY);
    // Ends with the first thermite, so that no further step can turn the remaining partner too.
    for (int i = 0; i < 40000 && Count(PT_THRM) == 0; i++)
    {
        RunStep(metal);
    }
    // One of the pair has become thermite and the other is left. The sum leaves open which of them
    // it was.
    EXPECT_EQ(Count(PT_THRM), 1);
    EXPECT_EQ(Count(PT_BRMT) + Count(PT_BREC), 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Fusion stacks its energy particles on one pixel, which only one of them can hold in the photon map.
TEST_F(Sparks, NobleGasFusesUnderHeatAndPressure)
{
    const int gas = PlaceHot(PT_NBLE, kX, kY, 6000.0f);
    SetPressure(*sim, 150.0f);
    // Ends with the step in which the gas changes type, so the heat, pressure and particle counts
    // below belong to a single fusion.
    for (int i = 0; i < 200 && sim->particles[gas].type == PT_NBLE; i++)
    {
        RunStep(gas);
    }
    EXPECT_EQ(sim->particles[gas].type, PT_CO2);
    EXPECT_GE(sim->particles[gas].temp, 6000.0f + 1750.0f);
    EXPECT_EQ(Count(PT_NEUT), 1);
    EXPECT_EQ(Count(PT_PHOT), 1);
    // The starting pressure of 150 plus 50 from one fusion.
    EXPECT_FLOAT_EQ(sim->pressure[kY / kCellSize][kX / kCellSize], 200.0f);
    EXPECT_FIELD_CONSISTENT(*sim, {false, true});
}

TEST_F(Sparks, TitaniumWallsBlockAir)
{
    // A 3 by 3 block, so that the grain in the centre has titanium on all eight sides.
    PlaceRect(PT_TTAN, kX - 1, kY - 1, kX + 1, kY + 1);
    const int lone = Place(PT_TTAN, 200, 200);
    // PlaceRect is used without an index, so the centre grain is looked up by its position.
    RunStep(IndexAt(kX, kY));
    EXPECT_EQ(sim->air->airBlocked[kY / kCellSize][kX / kCellSize], 1)
        << "inside a block it has no other neighbours";
    EXPECT_EQ(sim->air->heatBlocked[kY / kCellSize][kX / kCellSize], Air::kHeatBlockedBit);
    PlaceRect(PT_SAND, 199, 199, 201, 199);
    // The sand fills the rows above and below the lone grain; the pixels to its left and right
    // stay empty.
    PlaceRect(PT_SAND, 199, 201, 201, 201);
    RunStep(lone);
    EXPECT_EQ(sim->air->airBlocked[200 / kCellSize][200 / kCellSize], 0)
        << "a lone grain among sand lets air by";
}

// Brute force: the nearest idle electrode, by |dx| + |dy| of the truncated positions.
int NearestIdleDistance(const Simulation& sim, int index)
{
    // -1 serves both as "none found so far" and as the result without an idle electrode; a real
    // distance cannot be negative.
    int best = -1;
    for (int k = 0; k <= sim.highestIndex; k++)
    {
        const Particle& p = sim.particles[k];
        // Sparked electrodes have another type and drop out here, and resting ones have a life
        // above 0. The searcher is left out by index, whatever its state.
        if (k == index || p.type != PT_ETRD || p.life != 0)
        {
            continue;
        }
        // Positions are cut to whole pixels before subtracting: x 100.9 and 101.1 are 1 apart, not
        // 0.2.
        const int d = std::abs(static_cast<int>(p.x) - static_cast<int>(sim.particles[index].x)) +
                      std::abs(static_cast<int>(p.y) - static_cast<int>(sim.particles[index].y));
        best = best < 0 ? d : std::min(best, d);
    }
    return best;
}

// Uses the same measure as the scan. Two electrodes may be equally near, so the test compares
// distances and not indices.
int DistanceBetween(const Simulation& sim, int a, int b)
{
    return std::abs(static_cast<int>(sim.particles[a].x) - static_cast<int>(sim.particles[b].x)) +
           std::abs(static_cast<int>(sim.particles[a].y) - static_cast<int>(sim.particles[b].y));
}

TEST_F(Sparks, ElectrodeSearchAgreesWithBruteForce)
{
    const std::vector<Element_ETRD::Offset>& table = Element_ETRD::OffsetTable();
    // 313 is the number of offsets with |dx| + |dy| up to 12: 2 * 12 * 13 + 1.
    ASSERT_EQ(table.size(), 313u);
    EXPECT_EQ(table[0].distance, 0);
    // These entries fix the order among equal distances: the pixel above comes before the one with
    // dx -1.
    EXPECT_EQ(table[1].dx, 0);
    EXPECT_EQ(table[1].dy, -1);
    EXPECT_EQ(table[2].dx, -1);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), Element_ETRD::OffsetLess));

    // A few electrodes on a small field (no table walk) and many on a busy one (table walk first).
    for (int fillers : {0, 800})
    {
        for (unsigned seed = 1; seed <= 20; seed++)
        {
            sim->Clear();
            SeedRandom(seed);
            for (int i = 0; i < fillers; i++)
            {
                // Rows of 300 from (300, 300) on; the last of the 800 lands at (499, 302). The
                // electrodes stay below 240 on both axes, so the fillers only raise the particle
                // count.
                Place(PT_DMND, 300 + i % 300, 300 + i / 300);
            }
            const int searcher = PlaceSpark(PT_ETRD, 100 + Random() % 100, 100 + Random() % 100, 1);
            const int electrodes = 1 + Random() % 12;
            for (int e = 0; e < electrodes; e++)
            {
                // From 60 to 239, while the searcher stands between 100 and 199. Electrodes can so
                // lie on any side and well beyond the offsets in the table.
                const int x = 60 + Random() % 180;
                const int y = 60 + Random() % 180;
                // A pixel already taken is skipped, so a field may hold fewer electrodes than were
                // drawn.
                if (sim->particleMap[y][x] == 0)
                {
                    const int made = Place(PT_ETRD, x, y);
                    // About one in three is resting and must be passed over. With few electrodes
                    // there may be no idle one at all, which leads to the -1 case below.
                    sim->particles[made].life = Random() % 3 == 0 ? 5 : 0;
                }
            }
            // The second call starts with the idle count already marked valid by the first, so the
            // kept count must lead to an answer at the same distance.
            for (int call = 0; call < 2; call++)
            {
                SCOPED_TRACE(testing::Message()
                             << "fillers " << fillers << " seed " << seed << " call " << call);
                const int found = Element_ETRD::FindNearestIdleElectrode(sim.get(), searcher);
                const int expected = NearestIdleDistance(*sim, searcher);
                if (expected < 0)
                {
                    EXPECT_EQ(found, -1);
                }
                else
                {
                    ASSERT_GE(found, 0);
                    EXPECT_EQ(sim->particles[found].type, PT_ETRD);
                    EXPECT_EQ(sim->particles[found].life, 0);
                    EXPECT_EQ(DistanceBetween(*sim, found, searcher), expected);
                }
                EXPECT_TRUE(sim->idleElectrodeCountValid);
            }
        }
    }
}
} // namespace
