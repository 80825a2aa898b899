/*
 * Checks how portals move particles through a shared store, and how holes, accelerators and
 * repellers act on what is around them. An entry portal puts a neighbour into portalStore under
 * its channel, the direction it came from and a free slot; an exit of the same channel takes it
 * out again on the far side. The channel follows from the portal's temperature, so portals left at
 * their default meet in channel 3. Some tests fill or read the store directly to look at one half
 * of the journey alone. The force field tests run one step and compare speeds, gravity mass or
 * looks.
 */
#include "ElectronicsFixture.h"

#include "physics/element_types/Element_PRTI.h"
#include "physics/tables/PixelMode.h"
#include "platform/MathHelpers.h"

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

class Portals : public ElectronicsFixture
{
protected:
    // Counts the occupied slots of a channel over its directions; a slot with type 0 is free.
    // Tests use it to tell when an exit has emptied the store.
    int Stored(int channel) const
    {
        int count = 0;
        for (const auto& direction : sim->portalStore[channel])
        {
            for (const Particle& slot : direction)
            {
                count += slot.type != 0;
            }
        }
        return count;
    }
};

TEST_F(Portals, TemperatureSelectsTheChannel)
{
    struct Row
    {
        float temp;
        int channel;
    };
    // The rows fit steps of 100 degrees that begin with channel 1 at 73.15. So 295.15 lies 222
    // above, two whole steps, and gives 3, while 50 lies below the start and gives 0.
    const Row rows[] = {{295.15f, 3}, {73.15f, 1}, {50.0f, 0}, {9999.0f, 100}, {473.15f, 5}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(Element_PRTI::Channel(row.temp), row.channel) << row.temp;
    }
    const int portal = Place(PT_PRTI, kX, kY);
    sim->particles[portal].temp = 1073.15f;
    RunStep(portal);
    // 1073.15 is ten whole steps above 73.15, hence channel 11, which the step keeps in tmp.
    EXPECT_EQ(sim->particles[portal].tmp, 11);
}

TEST_F(Portals, CarryParticlesToAnExitOfTheSameChannel)
{
    WallIn(60, 60, 140, 100);
    Place(PT_PRTI, 70, 90);
    const int exit = Place(PT_PRTO, 130, 80);
    const int elsewhere = Place(PT_PRTO, 100, 80);
    // 600 degrees falls into channel 6, while the entry and the other exit stay in channel 3.
    sim->particles[elsewhere].temp = 600.0f;
    PlaceRect(PT_SAND, 66, 70, 74, 80);
    RunFrames(150);
    // The block of sand is 9 columns by 11 rows, 99 grains.
    EXPECT_EQ(Count(PT_SAND), 99) << "nothing is lost on the way";
    int nearExit = 0;
    int nearElsewhere = 0;
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        const Particle& p = sim->particles[i];
        if (p.type == PT_SAND)
        {
            // The sand starts at x = 74 or less, so a grain beyond 118 has crossed most of the
            // room.
            nearExit += p.x >= 118;
            // The limit on y keeps grains lying lower down, away from this exit, out of the count.
            nearElsewhere += p.x >= 95 && p.x <= 105 && p.y <= 86;
        }
    }
    EXPECT_GT(nearExit, 20);
    EXPECT_EQ(nearElsewhere, 0) << "another channel lets nothing out";
    EXPECT_EQ(sim->particles[exit].type, PT_PRTO);
}

TEST_F(Portals, AFullDirectionLeavesParticlesBeside)
{
    const int portal = Place(PT_PRTI, kX, kY);
    // With each slot of direction 3 taken, a particle on the right finds no room. Direction 7 of
    // the same channel is still empty.
    for (Particle& slot : sim->portalStore[3][3])
    {
        slot.type = PT_DUST;
    }
    const int right = Place(PT_SAND, kX + 1, kY); // direction 3
    const int left = Place(PT_SAND, kX - 1, kY);  // direction 7
    RunStep(portal);
    EXPECT_EQ(sim->particles[right].type, PT_SAND);
    EXPECT_EQ(sim->particles[left].type, 0);
    // The first free slot is used, which is slot 0 in an empty direction.
    EXPECT_EQ(sim->portalStore[3][7][0].type, PT_SAND);
    EXPECT_NE(sim->particles[portal].life, 0) << "busy portals swirl";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Portals, ASparkTravelsAndTheConductorStays)
{
    const int portal = Place(PT_PRTI, kX, kY);
    const int metal = PlaceSpark(PT_METL, kX, kY - 1, 4);
    RunStep(portal);
    EXPECT_EQ(sim->particles[metal].type, PT_METL);
    // Direction 1 is the pixel above. The store receives a spark although the metal it sat on is
    // still in the field.
    EXPECT_EQ(sim->portalStore[3][1][0].type, PT_SPRK);

    const int exit = Place(PT_PRTO, kX + 50, kY);
    PlaceRing(PT_METL, kX + 50, kY);
    // One free pixel, in direction 4: the stores facing away from it are 7, 0 and 1, and each try looks at
    // the next slot of one of them, so the spark in slot 0 comes out when the first try picks 1.
    sim->RemoveParticle(IndexAt(kX + 51, kY + 1));
    // The exit picks a store by chance, so it may need several steps; the limit of 30 ends the
    // loop if the spark never comes out.
    for (int step = 0; step < 30 && Stored(3) != 0; step++)
    {
        RunStep(exit);
    }
    EXPECT_EQ(Stored(3), 0);
    int sparks = 0;
    for (int dx = -1; dx <= 1; dx++)
    {
        for (int dy = -1; dy <= 1; dy++)
        {
            sparks += TypeAt(kX + 50 + dx, kY + dy) == PT_SPRK;
        }
    }
    // Seven of the eight METL in the ring are left, and the one stored spark has to light each of
    // them. The centre pixel is the exit and adds nothing.
    EXPECT_EQ(sparks, 7);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Portals, ExitKeepsTheStoredParticleAndItsSpeed)
{
    const int exit = Place(PT_PRTO, kX, kY);
    // Empty braces zero the fields that are not set below.
    Particle stored{};
    stored.type = PT_WATR;
    stored.temp = 350.0f;
    stored.vx = 1.5f;
    stored.life = 9;
    sim->portalStore[3][4][0] = stored;
    RunFrames(1);
    ASSERT_EQ(Count(PT_WATR), 1);
    EXPECT_EQ(Stored(3), 0);
    // The water comes out as a new particle whose index is not known, so it is looked up by type.
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        if (sim->particles[i].type == PT_WATR)
        {
            // A whole frame has run, not just the exit's step, so the temperature is given a
            // degree of play.
            EXPECT_NEAR(sim->particles[i].temp, 350.0f, 1.0f);
            EXPECT_EQ(sim->particles[i].life, 9);
        }
    }
    (void)exit;
}

// A fighter gives up its record when a portal takes it in, as any removal does; it comes out with one
// record again, and the count of fighters follows.
TEST_F(Portals, AFighterComesOutWithItsOneRecord)
{
    const int first = Place(PT_FIGH, kX - 40, kY);
    const int second = Place(PT_FIGH, kX - 30, kY);
    // An unusual life marks this fighter, so that it can be recognised when it comes out.
    sim->particles[second].life = 77;
    // The copy has to be made before the removal, while the particle still holds its data.
    sim->portalStore[3][0][0] = sim->particles[second];
    sim->RemoveParticle(second);
    ASSERT_EQ(sim->fighterCount, 1);

    const int exit = Place(PT_PRTO, kX, kY);
    PlaceRing(PT_GOLD, kX, kY);
    sim->RemoveParticle(IndexAt(kX + 1, kY + 1)); // direction 4: stores 7, 0 and 1 face away
    for (int step = 0; step < 30 && Stored(3) != 0; step++)
    {
        RunStep(exit);
    }
    ASSERT_EQ(Stored(3), 0);
    // Figures stand in neither map: find it among the particles.
    int made = -1;
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        // The fighter that stayed outside is passed over, so made can only name the one from the
        // store.
        made = sim->particles[i].type == PT_FIGH && i != first ? i : made;
    }
    // With made still at -1 the next line would read in front of the array.
    ASSERT_GE(made, 0);
    const Particle& out = sim->particles[made];
    EXPECT_EQ(static_cast<int>(out.x), kX + 1);
    // The low byte of tmp is the number of the fighter's record: the first fighter holds 0, so the
    // returning one gets 1.
    EXPECT_EQ(out.tmp & 0xFF, 1);
    EXPECT_EQ(out.life, 77);
    EXPECT_EQ(sim->particles[first].tmp & 0xFF, 0);
    EXPECT_EQ(sim->fighterCount, 2);
    int present = 0;
    for (const StickmanRecord& record : sim->fighterRecords)
    {
        present += record.present;
    }
    EXPECT_EQ(present, 2);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Portals, DrawAsSwirlsOfTheirColour)
{
    Particle portal{};
    portal.type = PT_PRTI;
    DrawnLook in = Draw(portal);
    EXPECT_EQ(in.result, 1);
    EXPECT_EQ(in.fa, 8);
    EXPECT_EQ(in.fr, 255);
    EXPECT_TRUE(in.mode & PixelMode::GravityIn);
    EXPECT_TRUE(in.mode & PixelMode::Additive);
    portal.type = PT_PRTO;
    DrawnLook out = Draw(portal);
    EXPECT_EQ(out.fb, 255);
    EXPECT_TRUE(out.mode & PixelMode::GravityOut);
    // Of the low twelve bits only Additive may be set.
    EXPECT_EQ(out.mode & 0xFFF & ~PixelMode::Additive, 0u);
}

class ForceFields : public ElementStepFixture
{
};

TEST_F(ForceFields, HolesAddTheirMassToGravity)
{
    struct Row
    {
        int type;
        int tmp;
        float mass;
    };
    // The rows fit a thousandth of tmp, held between 0.1 and 51.2: 2000 gives 2.0, 100000 would
    // give 100 and is cut, and 0 still gives the minimum. The white hole has the same minimum with
    // a minus sign.
    const Row rows[] = {
        {PT_NBHL, 0, 0.1f}, {PT_NBHL, 100000, 51.2f}, {PT_NBHL, 2000, 2.0f}, {PT_NWHL, 0, -0.1f}};
    for (const Row& row : rows)
    {
        sim->Clear();
        const int hole = Place(row.type, kX, kY);
        sim->particles[hole].tmp = row.tmp;
        // The step adds to the cell, so it has to start at zero for the sum to be the hole's own
        // mass.
        sim->gravityMass[kY / kCellSize][kX / kCellSize] = 0.0f;
        RunStep(hole);
        EXPECT_FLOAT_EQ(sim->gravityMass[kY / kCellSize][kX / kCellSize], row.mass) << row.tmp;
    }
}

TEST_F(ForceFields, AcceleratorsScaleTheSpeedOfFlowingNeighbours)
{
    struct Row
    {
        int type;
        int life;
        float factor;
    };
    // A life of 0 stands for the default factor of 1.1, or its inverse. Otherwise life counts in
    // hundredths: 50 speeds up to 1.5 and 25 slows to 0.75. Life is held at 1000 for ACEL, giving
    // 11, and at 100 for DCEL, so the speed never turns round; a negative life changes nothing.
    const Row rows[] = {{PT_ACEL, 0, 1.1f},   {PT_ACEL, 50, 1.5f},    {PT_ACEL, 5000, 11.0f},
                        {PT_ACEL, -3, 1.0f},  {PT_DCEL, 0, 1 / 1.1f}, {PT_DCEL, 25, 0.75f},
                        {PT_DCEL, 100, 0.0f}, {PT_DCEL, 500, 0.0f}};
    for (const Row& row : rows)
    {
        sim->Clear();
        const int field = Place(row.type, kX, kY);
        sim->particles[field].life = row.life;
        const int water = Place(PT_WATR, kX - 1, kY);
        const int gold = Place(PT_GOLD, kX + 1, kY);
        sim->particles[water].vx = 2.0f;
        sim->particles[water].vy = -1.0f;
        sim->particles[gold].vx = 2.0f;
        RunStep(field);
        EXPECT_FLOAT_EQ(sim->particles[water].vx, 2.0f * row.factor) << row.type << " " << row.life;
        EXPECT_FLOAT_EQ(sim->particles[water].vy, -1.0f * row.factor) << row.type << " " << row.life;
        EXPECT_EQ(sim->particles[gold].vx, 2.0f) << "solids are left alone";
        // tmp records whether a neighbour was scaled in this step, and the drawing glows by it.
        EXPECT_EQ(sim->particles[field].tmp, 1);
        EXPECT_TRUE(Draw(sim->particles[field]).mode & PixelMode::Glow);
    }
    // Twenty pixels away from the last scene there is no flowing neighbour, so the mark stays 0.
    const int lonely = Place(PT_ACEL, kX + 20, kY);
    RunStep(lonely);
    EXPECT_EQ(sim->particles[lonely].tmp, 0);
    EXPECT_FALSE(Draw(sim->particles[lonely]).mode & PixelMode::Glow);
}

TEST_F(ForceFields, RepellerPushesWhenHotAndPullsWhenCold)
{
    for (float temp : {373.15f, 173.15f})
    {
        sim->Clear();
        const int repeller = PlaceHot(PT_RPEL, kX, kY, temp);
        PlaceRect(PT_WATR, kX - 10, kY - 10, kX - 1, kY + 10);
        PlaceRect(PT_WATR, kX + 1, kY - 10, kX + 10, kY + 10);
        PlaceRect(PT_GOLD, kX, kY - 10, kX, kY - 1);
        RunStep(repeller);
        double outwards = 0;
        for (int i = 0; i <= sim->highestIndex; i++)
        {
            const Particle& p = sim->particles[i];
            if (p.type == PT_WATR)
            {
                // Multiplying by the side makes outward speed positive on both sides. The water
                // leaves column kX free, so the sign is never 0.
                outwards += p.vx * SignOf(p.x - kX);
            }
            else if (p.type == PT_GOLD)
            {
                EXPECT_EQ(p.vx, 0.0f);
                EXPECT_EQ(p.vy, 0.0f);
            }
        }
        EXPECT_EQ(outwards > 0, temp > 273.15f) << temp;
        // A repeller that did nothing would pass the cold case above, as 0 is not greater than 0.
        EXPECT_NE(outwards, 0.0);
    }
}
} // namespace
