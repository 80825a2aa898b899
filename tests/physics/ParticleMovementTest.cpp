/*
 * Makes single particle moves and checks both the returned code and the state of the field
 * afterwards. A typical test places a mover and an occupant, adjusts their fields, calls Move and
 * then reads the particle array and two pixel lookups, IndexAt for ordinary particles and
 * PhotonIndexAt for energy particles. A result of 1 means the mover arrived, 0 that it was held
 * back or taken in, and -1 that it left the field. Tests that run a table clear the field before
 * each case, so indices have to be taken anew after a clear.
 */
#include "SimulationFixture.h"

#include "physics/ElementIds.h"

#include <cmath>
#include <functional>
#include <iterator>

namespace
{
class ParticleMovement : public SimulationFixture
{
protected:
    // Moves particle index from its pixel to the target position.
    int Move(int index, float newX, float newY)
    {
        // Adding 0.5 and truncating gives the nearest pixel for positions that are not negative,
        // so 101.1 starts from 101. The target is passed on unrounded, which lets its fraction
        // survive in the particle.
        const Particle& particle = sim->particles[index];
        return sim->MoveParticle(index, static_cast<int>(particle.x + 0.5f),
                                 static_cast<int>(particle.y + 0.5f), newX, newY);
    }
    // A seed whose first draw passes Random() < limit, so that a chance at the first draw succeeds.
    static unsigned SeedWithFirstDrawBelow(int limit)
    {
        // The search is linear and ends only at a seed that qualifies, so the limit must lie above
        // the smallest first draw that occurs. The lowest such seed is returned.
        unsigned seed = 1;
        while (FirstDraws(seed, 1)[0] >= limit)
        {
            seed++;
        }
        return seed;
    }
};

TEST_F(ParticleMovement, HeavierParticleSwapsAndTheOtherKeepsItsOffset)
{
    int sand = Place(PT_SAND, 100, 100);
    int water = Place(PT_WATR, 100, 101);
    // The fractions tell a real displacement from a snap to whole pixels. The water is shifted by
    // the one row between the two pixels: 101.1 becomes 100.1, while 100.3 stays because the
    // column is the same.
    sim->particles[water].x = 100.3f;
    sim->particles[water].y = 101.1f;
    EXPECT_EQ(Move(sand, 100.2f, 101.0f), 1);
    EXPECT_EQ(IndexAt(100, 101), sand);
    EXPECT_EQ(IndexAt(100, 100), water);
    EXPECT_FLOAT_EQ(sim->particles[sand].x, 100.2f);
    EXPECT_FLOAT_EQ(sim->particles[water].x, 100.3f);
    EXPECT_FLOAT_EQ(sim->particles[water].y, 100.1f);
    EXPECT_FIELD_CONSISTENT(*sim);

    EXPECT_EQ(Move(water, 100.0f, 101.0f), 0) << "water cannot sink into the heavier sand";
    EXPECT_EQ(IndexAt(100, 100), water);
    EXPECT_EQ(Move(sand, 100.0f, 102.0f), 1) << "into an empty pixel";
    EXPECT_EQ(IndexAt(100, 102), sand);
    EXPECT_EQ(IndexAt(100, 101), -1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, LeavingTheInteriorWrapsInLoopModeAndRemovesOtherwise)
{
    struct Case
    {
        int edgeMode;
        float fromX, toX;
        int result;
        float arrivedX; // when the particle survives
    };
    // The first two rows show a wrap distance of 604 pixels: 2 + 604 is 606 and 608 - 604 is 4.
    // Mode 0 removes the particle on either side. Mode 1 only refuses the step, so its row expects
    // 0.
    const Case cases[] = {
        {2, 5.0f, 2.0f, 1, 606.0f}, {2, 606.0f, 608.0f, 1, 4.0f}, {0, 10.0f, 612.0f, -1, 0},
        {0, 5.0f, 3.0f, -1, 0},     {1, 606.0f, 608.0f, 0, 0},
    };
    for (const Case& test : cases)
    {
        sim->ApplyEdgeMode(test.edgeMode);
        sim->Clear();
        int dust = Place(PT_DUST, static_cast<int>(test.fromX), 10);
        EXPECT_EQ(Move(dust, test.toX, 10.0f), test.result)
            << "edge mode " << test.edgeMode << " to " << test.toX;
        if (test.result == 1)
        {
            EXPECT_FLOAT_EQ(sim->particles[dust].x, test.arrivedX);
            EXPECT_EQ(IndexAt(static_cast<int>(test.arrivedX), 10), dust);
        }
        if (test.result == -1)
        {
            EXPECT_EQ(sim->particles[dust].type, 0);
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(ParticleMovement, AbsorbersSwallowWhatEntersThem)
{
    struct Case
    {
        const char* name;
        int mover, occupant;
        std::function<void(Particle& occupant)> prepare;
        std::function<void(const Particle& occupant)> check;
    };
    // The heat rows count on a mover at 295.15. A hole gains half of that, 300 + 147.575 =
    // 447.575. The vent gains half the difference to 9999, which is negative: 9000 - 4851.925 =
    // 4148.075.
    const Case cases[] = {
        {"water into a void", PT_WATR, PT_VOID, [](Particle&) {}, [](const Particle&) {}},
        {"sand into a black hole heats it by half its temperature", PT_SAND, PT_NBHL,
         [](Particle& hole) { hole.temp = 300.0f; },
         [](const Particle& hole) { EXPECT_FLOAT_EQ(hole.temp, 300.0f + 295.15f * 0.5f); }},
        {"dust into vacuum", PT_DUST, PT_BHOL, [](Particle& hole) { hole.temp = 300.0f; },
         [](const Particle& hole) { EXPECT_FLOAT_EQ(hole.temp, 300.0f + 295.15f * 0.5f); }},
        {"anti-air into a vent cools it", PT_ANAR, PT_WHOL, [](Particle& vent) { vent.temp = 9000.0f; },
         [](const Particle& vent) { EXPECT_NEAR(vent.temp, 9000.0f + (295.15f - 9999.0f) * 0.5f, 0.01f); }},
        {"electron into deuterium", PT_ELEC, PT_DEUT, [](Particle& deut) { deut.life = 5999; },
         [](const Particle& deut)
         {
             // One electron adds one to life, from 5999 to 6000. The next row starts at 6000 and
             // expects no further gain, although its electron is still consumed.
             EXPECT_EQ(deut.life, 6000);
             EXPECT_EQ(deut.temp, 0.0f);
         }},
        {"electron into full deuterium", PT_ELEC, PT_DEUT, [](Particle& deut) { deut.life = 6000; },
         [](const Particle& deut) { EXPECT_EQ(deut.life, 6000); }},
        {"photon into vibranium charges it", PT_PHOT, PT_VIBR, [](Particle& vibr) { vibr.tmp = 5; },
         [](const Particle& vibr) { EXPECT_EQ(vibr.tmp, 25); }},
        {"neutron into mercury", PT_NEUT, PT_MERC, [](Particle&) {}, [](const Particle&) {}},
    };
    for (const Case& test : cases)
    {
        sim->Clear();
        int mover = Place(test.mover, 100, 100);
        int occupant = Place(test.occupant, 101, 100);
        test.prepare(sim->particles[occupant]);
        // The result is 0 although the mover is gone, so the return value alone cannot tell
        // swallowing from a plain block. The type check that follows separates the two.
        EXPECT_EQ(Move(mover, 101.0f, 100.0f), 0) << test.name;
        EXPECT_EQ(sim->particles[mover].type, 0) << test.name << ": the mover is removed";
        EXPECT_EQ(sim->particles[occupant].type, test.occupant) << test.name;
        test.check(sim->particles[occupant]);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(ParticleMovement, EnergyParticlesTransmuteOnTheirWay)
{
    struct Case
    {
        const char* name;
        int mover, occupant;
        float cellPressure;
        int becomes;
        // A value of -1 means that the row does not check ctype.
        int ctype;
    };
    // The first two rows differ only in the cell's pressure, 0 against 5, and that decides whether
    // the photon becomes a neutron or stays a photon. Where a photon comes out, all thirty low
    // bits of its ctype are expected to be set.
    const Case cases[] = {
        {"photon through invisible wall at rest", PT_PHOT, PT_INVIS, 0.0f, PT_NEUT, 0},
        {"photon through invisible wall under pressure", PT_PHOT, PT_INVIS, 5.0f, PT_PHOT, 0x3FFFFFFF},
        {"photon through bizarre matter", PT_PHOT, PT_BIZR, 0.0f, PT_ELEC, 0},
        {"electron through glow", PT_ELEC, PT_GLOW, 0.0f, PT_PHOT, 0x3FFFFFFF},
        {"proton through invisible wall", PT_PROT, PT_INVIS, 0.0f, PT_NEUT, -1},
    };
    for (const Case& test : cases)
    {
        sim->Clear();
        int mover = Place(test.mover, 100, 100);
        Place(test.occupant, 101, 100);
        // Written for each case, zero included, so no pressure is carried over from the row
        // before. Pixels 100 and 101 both divide to cell 25, so mover and occupant stand in the
        // same cell.
        sim->pressure[100 / kCellSize][101 / kCellSize] = test.cellPressure;
        // Glow only sends out light of its own when its life is 0; keep this case about the electron.
        sim->particles[IndexAt(101, 100)].life = 1;
        EXPECT_EQ(Move(mover, 101.0f, 100.0f), 1) << test.name;
        EXPECT_EQ(sim->particles[mover].type, test.becomes) << test.name;
        EXPECT_EQ(PhotonIndexAt(101, 100), mover) << test.name;
        if (test.ctype >= 0)
        {
            EXPECT_EQ(sim->particles[mover].ctype, test.ctype) << test.name;
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(ParticleMovement, PhotonSplitsHydrogenIntoProtonAndElectron)
{
    // Both indices stay in use after the split: the photon's slot becomes the proton at the
    // target, and the hydrogen's slot becomes the electron at the pixel the photon came from.
    int photon = Place(PT_PHOT, 100, 100);
    int hydrogen = Place(PT_H2, 101, 100);
    EXPECT_EQ(Move(photon, 101.0f, 100.0f), 1);
    EXPECT_EQ(sim->particles[photon].type, PT_PROT);
    EXPECT_EQ(sim->particles[photon].tmp2, 1);
    EXPECT_EQ(PhotonIndexAt(101, 100), photon);
    EXPECT_EQ(sim->particles[hydrogen].type, PT_ELEC)
        << "the hydrogen's slot is re-made at the photon's pixel";
    EXPECT_EQ(PhotonIndexAt(100, 100), hydrogen);
    EXPECT_EQ(IndexAt(101, 100), -1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, PhotonTurnsIntoGravitonInAnIdleGravityPump)
{
    int photon = Place(PT_PHOT, 100, 100);
    int pump = Place(PT_GPMP, 101, 100);
    sim->particles[pump].life = 0;
    // 300.5 kelvin is 27.35 degrees Celsius, and the tmp expected below is the whole part of that,
    // 27.
    sim->particles[pump].temp = 300.5f;
    EXPECT_EQ(Move(photon, 101.0f, 100.0f), 1);
    EXPECT_EQ(sim->particles[photon].type, PT_GRVT);
    EXPECT_EQ(sim->particles[photon].tmp, 27);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, BlockedPhotonsShareHeatOrStop)
{
    int photon = Place(PT_PHOT, 103, 100);
    sim->particles[photon].temp = 500.0f;
    // The wall cell covers columns 104 to 107, so the photon at 103 stands right beside it. No
    // particle is there to share heat with, hence the unchanged 500.
    sim->wallMap[100 / kCellSize][104 / kCellSize] = WL_WALL;
    EXPECT_EQ(Move(photon, 104.0f, 100.0f), 0) << "a wall with nothing behind it";
    EXPECT_FLOAT_EQ(sim->particles[photon].temp, 500.0f);

    sim->Clear();
    photon = Place(PT_PHOT, 100, 100);
    sim->particles[photon].temp = 500.0f;
    int sand = Place(PT_SAND, 101, 100);
    sim->particles[sand].temp = 300.0f;
    EXPECT_EQ(Move(photon, 101.0f, 100.0f), 0);
    EXPECT_FLOAT_EQ(sim->particles[photon].temp, 400.0f);
    EXPECT_FLOAT_EQ(sim->particles[sand].temp, 400.0f);

    sim->legacyEnable = 1;
    // The sand has to be cooled again: after the first exchange, (500 + 300) / 2, both stand at
    // 400 and another one would leave no trace. From 400 and 300 an exchange would give 350.
    sim->particles[sand].temp = 300.0f;
    EXPECT_EQ(Move(photon, 101.0f, 100.0f), 0);
    EXPECT_FLOAT_EQ(sim->particles[sand].temp, 300.0f) << "no exchange with legacy heat";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, ElectronTeachesAnEmptyCloneItsType)
{
    int electron = Place(PT_ELEC, 100, 100);
    int clone = Place(PT_CLNE, 101, 100);
    // Unlike an absorber, the clone copies the type and leaves the electron in the field, though
    // the move gives 0 in both cases.
    EXPECT_EQ(Move(electron, 101.0f, 100.0f), 0);
    EXPECT_EQ(sim->particles[clone].ctype, PT_ELEC);
    EXPECT_EQ(sim->particles[electron].type, PT_ELEC);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, PortalCapturesBlockedEnergyIntoItsChannel)
{
    int portal = Place(PT_PRTI, 101, 100);
    sim->particles[portal].temp = 473.15f;
    int photon = Place(PT_PHOT, 100, 100);
    sim->particles[photon].ctype = 0x123;
    EXPECT_EQ(Move(photon, 101.0f, 100.0f), 0);
    EXPECT_EQ(sim->particles[portal].tmp, 5);
    // Arriving from the left: the portal direction with offsets (-1, 0).
    const Particle& stored = sim->portalStore[5][7][0];
    // The indices are the channel, which the portal now shows in its tmp, then the direction, then
    // the slot. The ctype has to travel along, because the photon's own slot is given up.
    EXPECT_EQ(stored.type, PT_PHOT);
    EXPECT_EQ(stored.ctype, 0x123);
    EXPECT_EQ(sim->particles[photon].type, 0) << "the photon has left the field";
    EXPECT_FIELD_CONSISTENT(*sim);

    // Setting the types alone is enough to make the slots count as taken. With none free for this
    // direction the photon has to stay in the field, and a new one is needed because the first is
    // gone.
    for (Particle& slot : sim->portalStore[5][7])
    {
        slot.type = PT_PHOT;
    }
    photon = Place(PT_PHOT, 100, 100);
    EXPECT_EQ(Move(photon, 101.0f, 100.0f), 0);
    EXPECT_EQ(sim->particles[photon].type, PT_PHOT) << "a full channel takes nothing";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, NeutronTradesPlacesWithWhatItMeets)
{
    int neutron = Place(PT_NEUT, 100, 100);
    int wood = Place(PT_WOOD, 101, 100);
    EXPECT_EQ(Move(neutron, 101.0f, 100.0f), 1);
    EXPECT_EQ(PhotonIndexAt(101, 100), neutron);
    EXPECT_EQ(IndexAt(100, 100), wood) << "the wood is put where the neutron was";
    EXPECT_EQ(IndexAt(101, 100), -1);
    EXPECT_FIELD_CONSISTENT(*sim);

    // Standing in water (which neutrons do not swap with) it passes into the wood and leaves both alone.
    sim->Clear();
    neutron = Place(PT_NEUT, 100, 100);
    int water = Place(PT_WATR, 100, 100);
    wood = Place(PT_WOOD, 101, 100);
    EXPECT_EQ(Move(neutron, 101.0f, 100.0f), 1);
    EXPECT_EQ(PhotonIndexAt(101, 100), neutron);
    EXPECT_EQ(IndexAt(100, 100), water);
    EXPECT_EQ(IndexAt(101, 100), wood);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, ClosedEnergyHoleHoldsWhatIsInIt)
{
    // Row and column 30 both start at pixel 30 * 4 = 120. Target column 123 is therefore the last
    // one inside the cell and 124 the first one outside.
    sim->wallMap[30][30] = WL_EHOLE; // pixels 120..123
    int water = Place(PT_WATR, 122, 122);
    EXPECT_EQ(Move(water, 124.0f, 122.0f), 0) << "out of a closed E-hole";
    EXPECT_EQ(Move(water, 123.0f, 122.0f), 1) << "within it";
    sim->electricMap[30][30] = 1;
    EXPECT_EQ(Move(water, 124.0f, 122.0f), 1) << "out of a powered one";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, TryMoveOnlyJudges)
{
    int sand = Place(PT_SAND, 100, 100);
    Place(PT_DMND, 101, 100);
    // TryMove takes the index, the old pixel and the new one. It also answers 1 for the particle's
    // own pixel and for targets outside the field, so a 1 must not be read as an empty pixel
    // within the field.
    EXPECT_EQ(sim->TryMove(sand, 100, 100, 100, 100), 1) << "its own pixel";
    EXPECT_EQ(sim->TryMove(sand, 100, 100, kFieldWidth, 100), 1) << "outside the field";
    EXPECT_EQ(sim->TryMove(sand, 100, 100, 101, 100), 0);
    EXPECT_EQ(sim->TryMove(sand, 100, 100, 100, 101), 1);
    EXPECT_EQ(IndexAt(100, 100), sand) << "nothing moved";
    // Every ordered comparison with NaN is false, so a bounds check of the form "too small or too
    // large" does not notice it. The -1 requires that such a target counts as outside.
    EXPECT_EQ(Move(sand, NAN, 100.0f), -1) << "a position that is no number leaves the field";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, FastNeutronInGlassEmitsLight)
{
    struct Case
    {
        float speed;
        bool emits;
    };
    for (const Case& test : {Case{1.4f, false}, Case{2.0f, true}})
    {
        sim->Clear();
        Place(PT_GLAS, 100, 100);
        Place(PT_GLAS, 101, 100);
        int neutron = Place(PT_NEUT, 100, 100);
        // The direction check further down counts on a velocity of exactly (speed, 0), so vy is
        // set as well and not left to the creation.
        sim->particles[neutron].vx = test.speed;
        sim->particles[neutron].vy = 0.0f;
        unsigned seed = SeedWithFirstDrawBelow(214748364);
        bool turnsLeft = FirstDraws(seed, 2)[1] % 2 == 0;
        EXPECT_EQ(Move(neutron, 101.0f, 100.0f), 1);
        int photon = PhotonIndexAt(100, 100);
        EXPECT_EQ(photon >= 0, test.emits) << "speed " << test.speed;
        // The lookup gives a negative index when no photon stands there, and the slow case must
        // not index the array with it.
        if (photon >= 0)
        {
            const Particle& light = sim->particles[photon];
            EXPECT_EQ(light.type, PT_PHOT);
            EXPECT_EQ(light.ctype, 0xF80);
            EXPECT_EQ(light.life, 680);
            // The length of (2, 5) is about 5.385, so scaling it to 1.269 gives components of
            // about 0.471 and 1.178. Their ratio stays 5 / 2 = 2.5, which is why the direction is
            // checked by the ratio.
            EXPECT_NEAR(std::hypot(light.vx, light.vy), 1.269f, 1e-5);
            // (2, 0) turned by (0, -5) or (0, 5), then scaled.
            EXPECT_NEAR(light.vy / light.vx, turnsLeft ? -2.5f : 2.5f, 1e-5);
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(ParticleMovement, PhotonLightsIdleGlowNowAndThen)
{
    struct Case
    {
        float glowTemp;
        int ctype;
    };
    // Each expected ctype is a run of five set bits, 0x1F shifted by 25, 5 and 0: the warmer the
    // glow, the higher the run sits.
    for (const Case& test : {Case{373.15f, 0x3E000000}, Case{295.15f, 0x3E0}, Case{200.0f, 0x1F}})
    {
        sim->Clear();
        // Moving straight right, the new photon lands within the photon's own pixel: glow stands there
        // and in the pixel it enters.
        for (int x : {100, 101})
        {
            Place(PT_GLOW, x, 100);
            sim->particles[IndexAt(x, 100)].temp = test.glowTemp;
            sim->particles[IndexAt(x, 100)].life = 0;
        }
        int photon = Place(PT_PHOT, 100, 100);
        sim->particles[photon].vx = 1.0f;
        sim->particles[photon].vy = 0.0f;
        // Seeding comes right before the move, because any draw made in between would use up the
        // low first value that lets the chance succeed.
        SeedRandom(SeedWithFirstDrawBelow(71582788));
        int before = sim->typeCounts[PT_PHOT];
        EXPECT_EQ(Move(photon, 101.0f, 100.0f), 1);
        // Light needs a glow whose life is 0, so the 120 written here keeps this one from firing
        // again at once.
        EXPECT_EQ(sim->particles[IndexAt(101, 100)].life, 120);
        EXPECT_EQ(sim->typeCounts[PT_PHOT], before + 1);
        // The moved photon now stands at (101, 100), so an entry at its old pixel belongs to the
        // new one. The assertion ends the test if there is none, since the index is used right
        // after.
        int emitted = PhotonIndexAt(100, 100);
        ASSERT_GE(emitted, 0) << test.glowTemp;
        EXPECT_EQ(sim->particles[emitted].ctype, test.ctype) << test.glowTemp;
        EXPECT_FLOAT_EQ(sim->particles[emitted].temp, test.glowTemp);
        EXPECT_EQ(sim->particles[emitted].life, 680);
        EXPECT_FLOAT_EQ(sim->particles[emitted].vx, 1.0f);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(ParticleMovement, RandomMovesKeepTheFieldConsistent)
{
    // Materials that swap, sink, get absorbed or block, with one neutron among them. Movers that pass
    // into an occupied pixel (energy into energy, figures, E-holes, BIZR into FILT, THDR, EMBR, INVS)
    // share pixels by design and are left out: the checker would rightly see them unmapped.
    const int materials[] = {PT_SAND, PT_WATR, PT_OIL,  PT_DMND, PT_STNE, PT_O2,   PT_GAS,
                             PT_DUST, PT_WOOD, PT_MERC, PT_GLAS, PT_VOID, PT_NBHL, PT_BHOL,
                             PT_CNCT, PT_GEL,  PT_SALT, PT_SLTW, PT_ANAR, PT_WHOL, PT_CLNE};
    constexpr int kLeft = 100, kTop = 100, kSize = 24;
    for (int x = kLeft; x < kLeft + kSize; x++)
    {
        for (int y = kTop; y < kTop + kSize; y++)
        {
            if (Random() % 4 != 0)
            {
                Place(materials[Random() % std::size(materials)], x, y);
            }
        }
    }
    Place(PT_NEUT, kLeft + kSize / 2, kTop + kSize / 2);
    for (int step = 1; step <= 3000; step++)
    {
        int index = Random() % (sim->highestIndex + 1);
        const Particle& particle = sim->particles[index];
        // Absorbed movers leave free slots with type 0 below highestIndex. Drawing one uses up the
        // step, together with a check that may be due in it.
        if (particle.type == 0)
        {
            continue;
        }
        // Offsets of -2 to 2 on each axis also produce jumps over a neighbour and moves within the
        // same pixel. Both targets are worked out before the call, since the reference shows the
        // new position afterwards.
        float newX = particle.x + static_cast<float>(Random() % 5 - 2);
        float newY = particle.y + static_cast<float>(Random() % 5 - 2);
        Move(index, newX, newY);
        // A failure here points to the moves since the last check. Stopping at the first one keeps
        // the same broken field from being reported up to thirty times.
        if (step % 100 == 0)
        {
            EXPECT_FIELD_CONSISTENT(*sim);
            if (HasFailure())
            {
                break;
            }
        }
    }
}
} // namespace
