/*
 * Pins the number ClassifyMove gives for a mover entering a pixel, and how far FloodSpark runs
 * along one-pixel wires. The move tests go from plain element pairs to occupants whose own fields
 * or local pressure decide, then to walls and the field's edge. State set on particles, walls and
 * electricity is read by the next call, so the order of the assignments within a test matters. The
 * flood tests start the same cross of wires from two ends, because the start decides who gets the
 * crossing.
 */
#include "SimulationFixture.h"

#include "physics/ElementIds.h"

namespace
{
class MoveRules : public SimulationFixture
{
protected:
    // The rule for a mover entering (150, 150), with the given occupant placed there first (0: none).
    int Rule(int mover, int occupant)
    {
        // The cases share one pixel, so the occupant of the case before has to go first.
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
    // In these rows 0 is a refused move, 1 an entered pixel and 2 a passage through. The pair is
    // ordered: sand into water gives 1, water into sand 0. A proton or figure gets 2 even in empty
    // space, where a photon gets 1.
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
    // These entries are read from the table itself, so no particle or wall on the field has a part
    // in them.
    EXPECT_EQ(sim->moveTable[PT_WOOD][PT_NEUT], 0);
    EXPECT_EQ(sim->moveTable[PT_SAND][PT_STKM], 0);
}

TEST_F(MoveRules, SpecialOccupantsDecideByTheirState)
{
    int crystal = Place(PT_LCRY, 150, 150);
    // Both sides of the limit are tested: life 5 still stops the photon, life 6 lets it through.
    // The pump below works the other way round, open at 9 and shut at 10.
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
    // Pressure is kept per cell of 4 pixels, here row 37, column 42. Exactly 4.0 still blocks;
    // only a value above it opens the way.
    sim->pressure[150 / 4][170 / 4] = 4.0f;
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, 170, 150, nullptr), 0);
    sim->pressure[150 / 4][170 / 4] = 4.5f;
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, 170, 150, nullptr), 2);

    int hole = Place(PT_VOID, 180, 150);
    sim->particles[hole].ctype = PT_WATR;
    EXPECT_EQ(sim->ClassifyMove(PT_WATR, 180, 150, nullptr), 1);
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, 180, 150, nullptr), 0);
    // With tmp at 0 only the type in ctype gets in; tmp 1 turns the filter round, so water goes
    // from 1 to 0 and sand from 0 to 1.
    sim->particles[hole].tmp = 1;
    EXPECT_EQ(sim->ClassifyMove(PT_WATR, 180, 150, nullptr), 0);
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, 180, 150, nullptr), 1);
}

TEST_F(MoveRules, WallsStopWhatTheyAreNotMadeFor)
{
    sim->wallMap[20][20] = WL_EHOLE; // pixels 80..83
    EXPECT_EQ(sim->ClassifyMove(PT_WATR, 81, 81, nullptr), 2) << "an unpowered E-hole swallows water";
    EXPECT_EQ(sim->ClassifyMove(PT_METL, 81, 81, nullptr), 1) << "a solid keeps its table value";
    // Power on the same cell changes the water's answer from 2 to 1.
    sim->electricMap[20][20] = 1;
    EXPECT_EQ(sim->ClassifyMove(PT_WATR, 81, 81, nullptr), 1);
    sim->wallMap[20][21] = WL_LIQD;
    EXPECT_EQ(sim->ClassifyMove(PT_WATR, 85, 81, nullptr), 1);
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, 85, 81, nullptr), 0);
    EXPECT_TRUE(sim->WallBlocksType(85, 81, PT_SAND));
    sim->wallMap[20][22] = WL_EWALL;
    EXPECT_TRUE(sim->WallBlocksType(89, 81, PT_WATR));
    // The E-wall blocks water until its own cell has power; the charge in column 20 does not reach
    // it.
    sim->electricMap[20][22] = 3;
    EXPECT_FALSE(sim->WallBlocksType(89, 81, PT_WATR));

    // A marker value shows whether the call wrote anything; x equal to kFieldWidth is the first
    // column outside.
    int32_t occupant = 12345;
    EXPECT_EQ(sim->ClassifyMove(PT_SAND, kFieldWidth, 0, &occupant), 0);
    EXPECT_EQ(occupant, 12345) << "outside the field the occupant is not written";
    int sand = Place(PT_SAND, 100, 100);
    // Water into sand is a refused move, yet the occupant's type and index are still handed back.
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
            // The crossing belongs to both wires but holds one particle, so the cross has 41
            // particles, not 42.
            if (d != 0)
            {
                Place(PT_INST, 200, 200 + d);
            }
        }
    }
    int SparkedCount(bool horizontal)
    {
        int count = 0;
        for (int d = -10; d <= 10; d++)
        {
            // The crossing is counted for either direction, which is why an untouched vertical
            // wire still gives 1 after a horizontal flood.
            count += horizontal ? ParticleAt(200 + d, 200).type == PT_SPRK
                                : ParticleAt(200, 200 + d).type == PT_SPRK;
        }
        return count;
    }
};

TEST_F(SparkFlood, CrossingWiresStaySeparate)
{
    PlaceCross();
    EXPECT_EQ(sim->FloodSpark(190, 200, PT_SPRK, PT_INST), 1);
    EXPECT_EQ(SparkedCount(true), 21) << "the horizontal wire with the crossing";
    EXPECT_EQ(SparkedCount(false), 1) << "the vertical wire keeps all but the crossing";
    EXPECT_FIELD_CONSISTENT(*sim);

    sim->Clear();
    PlaceCross();
    // Started from the vertical end, the flood fills 10 pixels above and 10 below and leaves the
    // crossing unsparked, hence 20 here and 0 for the horizontal wire.
    EXPECT_EQ(sim->FloodSpark(200, 190, PT_SPRK, PT_INST), 1);
    EXPECT_EQ(SparkedCount(false), 20) << "the vertical wire on both sides, jumping the crossing";
    EXPECT_EQ(SparkedCount(true), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(SparkFlood, NothingToFloodGivesOne)
{
    Place(PT_SAND, 100, 100);
    EXPECT_EQ(sim->FloodSpark(100, 100, PT_SPRK, PT_INST), 1);
    EXPECT_EQ(sim->FloodSpark(100, 101, 0, -1), 0) << "an empty pixel with nothing to fill";
    EXPECT_EQ(ParticleAt(100, 100).type, PT_SAND);
}
} // namespace
