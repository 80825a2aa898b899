/*
 * Checks the table that says, for a mover type and an occupant type, how a move ends, then the
 * queries built on it. MoveRuleOracle derives each entry a second time, with the most specific
 * rule first, and one test compares the whole table with it. The other tests use hand-written
 * pairs and a few pixels set up through the fixture, so they do not depend on the oracle. The last
 * two cover the direction masks and the byte packing, which need no field.
 */
#include "SimulationFixture.h"

#include "physics/movement/NeighbourDirections.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>

namespace
{
bool In(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// The rule for one pair, decided by which rule of the table's construction has the last word on it,
// from the most specific down to the weight rule, rather than by replaying the construction's writes.
class MoveRuleOracle
{
public:
    explicit MoveRuleOracle(const Simulation& sim) : sim(sim) {}

    // The first test that matches decides, so the order of the tests is the rule itself. Moving a
    // block changes the result for pairs that match two of them.
    int Rule(int mover, int occupant) const
    {
        // Comes first because the column entries below do not look at the mover: type 0 against
        // PT_BHOL would otherwise get 1.
        if (mover == 0)
        {
            return 0;
        }
        // Zero is a real rule here (PT_DEST against PT_DMND), so -1 has to stand for "no entry".
        if (int single = SingleEntry(mover, occupant); single >= 0)
        {
            return single;
        }
        // Stands above the column entries because PT_INVIS is in both: a photon gets 2 there,
        // where other movers get 3.
        if (mover == PT_PHOT &&
            In(occupant, {PT_WATR, PT_CLNE, PT_DSTW, PT_SLTW, PT_PHOT, PT_GLAS, PT_GLOW, PT_PCLN, PT_BCLN,
                          PT_ISOZ, PT_ISZS, PT_INVIS, PT_FILT, PT_QRTZ, PT_PQRT, PT_H2, PT_PBCN}))
        {
            return 2;
        }
        // An empty pixel is not among the exceptions, so these two get 2 for it and not the 1 of
        // ordinary movers. The exceptions fall through: PT_VOID still ends as 3 by its column,
        // PT_DMND by weight.
        if (In(mover, {PT_PROT, PT_GRVT}) &&
            !In(occupant, {PT_DMND, PT_INSL, PT_VOID, PT_PVOD, PT_VIBR, PT_BVBR, PT_PRTI, PT_PRTO}))
        {
            return 2;
        }
        // The per-column writes that every mover's row gets. The ember row is also cleared column by
        // column as the movers run up, so of its own column writes only those for columns below its id
        // survive, and every other column from 1 up ends at 0.
        int column = ColumnEntry(mover, occupant);
        // An empty occupant is let through and reaches the 1 further down, which is why embers can
        // still enter an empty pixel.
        if (mover == PT_EMBR && occupant != 0)
        {
            return (column >= 0 && occupant < PT_EMBR) ? column : 0;
        }
        if (column >= 0)
        {
            return column;
        }
        // Figures against figures were already settled as 0 by the columns, and voids as 3, so
        // this covers what is left.
        if (In(mover, {PT_STKM, PT_STKM2, PT_FIGH}))
        {
            bool figuresEnter = occupant == 0 || Has(occupant, ELEM_LIQUID | ELEM_GAS) ||
                                In(occupant, {PT_PRTO, PT_SPAWN2, PT_SPAWN});
            return figuresEnter ? 2 : 0;
        }
        // Comes after the columns, so a spark's row is not all zero: it keeps the 1 for PT_BHOL
        // and the 3 for PT_VOID.
        if (mover == PT_SPRK)
        {
            return 0;
        }
        // Must precede the property and weight rules, which would otherwise read the record of
        // type 0 as if it were matter.
        if (occupant == 0)
        {
            return 1;
        }
        if (Has(mover, ELEM_ENERGY) && Has(occupant, ELEM_ENERGY))
        {
            return 2;
        }
        if (Has(mover, ELEM_NEUTRONS_SWAP) && occupant == PT_NEUT)
        {
            return 0;
        }
        if (mover == PT_NEUT)
        {
            // Asked before ELEM_NEUTRONS_PASS, so an element with both properties gives 1. With
            // none of them the weight rule below decides, as for stone, which refuses.
            if (Has(occupant, ELEM_NEUTRONS_ABSORBED | ELEM_NEUTRONS_SWAP))
            {
                return 1;
            }
            if (Has(occupant, ELEM_NEUTRONS_PASS))
            {
                return 2;
            }
        }
        // The comparison is strict: equal weights refuse, and so a type does not displace its own
        // kind by weight. PT_GEL refuses by weight whatever the mover.
        bool lighter = sim.elements[mover].Weight > sim.elements[occupant].Weight;
        return (lighter && occupant != PT_GEL) ? 1 : 0;
    }

private:
    // True when at least one of the given bits is set, not all of them.
    bool Has(int type, uint32_t bits) const { return (sim.elements[type].Properties & bits) != 0; }

    static int SingleEntry(int mover, int occupant)
    {
        struct Entry
        {
            int mover, occupant, rule;
        };
        // No pair appears twice, so the order of the entries has no effect.
        static const Entry entries[] = {
            {PT_DEST, PT_DMND, 0},  {PT_DEST, PT_CLNE, 0},  {PT_DEST, PT_PCLN, 0},  {PT_DEST, PT_BCLN, 0},
            {PT_DEST, PT_PBCN, 0},  {PT_NEUT, PT_INVIS, 2}, {PT_ELEC, PT_LCRY, 2},  {PT_ELEC, PT_EXOT, 2},
            {PT_ELEC, PT_GLOW, 2},  {PT_PHOT, PT_LCRY, 3},  {PT_PHOT, PT_GPMP, 3},  {PT_PHOT, PT_BIZR, 2},
            {PT_PHOT, PT_BIZRG, 2}, {PT_PHOT, PT_BIZRS, 2}, {PT_ELEC, PT_BIZR, 2},  {PT_ELEC, PT_BIZRG, 2},
            {PT_ELEC, PT_BIZRS, 2}, {PT_BIZR, PT_FILT, 2},  {PT_BIZRG, PT_FILT, 2}, {PT_ANAR, PT_WHOL, 1},
            {PT_ANAR, PT_NWHL, 1},  {PT_ELEC, PT_DEUT, 1},  {PT_THDR, PT_THDR, 2},  {PT_EMBR, PT_EMBR, 2},
            {PT_TRON, PT_SWCH, 3},
        };
        for (const Entry& entry : entries)
        {
            if (entry.mover == mover && entry.occupant == occupant)
            {
                return entry.rule;
            }
        }
        return -1;
    }

    // Returns -1 where no column rule applies. The vibranium columns depend on the mover: energy
    // gets 1, while other matter gets -1 and goes on to the later rules.
    int ColumnEntry(int mover, int occupant) const
    {
        if (In(occupant, {PT_BHOL, PT_NBHL}))
        {
            return 1;
        }
        if (In(occupant, {PT_STKM, PT_STKM2, PT_FIGH, PT_CNCT, PT_EMBR}))
        {
            return 0;
        }
        if (In(occupant, {PT_INVIS, PT_PVOD, PT_VOID}))
        {
            return 3;
        }
        if (Has(mover, ELEM_ENERGY) && In(occupant, {PT_VIBR, PT_BVBR}))
        {
            return 1;
        }
        return -1;
    }

    const Simulation& sim;
};

using MoveTable = SimulationFixture;

TEST_F(MoveTable, EveryPairFollowsTheConstructionRules)
{
    MoveRuleOracle oracle(*sim);
    int mismatches = 0;
    std::ostringstream first;
    for (int mover = 0; mover < kElementSlots; mover++)
    {
        for (int occupant = 0; occupant < kElementSlots; occupant++)
        {
            int expected = oracle.Rule(mover, occupant);
            // The counter rises on every mismatch because it stands after the comparison, but only
            // the first ten are written out, which keeps a broadly wrong table readable.
            if (sim->moveTable[mover][occupant] != expected && mismatches++ < 10)
            {
                first << " [" << mover << "][" << occupant << "] is " << int(sim->moveTable[mover][occupant])
                      << ", expected " << expected << ";";
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << first.str();
}

// Literal expectations, so that an error shared by the table and the oracle can still show.
TEST_F(MoveTable, RepresentativePairsOfEveryKind)
{
    struct Case
    {
        const char* name;
        int mover, occupant, rule;
    };
    const Case cases[] = {
        {"powder into gas", PT_SAND, PT_O2, 1},
        {"liquid into gas", PT_WATR, PT_O2, 1},
        {"gas into powder", PT_O2, PT_SAND, 0},
        {"gas into empty", PT_GAS, 0, 1},
        {"heavier liquid into lighter", PT_WATR, PT_OIL, 1},
        {"lighter liquid into heavier", PT_OIL, PT_WATR, 0},
        {"solid wall into powder", PT_DMND, PT_SAND, 1},
        {"powder into a solid wall", PT_SAND, PT_DMND, 0},
        {"photon through glass", PT_PHOT, PT_GLAS, 2},
        {"photon through photon", PT_PHOT, PT_PHOT, 2},
        {"electron through bizarre", PT_ELEC, PT_BIZR, 2},
        {"photon into vacuum", PT_PHOT, PT_BHOL, 1},
        {"neutron into stone", PT_NEUT, PT_STNE, 0},
        {"spark never moves", PT_SPRK, 0, 0},
        {"embers into empty", PT_EMBR, 0, 1},
        {"embers into vacuum", PT_EMBR, PT_BHOL, 1},
        {"embers into a black hole", PT_EMBR, PT_NBHL, 0},
        {"embers into a void", PT_EMBR, PT_VOID, 3},
        {"anything into a void", PT_DUST, PT_VOID, 3},
        {"energy into vibranium", PT_NEUT, PT_VIBR, 1},
        {"matter into vibranium", PT_SAND, PT_VIBR, 0},
        {"destroyer into diamond", PT_DEST, PT_DMND, 0},
        {"default record into empty", 200, 0, 1},
        {"default record into lighter water", 200, PT_WATR, 1},
        {"nothing moves as NONE", 0, 0, 0},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(sim->moveTable[test.mover][test.occupant], test.rule) << test.name;
    }
}

TEST_F(MoveTable, WallsSortMoversByKind)
{
    struct Case
    {
        int wall;
        int mover;
        int rule; // into an empty pixel of that wall
    };
    const Case cases[] = {
        {WL_GAS, PT_O2, 1},    {WL_GAS, PT_WATR, 0},   {WL_ENRGY, PT_PHOT, 1}, {WL_ENRGY, PT_SAND, 0},
        {WL_LIQD, PT_WATR, 1}, {WL_LIQD, PT_O2, 0},    {WL_POWDR, PT_SAND, 1}, {WL_POWDR, PT_WATR, 0},
        {WL_WALL, PT_PHOT, 0}, {WL_AIR, PT_O2, 0},     {WL_CNDTW, PT_SAND, 0}, {WL_EWALL, PT_SAND, 0},
        {WL_STRM, PT_SAND, 1}, {WL_FAN, PT_WATR, 1},   {WL_ABSRB, PT_DUST, 1}, {WL_GRVTY, PT_O2, 1},
        {WL_EHOLE, PT_O2, 2},  {WL_EHOLE, PT_DMND, 1},
    };
    for (const Case& test : cases)
    {
        // Cell 30 spans pixels 120 to 123 in both directions, so pixel (121, 122) lies in it. The
        // map is indexed by row first.
        sim->wallMap[30][30] = static_cast<uint8_t>(test.wall);
        EXPECT_EQ(sim->ClassifyMove(test.mover, 121, 122, nullptr), test.rule)
            << "type " << test.mover << " into wall " << test.wall;
        // The yes-or-no query must agree with the classification: blocked exactly where the rule
        // is 0.
        EXPECT_EQ(sim->BlocksMove(test.mover, 121, 122), test.rule == 0);
    }
    // The charge is set after the loop, because the E-wall case in it expects an uncharged cell to
    // refuse sand.
    sim->wallMap[30][30] = WL_EWALL;
    sim->electricMap[30][30] = 1;
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, 121, 122, nullptr), 1) << "a powered E-wall opens";
}

TEST_F(MoveTable, ObstacleTestInBothModes)
{
    // A negative type turns the question round: true means the pixel holds glass, so glass
    // "blocks" here although a real photon passes it.
    constexpr int kGlassMode = -PT_PHOT;
    Place(PT_GLAS, 100, 100);
    Place(PT_SAND, 101, 100);
    EXPECT_TRUE(sim->BlocksMove(kGlassMode, 100, 100));
    EXPECT_FALSE(sim->BlocksMove(kGlassMode, 101, 100));
    EXPECT_FALSE(sim->BlocksMove(kGlassMode, -1, 100)) << "outside the field is no glass";
    EXPECT_TRUE(sim->BlocksMove(PT_PHOT, 101, 100));
    EXPECT_FALSE(sim->BlocksMove(PT_PHOT, 100, 100));
    EXPECT_TRUE(sim->BlocksMove(PT_SAND, -1, 100));
    EXPECT_TRUE(sim->BlocksMove(PT_SAND, 5, kFieldHeight));
    // Pixel (102, 100) is empty and the next line lets sand into it, so the type alone causes the
    // refusal.
    EXPECT_TRUE(sim->BlocksMove(256, 102, 100)) << "no type above 255 moves";
    EXPECT_FALSE(sim->BlocksMove(PT_SAND, 102, 100));
}

TEST_F(MoveTable, TypeBetweenRoundsTheMidpointByTheTypeAsked)
{
    // The midpoint of 10 and 13 is 11.5. Asked for PT_INSL it is taken as 11, for other types as
    // 12, so the two middle pixels hold different matter.
    int left = Place(PT_METL, 10, 5);
    int right = Place(PT_METL, 13, 5);
    Place(PT_INSL, 11, 5);
    Place(PT_GLAS, 12, 5);
    EXPECT_EQ(sim->TypeBetween(left, right, PT_INSL), PT_INSL);
    EXPECT_EQ(sim->TypeBetween(left, right, PT_GLAS), PT_GLAS);
    // A map entry holds the particle's index above its low byte, and the type in that byte.
    sim->RemoveParticle(sim->particleMap[5][11] >> 8);
    EXPECT_EQ(sim->TypeBetween(left, right, PT_INSL), 0) << "an empty midpoint";
    Place(PT_SAND, 11, 5);
    EXPECT_EQ(sim->TypeBetween(left, right, PT_INSL), PT_SAND) << "for INSL, whatever lies there";
    EXPECT_EQ(sim->TypeBetween(left, right, PT_SAND), 0) << "(12, 5) holds glass";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST(DirectionMasks, OnlyDirectionsNotAgainstTheVector)
{
    EXPECT_EQ(DirectionMask(0, 0), 0xFF);
    // 0xC7 has bits 0, 1, 2, 6 and 7 set. Direction 0 is right and the numbers run through down,
    // left and up, so directions at a right angle to the vector still count.
    EXPECT_EQ(DirectionMask(1, 0), 0xC7) << "right, the diagonals to the right, straight down and up";
    EXPECT_EQ(DirectionMask(0, 1), 0x1F);
    EXPECT_EQ(DirectionMask(-1, -1), 0xF8);
    for (int d = 0; d < kDirectionCount; d++)
    {
        uint8_t mask =
            DirectionMask(static_cast<float>(kDirectionDx[d]), static_cast<float>(kDirectionDy[d]));
        EXPECT_TRUE(mask >> d & 1) << "direction " << d << " is in its own mask";
        // Eight directions make a full turn, so four further on is the opposite; the mask by 7
        // wraps 6 + 4 to 2.
        EXPECT_FALSE(mask >> ((d + 4) & 7) & 1) << "the opposite of direction " << d << " is not";
    }
}

TEST(PackedBytes, RoundTripAndKeepOnlyBytes)
{
    const int first[4] = {1, 0x1FF, 3, 200};
    const int second[4] = {255, 0, 128, 255};
    int a = 0, b = 0;
    Simulation::PackBytes(a, b, first, second);
    // Element 0 goes to the lowest byte: 1, 0xFF (cut from 0x1FF), 3 and 200 = 0xC8 give
    // 0xC803FF01. The top bit is set, so the value is compared as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(a), 0xC803FF01u);
    EXPECT_EQ(static_cast<uint32_t>(b), 0xFF8000FFu);
    int outFirst[4], outSecond[4];
    Simulation::UnpackBytes(a, b, outFirst, outSecond);
    const int expectedFirst[4] = {1, 0xFF, 3, 200};
    for (int k = 0; k < 4; k++)
    {
        EXPECT_EQ(outFirst[k], expectedFirst[k]);
        EXPECT_EQ(outSecond[k], second[k]);
    }
}
} // namespace
