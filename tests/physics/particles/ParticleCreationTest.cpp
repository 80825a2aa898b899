/*
 * Checks how the simulation makes particles: what CreateParticle stores in the slot, what it
 * returns, and which maps, counters and figure records it updates on the way. Its first argument
 * picks the mode: -1 lets the move rules decide about an occupied pixel, -2 acts as the brush, -3
 * forces the creation, and a slot number remakes that particle in place. The result is a slot, or
 * -1 for a refusal, for wind, and for a brush stroke that only alters the occupant. Random start
 * values are predicted by replaying the seed's draws with FirstDraws, so those tests depend on the
 * order in which creation draws. EXPECT_FIELD_CONSISTENT then checks the field as a whole after
 * the individual values.
 */
#include "SimulationFixture.h"

#include "physics/element_types/Element_FILT.h"
#include "physics/particles/StickmanRecord.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
// Pixel (200, 150) lies in cell (50, 37) at four pixels a cell. The start value test sets the
// pressure of that cell and the lightning test its gravity, so both must use the same pixel for
// the particle.
constexpr int kX = 200;
constexpr int kY = 150;

using Draws = std::vector<int>;

// One row per creation. A type appears more than once where the variant changes the outcome, as
// with LIFE, LIGH and TESC.
struct StartCase
{
    const char* name;
    int type;
    // Passed as the last argument of CreateParticle. It is the rule number for LIFE, the power for
    // LIGH, where -1 asks for the default, and the wanted tmp for TESC.
    int variant;
    int drawCount; // Random() calls the creation makes
    // Writes only what differs from a zeroed particle at its element's temperature. A field that
    // the function leaves alone is therefore expected to be 0, which also catches start values
    // that leak in from another type.
    std::function<void(Particle&, const Draws&)> expect;
};

// Both components come from one speed and one angle in radians, so a case states its velocity the
// way creation draws it, not as two separate numbers.
void Polar(Particle& p, float speed, float angle)
{
    p.vx = speed * std::cos(angle);
    p.vy = speed * std::sin(angle);
}

// In the formulas the remainder sets the spread and the added constant the minimum: FIRE lives
// d[0] % 50 + 120, which is 120 to 169. The index into d is the position of the draw within the
// creation, so swapping two draws in the simulation fails a case even when the ranges stay the
// same. TESC shows a cap: 42 is kept while 500 becomes 300.
const StartCase kStartCases[] = {
    {"FIRE", PT_FIRE, 0, 1, [](Particle& p, const Draws& d) { p.life = d[0] % 50 + 120; }},
    {"LAVA", PT_LAVA, 0, 1, [](Particle& p, const Draws& d) { p.life = d[0] % 120 + 240; }},
    {"ICE", PT_ICEI, 0, 0, [](Particle& p, const Draws&) { p.ctype = PT_WATR; }},
    {"NEUT", PT_NEUT, 0, 3,
     [](Particle& p, const Draws& d)
     {
         // Life uses the third draw, after speed and angle. The speed factor is about 1/127, so
         // 128 to 255 becomes roughly 1.008 to 2.008, and the angle is a whole number of degrees
         // turned into radians.
         p.life = d[2] % 480 + 480;
         Polar(p, (d[0] % 128 + 128) * 0.007874016f, (d[1] % 360) * 0.01745328f);
     }},
    {"ACID", PT_ACID, 0, 0, [](Particle& p, const Draws&) { p.life = 75; }},
    {"CAUS", PT_CAUS, 0, 0, [](Particle& p, const Draws&) { p.life = 75; }},
    {"PHOT", PT_PHOT, 0, 1,
     [](Particle& p, const Draws& d)
     {
         p.life = 680;
         p.ctype = 0x3FFFFFFF;
         // Eight directions, 0.7854 radians or 45 degrees apart, all at speed 3. A draw of 10
         // leaves remainder 2 and so an angle of 90 degrees.
         Polar(p, 3.0f, (d[0] % 8) * 0.7854f);
     }},
    {"PLSM", PT_PLSM, 0, 1, [](Particle& p, const Draws& d) { p.life = d[0] % 150 + 50; }},
    {"CFLM", PT_CFLM, 0, 1, [](Particle& p, const Draws& d) { p.life = d[0] % 150 + 50; }},
    {"COAL", PT_COAL, 0, 0, [](Particle& p, const Draws&) { p.life = 110, p.tmp = 50; }},
    {"FUSE", PT_FUSE, 0, 0, [](Particle& p, const Draws&) { p.life = 50, p.tmp = 50; }},
    {"FSEP", PT_FSEP, 0, 0, [](Particle& p, const Draws&) { p.life = 50; }},
    {"EMBR", PT_EMBR, 0, 0, [](Particle& p, const Draws&) { p.life = 50; }},
    {"BCOL", PT_BCOL, 0, 0, [](Particle& p, const Draws&) { p.life = 110; }},
    {"MORT", PT_MORT, 0, 0, [](Particle& p, const Draws&) { p.vx = 2.0f; }},
    {"LIFE rule 5", PT_LIFE, 5, 0, [](Particle& p, const Draws&) { p.ctype = 5; }}, // tmp checked below
    {"LIFE variant 40", PT_LIFE, 40, 0, [](Particle&, const Draws&) {}},
    {"LIGH default", PT_LIGH, -1, 1,
     [](Particle& p, const Draws& d)
     {
         // The temperature is 150 times the life: 30 gives 4500, 20 gives 3000 and 55 gives 8250
         // in the three LIGH cases.
         p.life = 30, p.temp = 4500.0f, p.tmp2 = 4;
         // Adding 340 is the same as subtracting 20 on the circle, but it keeps the sum positive,
         // since % would pass a negative sign on. The heading lies between 250 (remainder 0) and
         // 289 (remainder 39), that is, about 270 or -90 degrees with a spread of 20 either way.
         p.tmp = (-90 + d[0] % 40 + 340) % 360; // vertical gravity: straight up
     }},
    {"LIGH power 20", PT_LIGH, 20, 1,
     [](Particle& p, const Draws& d)
     {
         p.life = 20, p.temp = 3000.0f, p.tmp2 = 4;
         p.tmp = (-90 + d[0] % 40 + 340) % 360;
     }},
    {"LIGH power 99", PT_LIGH, 99, 1,
     [](Particle& p, const Draws& d)
     {
         // A power of 99 is cut to 55 before the temperature is worked out, so the heat is capped
         // with the life.
         p.life = 55, p.temp = 8250.0f, p.tmp2 = 4;
         p.tmp = (-90 + d[0] % 40 + 340) % 360;
     }},
    {"TESC 42", PT_TESC, 42, 0, [](Particle& p, const Draws&) { p.tmp = 42; }},
    {"TESC 500", PT_TESC, 500, 0, [](Particle& p, const Draws&) { p.tmp = 300; }},
    {"DEUT", PT_DEUT, 0, 0, [](Particle& p, const Draws&) { p.life = 10; }},
    {"PUMP", PT_PUMP, 0, 0, [](Particle& p, const Draws&) { p.life = 10; }},
    {"GPMP", PT_GPMP, 0, 0, [](Particle& p, const Draws&) { p.life = 10; }},
    {"WARP", PT_WARP, 0, 1, [](Particle& p, const Draws& d) { p.life = d[0] % 95 + 70; }},
    {"PIPE", PT_PIPE, 0, 0, [](Particle& p, const Draws&) { p.life = 60; }},
    {"PPIP", PT_PPIP, 0, 0, [](Particle& p, const Draws&) { p.life = 60; }},
    {"FRZW", PT_FRZW, 0, 0, [](Particle& p, const Draws&) { p.life = 100; }},
    {"BIZR", PT_BIZR, 0, 0, [](Particle& p, const Draws&) { p.ctype = 0x47FFFF; }},
    {"BIZG", PT_BIZRG, 0, 0, [](Particle& p, const Draws&) { p.ctype = 0x47FFFF; }},
    {"BIZS", PT_BIZRS, 0, 0, [](Particle& p, const Draws&) { p.ctype = 0x47FFFF; }},
    {"VINE", PT_VINE, 0, 0, [](Particle& p, const Draws&) { p.tmp = 1; }},
    {"BRAY", PT_BRAY, 0, 0, [](Particle& p, const Draws&) { p.life = 30; }},
    {"SING", PT_SING, 0, 1, [](Particle& p, const Draws& d) { p.life = d[0] % 50 + 60; }},
    {"QRTZ", PT_QRTZ, 0, 1, [](Particle& p, const Draws& d) { p.tmp2 = d[0] % 11, p.pavg1 = 1.5f; }},
    {"PQRT", PT_PQRT, 0, 1, [](Particle& p, const Draws& d) { p.tmp2 = d[0] % 11; }},
    {"GLAS", PT_GLAS, 0, 0, [](Particle& p, const Draws&) { p.pavg1 = 1.5f; }},
    {"TUNG", PT_TUNG, 0, 0, [](Particle& p, const Draws&) { p.pavg1 = 1.5f; }},
    {"ELEC", PT_ELEC, 0, 1,
     [](Particle& p, const Draws& d)
     {
         p.life = 680;
         Polar(p, 2.0f, (d[0] % 360) * 0.01745328f);
     }},
    {"IGNC", PT_IGNT, 0, 0, [](Particle& p, const Draws&) { p.life = 3; }},
    {"TRON", PT_TRON, 0, 2,
     [](Particle& p, const Draws& d)
     {
         p.tmp2 = 4, p.life = 5;
         // Three values share tmp: bit 0 is set, bits 5 and 6 hold a number from 0 to 3, and the
         // angle in degrees starts at bit 7. Draws that leave 90 and 2 give 11520 + 64 + 1 =
         // 11585.
         p.tmp = ((d[0] % 360) << 7) | ((d[1] % 4) << 5) | 1;
     }},
    {"EXOT", PT_EXOT, 0, 0, [](Particle& p, const Draws&) { p.life = 1000, p.tmp = 244; }},
    {"SOAP", PT_SOAP, 0, 0, [](Particle& p, const Draws&) { p.tmp = -1, p.tmp2 = -1; }},
    {"MERC", PT_MERC, 0, 0, [](Particle& p, const Draws&) { p.tmp = 10; }},
    {"CLST", PT_CLST, 0, 1, [](Particle& p, const Draws& d) { p.tmp = d[0] % 7; }},
    {"DTEC", PT_DTEC, 0, 0, [](Particle& p, const Draws&) { p.tmp2 = 2; }},
    {"TSNS", PT_TSNS, 0, 0, [](Particle& p, const Draws&) { p.tmp2 = 2; }},
    {"PROT", PT_PROT, 0, 1,
     [](Particle& p, const Draws& d)
     {
         p.life = 680;
         // The 36 directions are 10 degrees apart, unlike ELEC and GRVT, which pick any whole
         // degree.
         Polar(p, 2.0f, (d[0] % 36) * 0.17453f);
     }},
    {"VIRS", PT_VIRS, 0, 0, [](Particle& p, const Draws&) { p.pavg1 = 250.0f; }},
    {"VRSS", PT_VRSS, 0, 0, [](Particle& p, const Draws&) { p.pavg1 = 250.0f; }},
    {"VRSG", PT_VRSG, 0, 0, [](Particle& p, const Draws&) { p.pavg1 = 250.0f; }},
    {"GRVT", PT_GRVT, 0, 2,
     [](Particle& p, const Draws& d)
     {
         // Here the angle is drawn before the life, so life reads d[1] although it is written
         // first.
         p.life = d[1] % 200 + 250, p.tmp = 7;
         Polar(p, 2.0f, (d[0] % 360) * 0.01745328f);
     }},
    {"CRMC", PT_CRMC, 0, 1, [](Particle& p, const Draws& d) { p.tmp2 = d[0] % 5; }},
    {"SAND (no special values)", PT_SAND, 0, 0, [](Particle&, const Draws&) {}},
};

class ParticleCreation : public SimulationFixture
{
};

// Runs the whole table, each case on a cleared field. A case is built twice, once by the
// simulation and once by its expect function, and the two particles are compared field by field.
TEST_F(ParticleCreation, EveryTypeStartsWithItsOwnValuesAndDrawsOnlyItsRandomNumbers)
{
    for (const StartCase& test : kStartCases)
    {
        SCOPED_TRACE(test.name);
        sim->Clear();
        // Gives the cell a pressure that is not zero, so that types which copy it into pavg1
        // (QRTZ, GLAS, TUNG) can be told from those that start at 0 or at a fixed value. It has to
        // follow Clear, which resets the pressure to 0.
        sim->pressure[kY / 4][kX / 4] = 1.5f;
        // One draw more than the creation should use. The extra one must be the next value out of
        // Random() afterwards, so a creation that draws too few or too many is caught even if its
        // fields happen to match. This works because FirstDraws leaves the generator at the start
        // of the sequence again.
        Draws draws = FirstDraws(kSeed, test.drawCount + 1);
        int index = sim->CreateParticle(-3, kX, kY, test.type, test.variant);
        ASSERT_GE(index, 0);
        EXPECT_EQ(Random(), draws[test.drawCount]) << "the creation drew a different number of values";

        Particle expected{};
        expected.type = test.type;
        // The same ceiling that creation applies: PLSM's record is hotter than 9999 and would fail
        // without it. LIGH overwrites this value in its own case.
        expected.temp = std::min(sim->elements[test.type].Temperature, 9999.0f);
        test.expect(expected, draws);
        const Particle& made = sim->particles[index];
        EXPECT_EQ(made.type, test.type);
        EXPECT_EQ(made.x, float(kX));
        EXPECT_EQ(made.y, float(kY));
        EXPECT_EQ(made.life, expected.life);
        EXPECT_EQ(made.ctype, expected.ctype);
        EXPECT_EQ(made.tmp2, expected.tmp2);
        // LIFE takes its tmp from the rule table in the simulation, not from a constant;
        // LifeTakesTheStateCountOfItsRule covers it.
        if (test.type != PT_LIFE)
        {
            EXPECT_EQ(made.tmp, expected.tmp);
        }
        EXPECT_FLOAT_EQ(made.vx, expected.vx);
        EXPECT_FLOAT_EQ(made.vy, expected.vy);
        EXPECT_FLOAT_EQ(made.temp, expected.temp);
        EXPECT_EQ(made.pavg0, 0.0f);
        EXPECT_EQ(made.pavg1, expected.pavg1);
        EXPECT_EQ(made.flags, 0u);
        EXPECT_EQ(made.dcolour, 0u);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(ParticleCreation, LifeTakesTheStateCountOfItsRule)
{
    int index = sim->CreateParticle(-3, kX, kY, PT_LIFE, 5);
    ASSERT_GE(index, 0);
    // Row 0 of lifeRules belongs to variant -1, so rule n sits in row n + 1 and rule 5 reads row
    // 6. Column 9 holds the number of states, and a new cell starts at the highest one, which is
    // one less than that number.
    EXPECT_EQ(sim->particles[index].tmp, sim->lifeRules[6][9] - 1);
    index = sim->CreateParticle(-3, kX + 1, kY, PT_LIFE, -1);
    EXPECT_EQ(sim->particles[index].ctype, -1);
    EXPECT_EQ(sim->particles[index].tmp, sim->lifeRules[0][9] - 1);
    index = sim->CreateParticle(-3, kX + 2, kY, PT_LIFE, 40);
    // A variant beyond the rules is not refused. The particle is made with ctype and tmp both 0.
    EXPECT_EQ(sim->particles[index].ctype, 0);
    EXPECT_EQ(sim->particles[index].tmp, 0);
}

TEST_F(ParticleCreation, NewParticleTakesTheFreeHeadAndTheMoveRulesDecideAnOccupiedPixel)
{
    int head = sim->freeHead;
    // Free slots form a list through their life field: freeHead names the first and its life the
    // next. It must be read before the creation, which overwrites life with the particle's own
    // value.
    int next = sim->particles[head].life;
    EXPECT_EQ(sim->CreateParticle(-1, 300, 200, PT_SAND, 0), head);
    EXPECT_EQ(sim->freeHead, next);
    // The maps are indexed by row and then column, [y][x], while CreateParticle takes x before y.
    EXPECT_EQ(sim->particleMap[200][300], PackMapEntry(PT_SAND, head));
    EXPECT_EQ(sim->typeCounts[PT_SAND], 1);
    EXPECT_EQ(sim->CreateParticle(-1, 300, 200, PT_SAND, 0), -1) << "sand does not enter sand";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleCreation, ForcedCreationReplacesTheMapEntryOfAnOccupiedPixel)
{
    int first = Place(PT_STNE, 300, 200);
    int second = sim->CreateParticle(-3, 300, 200, PT_SAND, 0);
    ASSERT_GE(second, 0);
    // The map has one entry per pixel, so the newcomer hides the stone. Both particles exist, but
    // a lookup at the pixel finds only the sand.
    EXPECT_EQ(sim->particleMap[200][300], PackMapEntry(PT_SAND, second));
    EXPECT_EQ(sim->particles[first].type, PT_STNE) << "the old particle stays, unmapped until the next frame";
}

// A refused call must leave the free list as it was and return -1. The head is compared after each
// case, because a slot that was taken and not given back would be lost for good.
TEST_F(ParticleCreation, RefusalsChangeNothing)
{
    Place(PT_STNE, 100, 100);
    // With one stone placed on a fresh field the head is 1, so this names slot 6, which is inside
    // the array but holds no particle. Creating in place needs a living particle to remake.
    int freeSlot = sim->freeHead + 5;
    struct Refusal
    {
        const char* name;
        int index, x, y, type;
    };
    const Refusal refusals[] = {
        {"x below the field", -1, -1, 100, PT_SAND},
        {"x beyond the field", -1, kFieldWidth, 100, PT_SAND},
        {"y beyond the field", -3, 100, kFieldHeight, PT_SAND},
        {"type above the wind", -1, 200, 200, 257},
        {"negative type", -1, 200, 200, -5},
        {"the eraser type", -3, 200, 200, PT_NONE},
        {"unavailable BRAN", -3, 200, 200, PT_146},
        {"default record 200", -3, 200, 200, 200},
        {"in place beyond the array", kMaxParticles, 200, 200, PT_SAND},
        {"in place on a free slot", freeSlot, 200, 200, PT_SAND},
        {"unknown mode", -4, 200, 200, PT_SAND},
        {"spark on empty space", -1, 200, 200, PT_SPRK},
        {"spark on stone", -2, 100, 100, PT_SPRK},
    };
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.name);
        int head = sim->freeHead;
        EXPECT_EQ(sim->CreateParticle(refusal.index, refusal.x, refusal.y, refusal.type, 0), -1);
        EXPECT_EQ(sim->freeHead, head);
        EXPECT_EQ(sim->particleMap[200][200], 0);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
    // Imitates a full array. It comes last because the real free list is cut off from here on, and
    // no consistency check follows.
    sim->freeHead = -1;
    EXPECT_EQ(sim->CreateParticle(-3, 200, 200, PT_SAND, 0), -1) << "no free slot";
}

// Remaking a particle in place has to undo the effects of its old type before the new one counts.
// If the idle electrode count or the type count were skipped, the totals would drift with each
// reuse of the slot.
TEST_F(ParticleCreation, InPlaceCreationRemakesTheParticleAndUndoesItsOldType)
{
    int etrd = Place(PT_ETRD, 120, 120);
    EXPECT_EQ(sim->idleElectrodeCount, 1);
    EXPECT_EQ(sim->CreateParticle(etrd, 120, 120, PT_WATR, -1), etrd);
    EXPECT_EQ(sim->idleElectrodeCount, 0);
    EXPECT_EQ(sim->typeCounts[PT_ETRD], 0);
    EXPECT_EQ(sim->typeCounts[PT_WATR], 1);
    EXPECT_EQ(sim->particleMap[120][120], PackMapEntry(PT_WATR, etrd));
    // Moved to another pixel: the old entry goes, the new one names the same slot.
    EXPECT_EQ(sim->CreateParticle(etrd, 121, 120, PT_STNE, -1), etrd);
    EXPECT_EQ(sim->particleMap[120][120], 0);
    EXPECT_EQ(sim->particleMap[120][121], PackMapEntry(PT_STNE, etrd));
    EXPECT_FIELD_CONSISTENT(*sim);
}

// A spark does not take a new slot. It turns the conductor already at the pixel into PT_SPRK,
// remembers the old type in ctype and sets life to 4.
TEST_F(ParticleCreation, SparkConvertsAConductorThatIsReady)
{
    struct SparkCase
    {
        const char* name;
        int conductor;
        float temp;
        int life;
        int legacy;
        // Tenths keep the table in whole numbers: 100 stands for a rise of 10 kelvin, so metal at
        // 295.15 ends at 305.15. Zero means that the spark is made but the temperature stays.
        int expected; // -1 refused, else the spark's temperature rise in tenths of a kelvin
    };
    const SparkCase cases[] = {
        {"cool metal warms", PT_METL, 295.15f, 0, 0, 100},
        {"hot metal stays", PT_METL, 700.0f, 0, 0, 0},
        {"legacy heat", PT_METL, 295.15f, 0, 1, 0},
        {"recovering metal", PT_METL, 295.15f, 3, 0, -1},
        {"tungsten does not warm", PT_TUNG, 295.15f, 0, 0, 0},
        {"iron warms", PT_IRON, 295.15f, 0, 0, 100},
    };
    for (const SparkCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        sim->Clear();
        sim->legacyEnable = test.legacy;
        int index = Place(test.conductor, 150, 150);
        sim->particles[index].temp = test.temp;
        // Life above 0 marks a conductor that is still recovering, so the case with 3 is refused
        // and stays metal. It is set after Place so that it replaces the start value.
        sim->particles[index].life = test.life;
        int result = sim->CreateParticle(-1, 150, 150, PT_SPRK, 0);
        if (test.expected < 0)
        {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(sim->particles[index].type, test.conductor);
            continue;
        }
        ASSERT_EQ(result, index);
        const Particle& spark = sim->particles[index];
        EXPECT_EQ(spark.type, PT_SPRK);
        EXPECT_EQ(spark.life, 4);
        EXPECT_EQ(spark.ctype, test.conductor);
        EXPECT_FLOAT_EQ(spark.temp, test.temp + test.expected / 10.0f);
        EXPECT_EQ(sim->particleMap[150][150], PackMapEntry(PT_SPRK, index));
        EXPECT_EQ(sim->typeCounts[test.conductor], 0);
        EXPECT_EQ(sim->typeCounts[PT_SPRK], 1);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(ParticleCreation, SparkOnWireOrCloneSetsTheirCtype)
{
    int wire = Place(PT_WIRE, 150, 150);
    // The wire keeps its type and only notes the spark in ctype, yet the call returns the wire's
    // slot and not -1. The clone below behaves alike, but stores PT_SPRK itself as the type to
    // copy.
    EXPECT_EQ(sim->CreateParticle(-1, 150, 150, PT_SPRK, 0), wire);
    EXPECT_EQ(sim->particles[wire].ctype, 1);
    EXPECT_EQ(sim->particles[wire].type, PT_WIRE);
    int clone = Place(PT_CLNE, 160, 150);
    EXPECT_EQ(sim->CreateParticle(-2, 160, 150, PT_SPRK, 0), clone);
    EXPECT_EQ(sim->particles[clone].ctype, PT_SPRK);
    EXPECT_EQ(sim->CreateParticle(-1, 170, 150, PT_SPRK, 0), -1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// One brush call must convert the whole connected run. The row from x 100 to 299 has 200 pieces,
// which is also the expected spark count; the piece at 301 is ready but lies behind the recovering
// one at 300, so the flood cannot reach it.
TEST_F(ParticleCreation, BrushSparkFloodsAWholeInstantWire)
{
    PlaceRect(PT_INST, 100, 200, 299, 200);
    int blocker = Place(PT_INST, 300, 200);
    sim->particles[blocker].life = 3;
    Place(PT_INST, 301, 200);
    EXPECT_EQ(sim->CreateParticle(-2, 100, 200, PT_SPRK, 0), IndexAt(100, 200));
    for (int x = 100; x < 300; x++)
    {
        ASSERT_EQ(ParticleAt(x, 200).type, PT_SPRK) << "at x " << x;
        EXPECT_EQ(ParticleAt(x, 200).ctype, PT_INST);
    }
    EXPECT_EQ(ParticleAt(300, 200).type, PT_INST) << "a recovering piece stops the flood";
    EXPECT_EQ(ParticleAt(301, 200).type, PT_INST);
    EXPECT_EQ(sim->typeCounts[PT_SPRK], 200);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Drawing over an occupant makes no particle, so each case returns -1 and keeps the occupant's
// type. What varies is whether the occupant accepts the drawn type into ctype and where the LIFE
// rule number goes: into tmp for clones and detectors, into the bits above the type for the
// converter and the ray.
TEST_F(ParticleCreation, BrushOverAnOccupantOnlySetsWhatItRemembers)
{
    struct DrawCase
    {
        const char* name;
        int occupant, type, variant;
        // A tmp of 0 means that the occupant's own value must be unchanged, not that it must be 0.
        // The ctype is compared as written; rule 5 in the converter is 5 << 8 | 0x4E = 0x54E,
        // packed like the ray case.
        int ctype, tmp; // expected afterwards
    };
    const DrawCase cases[] = {
        {"water into a clone", PT_CLNE, PT_WATR, 0, PT_WATR, 0},
        {"a figure is no clone type", PT_CLNE, PT_STKM, 0, 0, 0},
        {"life rule into a converter", PT_CONV, PT_LIFE, 5, 0x54E, 0},
        {"life rule into a clone", PT_CLNE, PT_LIFE, 5, PT_LIFE, 5},
        {"life beyond the rules", PT_CLNE, PT_LIFE, 30, PT_LIFE, 0},
        {"liquid into storage", PT_STOR, PT_WATR, 0, PT_WATR, 0},
        {"life is solid, refused by storage", PT_STOR, PT_LIFE, 5, 0, 0},
        {"solid refused by storage", PT_STOR, PT_METL, 0, 0, 0},
        {"semiconductor refused by a powered clone", PT_PCLN, PT_PSCN, 0, 0, 0},
        {"water into a powered breakable clone", PT_PBCN, PT_WATR, 0, PT_WATR, 0},
        {"detector of its own type", PT_DTEC, PT_DTEC, 0, 0, 0},
        {"life rule into a detector", PT_DTEC, PT_LIFE, 7, PT_LIFE, 7},
        {"frame refused by a piston", PT_PSTN, PT_FRME, 0, 0, 0},
        {"water into a piston", PT_PSTN, PT_WATR, 0, PT_WATR, 0},
        {"life rule into a deflecting ray", PT_DRAY, PT_LIFE, 3, (3 << 8) | PT_LIFE, 0},
        {"stone over sand", PT_SAND, PT_STNE, 0, 0, 0},
    };
    for (const DrawCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        sim->Clear();
        int index = Place(test.occupant, 150, 150);
        // Some types start with a tmp of their own, such as the 10 of MERC, so the value is noted
        // before the brush call and not assumed to be 0.
        int tmpBefore = sim->particles[index].tmp;
        EXPECT_EQ(sim->CreateParticle(-2, 150, 150, test.type, test.variant), -1);
        EXPECT_EQ(sim->particles[index].type, test.occupant);
        EXPECT_EQ(sim->particles[index].ctype, test.ctype);
        EXPECT_EQ(sim->particles[index].tmp, test.tmp == 0 ? tmpBefore : test.tmp);
        // Nothing new may be counted. The count is 1 only in the case that draws a detector over a
        // detector, where the occupant itself has the drawn type.
        EXPECT_EQ(sim->typeCounts[test.type], test.occupant == test.type ? 1 : 0);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(ParticleCreation, BrushOverACrayTakesTheTypeAndItsTemperature)
{
    int cray = Place(PT_CRAY, 150, 150);
    EXPECT_EQ(sim->CreateParticle(-2, 150, 150, PT_LAVA, 0), -1);
    EXPECT_EQ(sim->particles[cray].ctype, PT_LAVA);
    EXPECT_FLOAT_EQ(sim->particles[cray].temp, sim->elements[PT_LAVA].Temperature);
}

// Making the figure also makes its spawn point, and the map entry of the pixel names the spawn
// point, not the figure. A second figure of the same type is refused, while PT_STKM2 has its own
// record and its own spawn point.
TEST_F(ParticleCreation, StickFigureIsUniqueAndStandsOnItsSpawnPoint)
{
    int figure = sim->CreateParticle(-1, 200, 100, PT_STKM, -1);
    ASSERT_GE(figure, 0);
    EXPECT_EQ(sim->particles[figure].life, 100);
    EXPECT_TRUE(sim->stickman1.present);
    EXPECT_EQ(sim->particleMap[100][200], PackMapEntry(PT_SPAWN, sim->stickman1.spawnIndex));
    // The legs are placed relative to the body: 3 pixels to the left, 3 to the right and 12 down.
    // From (200, 100) that gives 197, 203 and 112.
    EXPECT_EQ(sim->stickman1.legPoints[4], 197.0f) << "foot 1 x";
    EXPECT_EQ(sim->stickman1.legPoints[5], 112.0f) << "foot 1 y";
    EXPECT_EQ(sim->stickman1.legPoints[14], 203.0f) << "previous foot 2 x";
    EXPECT_FIELD_CONSISTENT(*sim);

    int head = sim->freeHead;
    EXPECT_EQ(sim->CreateParticle(-1, 300, 100, PT_STKM, -1), -1);
    EXPECT_EQ(sim->freeHead, head) << "the refused figure's slot goes back on the free list";
    EXPECT_EQ(sim->CreateParticle(-1, 300, 100, PT_SPAWN, -1), -1) << "one spawn point at a time";
    EXPECT_EQ(sim->typeCounts[PT_STKM], 1);
    EXPECT_FIELD_CONSISTENT(*sim);

    int second = sim->CreateParticle(-1, 300, 100, PT_STKM2, -1);
    ASSERT_GE(second, 0);
    EXPECT_EQ(sim->particles[sim->stickman2.spawnIndex].type, PT_SPAWN2);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// A fighter's tmp is the number of its record. Records are handed out from the lowest free number,
// so on an empty table the fighters get 0 to 99 in order.
TEST_F(ParticleCreation, FightersTakeTheLowestFreeRecordUpToAHundred)
{
    std::vector<int> fighters;
    for (int i = 0; i < kFighterSlots; i++)
    {
        int index = sim->CreateParticle(-3, 10 + i, 50, PT_FIGH, -1);
        ASSERT_GE(index, 0) << "fighter " << i;
        EXPECT_EQ(sim->particles[index].tmp, i);
        fighters.push_back(index);
    }
    EXPECT_EQ(sim->fighterCount, 100);
    EXPECT_EQ(sim->fighterRecords[99].element, PT_DUST);
    int head = sim->freeHead;
    EXPECT_EQ(sim->CreateParticle(-3, 10, 60, PT_FIGH, -1), -1) << "the 101st fighter";
    EXPECT_EQ(sim->freeHead, head);
    EXPECT_FIELD_CONSISTENT(*sim);

    // Record 42 is freed first and 7 second. The 98 fighters left keep their numbers, and the next
    // one fills the lowest gap.
    sim->RemoveParticle(fighters[42]);
    sim->RemoveParticle(fighters[7]);
    EXPECT_EQ(sim->fighterCount, 98);
    int again = sim->CreateParticle(-3, 10, 60, PT_FIGH, -1);
    EXPECT_EQ(sim->particles[again].tmp, 7);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// ChangeParticleType keeps the fields of the old particle, so tmp may hold any number when a
// fighter comes about this way. Trusting it would let two fighters share a record, or index
// outside the table.
TEST_F(ParticleCreation, AFighterMadeByATypeChangeTakesARecordOfItsOwn)
{
    int fighter = sim->CreateParticle(-3, 100, 100, PT_FIGH, -1);
    ASSERT_EQ(sim->particles[fighter].tmp, 0);
    // Whatever its tmp named (outside the table, a free record, the other fighter's), it takes the
    // free record 1, and removing it gives that back.
    for (int tmp : {150, -3, 3, 0})
    {
        SCOPED_TRACE(tmp);
        int stray = Place(PT_SAND, 120, 100);
        sim->particles[stray].tmp = tmp;
        sim->ChangeParticleType(stray, 120, 100, PT_FIGH);
        ASSERT_EQ(sim->particles[stray].type, PT_FIGH);
        EXPECT_EQ(sim->particles[stray].tmp, 1);
        EXPECT_EQ(sim->fighterCount, 2);
        EXPECT_FIELD_CONSISTENT(*sim);
        sim->RemoveParticle(stray);
        EXPECT_EQ(sim->fighterCount, 1);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
    // Without a free record it gets a number past the last, which no record answers to.
    for (int i = 1; i < kFighterSlots; i++)
    {
        ASSERT_GE(sim->CreateParticle(-3, 10 + i, 50, PT_FIGH, -1), 0);
    }
    int stray = Place(PT_SAND, 120, 100);
    sim->ChangeParticleType(stray, 120, 100, PT_FIGH);
    EXPECT_EQ(sim->particles[stray].tmp, kFighterSlots);
    sim->RemoveParticle(stray);
    EXPECT_EQ(sim->fighterCount, kFighterSlots) << "a fighter without a record never lowers the count";
    sim->RemoveParticle(fighter);
    // The second call finds the slot already free and does nothing, so the count drops by one and
    // not by two.
    sim->RemoveParticle(fighter);
    EXPECT_EQ(sim->fighterCount, kFighterSlots - 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Two paths copy an element's temperature into a particle: creation itself, and the brush over a
// CRAY. Both must stop at 9999. The first assertion makes sure that PLSM still tests this at all.
TEST_F(ParticleCreation, StartingTemperaturesStayWithinTheFieldsRange)
{
    ASSERT_GT(sim->elements[PT_PLSM].Temperature, 9999.0f)
        << "plasma's record is hotter than a particle may be";
    int plasma = sim->CreateParticle(-3, 100, 100, PT_PLSM, -1);
    EXPECT_EQ(sim->particles[plasma].temp, 9999.0f);
    int cray = Place(PT_CRAY, 110, 100);
    sim->CreateParticle(-2, 110, 100, PT_PLSM, -1);
    EXPECT_EQ(sim->particles[cray].temp, 9999.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// The heading is the angle against gravity in whole degrees: the arctangent is taken in double precision
// before it is truncated. Under these fields a single-precision arctangent lands a degree off.
TEST_F(ParticleCreation, LightningHeadsAgainstGravityByTheDoublePrecisionAngle)
{
    struct Field
    {
        float gx, gy;
        int degrees; // (int)(atan2(-gy, gx) in degrees), computed in double precision
    };
    const Field fields[] = {
        {0.451999992f, -0.887099981f, 63},
        {-0.582199991f, 0.156000003f, -165},
        {-0.432799995f, -0.720299959f, 121},
        {-0.805199981f, 0.959599972f, -129},
    };
    // With only the field pulling, the heading depends on the two cell values set below. Ordinary
    // vertical gravity gives the -90 used in the LIGH start cases.
    sim->gravityMode = 1; // only the field pulls
    for (const Field& field : fields)
    {
        // Verifies the table against a double precision calculation first, so a failure further
        // down points to the simulation and not to a wrong expected angle. The factor turns
        // radians into degrees, and the cast cuts towards zero.
        ASSERT_EQ(static_cast<int>(std::atan2(static_cast<double>(-field.gy), static_cast<double>(field.gx)) *
                                   57.29577951308232),
                  field.degrees);
        sim->gravityX[kY / kCellSize][kX / kCellSize] = field.gx;
        sim->gravityY[kY / kCellSize][kX / kCellSize] = field.gy;
        const Draws draws = FirstDraws(kSeed, 1);
        const int lightning = sim->CreateParticle(-3, kX, kY, PT_LIGH, 20);
        ASSERT_GE(lightning, 0);
        // Same formula as in the start cases, with the field's angle in place of -90. An angle of
        // 63 and a remainder of 10 give 413 % 360 = 53. Even -165 stays positive after adding 340.
        EXPECT_EQ(sim->particles[lightning].tmp, (field.degrees + draws[0] % 40 + 340) % 360)
            << "field (" << field.gx << ", " << field.gy << ")";
        sim->RemoveParticle(lightning);
    }
}

// Wind adds 0.03 to the pixel's cell and to the neighbours to the right, below and diagonally
// below. Pixel (610, 383) is in cell (152, 95), the last of the 153 by 96 cells, so only that one
// can rise. No slot is used, hence the -1 and the untouched free list.
TEST_F(ParticleCreation, WindRaisesThePressureOfTheCellsUnderIt)
{
    EXPECT_EQ(sim->CreateParticle(-1, 610, 383, kWindType, -1), -1);
    EXPECT_FLOAT_EQ(sim->pressure[95][152], 0.03f);
    EXPECT_EQ(sim->pressure[94][152], 0.0f);
    EXPECT_EQ(sim->pressure[95][151], 0.0f);
    EXPECT_EQ(sim->CreateParticle(-2, 8, 8, kWindType, -1), -1);
    EXPECT_FLOAT_EQ(sim->pressure[2][2], 0.03f);
    EXPECT_FLOAT_EQ(sim->pressure[3][2], 0.03f);
    EXPECT_FLOAT_EQ(sim->pressure[2][3], 0.03f);
    EXPECT_FLOAT_EQ(sim->pressure[3][3], 0.03f);
    EXPECT_EQ(sim->highestIndex, 0);
    EXPECT_EQ(sim->freeHead, 0);
}

// At four pixels a cell, x 101 falls in column 25 and x 105 in column 26, both in row 25. The
// liquid wall refuses sand but lets water in.
TEST_F(ParticleCreation, BrushKeepsOutOfWallsAndOffPhotons)
{
    sim->wallMap[25][25] = WL_WALL;
    EXPECT_EQ(sim->CreateParticle(-2, 101, 101, PT_SAND, 0), -1);
    sim->wallMap[25][26] = WL_LIQD;
    EXPECT_EQ(sim->CreateParticle(-2, 105, 101, PT_SAND, 0), -1);
    EXPECT_GE(sim->CreateParticle(-2, 105, 102, PT_WATR, 0), 0);
    EXPECT_GE(sim->CreateParticle(-2, 200, 200, PT_PHOT, 0), 0);
    EXPECT_EQ(sim->CreateParticle(-2, 200, 200, PT_NEUT, 0), -1) << "an energy particle is there";
    EXPECT_FIELD_CONSISTENT(*sim);
}

// A new photon starts with all bits of 0x3FFFFFFF. The filter ANDs them with its own band, which
// leaves 0xFF00. Photon and filter can share the pixel because photons are listed in photonMap.
TEST_F(ParticleCreation, PhotonMadeOnAFilterLeavesWithTheFilteredWavelengths)
{
    int filter = Place(PT_FILT, 150, 150);
    sim->particles[filter].tmp = 1; // AND with the band
    sim->particles[filter].ctype = 0xFF00;
    int photon = sim->CreateParticle(-3, 150, 150, PT_PHOT, 0);
    ASSERT_GE(photon, 0);
    EXPECT_EQ(sim->particles[photon].ctype, 0xFF00);
    EXPECT_EQ(sim->photonMap[150][150], PackMapEntry(PT_PHOT, photon));
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Seven draws colour one grain: two for each channel and the last for the top byte, which ends up
// between 0 and 149.
TEST_F(ParticleCreation, PrettyPowderTintsEachGrain)
{
    sim->prettyPowder = 1;
    sim->sandEffectShift = 10;
    Draws d = FirstDraws(kSeed, 7);
    int sand = sim->CreateParticle(-3, 150, 150, PT_SAND, 0);
    uint32_t colour = sim->elements[PT_SAND].Colour;
    auto channel = [&](int c, int first)
    { return std::clamp(static_cast<int>(10 * 1.3 - 35 + c + d[first] % 40 + d[first + 1] % 30), 0, 255); };
    uint32_t expected = (uint32_t(d[6] % 150) << 24) | (uint32_t(channel((colour >> 16) & 0xFF, 0)) << 16) |
                        (uint32_t(channel((colour >> 8) & 0xFF, 2)) << 8) |
                        uint32_t(channel(colour & 0xFF, 4));
    EXPECT_EQ(sim->particles[sand].dcolour, expected);
    int water = sim->CreateParticle(-3, 151, 150, PT_WATR, 0);
    EXPECT_EQ(sim->particles[water].dcolour, 0u) << "only powders";
}

// The lookup goes by the displayed name, which can differ from the constant: "C-4" finds PT_PLEX
// and "vacu" finds PT_BHOL. The whole name has to match, so "sandy" does not find sand.
TEST_F(ParticleCreation, FindElementByNameIgnoresCaseAndSkipsUnavailable)
{
    EXPECT_EQ(sim->FindElementByName("sand"), PT_SAND);
    EXPECT_EQ(sim->FindElementByName("C-4"), PT_PLEX);
    EXPECT_EQ(sim->FindElementByName("vacu"), PT_BHOL);
    EXPECT_EQ(sim->FindElementByName("BRAN"), -1);
    EXPECT_EQ(sim->FindElementByName(""), -1);
    EXPECT_EQ(sim->FindElementByName("sandy"), -1);
}
} // namespace
