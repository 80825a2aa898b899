/*
 * Tests how particles move, in two ways. Small scenes place a particle or two, call MoveParticle
 * once or a few times, and check the result, the particles and the maps. Larger random scenes
 * build two equal fields and visit one particle at a time, on one field through RunParticlePass
 * and on the other through a plain restatement of the rule (LiteralFall or LiteralEnergyMove, both
 * using LiteralMoveTarget), then demand exact equality. This works only if both fields start alike
 * and both visits begin from the same random seed, so the seeds are set again before each half.
 */
#include "SimulationFixture.h"

#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
class ParticleMovement : public SimulationFixture
{
protected:
    // Moves particle index from its pixel to the target position.
    int Move(int index, float newX, float newY)
    {
        // The pixel of a position is the position plus one half, cut to an integer, so 100.3 lies
        // in pixel 100. MoveParticle is told the starting pixel, which must be the one where the
        // maps hold the particle.
        const Particle& particle = sim->particles[index];
        return sim->MoveParticle(index, static_cast<int>(particle.x + 0.5f),
                                 static_cast<int>(particle.y + 0.5f), newX, newY);
    }
    // A seed whose first draw passes Random() < limit, so that a chance at the first draw succeeds.
    static unsigned SeedWithFirstDrawBelow(int limit)
    {
        // Searches upwards from 1, so a given limit yields the same seed on every run. It ends
        // only if some seed's first draw lies below the limit, so the limit must not be tiny.
        unsigned seed = 1;
        while (FirstDraws(seed, 1)[0] >= limit)
        {
            seed++;
        }
        return seed;
    }
};

// A swap moves the displaced particle by whole pixels: the water goes up one row, from y 101.1 to
// 100.1, and keeps its x of 100.3. Only the mover takes the exact target position.
TEST_F(ParticleMovement, HeavierParticleSwapsAndTheOtherKeepsItsOffset)
{
    int sand = Place(PT_SAND, 100, 100);
    int water = Place(PT_WATR, 100, 101);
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
    // A move into an empty pixel leaves an empty one behind, where a swap would have left the
    // other particle.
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
    // The interior runs from pixel 4 to 607, which is 604 pixels. In mode 2 the target 2 becomes 2
    // + 604 = 606, and 608 becomes 608 - 604 = 4. Mode 0 removes the particle, both in the margin
    // (3) and beyond the field (612), and mode 1 refuses the move and leaves it in place.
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
    // The black holes gain half the mover's temperature: 300 + 147.575 = 447.575. Anti-air pulls
    // the vent down to about 4148.08. Deuterium stops at a life of 6000, yet a full one still
    // consumes the electron.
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
        // Every case uses the same two pixels, so what the last one left must go first.
        sim->Clear();
        int mover = Place(test.mover, 100, 100);
        int occupant = Place(test.occupant, 101, 100);
        test.prepare(sim->particles[occupant]);
        // The result is 0 although the mover is gone. A caller can't take 0 to mean "still there"
        // and has to look at the type as well, as the literal visits further down do.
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
        int ctype;
    };
    // The first two cases differ in the pressure of the cell alone: at rest the photon turns into
    // a neutron, at pressure 5 it stays a photon. A ctype of -1 means that the value is not
    // checked.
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
        sim->pressure[100 / kCellSize][101 / kCellSize] = test.cellPressure;
        // Glow only sends out light of its own when its life is 0; keep this case about the electron.
        sim->particles[IndexAt(101, 100)].life = 1;
        EXPECT_EQ(Move(mover, 101.0f, 100.0f), 1) << test.name;
        EXPECT_EQ(sim->particles[mover].type, test.becomes) << test.name;
        // Energy particles are held in a map of their own, so the mover is found there, while the
        // matter it passed through keeps its entry in the particle map.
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
    // Two slots go in and the same two come out. The photon's slot becomes the proton at the
    // hydrogen's pixel, the hydrogen's slot becomes the electron at the photon's old pixel, and
    // the particle map is left empty at (101, 100) because both are now energy.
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
    // A life of 0 is what makes the pump idle.
    sim->particles[pump].life = 0;
    sim->particles[pump].temp = 300.5f;
    EXPECT_EQ(Move(photon, 101.0f, 100.0f), 1);
    EXPECT_EQ(sim->particles[photon].type, PT_GRVT);
    // The graviton takes the pump's temperature in whole degrees Celsius: 300.5 - 273.15 = 27.35,
    // cut to 27.
    EXPECT_EQ(sim->particles[photon].tmp, 27);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, BlockedPhotonsShareHeatOrStop)
{
    int photon = Place(PT_PHOT, 103, 100);
    sim->particles[photon].temp = 500.0f;
    // Cell 26 begins at pixel 104, right beside the photon at 103. No particle stands there, so
    // there is nothing to share heat with.
    sim->wallMap[100 / kCellSize][104 / kCellSize] = WL_WALL;
    EXPECT_EQ(Move(photon, 104.0f, 100.0f), 0) << "a wall with nothing behind it";
    EXPECT_FLOAT_EQ(sim->particles[photon].temp, 500.0f);

    sim->Clear();
    photon = Place(PT_PHOT, 100, 100);
    sim->particles[photon].temp = 500.0f;
    int sand = Place(PT_SAND, 101, 100);
    sim->particles[sand].temp = 300.0f;
    EXPECT_EQ(Move(photon, 101.0f, 100.0f), 0);
    // Both end at the mean, (500 + 300) / 2 = 400.
    EXPECT_FLOAT_EQ(sim->particles[photon].temp, 400.0f);
    EXPECT_FLOAT_EQ(sim->particles[sand].temp, 400.0f);

    sim->legacyEnable = 1;
    // The photon is still at 400 from the last step. The sand goes back to 300 so that the two
    // differ again and an exchange would show.
    sim->particles[sand].temp = 300.0f;
    EXPECT_EQ(Move(photon, 101.0f, 100.0f), 0);
    EXPECT_FLOAT_EQ(sim->particles[sand].temp, 300.0f) << "no exchange with legacy heat";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, ElectronTeachesAnEmptyCloneItsType)
{
    int electron = Place(PT_ELEC, 100, 100);
    int clone = Place(PT_CLNE, 101, 100);
    // The move is refused and the electron stays, but the attempt alone sets the clone's ctype.
    EXPECT_EQ(Move(electron, 101.0f, 100.0f), 0);
    EXPECT_EQ(sim->particles[clone].ctype, PT_ELEC);
    EXPECT_EQ(sim->particles[electron].type, PT_ELEC);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleMovement, PortalCapturesBlockedEnergyIntoItsChannel)
{
    int portal = Place(PT_PRTI, 101, 100);
    // At 473.15 the portal works on channel 5, which it notes in its tmp during the capture. The
    // store is indexed by channel, then direction, then slot.
    sim->particles[portal].temp = 473.15f;
    int photon = Place(PT_PHOT, 100, 100);
    sim->particles[photon].ctype = 0x123;
    // As with the absorbers, the result is 0 although the photon has gone, this time into the
    // store.
    EXPECT_EQ(Move(photon, 101.0f, 100.0f), 0);
    EXPECT_EQ(sim->particles[portal].tmp, 5);
    // Arriving from the left: the portal direction with offsets (-1, 0).
    const Particle& stored = sim->portalStore[5][7][0];
    EXPECT_EQ(stored.type, PT_PHOT);
    EXPECT_EQ(stored.ctype, 0x123);
    EXPECT_EQ(sim->particles[photon].type, 0) << "the photon has left the field";
    EXPECT_FIELD_CONSISTENT(*sim);

    // Fills each slot of this one direction, leaving the channel's other directions alone: that is
    // enough to refuse a photon that comes from the left.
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
    // The wood takes the neutron's old pixel in the particle map, which is free, since a neutron
    // standing there has its entry in the photon map.
    int wood = Place(PT_WOOD, 101, 100);
    EXPECT_EQ(Move(neutron, 101.0f, 100.0f), 1);
    EXPECT_EQ(PhotonIndexAt(101, 100), neutron);
    EXPECT_EQ(IndexAt(100, 100), wood) << "the wood is put where the neutron was";
    EXPECT_EQ(IndexAt(101, 100), -1);
    EXPECT_FIELD_CONSISTENT(*sim);

    // Standing in water (which neutrons do not swap with) it passes into the wood and leaves both alone.
    sim->Clear();
    neutron = Place(PT_NEUT, 100, 100);
    // Water and neutron can share the pixel because each is entered in a different map.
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
    sim->wallMap[30][30] = WL_EHOLE; // pixels 120..123
    int water = Place(PT_WATR, 122, 122);
    // Pixel 124 is in cell 31, outside the hole, while 123 is still in cell 30. The refused move
    // leaves the water at 122, so the next move starts from there.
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
    // TryMove answers 1 both for the particle's own pixel and for one outside the field, so 1 does
    // not promise a pixel that can be read from the map.
    EXPECT_EQ(sim->TryMove(sand, 100, 100, 100, 100), 1) << "its own pixel";
    EXPECT_EQ(sim->TryMove(sand, 100, 100, kFieldWidth, 100), 1) << "outside the field";
    EXPECT_EQ(sim->TryMove(sand, 100, 100, 101, 100), 0);
    EXPECT_EQ(sim->TryMove(sand, 100, 100, 100, 101), 1);
    EXPECT_EQ(IndexAt(100, 100), sand) << "nothing moved";
    // The particle is removed at the end, since its lookups above need it in place.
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
    // The two speeds lie on either side of the threshold. The seed makes the chance succeed in
    // both, so speed alone decides whether light appears.
    for (const Case& test : {Case{1.4f, false}, Case{2.0f, true}})
    {
        sim->Clear();
        Place(PT_GLAS, 100, 100);
        Place(PT_GLAS, 101, 100);
        int neutron = Place(PT_NEUT, 100, 100);
        sim->particles[neutron].vx = test.speed;
        sim->particles[neutron].vy = 0.0f;
        unsigned seed = SeedWithFirstDrawBelow(214748364);
        // The parity of the second draw picks the side to which the light is turned, so the
        // expected sign can be worked out before the move.
        bool turnsLeft = FirstDraws(seed, 2)[1] % 2 == 0;
        EXPECT_EQ(Move(neutron, 101.0f, 100.0f), 1);
        // The light starts at the pixel the neutron has just left, for the neutron itself has gone
        // on into the second glass.
        int photon = PhotonIndexAt(100, 100);
        EXPECT_EQ(photon >= 0, test.emits) << "speed " << test.speed;
        if (photon >= 0)
        {
            const Particle& light = sim->particles[photon];
            EXPECT_EQ(light.type, PT_PHOT);
            EXPECT_EQ(light.ctype, 0xF80);
            EXPECT_EQ(light.life, 680);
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
    // The ctype is five adjacent bits, 0x1F moved up by 25, 5 and 0 places, so hotter glow gives
    // higher bits.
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
        // Seeded after everything is placed, so that nothing before the move can use up the draw
        // that must succeed.
        SeedRandom(SeedWithFirstDrawBelow(71582788));
        int before = sim->typeCounts[PT_PHOT];
        EXPECT_EQ(Move(photon, 101.0f, 100.0f), 1);
        EXPECT_EQ(sim->particles[IndexAt(101, 100)].life, 120);
        // Compared with the count before the move, because the photon that passes is of the same
        // type as the one emitted.
        EXPECT_EQ(sim->typeCounts[PT_PHOT], before + 1);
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
    // The patch covers pixels 100 to 123 both ways, far from the field's edges, and about a
    // quarter of it is left empty.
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
        // Picks among the slots in use, which include those freed by absorption; such a slot is
        // skipped. A hundredth step that lands on one passes without a check.
        int index = Random() % (sim->highestIndex + 1);
        const Particle& particle = sim->particles[index];
        if (particle.type == 0)
        {
            continue;
        }
        // Each axis gets a whole offset from -2 to 2, and (0, 0) can come up, which is a move to
        // the particle's own pixel.
        float newX = particle.x + static_cast<float>(Random() % 5 - 2);
        float newY = particle.y + static_cast<float>(Random() % 5 - 2);
        Move(index, newX, newY);
        if (step % 100 == 0)
        {
            EXPECT_FIELD_CONSISTENT(*sim);
            // Stops at the first broken state, because later steps would build on it and repeat
            // the same failure.
            if (HasFailure())
            {
                break;
            }
        }
    }
}
} // namespace

namespace
{
// The search along a particle's velocity as its rule reads: the target and the last clear position.
void LiteralMoveTarget(Simulation& sim, int i, float& tx, float& ty, float& lx, float& ly)
{
    // Writes the target to tx, ty and the position one step before it to lx, ly. A caller that
    // can't enter the target falls back on the second pair.
    const Particle& p = sim.particles[i];
    const int t = p.type;
    auto round = [](float v) { return static_cast<int>(v + 0.5f); };
    // The larger velocity component is the distance left to travel. Below 2 the search is skipped
    // and the target is simply position plus velocity, without any look at what lies between.
    float m = std::max(std::fabs(p.vx), std::fabs(p.vy));
    if (m < 2)
    {
        tx = p.x + p.vx, ty = p.y + p.vy, lx = p.x, ly = p.y;
        return;
    }
    // A step covers two pixels along the larger axis. With velocity (5, 2.5) it is (2, 1): the
    // search tests 2 and then 4 pixels ahead, and the third step uses up the length and ends at
    // the full (5, 2.5).
    const float sx = 2 * p.vx / m, sy = 2 * p.vy / m;
    auto closedHole = [&sim](int qx, int qy)
    { return sim.wallMap[qy / 4][qx / 4] == WL_EHOLE && sim.electricMap[qy / 4][qx / 4] == 0; };
    // Whether the particle starts in an uncharged E-hole is fixed here, as the search must stop
    // where it would cross from such a hole to outside or the other way.
    const bool startedClosed = closedHole(round(p.x), round(p.y));
    // The loop edge: a coordinate whose pixel leaves the interior comes back in at the other side.
    auto wrap = [&sim, &round](float v, int last, double span)
    {
        if (sim.edgeMode != 2 || (round(v) >= 4 && round(v) <= last))
        {
            return v;
        }
        // Traced for columns: 608 gives offset 604.5, remainder 0.5, result 4. For 2 the offset is
        // -1.5, the remainder keeps its sign and gives 2, and adding 604 makes 606. The work is
        // done in double and narrowed once at the end, so that the result matches bit for bit.
        const double offset = v - 3.5;
        const double wrapped = std::fmod(offset, span) + 3.5;
        return static_cast<float>(offset < 0 ? wrapped + span : wrapped);
    };
    float px = p.x, py = p.y;
    for (;;)
    {
        // The length is reduced before it is tested, so a step that uses it up is replaced below
        // and its pixel is not examined.
        px = wrap(px + sx, 607, 604), py = wrap(py + sy, 379, 376), m -= 2;
        if (m <= 0)
        {
            // Computed afresh from the start and not from the added steps, which would carry their
            // rounding errors and any wrap along.
            px = p.x + p.vx, py = p.y + p.vy;
            break;
        }
        const int nx = round(px), ny = round(py);
        int32_t occupant = 0;
        // Stops at a refusal, and also where the table says 3 but the pair was settled as 1 at
        // this very pixel. Light stops at any occupied pixel, even one it may pass through, so
        // that the caller gets to see what is there.
        const int rule = sim.ClassifyMove(t, nx, ny, &occupant);
        if (rule == 0 || (rule == 1 && sim.moveTable[t][MapEntryType(occupant)] == 3) ||
            (t == PT_PHOT && sim.particleMap[ny][nx] != 0))
        {
            break;
        }
        const int wall = sim.wallMap[ny / 4][nx / 4];
        // An absorbing wall ends the search on entry. The other two tests catch a change between
        // closed E-hole and anything else, in either direction.
        if (wall == WL_ABSRB || (wall == WL_EHOLE && closedHole(nx, ny) != startedClosed) ||
            (wall != WL_EHOLE && startedClosed))
        {
            break;
        }
    }
    // One step back from wherever the search ended. After the full (5, 2.5) that is (3, 1.5) ahead
    // of the start, a point between two tested ones and not a tested one itself.
    tx = px, ty = py, lx = px - sx, ly = py - sy;
}

// The visit of one powder or liquid as its rule reads, where nothing but its velocity acts: air drag and
// gravity, then the move of every step, with MoveParticle as the only move (the simulation shortcuts
// moves that would be refused, and settles resting particles without building a target).
class LiteralFall
{
public:
    explicit LiteralFall(Simulation& field) : sim(field) {}

    // Follows the particle through one visit. Position, gravity and neighbour counts are stored in
    // members first, because Move and its helpers read them, and x and y keep the starting pixel
    // even after the particle has moved.
    void Visit(int i)
    {
        Particle& p = sim.particles[i];
        const int t = p.type;
        const Element& e = sim.elements[t];
        x = static_cast<int>(p.x + 0.5f);
        y = static_cast<int>(p.y + 0.5f);
        const int cx = x / 4, cy = y / 4;
        const int wall = sim.wallMap[cy][cx];
        // A plain wall removes any particle, and the sorting walls remove those of the wrong kind,
        // before the air or the velocity is touched.
        if (wall == WL_WALL || (wall == WL_LIQD && !(e.Properties & ELEM_LIQUID)) ||
            (wall == WL_POWDR && !(e.Properties & ELEM_POWDER)) ||
            (wall == WL_GAS && !(e.Properties & ELEM_GAS)))
        {
            sim.RemoveParticle(i);
            return;
        }
        // References, so the cell's air itself changes. It must take its share of the particle's
        // old velocity before that is damped below, and the damped velocity then gets its push
        // from the already changed air.
        float& airX = sim.airVelocityX[cy][cx];
        float& airY = sim.airVelocityY[cy][cx];
        airX = airX * e.AirLoss + p.vx * e.AirDrag;
        airY = airY * e.AirLoss + p.vy * e.AirDrag;
        Gravity(t, x, y, gx, gy);
        // The loss applies to the old velocity alone. Air and gravity are added afterwards and
        // reach the move undamped.
        p.vx *= e.Loss;
        p.vy *= e.Loss;
        p.vx += airX * e.Advection + gx;
        p.vy += airY * e.Advection + gy;
        const int offsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
        emptyNeighbours = otherNeighbours = 0;
        for (const auto& offset : offsets)
        {
            const int o = MapEntryType(sim.particleMap[y + offset[1]][x + offset[0]]);
            // An empty pixel counts in both sums, since type 0 also differs from t. Zero others
            // therefore means eight neighbours of the particle's own type. Nothing checks the
            // range, so the particle must not stand on the field's outermost pixels.
            emptyNeighbours += o == 0;
            otherNeighbours += o != t;
        }
        Move(i);
    }

private:
    // Mode 2 pulls towards (306, 192), mode 1 gives no pull of its own, and other modes pull
    // straight down. The cell's entry in the gravity maps is added in every mode.
    void Gravity(int t, int px, int py, float& outX, float& outY) const
    {
        const float weight = sim.elements[t].Gravity;
        outX = outY = 0.0f;
        if (sim.gravityMode == 2)
        {
            const float dx = px - 306.0f, dy = py - 192.0f;
            // The negative divisor turns the outward offset into an inward pull: ten pixels to the
            // right of the centre gives 10 / (0.01 - 10), about -1, times the weight. At the
            // centre itself the 0.01 prevents 0 / 0 and the pull is 0.
            const float d = std::hypot(dx, dy);
            outX = dx / (0.01f - d) * weight;
            outY = dy / (0.01f - d) * weight;
        }
        else if (sim.gravityMode != 1)
        {
            outY = weight;
        }
        outX += sim.gravityX[py / 4][px / 4];
        outY += sim.gravityY[py / 4][px / 4];
    }

    static int Round(float v) { return static_cast<int>(v + 0.5f); }

    // True for a pixel of the particle's own type with no wall over it. The searches pass over
    // such pixels without trying a move. The range test comes first because the map is read right
    // after it.
    bool HoldsOpen(int px, int py, int t) const
    {
        return px >= 0 && px < kFieldWidth && py >= 0 && py < kFieldHeight &&
               MapEntryType(sim.particleMap[py][px]) == t && sim.wallMap[py / 4][px / 4] == 0;
    }

    // Starts from the pixel where the visit began, so it may be used only until the particle has
    // moved. Later moves call MoveParticle with the new pixel.
    int Try(int i, float nx, float ny) { return sim.MoveParticle(i, x, y, nx, ny); }

    // Tries the moves in a fixed order and stops at the first that works: the target, one axis at
    // a time, the two diagonals, then for liquids a sideways search, and last the clear position
    // before the target. Because the draws are compared as well, a try may not be moved across a
    // call of Random.
    void Move(int i)
    {
        Particle& p = sim.particles[i];
        const int t = p.type;
        const Element& e = sim.elements[t];
        // Leaves before the stuck flag is cleared, so a particle without velocity keeps the flag
        // it had.
        if (p.vx == 0.0f && p.vy == 0.0f)
        {
            return;
        }
        float tx, ty, lx, ly;
        LiteralMoveTarget(sim, i, tx, ty, lx, ly);
        const int tpx = Round(tx), tpy = Round(ty), lpx = Round(lx), lpy = Round(ly);
        // Bit 0 says that the last visit ended without a move. It is read and cleared at once, and
        // only a visit that gets nowhere sets it again below.
        const bool stuck = p.flags & 1;
        p.flags &= ~1u;
        const bool liquid = e.Falldown == 2;
        auto slowed = [&]() { p.vx *= e.Collision, p.vy *= e.Collision; };
        // A particle that was absorbed gives result 0 but has type 0. Counting that as moved ends
        // the visit, where a further try would act on a freed slot.
        auto moved = [&](float nx, float ny) { return Try(i, nx, ny) != 0 || p.type == 0; };
        if (e.Falldown == 0)
        {
            // A solid bounces: mirrored in x, else in y, about a target brought within two pixels.
            if (moved(tx, ty))
            {
                return;
            }
            // From x 100 with a target at 107, the target is first pulled in to 102 and then
            // mirrored to 200 - 102 = 98, so the try goes to 98.25. Only the velocity along the
            // mirrored axis is multiplied by Collision; if both tries fail, both components are.
            const int cx = std::clamp(tpx, x - 2, x + 2), cy = std::clamp(tpy, y - 2, y + 2);
            if (moved(2 * x - cx + 0.25f, cy + 0.25f))
            {
                p.vx *= e.Collision;
            }
            else if (moved(cx + 0.25f, 2 * y - cy + 0.25f))
            {
                p.vy *= e.Collision;
            }
            else
            {
                slowed();
            }
            return;
        }
        // The order of the conditions matters: the draw is made only for a liquid with
        // equalisation switched on, and passes 2 times in 400. A return of 0 from EqualiseLiquid
        // ends the visit here.
        if (sim.waterEqualisation && liquid && Random() % 400 < 2 &&
            sim.EqualiseLiquid(x, y, i, y, static_cast<int>(p.flags & 4)) == 0)
        {
            return;
        }
        if (moved(tx, ty))
        {
            return;
        }
        // Keeps the target in x but takes y from the last clear position, to slide along a floor;
        // the next try does the same along a side wall. Each is skipped when the target is still
        // in the particle's own column or row.
        if (tpx != x && moved(tx, ly))
        {
            slowed();
            return;
        }
        if (tpy != y && moved(lx, ty))
        {
            slowed();
            return;
        }
        // Gives -1 or 1. It is drawn even if neither the diagonals nor the liquid search will use
        // it, so it has to stay outside the condition below.
        const int s = Random() % 2 * 2 - 1;
        // A particle packed among its own kind whose path has not left its pixel skips the
        // diagonals, as does one that barely moves. The speed test also keeps the divisor below
        // from being 0.
        if ((lpx != x || lpy != y || emptyNeighbours != 0 || otherNeighbours != 0) &&
            (std::fabs(p.vx) > 0.01f || std::fabs(p.vy) > 0.01f))
        {
            // (b, a) is the velocity turned by 45 degrees to the side s, and (s * a, -s * b) is
            // the same turned to the other side. Falling straight down with s = 1 gives a = 1 and
            // b = -1: first down and left, then down and right.
            float a = s * p.vx + p.vy, b = p.vx - s * p.vy;
            const float longest = std::max(std::fabs(a), std::fabs(b));
            a /= longest, b /= longest;
            if (moved(lx + b, ly + a) || moved(lx + s * a, ly - s * b))
            {
                slowed();
                return;
            }
        }
        // Holds 0 when the search found no place, 1 when the particle moved and a negative value
        // when it is gone.
        int flow = 0;
        if (liquid)
        {
            // A drop that was already stuck and has only its own kind around it searches 10 pixels
            // and not 30, since a way out close by is unlikely there.
            const int r = otherNeighbours == 0 && stuck ? 10 : 30;
            // The row scan assumes that down is the way to fall, so it is used for plain gravity
            // with a mostly downward velocity. All else goes to Flow, which follows the local
            // pull.
            if (sim.gravityMode != 0 || p.vy <= std::fabs(p.vx))
            {
                flow = Flow(i, lx, ly, s, r);
            }
            else
            {
                // For gel the reach grows with its tmp: 50 gives 50 * 0.2 + 5 = 15 columns.
                flow = Scan(i, ty, lx, ly, tpy, lpx, lpy, s,
                            t == PT_GEL ? static_cast<int>(p.tmp * 0.2f + 5.0f) : r);
            }
        }
        if (flow < 0 || p.type == 0)
        {
            return;
        }
        if (flow == 0)
        {
            // The last clear position is the particle's own pixel, so there is nowhere left to go
            // and it is marked as stuck without another try.
            if (lpx == x && lpy == y)
            {
                p.flags |= 1;
            }
            else
            {
                const int result = Try(i, lx, ly);
                if (p.type == 0)
                {
                    return;
                }
                // A refused fallback counts as stuck too. Type 0 was ruled out just before, so a 0
                // here does mean that the particle stayed.
                if (result == 0)
                {
                    p.flags |= 1;
                }
            }
        }
        // Reached after a successful liquid search as well as after a failed one, so both lose
        // speed.
        slowed();
    }

    // Walks sideways from the last clear column towards s. With r = 30 it reaches 29 columns to
    // the right but 30 to the left, as the lower bound is included and the upper one is not.
    int Scan(int i, float ty, float lx, float ly, int tpy, int lpx, int lpy, int s, int r)
    {
        Particle& p = sim.particles[i];
        const int t = p.type;
        (void)lx;
        for (int c = lpx + s; lpx - r <= c && c < lpx + r && 0 <= c && c <= 611; c += s)
        {
            int result = 0;
            // Each column is tried first in the target's row and then, if that is another row, in
            // the row of the last clear position. Pixels that hold the same liquid in the open are
            // passed over.
            if (!HoldsOpen(c, tpy, t))
            {
                result = Try(i, static_cast<float>(c), ty);
            }
            if (result == 0 && tpy != lpy && !HoldsOpen(c, lpy, t))
            {
                result = Try(i, static_cast<float>(c), ly);
            }
            if (p.type == 0 || result < 0)
            {
                return -1;
            }
            if (result == 1)
            {
                // One sideways move is enough; from the new column the particle then falls as far
                // as the same reach allows.
                FollowDown(i, t, r);
                return p.type == 0 ? -1 : 1;
            }
            const int wall = sim.wallMap[lpy / 4][c / 4];
            // The scan goes on only through the particle's own kind, under no wall or wall value
            // 4. Anything else in the row dams the liquid, so what lies beyond is out of reach.
            if (MapEntryType(sim.particleMap[lpy][c]) != t || (wall != 0 && wall != 4))
            {
                return 0;
            }
        }
        return 0;
    }

    void FollowDown(int i, int t, int r)
    {
        Particle& p = sim.particles[i];
        // Scan runs for a downward velocity, so the direction is down unless the velocity was
        // changed by the sideways move itself.
        const int d = p.vy > 0 ? 1 : -1;
        // Read after the sideways move. They stay right for the whole loop because the first
        // successful move leaves it.
        const int fx = Round(p.x), fy = Round(p.y);
        for (int row = fy + d; 0 <= row && row <= 383 && fy - r <= row && row < fy + r; row += d)
        {
            if (HoldsOpen(fx, row, t))
            {
                continue;
            }
            const int result = sim.MoveParticle(i, fx, fy, static_cast<float>(fx), static_cast<float>(row));
            const int wall = sim.wallMap[row / 4][fx / 4];
            // Ends after a move, a removal, or at the first pixel that is not its own kind under
            // wall value 0 or 4. The loop thus passes down through the liquid to the first pixel
            // that takes the drop.
            if (result != 0 || p.type == 0 || MapEntryType(sim.particleMap[row][fx]) != t ||
                (wall != 0 && wall != 4))
            {
                return;
            }
        }
    }

    int Flow(int i, float lx, float ly, int s, int r)
    {
        Particle& p = sim.particles[i];
        const int t = p.type;
        // Compares the velocity's part along gravity with the part across it: flow needs the
        // motion to lie within 45 degrees of the pull's line. With no gravity both sides are 0 and
        // nothing flows.
        if (!(std::fabs(gx * p.vx + gy * p.vy) > std::fabs(gy * p.vx - gx * p.vy)))
        {
            return 0;
        }
        float px = lx, py = ly, previousX = 0, previousY = 0;
        int j = 0;
        bool flowed = false;
        // First stage: steps at a right angle to the local pull until a move succeeds. The counter
        // is shared with the second stage, so both together take at most r steps.
        for (; j < r && !flowed; j++)
        {
            float ux, uy;
            Gravity(t, Round(px), Round(py), ux, uy);
            const float most = std::max(std::fabs(ux), std::fabs(uy));
            // A pull this weak gives no usable direction, and dividing by it could blow up the
            // step.
            if (most < 0.0001f)
            {
                return 0;
            }
            ux /= most, uy /= most;
            // From the second step on, the pull's direction is carried forward by its last change,
            // so the path bends with a round field. Under a uniform pull of (0, 1) it stays (0, 1)
            // and the steps run straight sideways.
            const float dirX = j == 0 ? ux : 2 * ux - previousX;
            const float dirY = j == 0 ? uy : 2 * uy - previousY;
            previousX = ux, previousY = uy;
            px += s * dirY, py -= s * dirX;
            const int qx = Round(px), qy = Round(py);
            if (qx < 0 || qx > 611 || qy < 0 || qy > 383)
            {
                return 0;
            }
            if (HoldsOpen(qx, qy, t))
            {
                continue;
            }
            const int result = Try(i, px, py);
            if (p.type == 0 || result < 0)
            {
                return -1;
            }
            if (result == 1)
            {
                flowed = true;
            }
            else if (MapEntryType(sim.particleMap[qy][qx]) != t || sim.wallMap[qy / 4][qx / 4] != 4)
            {
                return 0;
            }
        }
        if (!flowed)
        {
            return 0;
        }
        // Second stage: goes on from the place reached, now along the pull, with the steps that
        // are left. If the sideways move came at the last step, the loop does not run and the flow
        // still counts as a success.
        for (; j < r; j++)
        {
            // The pull is taken at the particle's own pixel and not at the point being examined,
            // so its direction stays the same for the whole fall.
            const int fx = Round(p.x), fy = Round(p.y);
            float ux, uy;
            Gravity(t, fx, fy, ux, uy);
            const float most = std::max(std::fabs(ux), std::fabs(uy));
            if (most < 0.0001f)
            {
                break;
            }
            px += ux / most, py += uy / most;
            const int qx = Round(px), qy = Round(py);
            if (qx < 0 || qx > 611 || qy < 0 || qy > 383)
            {
                break;
            }
            if (HoldsOpen(qx, qy, t))
            {
                continue;
            }
            const int result = sim.MoveParticle(i, fx, fy, px, py);
            if (p.type == 0)
            {
                return -1;
            }
            // Any result but a refusal ends the fall; a refusal ends it too, unless the pixel
            // holds the same type under wall value 4.
            if (result != 0 || MapEntryType(sim.particleMap[qy][qx]) != t || sim.wallMap[qy / 4][qx / 4] != 4)
            {
                break;
            }
        }
        return 1;
    }

    Simulation& sim;
    // The pixel where the visit began.
    int x = 0, y = 0;
    // The pull at that pixel, set by Visit and used by Flow to judge the velocity.
    float gx = 0, gy = 0;
    // Counted before the move and not updated, so they describe the surroundings at the start of
    // the visit.
    int emptyNeighbours = 0, otherNeighbours = 0;
};

// Leaves a powder's or liquid's visit nothing to do but move: no step routines, heat (legacy mode, whose
// rules need what the field does not hold), pressure transitions, diffusion or hot air.
void KeepOnlyTheMove(Simulation& field)
{
    SilenceElementRoutines(field);
    field.legacyEnable = 1;
}

// A particle's pixel and type, or a wall cell's position and wall.
using Placement = std::array<int, 3>;

// Empties both fields and gives them the same walls, gravity mode and water equalisation, then places the
// same particles on each from the same draws, make giving each its velocity, flags and tmp. Returns their
// slots, alike on both fields, or none when a particle could not be placed.
std::vector<int> SetUpTwinFields(Simulation* const (&fields)[2], const std::vector<Placement>& placed,
                                 const std::vector<Placement>& walled, int gravityMode, int equalise,
                                 const std::function<void(Particle&)>& make)
{
    // Drawn once and used for both fields, so that whatever CreateParticle and make draw comes out
    // the same on each.
    const unsigned seed = static_cast<unsigned>(Random());
    std::vector<int> indices;
    for (Simulation* field : fields)
    {
        for (int i = 0; i <= field->highestIndex; i++)
        {
            field->RemoveParticle(i);
        }
        std::memset(field->wallMap, 0, sizeof field->wallMap);
        std::memset(field->airVelocityX, 0, sizeof(float) * kCellsWide * kCellsHigh);
        std::memset(field->airVelocityY, 0, sizeof(float) * kCellsWide * kCellsHigh);
        std::memset(field->pressure, 0, sizeof(float) * kCellsWide * kCellsHigh);
        for (const auto& [cx, cy, wall] : walled)
        {
            field->wallMap[cy][cx] = static_cast<uint8_t>(wall);
        }
        field->gravityMode = gravityMode;
        field->waterEqualisation = equalise;
        // Filled anew for the second field. As both are emptied and refilled in the same order,
        // one list serves for both.
        indices.clear();
        SeedRandom(seed);
        for (const auto& [px, py, type] : placed)
        {
            const int index = field->CreateParticle(-3, px, py, type, 0);
            if (index < 0)
            {
                // One failed placement gives up the whole scene. The tests assert that the list is
                // not empty, so this shows as a failure and not as a thinner scene.
                return {};
            }
            make(field->particles[index]);
            indices.push_back(index);
        }
    }
    return indices;
}

// Visits particle index alone on both fields, by the pass and as the rule reads, from the same draws.
// Returns where the fields then differ, or nothing: the draws, the particle map's rows firstRow to
// endRow - 1, the air, and every particle.
std::string VisitDifference(Simulation& pass, Simulation& literal, int index, int firstRow, int endRow)
{
    // Both visits start from this seed, and a draw taken after each is compared. A visit that used
    // more or fewer random numbers than the other is found out even if the fields look the same.
    const unsigned visitSeed = static_cast<unsigned>(Random());
    const int afterPass = DrawAfter(visitSeed, [&] { pass.RunParticlePass(index, index); });
    // A new LiteralFall for each visit, since its members describe one visit only.
    const int afterLiteral = DrawAfter(visitSeed, [&] { LiteralFall(literal).Visit(index); });
    if (afterPass != afterLiteral)
    {
        return "the draws differ";
    }
    for (int row = firstRow; row < endRow; row++)
    {
        // Map entries carry index and type, so equal rows mean the same particles in the same
        // pixels and not just the same matter.
        if (std::memcmp(pass.particleMap[row], literal.particleMap[row], sizeof pass.particleMap[row]) != 0)
        {
            return "row " + std::to_string(row);
        }
    }
    if (std::memcmp(pass.airVelocityX, literal.airVelocityX, sizeof(float) * kCellsWide * kCellsHigh) != 0 ||
        std::memcmp(pass.airVelocityY, literal.airVelocityY, sizeof(float) * kCellsWide * kCellsHigh) != 0)
    {
        return "the air";
    }
    // Runs to the higher of the two last slots, so a particle that exists on one field alone is
    // noticed. For a slot free on both sides the type is enough, as old values in it have no
    // meaning.
    for (int i = 0; i <= std::max(pass.highestIndex, literal.highestIndex); i++)
    {
        const Particle& a = pass.particles[i];
        const Particle& b = literal.particles[i];
        if (!(a.type == b.type && (a.type == 0 || (a.x == b.x && a.y == b.y && a.vx == b.vx && a.vy == b.vy &&
                                                   a.flags == b.flags && a.temp == b.temp))))
        {
            return "slot " + std::to_string(i) + ": (" + std::to_string(a.x) + ", " + std::to_string(a.y) +
                   ") v (" + std::to_string(a.vx) + ", " + std::to_string(a.vy) + ") flags " +
                   std::to_string(a.flags) + " against (" + std::to_string(b.x) + ", " + std::to_string(b.y) +
                   ") v (" + std::to_string(b.vx) + ", " + std::to_string(b.vy) + ") flags " +
                   std::to_string(b.flags);
        }
    }
    return "";
}
} // namespace

// Piles and pools of powders and liquids with walls, streamlines and obstacles, in every gravity mode and
// with water equalisation on and off; each particle of a random choice is visited alone, at rest or thrown,
// stuck or not. It must end where the rule takes it, and so must what it met.
TEST_F(ParticleMovement, EveryPowderAndLiquidMovesAsTheRuleReads)
{
    const int movers[] = {PT_SAND, PT_DUST, PT_STNE, PT_SALT, PT_WATR, PT_DSTW,
                          PT_OIL,  PT_NITR, PT_GEL,  PT_MERC, PT_BCOL};
    const int others[] = {PT_DMND, PT_GLAS, PT_WATR, PT_SAND, PT_OIL, PT_VOID, PT_BHOL, PT_CNCT, PT_INVIS};
    // WL_ERASE fills four of the nine places, so many of the chosen cells have no wall after all.
    const int walls[] = {WL_ERASE, WL_ERASE, WL_ERASE, WL_ERASE, WL_WALL,
                         WL_STRM,  WL_LIQD,  WL_POWDR, WL_EHOLE};
    auto literal = std::make_unique<Simulation>();
    KeepOnlyTheMove(*sim);
    KeepOnlyTheMove(*literal);
    auto pick = [](const auto& list) { return list[Random() % std::size(list)]; };
    constexpr int kLeft = 140, kTop = 120, kWidth = 80, kHeight = 40;
    for (int round = 0; round < 250; round++)
    {
        // Each round is seeded from its own number, so the scene of a round named in a failure can
        // be built again without the rounds before it.
        SeedRandom(static_cast<unsigned>(round) + 7);
        // Two draws: the mode is picked at random in a third of the rounds and is 0 otherwise, so
        // about two rounds in nine have a mode other than 0.
        const int gravityMode = Random() % 3 == 0 ? Random() % 3 : 0;
        const int equalise = Random() % 4 == 0;
        const int kind = pick(movers);
        const int other = pick(others);
        const int floor = kTop + 10 + Random() % 25;
        std::vector<Placement> placed; // x, y, type
        std::vector<Placement> walled; // cell x, cell y, wall
        for (int cy = kTop / 4; cy < (kTop + kHeight) / 4; cy++)
        {
            for (int cx = kLeft / 4; cx < (kLeft + kWidth) / 4; cx++)
            {
                if (Random() % 12 == 0)
                {
                    walled.push_back({cx, cy, pick(walls)});
                }
            }
        }
        for (int py = kTop; py < kTop + kHeight; py++)
        {
            for (int px = kLeft; px < kLeft + kWidth; px++)
            {
                // One draw settles both presence and type. From the floor down, 70 in 100 pixels
                // get the main type and 15 the other; above it 3 and 1 do, which gives a dense
                // pile with a few loose particles over it.
                const int draw = Random() % 100;
                if (py >= floor && draw < 85)
                {
                    placed.push_back({px, py, draw < 70 ? kind : other});
                }
                else if (py < floor && draw < 4)
                {
                    placed.push_back({px, py, draw < 3 ? kind : other});
                }
            }
        }
        Simulation* const fields[2] = {sim.get(), literal.get()};
        const std::vector<int> indices = SetUpTwinFields(
            fields, placed, walled, gravityMode, equalise,
            [](Particle& made)
            {
                // A third of the particles get a speed from -4 to 4 per axis, which covers both
                // the direct target below 2 and the stepped search above it.
                made.vx = Random() % 3 == 0 ? static_cast<float>(Random() % 81 - 40) * 0.1f : 0.0f;
                made.vy = Random() % 3 == 0 ? static_cast<float>(Random() % 81 - 40) * 0.1f : 0.0f;
                made.flags = static_cast<uint32_t>(Random() % 8);
                made.tmp = Random() % 100;
            });
        ASSERT_FALSE(indices.empty());
        for (int visit = 0; visit < 30; visit++)
        {
            const int index = indices[Random() % indices.size()];
            // Earlier visits may have removed the particle, and the obstacles are in the list too.
            // What has no Falldown is left to the test for solids and gases.
            if (sim->particles[index].type == 0 || sim->elements[sim->particles[index].type].Falldown == 0)
            {
                continue;
            }
            // Nothing reaches farther than a scan's reach and a fall around the region.
            ASSERT_EQ(VisitDifference(*sim, *literal, index, kTop - 40, kTop + kHeight + 40), "")
                << "round " << round << ", visit " << visit << ", slot " << index;
        }
    }
}

// Wide bodies of one liquid, whole or with a few holes, on a bed of powder or solid or on a wall, with a
// few cells of streamline, wall and the walls that sort liquids from powders inside: most drops settle
// among their own kind, and their sideways scans pass long runs of it and of columns that refuse them.
// Each drop of a random choice, still or slow, stuck or not, is visited alone and must end where the rule
// takes it, and so must what it met.
TEST_F(ParticleMovement, EveryDropInABodyOfLiquidMovesAsTheRuleReads)
{
    const int liquids[] = {PT_WATR, PT_OIL, PT_GEL, PT_MERC, PT_DSTW};
    const int beds[] = {PT_SAND, PT_STNE, PT_DMND, PT_NONE}; // none: a floor of wall cells
    const int walls[] = {WL_STRM, WL_STRM, WL_WALL, WL_LIQD, WL_POWDR, WL_EHOLE};
    // Two zeros among four entries: half of the rounds have a body without holes.
    const int holesPerMille[] = {0, 0, 5, 40};
    const int wallsOneIn[] = {0, 300, 60};
    auto literal = std::make_unique<Simulation>();
    KeepOnlyTheMove(*sim);
    KeepOnlyTheMove(*literal);
    auto pick = [](const auto& list) { return list[Random() % std::size(list)]; };
    constexpr int kLeft = 120, kTop = 140, kWidth = 128, kBedRows = 8;
    for (int round = 0; round < 120; round++)
    {
        SeedRandom(static_cast<unsigned>(round) + 501);
        // Seven rounds in eight keep mode 0, since that is where falling liquid uses the row scan.
        // The rest get mode 1 or 2.
        const int gravityMode = Random() % 8 == 0 ? 1 + Random() % 2 : 0;
        const int equalise = Random() % 8 == 0;
        const int liquid = pick(liquids);
        const int bed = pick(beds);
        const int holes = pick(holesPerMille);
        const int wallChance = pick(wallsOneIn);
        // The floor falls at every place in a cell, so the scans meet the cells' edges everywhere.
        const int floor = kTop + 26 + Random() % kCellSize;
        std::vector<Placement> placed;
        std::vector<Placement> walled;
        for (int cy = kTop / kCellSize; cy < floor / kCellSize; cy++)
        {
            for (int cx = kLeft / kCellSize; cx < (kLeft + kWidth) / kCellSize; cx++)
            {
                if (wallChance != 0 && Random() % wallChance == 0)
                {
                    walled.push_back({cx, cy, pick(walls)});
                }
            }
        }
        if (bed == PT_NONE)
        {
            // Rounded up to the first whole cell: with the floor at 167 the wall starts at cell
            // 42, pixel row 168, and row 167 stays empty. Rounding down would put a wall over the
            // lowest liquid.
            for (int cy = (floor + kCellSize - 1) / kCellSize; cy < (floor + kBedRows) / kCellSize; cy++)
            {
                for (int cx = kLeft / kCellSize; cx < (kLeft + kWidth) / kCellSize; cx++)
                {
                    walled.push_back({cx, cy, WL_WALL});
                }
            }
        }
        // A ragged surface of two rows.
        const bool surface[2] = {Random() % 2 == 0, Random() % 2 == 0};
        for (int py = kTop; py < floor + kBedRows; py++)
        {
            for (int px = kLeft; px < kLeft + kWidth; px++)
            {
                const bool inBed = py >= floor;
                // Below the floor the bed fills each pixel, or none if the floor is made of walls.
                // Above it a pixel holds liquid unless a hole is drawn; in the top two rows it
                // must also win an even chance, and only if that row was switched on.
                if (inBed ? bed != PT_NONE
                          : Random() % 1000 >= holes &&
                                (py >= kTop + 2 || (surface[py - kTop] && Random() % 2)))
                {
                    placed.push_back({px, py, inBed ? bed : liquid});
                }
            }
        }
        Simulation* const fields[2] = {sim.get(), literal.get()};
        const std::vector<int> indices = SetUpTwinFields(
            fields, placed, walled, gravityMode, equalise,
            [](Particle& made)
            {
                // Starting speeds stay below 2 and mostly point down, so that drops press on what
                // lies under them. Bit 0 is set on half of them, which brings the short reach of
                // stuck drops into play.
                made.vx = Random() % 3 == 0 ? static_cast<float>(Random() % 9 - 4) * 0.1f : 0.0f;
                made.vy = Random() % 4 != 0 ? static_cast<float>(Random() % 20) * 0.1f : 0.0f;
                made.flags = static_cast<uint32_t>(Random() % 2) | (Random() % 4 == 0 ? 4u : 0u);
                made.tmp = Random() % 100;
            });
        ASSERT_FALSE(indices.empty());
        for (int visit = 0; visit < 40; visit++)
        {
            const int index = indices[Random() % indices.size()];
            // The bed's particles are in the list as well, and a drop may have been removed since.
            if (sim->particles[index].type != liquid)
            {
                continue;
            }
            ASSERT_EQ(VisitDifference(*sim, *literal, index, kTop - 40, floor + kBedRows + 40), "")
                << "round " << round << ", visit " << visit << ", slot " << index;
        }
    }
}

// Gases, and solids that keep some of their speed, thrown slow and fast through matter of every kind, walls
// and the field's edges in each edge mode, in every gravity mode: each particle of a random choice is
// visited alone and must end where the rule takes it, and so must what it met.
TEST_F(ParticleMovement, EverySolidAndGasMovesAsTheRuleReads)
{
    const int movers[] = {PT_GAS,  PT_O2,   PT_H2,   PT_NBLE, PT_CAUS, PT_BOYL, PT_FOG,
                          PT_PLSM, PT_MORT, PT_AMTR, PT_THDR, PT_GOO,  PT_BCLN, PT_PBCN};
    const int others[] = {PT_DMND, PT_GLAS, PT_WATR,  PT_SAND, PT_OIL,  PT_VOID,
                          PT_BHOL, PT_CNCT, PT_INVIS, PT_GAS,  PT_FILT, PT_PIPE};
    const int walls[] = {WL_ERASE, WL_ERASE, WL_ERASE, WL_WALL, WL_STRM, WL_LIQD, WL_POWDR, WL_GAS, WL_EHOLE};
    constexpr int kWidth = 60, kHeight = 40;
    // The outer choices put the region right against the margin on either side, so that fast
    // particles cross the edge and the edge mode matters.
    const int lefts[] = {kFieldMargin, 200, kFieldWidth - kFieldMargin - kWidth};
    const int tops[] = {kFieldMargin, 150, kFieldHeight - kFieldMargin - kHeight};
    auto literal = std::make_unique<Simulation>();
    KeepOnlyTheMove(*sim);
    KeepOnlyTheMove(*literal);
    auto pick = [](const auto& list) { return list[Random() % std::size(list)]; };
    for (int round = 0; round < 200; round++)
    {
        SeedRandom(static_cast<unsigned>(round) + 900);
        const int edgeMode = Random() % 3;
        const int gravityMode = Random() % 3 == 0 ? Random() % 3 : 0;
        const int left = pick(lefts), top = pick(tops);
        const int kinds[2] = {pick(movers), pick(movers)};
        const int other = pick(others);
        std::vector<Placement> placed;
        std::vector<Placement> walled;
        for (int cy = top / kCellSize; cy < (top + kHeight) / kCellSize; cy++)
        {
            for (int cx = left / kCellSize; cx < (left + kWidth) / kCellSize; cx++)
            {
                if (Random() % 10 == 0)
                {
                    walled.push_back({cx, cy, pick(walls)});
                }
            }
        }
        // Blocks of the other matter between the movers, and gaps.
        const int blockLeft = left + Random() % kWidth, blockTop = top + Random() % kHeight;
        for (int py = top; py < top + kHeight; py++)
        {
            for (int px = left; px < left + kWidth; px++)
            {
                const int draw = Random() % 100;
                const bool inBlock =
                    px >= blockLeft && px < blockLeft + 20 && py >= blockTop && py < blockTop + 12;
                // In the block 90 in 100 pixels hold the other matter and the rest stay empty.
                // Outside it, draws below 8 give that matter and draws from 8 to 39 give a mover,
                // with the parity choosing between the two kinds.
                if (inBlock ? draw < 90 : draw < 8)
                {
                    placed.push_back({px, py, other});
                }
                else if (draw < 40)
                {
                    placed.push_back({px, py, kinds[draw % 2]});
                }
            }
        }
        Simulation* const fields[2] = {sim.get(), literal.get()};
        const std::vector<int> indices = SetUpTwinFields(
            fields, placed, walled, gravityMode, 0,
            [](Particle& made)
            {
                // One particle in six gets up to 100 pixels per visit on each axis, the others up
                // to 10, so both long paths and short ones occur.
                const float scale = Random() % 6 == 0 ? 1.0f : 0.1f;
                made.vx = Random() % 4 != 0 ? static_cast<float>(Random() % 201 - 100) * scale : 0.0f;
                made.vy = Random() % 4 != 0 ? static_cast<float>(Random() % 201 - 100) * scale : 0.0f;
                made.flags = static_cast<uint32_t>(Random() % 2);
            });
        ASSERT_FALSE(indices.empty());
        // Set after the fields are built, because SetUpTwinFields zeroes the wall maps and would
        // wipe out any wall a mode puts there.
        for (Simulation* field : fields)
        {
            field->ApplyEdgeMode(edgeMode);
        }
        // A particle may wrap to the far side of a looped field.
        const int firstRow = edgeMode == EdgeLoop ? 0 : std::max(top - 110, 0);
        const int endRow = edgeMode == EdgeLoop ? kFieldHeight : std::min(top + kHeight + 110, kFieldHeight);
        for (int visit = 0; visit < 30; visit++)
        {
            const int index = indices[Random() % indices.size()];
            const int type = sim->particles[index].type;
            if (type != kinds[0] && type != kinds[1])
            {
                continue;
            }
            ASSERT_EQ(VisitDifference(*sim, *literal, index, firstRow, endRow), "")
                << "round " << round << ", visit " << visit << ", slot " << index << ", edge mode "
                << edgeMode;
        }
    }
}

namespace
{
// The move of an energy particle as its rule reads: the search along its velocity, the refraction of
// light at glass, then the move, or the catch by an empty pipe, the filtering and the bounce.
void LiteralEnergyMove(Simulation& sim, int i)
{
    // Goes through the visit in the order in which each step can end it. The particle may be
    // removed at many points, so each call that can do so is followed by a return or a look at the
    // type.
    Particle& p = sim.particles[i];
    const int t = p.type;
    const int x = static_cast<int>(p.x + 0.5f), y = static_cast<int>(p.y + 0.5f);
    auto round = [](float v) { return static_cast<int>(v + 0.5f); };
    // The visit's wall step: the only walls here take every particle.
    if (sim.wallMap[y / 4][x / 4] == WL_WALL)
    {
        sim.RemoveParticle(i);
        return;
    }
    if (p.vx == 0.0f && p.vy == 0.0f)
    {
        return;
    }
    float tx, ty, lx, ly;
    LiteralMoveTarget(sim, i, tx, ty, lx, ly);
    int tpx = round(tx), tpy = round(ty);
    // Bit 0 marks a particle that was refused on its last visit. It is remembered here and
    // cleared, and set again only after another refusal.
    const bool stuck = p.flags & 1;
    p.flags &= ~1u;
    // A photon with bit 1 set sits out this visit: both bits are cleared and it moves from the
    // next visit on.
    if (t == PT_PHOT && (p.flags & 2))
    {
        p.flags &= ~3u;
        return;
    }
    auto glassAt = [&sim](int px, int py) { return MapEntryType(sim.particleMap[py][px]) == PT_GLAS; };
    // Light bends only where it can enter the target and just one end of the path lies in glass. A
    // path from glass to glass, or one with no glass at either end, goes straight.
    if (t == PT_PHOT && sim.ClassifyMove(PT_PHOT, tpx, tpy, nullptr) != 0 &&
        glassAt(x, y) != glassAt(tpx, tpy))
    {
        float nx, ny;
        if (!sim.SurfaceNormalOnPath(INT_MIN | PT_PHOT, p.x, p.y, p.vx, p.vy, nx, ny))
        {
            sim.RemoveParticle(i);
            return;
        }
        const int band = sim.PickWavelengthBand(p.ctype);
        // The band is drawn before this test, so the draw is used up even when the photon has no
        // wavelength left and is removed.
        if (band == -1 || (p.ctype & 0x3FFFFFFF) == 0)
        {
            sim.RemoveParticle(i);
            return;
        }
        // Band 15 gives 1.9, lower bands more and higher ones less: band 0 gives 1.97. The value
        // is squared, so leaving glass uses 3.61, and entering it uses the inverse, about 0.277.
        float n = 1.9f - (band - 15) * 0.004666666666666667f;
        n *= n;
        if (!glassAt(x, y))
        {
            n = 1 / n;
        }
        // u is the normal reversed, and c the part of the velocity along it.
        const float ux = -nx, uy = -ny, c = p.vx * ux + p.vy * uy;
        const float root = n * n * (c * c - 1) + 1;
        // A negative root means that no bent ray exists. Leaving glass with n = 3.61 and c = 0.5
        // gives 13.03 * (0.25 - 1) + 1, about -8.8. The light is then mirrored at the surface and
        // its target set back to its own position.
        if (root < 0)
        {
            p.vx -= 2 * c * ux, p.vy -= 2 * c * uy;
            tx = p.x, ty = p.y, tpx = x, tpy = y;
        }
        else
        {
            const float k = std::sqrt(root) - c * n;
            p.vx = ux * k + p.vx * n, p.vy = uy * k + p.vy * n;
        }
    }
    // A particle refused on its last visit gets one more try, at the centre of the target pixel.
    // If that fails it is removed, so energy can't stay lodged against a wall.
    if (stuck)
    {
        if (sim.MoveParticle(i, x, y, static_cast<float>(tpx), static_cast<float>(tpy)) == 0 && p.type != 0)
        {
            sim.RemoveParticle(i);
        }
        return;
    }
    if (sim.MoveParticle(i, x, y, tx, ty) != 0 || p.type == 0)
    {
        return;
    }
    p.flags |= 1;
    // Removes a neutron on draws 0 to 99 of 1000, one in ten. Other types skip the draw, which the
    // comparison of draws relies on.
    if (t == PT_NEUT && !(Random() % 1000 > 99))
    {
        sim.RemoveParticle(i);
        return;
    }
    // The target may lie outside the field, where the map must not be read. It then counts as
    // empty and matches neither a pipe nor a filter.
    const int32_t e =
        tpx >= 0 && tpx < kFieldWidth && tpy >= 0 && tpy < kFieldHeight ? sim.particleMap[tpy][tpx] : 0;
    const int o = MapEntryType(e);
    // A pipe is empty when the low byte of its tmp is 0. The caught type goes into that byte and
    // the higher bits stay. The particle's temperature, tmp, ctype and life are copied before it
    // is removed.
    if ((o == PT_PIPE || o == PT_PPIP) && (sim.particles[MapEntryIndex(e)].tmp & 0xFF) == 0)
    {
        Particle& pipe = sim.particles[MapEntryIndex(e)];
        pipe.tmp = (pipe.tmp & ~0xFF) | t;
        pipe.temp = p.temp;
        pipe.pavg0 = static_cast<float>(p.tmp);
        pipe.pavg1 = static_cast<float>(p.ctype);
        pipe.tmp2 = p.life;
        sim.RemoveParticle(i);
        return;
    }
    // Each material keeps the bits of ctype that are in its mask; a mask of 0 takes all of them.
    // The photon is not removed at once but still bounces, and the last test of this function then
    // removes it if no bit is left.
    struct Filter
    {
        int type;
        int32_t keep;
    };
    const Filter filters[] = {{PT_PSCN, 0},          {PT_NSCN, 0},          {PT_SPRK, 0},
                              {PT_COAL, 0},          {PT_BCOL, 0},          {PT_PLEX, 0x1F00003E},
                              {PT_NITR, 0x0007C000}, {PT_PLNT, 0x0007C000}, {PT_NBLE, 0x3FFF8000},
                              {PT_LAVA, 0x3FF00000}, {PT_ACID, 0x1FE001FE}, {PT_DUST, 0x3FFFFFC0},
                              {PT_SNOW, 0x03FFFFFF}, {PT_GOO, 0x3FFAAA00},  {PT_PLUT, 0x001FCE00},
                              {PT_URAN, 0x003FC000}, {PT_GOLD, 0x3C038100}};
    for (const Filter& filter : filters)
    {
        if (filter.type == o)
        {
            p.ctype &= filter.keep;
        }
    }
    float nx, ny;
    // With no surface to bounce off, everything but a neutron is removed. A neutron stays with its
    // velocity unchanged and bit 0 set, so its next visit is its last try.
    if (!sim.SurfaceNormalOnPath(t, p.x, p.y, p.vx, p.vy, nx, ny))
    {
        if (t != PT_NEUT)
        {
            sim.RemoveParticle(i);
        }
        return;
    }
    if (p.type == 0)
    {
        return;
    }
    // Mirrors the velocity at the surface: (3, 1) against the normal (-1, 0) has c = -3 and
    // becomes (-3, 1). The normal must have length 1 for the speed to be kept.
    const float c = p.vx * nx + p.vy * ny;
    p.vx -= 2 * c * nx, p.vy -= 2 * c * ny;
    if (t == PT_PHOT && (p.ctype & 0x3FFFFFFF) == 0)
    {
        sim.RemoveParticle(i);
    }
}
} // namespace

// Light, neutrons, electrons and protons thrown through glass blocks, filters, pipes, walls and solids at
// random angles and speeds, stuck or not: each visit must end as the rule reads, whatever it hit.
TEST_F(ParticleMovement, EveryEnergyParticleMovesAsTheRuleReads)
{
    // Repeated entries weight the choice: half of the shots are photons and a fifth of the blocks
    // are glass, because refraction is the longest part of the rule.
    const int movers[] = {PT_PHOT, PT_PHOT, PT_PHOT, PT_NEUT, PT_ELEC, PT_PROT};
    const int matter[] = {PT_GLAS, PT_GLAS, PT_GLAS, PT_DMND, PT_PIPE, PT_NITR, PT_LAVA, PT_GOLD,
                          PT_DUST, PT_WATR, PT_BMTL, PT_PSCN, PT_METL, PT_WOOD, PT_FILT};
    auto literal = std::make_unique<Simulation>();
    KeepOnlyTheMove(*sim);
    KeepOnlyTheMove(*literal);
    constexpr int kLeft = 150, kTop = 120, kWidth = 60, kHeight = 60;
    for (int round = 0; round < 300; round++)
    {
        SeedRandom(static_cast<unsigned>(round) + 17);
        std::vector<std::array<int, 3>> placed;
        const int blocks = 1 + Random() % 4;
        for (int block = 0; block < blocks; block++)
        {
            const int type = matter[Random() % std::size(matter)];
            const int left = kLeft + Random() % kWidth, top = kTop + Random() % kHeight;
            const int right = left + Random() % 25, bottom = top + Random() % 25;
            for (int py = top; py <= bottom; py++)
            {
                for (int px = left; px <= right; px++)
                {
                    // Leaves out about a tenth of the pixels, so the blocks have rough surfaces
                    // and inner holes with normals of many kinds.
                    if (Random() % 10 != 0)
                    {
                        placed.push_back({px, py, type});
                    }
                }
            }
        }
        std::vector<std::array<int, 3>> shots;
        for (int k = 0; k < 40; k++)
        {
            shots.push_back(
                {kLeft + Random() % kWidth, kTop + Random() % kHeight, movers[Random() % std::size(movers)]});
        }
        const unsigned seed = static_cast<unsigned>(Random());
        // In a third of the rounds one column of cells over the region's full height becomes wall,
        // and -1 stands for none. A shot placed inside it is removed on its visit.
        const int wallCell = Random() % 3 == 0 ? (kLeft + Random() % kWidth) / 4 : -1;
        std::vector<int> indices;
        for (Simulation* field : {sim.get(), literal.get()})
        {
            for (int i = 0; i <= field->highestIndex; i++)
            {
                field->RemoveParticle(i);
            }
            std::memset(field->wallMap, 0, sizeof field->wallMap);
            if (wallCell >= 0)
            {
                for (int cy = kTop / 4; cy < (kTop + kHeight) / 4; cy++)
                {
                    field->wallMap[cy][wallCell] = WL_WALL;
                }
            }
            // The same seed for each field, so blocks, angles, speeds and flags agree on both.
            SeedRandom(seed);
            for (const auto& [px, py, type] : placed)
            {
                field->CreateParticle(-1, px, py, type, 0);
            }
            indices.clear();
            for (const auto& [px, py, type] : shots)
            {
                const int index = field->CreateParticle(-3, px, py, type, 0);
                Particle& shot = field->particles[index];
                const float angle = static_cast<float>(Random() % 360) * 0.01745328f;
                const float speed = static_cast<float>(Random() % 60) * 0.1f;
                shot.vx = speed * std::cos(angle);
                shot.vy = speed * std::sin(angle);
                // Covers all four states of the two low bits: stuck or not, and, for photons,
                // sitting out the visit or not.
                shot.flags = static_cast<uint32_t>(Random() % 4);
                if (Random() % 4 == 0)
                {
                    // Five adjacent bits moved up by at most 25, so the highest is bit 29 and the
                    // value stays inside the mask 0x3FFFFFFF.
                    shot.ctype = 0x1F << (Random() % 26);
                }
                indices.push_back(index);
            }
        }
        for (int index : indices)
        {
            // An earlier visit may have removed this one. Both fields were equal after that visit,
            // so looking at one of them is enough.
            if (sim->particles[index].type == 0)
            {
                continue;
            }
            // Nothing but the velocity acts before the move: no drag, no gravity, no loss for these.
            const Element& element = literal->elements[literal->particles[index].type];
            // LiteralEnergyMove leaves these forces out, which is right only while they have no
            // effect. An element given drag or gravity fails here, with a clear cause, and not
            // later as an unexplained difference in position.
            ASSERT_TRUE(element.Loss == 1.0f && element.Gravity == 0.0f && element.Advection == 0.0f &&
                        element.AirDrag == 0.0f);
            const unsigned visitSeed = static_cast<unsigned>(Random());
            const int afterPass = DrawAfter(visitSeed, [&] { sim->RunParticlePass(index, index); });
            const int afterLiteral = DrawAfter(visitSeed, [&] { LiteralEnergyMove(*literal, index); });
            SCOPED_TRACE("round " + std::to_string(round) + ", slot " + std::to_string(index));
            ASSERT_EQ(afterPass, afterLiteral) << "the draws differ";
            // All slots are compared and not just the visited one, since a visit may also fill a
            // pipe, swap matter or create particles.
            for (int i = 0; i <= std::max(sim->highestIndex, literal->highestIndex); i++)
            {
                const Particle& a = sim->particles[i];
                const Particle& b = literal->particles[i];
                ASSERT_TRUE(a.type == b.type &&
                            (a.type == 0 || (a.x == b.x && a.y == b.y && a.vx == b.vx && a.vy == b.vy &&
                                             a.flags == b.flags && a.ctype == b.ctype && a.tmp == b.tmp)))
                    << "slot " << i << " type " << a.type << "/" << b.type << ": (" << a.x << ", " << a.y
                    << ") v (" << a.vx << ", " << a.vy << ") ctype " << a.ctype << " against (" << b.x << ", "
                    << b.y << ") v (" << b.vx << ", " << b.vy << ") ctype " << b.ctype;
            }
            // Both maps are compared, as energy is entered in one and matter in the other. The
            // rows reach 40 beyond the region, well past a shot that moves less than 6 pixels.
            for (int row = kTop - 40; row < kTop + kHeight + 40; row++)
            {
                ASSERT_EQ(
                    std::memcmp(sim->photonMap[row], literal->photonMap[row], sizeof sim->photonMap[row]), 0);
                ASSERT_EQ(std::memcmp(sim->particleMap[row], literal->particleMap[row],
                                      sizeof sim->particleMap[row]),
                          0);
            }
        }
    }
}
