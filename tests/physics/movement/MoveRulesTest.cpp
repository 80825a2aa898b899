/*
 * Checks what ClassifyMove answers when a mover tries a pixel, and how a spark fills connected
 * wire. An answer of 0 refuses the move, 1 and 2 are two ways of allowing it, and a table entry of
 * 3 leaves the choice to the occupant's state. Chosen cases come first, each built by placing an
 * occupant or a wall; later a random patch is asked for every mover and compared with
 * LiteralMoveRule, which applies table, occupant and wall in that order. FloodSpark is tried on
 * two crossing wires, where the direction of the flood decides whether the crossing is sparked.
 */
#include "SimulationFixture.h"

#include "physics/tables/ElementIds.h"

namespace
{
class MoveRules : public SimulationFixture
{
protected:
    // The rule for a mover entering (150, 150), with the given occupant placed there first (0: none).
    int Rule(int mover, int occupant)
    {
        // The field is emptied first, so that the occupant of an earlier case cannot answer for
        // this one. A null last argument means that the occupant is not wanted back.
        sim->Clear();
        if (occupant != 0)
        {
            Place(occupant, 150, 150);
        }
        return sim->ClassifyMove(mover, 150, 150, nullptr);
    }
};

TEST_F(MoveRules, TheTableFollowsWeightsAndTheSpecialRows)
{
    struct Case
    {
        const char* name;
        int mover, occupant, rule;
    };
    // The rule depends on who moves: sand enters water with 1, but water is refused by sand with
    // 0. Empty space is asked as occupant 0 and need not give 1, as the proton and the figure
    // show.
    const Case cases[] = {
        {"sand sinks into water", PT_SAND, PT_WATR, 1},
        {"water does not enter sand", PT_WATR, PT_SAND, 0},
        {"sand into space", PT_SAND, 0, 1},
        {"stone onto sand", PT_STNE, PT_SAND, 0},
        {"nothing enters gel", PT_DUST, PT_GEL, 0},
        {"neutron into mercury", PT_NEUT, PT_MERC, 1},
        {"neutron into wood", PT_NEUT, PT_WOOD, 1},
        {"neutron through water", PT_NEUT, PT_WATR, 2},
        {"photon through water", PT_PHOT, PT_WATR, 2},
        {"photon onto sand", PT_PHOT, PT_SAND, 0},
        {"photon into space", PT_PHOT, 0, 1},
        {"proton into space", PT_PROT, 0, 2},
        {"proton onto diamond", PT_PROT, PT_DMND, 0},
        {"photon onto embers", PT_PHOT, PT_EMBR, 0},
        {"proton through embers", PT_PROT, PT_EMBR, 2},
        {"figure through water", PT_STKM, PT_WATR, 2},
        {"figure into space", PT_STKM, 0, 2},
        {"figure onto sand", PT_STKM, PT_SAND, 0},
        {"sand into a hole", PT_SAND, PT_BHOL, 1},
        {"anything onto insulation", PT_SAND, PT_CNCT, 0},
        {"ANAR into a vent", PT_ANAR, PT_WHOL, 1},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(Rule(test.mover, test.occupant), test.rule) << test.name;
    }
    // The table is read directly here, mover first and occupant second, so these are wood entering
    // a neutron and sand entering a figure.
    EXPECT_EQ(sim->moveTable[PT_WOOD][PT_NEUT], 0);
    EXPECT_EQ(sim->moveTable[PT_SAND][PT_STKM], 0);
}

TEST_F(MoveRules, SpecialOccupantsDecideByTheirState)
{
    int crystal = Place(PT_LCRY, 150, 150);
    // The limits are tried on both sides: the crystal lets a photon through from life 6 on, the
    // pump only below life 10.
    sim->particles[crystal].life = 5;
    EXPECT_EQ(sim->ClassifyMove(PT_PHOT, 150, 150, nullptr), 0);
    sim->particles[crystal].life = 6;
    EXPECT_EQ(sim->ClassifyMove(PT_PHOT, 150, 150, nullptr), 2);

    int pump = Place(PT_GPMP, 160, 150);
    sim->particles[pump].life = 9;
    EXPECT_EQ(sim->ClassifyMove(PT_PHOT, 160, 150, nullptr), 2);
    sim->particles[pump].life = 10;
    EXPECT_EQ(sim->ClassifyMove(PT_PHOT, 160, 150, nullptr), 0);

    Place(PT_INVIS, 170, 150);
    // Pressure is kept per cell of 4 x 4 pixels, so pixel (170, 150) reads row 37, column 42.
    // Exactly 4.0 still refuses; the limit has to be exceeded.
    sim->pressure[150 / 4][170 / 4] = 4.0f;
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, 170, 150, nullptr), 0);
    sim->pressure[150 / 4][170 / 4] = 4.5f;
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, 170, 150, nullptr), 2);

    int hole = Place(PT_VOID, 180, 150);
    // With a ctype set, only that type is let in, and tmp 1 turns the choice round: water goes
    // from 1 to 0 and sand from 0 to 1.
    sim->particles[hole].ctype = PT_WATR;
    EXPECT_EQ(sim->ClassifyMove(PT_WATR, 180, 150, nullptr), 1);
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, 180, 150, nullptr), 0);
    sim->particles[hole].tmp = 1;
    EXPECT_EQ(sim->ClassifyMove(PT_WATR, 180, 150, nullptr), 0);
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, 180, 150, nullptr), 1);
}

TEST_F(MoveRules, WallsStopWhatTheyAreNotMadeFor)
{
    sim->wallMap[20][20] = WL_EHOLE; // pixels 80..83
    EXPECT_EQ(sim->ClassifyMove(PT_WATR, 81, 81, nullptr), 2) << "an unpowered E-hole swallows water";
    EXPECT_EQ(sim->ClassifyMove(PT_METL, 81, 81, nullptr), 1) << "a solid keeps its table value";
    // Any value but zero counts as power, and a powered E-hole leaves the table's value standing.
    sim->electricMap[20][20] = 1;
    EXPECT_EQ(sim->ClassifyMove(PT_WATR, 81, 81, nullptr), 1);
    // Column 21 covers pixels 84..87 and column 22 pixels 88..91, so x = 85 and x = 89 ask one
    // wall each.
    sim->wallMap[20][21] = WL_LIQD;
    EXPECT_EQ(sim->ClassifyMove(PT_WATR, 85, 81, nullptr), 1);
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, 85, 81, nullptr), 0);
    EXPECT_TRUE(sim->WallBlocksType(85, 81, PT_SAND));
    sim->wallMap[20][22] = WL_EWALL;
    EXPECT_TRUE(sim->WallBlocksType(89, 81, PT_WATR));
    sim->electricMap[20][22] = 3;
    EXPECT_FALSE(sim->WallBlocksType(89, 81, PT_WATR));

    int32_t occupant = 12345;
    // kFieldWidth is the first column past the right edge.
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, kFieldWidth, 0, &occupant), 0);
    EXPECT_EQ(occupant, 12345) << "outside the field the occupant is not written";
    int sand = Place(PT_SAND, 100, 100);
    // Water is refused by sand, yet the occupant is reported: the entry is written whatever the
    // answer.
    sim->ClassifyMove(PT_WATR, 100, 100, &occupant);
    EXPECT_EQ(occupant, PackMapEntry(PT_SAND, sand));
}

class SparkFlood : public SimulationFixture
{
protected:
    // Two one-pixel INST wires crossing at (200, 200): a horizontal and a vertical one, 21 pixels each.
    void PlaceCross()
    {
        for (int d = -10; d <= 10; d++)
        {
            Place(PT_INST, 200 + d, 200);
            // The crossing is placed once, by the horizontal wire, which makes 41 particles in
            // all.
            if (d != 0)
            {
                Place(PT_INST, 200, 200 + d);
            }
        }
    }
    // The crossing lies on both wires, so d = 0 counts it for either direction.
    int SparkedCount(bool horizontal)
    {
        int count = 0;
        for (int d = -10; d <= 10; d++)
        {
            count += horizontal ? ParticleAt(200 + d, 200).type == PT_SPRK
                                : ParticleAt(200, 200 + d).type == PT_SPRK;
        }
        return count;
    }
};

TEST_F(SparkFlood, CrossingWiresStaySeparate)
{
    PlaceCross();
    // Started at the left end, the flood takes the crossing along but does not turn into the other
    // wire, which therefore counts 1.
    EXPECT_EQ(sim->FloodSpark(190, 200, PT_SPRK, PT_INST), 1);
    EXPECT_EQ(SparkedCount(true), 21) << "the horizontal wire with the crossing";
    EXPECT_EQ(SparkedCount(false), 1) << "the vertical wire keeps all but the crossing";
    EXPECT_FIELD_CONSISTENT(*sim);

    sim->Clear();
    PlaceCross();
    // Started at the top, the flood sparks 10 pixels above and 10 below the crossing and leaves
    // the crossing itself as INST, so the horizontal wire counts 0.
    EXPECT_EQ(sim->FloodSpark(200, 190, PT_SPRK, PT_INST), 1);
    EXPECT_EQ(SparkedCount(false), 20) << "the vertical wire on both sides, jumping the crossing";
    EXPECT_EQ(SparkedCount(true), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(SparkFlood, NothingToFloodGivesOne)
{
    Place(PT_SAND, 100, 100);
    // The flood of 21 pixels also answers 1, so the result does not tell whether anything was
    // sparked.
    EXPECT_EQ(sim->FloodSpark(100, 100, PT_SPRK, PT_INST), 1);
    EXPECT_EQ(sim->FloodSpark(100, 101, 0, -1), 0) << "an empty pixel with nothing to fill";
    EXPECT_EQ(ParticleAt(100, 100).type, PT_SAND);
}
} // namespace

namespace
{
// ClassifyMove as the rule reads, step by step, for a pixel on the field: the table entry, the state of
// the occupants that decide case by case, then the wall of the cell.
int LiteralMoveRule(const Simulation& field, int type, int x, int y)
{
    const int32_t entry = field.particleMap[y][x];
    // The type comes from the particle and not from the map entry, whose type byte can be out of
    // date; only the index part of the entry is relied on.
    const int occupant = entry == 0 ? 0 : field.particles[MapEntryIndex(entry)].type & 0xFF;
    const Particle& target = field.particles[MapEntryIndex(entry)];
    auto has = [&field](int t, uint32_t bit) { return (field.elements[t].Properties & bit) != 0; };
    // A ctype of 0 lets everything in. Otherwise the match is compared with the low bit of tmp:
    // for ctype water and tmp 1, water gives true != true, so 0, and sand gives false != true, so
    // 1. A tmp of 2 acts like 0.
    auto voidRule = [&]()
    { return target.ctype == 0 || ((type == target.ctype) != ((target.tmp & 1) != 0)) ? 1 : 0; };
    int rule = field.moveTable[type][occupant];
    // A pair that none of the branches claims keeps the 3 as its answer, unless the wall below
    // changes it.
    if (rule == 3)
    {
        if (occupant == PT_LCRY && (type == PT_PHOT || type == PT_ELEC))
        {
            rule = target.life < 6 ? 0 : 2;
        }
        else if (occupant == PT_GPMP && type == PT_PHOT)
        {
            rule = target.life < 10 ? 2 : 0;
        }
        else if (occupant == PT_INVIS)
        {
            const float cellPressure = field.pressure[y / 4][x / 4];
            rule = cellPressure > 4.0f || cellPressure < -4.0f ? 2 : 0;
        }
        else if (occupant == PT_PVOD)
        {
            rule = target.life == 10 ? voidRule() : 0;
        }
        else if (occupant == PT_VOID)
        {
            rule = voidRule();
        }
        else if (occupant == PT_SWCH && type == PT_TRON)
        {
            // This returns at once, so the wall of the cell is not asked: a switch with life 10
            // answers 2 even under WL_WALL.
            return target.life > 9 ? 2 : 0;
        }
    }
    const int wall = field.wallMap[y / 4][x / 4];
    const bool powered = field.electricMap[y / 4][x / 4] != 0;
    if ((wall == WL_GAS && !has(type, ELEM_GAS)) || (wall == WL_ENRGY && !has(type, ELEM_ENERGY)) ||
        (wall == WL_LIQD && !has(type, ELEM_LIQUID)) || (wall == WL_POWDR && !has(type, ELEM_POWDER)) ||
        wall == WL_CNDTW || wall == WL_WALL || wall == WL_AIR || (wall == WL_EWALL && !powered))
    {
        return 0;
    }
    // This overrides the table, a refusal included: where neither mover nor occupant is solid, a 0
    // becomes 2.
    if (wall == WL_EHOLE && !powered && !has(type, ELEM_SOLID) && !has(occupant, ELEM_SOLID))
    {
        return 2;
    }
    return rule;
}
} // namespace

// Random occupants in random states on cells with random walls, power and pressure; every mover is asked
// at every pixel, and the answer and the occupant reported must be the rule's.
TEST_F(MoveRules, EveryMoverMeetsEveryOccupantStateAsTheRuleReads)
{
    // Half of the occupants are drawn from this list, so that the states which decide case by case
    // come up often.
    const int special[] = {PT_LCRY, PT_GPMP, PT_INVIS, PT_PVOD, PT_VOID, PT_SWCH, PT_WATR, PT_SAND, PT_GLAS};
    const int walls[] = {WL_ERASE, WL_ERASE, WL_ERASE, WL_CNDTW, WL_EWALL, WL_DTECT,
                         WL_LIQD,  WL_ABSRB, WL_WALL,  WL_AIR,   WL_POWDR, WL_CNDTR,
                         WL_EHOLE, WL_GAS,   WL_ENRGY, WL_NOAIR, WL_STRM};
    SeedRandom(kSeed);
    constexpr int kLeft = 40, kTop = 40, kSize = 24; // 6 x 6 cells
    for (int y = kTop; y < kTop + kSize; y++)
    {
        for (int x = kLeft; x < kLeft + kSize; x++)
        {
            if (Random() % 5 == 0)
            {
                continue;
            }
            const int type = Random() % 2 ? special[Random() % std::size(special)] : 1 + Random() % 179;
            const int index = sim->CreateParticle(-3, x, y, type, 0);
            if (index < 0)
            {
                continue;
            }
            Particle& particle = sim->particles[index];
            // Life 0..12 reaches both sides of the limits at 6 and 10, and tmp 0..2 includes a
            // value whose low bit is clear though it is not zero.
            particle.life = Random() % 13;
            particle.tmp = Random() % 3;
            particle.ctype = Random() % 3 == 0 ? 0 : 1 + Random() % 179;
        }
    }
    for (int cy = kTop / 4; cy < (kTop + kSize) / 4; cy++)
    {
        for (int cx = kLeft / 4; cx < (kLeft + kSize) / 4; cx++)
        {
            // Walls are drawn after the particles, so they have no say in which particles get
            // created.
            sim->wallMap[cy][cx] = static_cast<uint8_t>(walls[Random() % std::size(walls)]);
            // Power is 0 in half of the cells and 1..16 in the others. Pressure runs from -5.0 to
            // 5.0 in steps of 0.5, so it meets 4.0 and -4.0 exactly as well as values just beyond.
            sim->electricMap[cy][cx] = static_cast<uint8_t>(Random() % 2 * (1 + Random() % 16));
            sim->pressure[cy][cx] = static_cast<float>(Random() % 21 - 10) * 0.5f;
        }
    }
    // Some map entries name a particle that has since become another type.
    for (int k = 0; k < 20; k++)
    {
        const int32_t entry = sim->particleMap[kTop + Random() % kSize][kLeft + Random() % kSize];
        if (entry != 0)
        {
            // Only the particle changes; the map entry keeps the old type byte.
            sim->particles[MapEntryIndex(entry)].type = special[Random() % std::size(special)];
        }
    }
    int mismatches = 0;
    for (int mover = 0; mover < kElementSlots; mover++)
    {
        for (int y = kTop; y < kTop + kSize; y++)
        {
            for (int x = kLeft; x < kLeft + kSize; x++)
            {
                // Starting from -1 exposes an occupant that was not written, which a start of 0
                // would hide on empty pixels.
                int32_t occupant = -1;
                const int rule = sim->ClassifyMove(mover, x, y, &occupant);
                const int32_t entry = sim->particleMap[y][x];
                // The expected occupant joins the index bits of the map entry with the particle's
                // present type.
                const int32_t expectedOccupant =
                    entry == 0 ? 0 : (entry & ~0xFF) | (sim->particles[MapEntryIndex(entry)].type & 0xFF);
                const int expected = LiteralMoveRule(*sim, mover, x, y);
                // The count rises only when the answers differ, and it goes on past the five that
                // are printed.
                if ((rule != expected || occupant != expectedOccupant) && mismatches++ < 5)
                {
                    ADD_FAILURE() << "mover " << mover << " at (" << x << ", " << y << "): " << rule
                                  << ", expected " << expected;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    int32_t untouched = 12345;
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, kFieldWidth, 0, &untouched), 0);
    EXPECT_EQ(untouched, 12345);
    // The first type number past the table is refused too, even on a pixel of the field.
    EXPECT_EQ(sim->ClassifyMove(kElementSlots, kLeft, kTop, nullptr), 0);
}
