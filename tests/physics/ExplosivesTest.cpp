/*
 * Builds small scenes around explosive particles and checks what sets them off, what they turn
 * into or destroy, and the pressure, heat, velocity or gravity they leave behind. RunStep and
 * RunSteps advance one chosen particle, so its effect can be told from that of its neighbours;
 * RunFrames moves the whole field and serves where burning must pass through many particles.
 * Several scenes come in pairs that differ in one value on either side of a limit. The last test
 * draws particles that were never placed.
 */
#include "ElementStepFixture.h"

#include "physics/tables/PixelMode.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

class Explosives : public ElementStepFixture
{
protected:
    // Needed between scenes of one test: it empties the field, so earlier indices go stale, and
    // restarts the random sequence so scenes do not affect each other.
    void Reset()
    {
        sim->Clear();
        SeedRandom(kSeed);
    }
    // Returns a copy, so tests that set pressure write to sim->pressure themselves.
    float PressureAt(int x, int y) const { return sim->pressure[y / kCellSize][x / kCellSize]; }
};

TEST_F(Explosives, TntLightsAsOneBodyAndExplodesTwoStepsLater)
{
    // The corners are inclusive: 10 by 3 pixels make 30 particles, and the stray makes 31.
    PlaceRect(PT_BANG, kX, kY, kX + 9, kY + 2);
    const int stray = Place(PT_BANG, kX + 20, kY); // not connected to the block
    Place(PT_FIRE, kX - 1, kY);
    const int end = IndexAt(kX, kY);
    EXPECT_EQ(RunStep(end), 0);
    EXPECT_EQ(sim->particles[end].tmp, 1);
    // The first step only marks this corner with tmp 1; the second spreads tmp 2 through the whole
    // connected block, though no other particle has been stepped.
    RunStep(end);
    for (int y = kY; y <= kY + 2; y++)
    {
        for (int x = kX; x <= kX + 9; x++)
        {
            EXPECT_EQ(ParticleAt(x, y).tmp, 2) << x << "," << y;
        }
    }
    EXPECT_EQ(sim->particles[stray].tmp, 0);
    // With the fire gone, nothing but the block's own state drives the frames that follow, and the
    // stray has no flame to light it.
    sim->RemoveParticle(IndexAt(kX - 1, kY));
    RunFrames(1, StackingAllowed());
    // Nothing is gone after the first frame; the second takes all 30 of the block at once.
    EXPECT_EQ(Count(PT_BANG), 31);
    RunFrames(1, StackingAllowed());
    EXPECT_EQ(Count(PT_BANG), 1) << "only the stray stick is left";
    EXPECT_GT(Count(PT_FIRE) + Count(PT_SMKE) + Count(PT_EMBR), 0);
    EXPECT_GT(PressureAt(kX + 4, kY + 1), 0.0f);
}

TEST_F(Explosives, TntLightsByHeatAndFreezesIntoC5BesideLiquidNitrogen)
{
    const int hot = PlaceHot(PT_BANG, kX, kY, 673.0f);
    EXPECT_EQ(RunStep(hot), 0);
    EXPECT_EQ(sim->particles[hot].tmp, 1);

    Reset();
    const int tnt = Place(PT_BANG, kX, kY);
    // Fire and liquid nitrogen touch the TNT in the same step, so this also fixes which wins: it
    // freezes, and the nitrogen is used up.
    Place(PT_FIRE, kX - 1, kY);
    Place(PT_LNTG, kX + 1, kY);
    EXPECT_EQ(RunStep(tnt), 1);
    EXPECT_EQ(sim->particles[tnt].type, PT_C5);
    EXPECT_EQ(Count(PT_LNTG), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Explosives, C5GoesOffOnlyByWhatConductsCold)
{
    // Prepares the neighbour only; the C-5 keeps its own temperature, so the cold has to come from
    // outside.
    auto chill = [](Simulation& s, int, int neighbour) { s.particles[neighbour].temp = 50.0f; };
    auto chillLiveSwitch = [](Simulation& s, int, int neighbour)
    {
        s.particles[neighbour].temp = 50.0f;
        // The two switch rows are equally cold, so life alone, 10 against none, decides whether
        // the switch passes the cold on.
        s.particles[neighbour].life = 10;
    };
    RunReactionTable({
        {"cold sand", PT_C5, PT_SAND, chill, 200, PT_CFLM, PT_SAND},
        {"warm sand", PT_C5, PT_SAND, nullptr, 200, PT_C5, PT_SAND},
        {"cold insulator", PT_C5, PT_INSL, chill, 200, PT_C5, PT_INSL},
        {"cold switch, off", PT_C5, PT_HSWC, chill, 200, PT_C5, PT_HSWC},
        {"cold switch, on", PT_C5, PT_HSWC, chillLiveSwitch, 200, PT_CFLM, PT_HSWC},
        {"cold flame", PT_C5, PT_CFLM, nullptr, 200, PT_CFLM, PT_CFLM},
        {"C-5 is not cold to itself", PT_C5, PT_C5, chill, 200, PT_C5, PT_C5},
    });
    Reset();
    const int c5 = Place(PT_C5, kX, kY);
    // Two pixels off on both axes, so the cold has to act without contact. Going off leaves both
    // particles at 0 K.
    const int sand = PlaceHot(PT_SAND, kX + 2, kY + 2, 50.0f);
    RunSteps(c5, 200);
    ASSERT_EQ(sim->particles[c5].type, PT_CFLM);
    EXPECT_EQ(sim->particles[c5].temp, 0.0f);
    EXPECT_EQ(sim->particles[sand].temp, 0.0f);
    EXPECT_GE(sim->particles[c5].life, 50);
    EXPECT_LT(sim->particles[c5].life, 200);
    EXPECT_GE(PressureAt(kX, kY), 1.5f);
}

TEST_F(Explosives, BombSparesDiamondAndBlowsAHoleInAnythingElse)
{
    const int bomb = Place(PT_BOMB, kX, kY);
    PlaceRect(PT_DMND, kX - 1, kY + 1, kX + 1, kY + 1);
    EXPECT_EQ(RunStep(bomb), 0) << "diamond does not set it off";

    PlaceRect(PT_SAND, kX - 12, kY + 2, kX + 12, kY + 4);
    // This grain touches the bomb and sets it off; the diamond row lies between the bomb and the
    // larger bed of sand.
    Place(PT_SAND, kX + 1, kY);
    EXPECT_EQ(RunStep(bomb), 1);
    EXPECT_EQ(Count(PT_BOMB), 0);
    EXPECT_EQ(Count(PT_DMND), 3);
    EXPECT_EQ(TypeAt(kX + 1, kY), PT_EMBR);
    // No sand was placed here, so embers fill empty pixels as well. The blast reaches 8 pixels:
    // (-6, 4) is about 7.2 away and burns, while (12, 4) is about 12.6 away and stays sand.
    EXPECT_EQ(TypeAt(kX, kY + 8), PT_EMBR) << "edge of the blast";
    EXPECT_EQ(TypeAt(kX + 12, kY + 4), PT_SAND) << "beyond it";
    EXPECT_EQ(TypeAt(kX - 6, kY + 4), PT_EMBR);
    EXPECT_EQ(ParticleAt(kX + 1, kY).temp, 9999.0f);
    EXPECT_GT(PressureAt(kX, kY), 0.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Explosives, BombAtTheFieldEdgeTouchesOnlyTheField)
{
    // A reach of 8 pixels from (4, 4) would run to -4 on both axes, so the blast has to be cut off
    // at the field's border.
    const int bomb = Place(PT_BOMB, 4, 4);
    Place(PT_SAND, 5, 5);
    EXPECT_EQ(RunStep(bomb), 1);
    EXPECT_GT(Count(PT_EMBR), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Explosives, BombInARingOfGravityPumpsBecomesAGravityBomb)
{
    const int bomb = Place(PT_BOMB, kX, kY);
    PlaceRing(PT_GPMP, kX, kY);
    EXPECT_EQ(RunStep(bomb), 1);
    // The bomb changes type in its own slot, so its index still holds; the pumps are used up.
    EXPECT_EQ(sim->particles[bomb].type, PT_GBMB);
    EXPECT_EQ(Count(PT_GPMP), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Explosives, BombMixedWithNitroglycerinBecomesDest)
{
    const int bomb = Place(PT_BOMB, kX, kY);
    Place(PT_NITR, kX, kY + 1);
    EXPECT_EQ(RunStep(bomb), 1);
    EXPECT_EQ(sim->particles[bomb].type, PT_DEST);
    EXPECT_EQ(Count(PT_NITR), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// DEST buried in one material loses 12 strength for each solid it destroys and 4 for a powder, but is
// never brought below 1 by it.
TEST_F(Explosives, DestLosesStrengthByWhatItDestroys)
{
    struct Row
    {
        int material;
        int cost;
    };
    for (const Row& row : {Row{PT_BRCK, 12}, Row{PT_SAND, 4}})
    {
        Reset();
        PlaceRect(row.material, kX - 2, kY - 2, kX + 2, kY + 2);
        // Clears the centre of the 5 by 5 block so that DEST sits with material on all sides.
        sim->RemoveParticleAt(kX, kY);
        const int dest = Place(PT_DEST, kX, kY);
        int destroyed = 0;
        for (int i = 0; i < 60; i++)
        {
            const int before = Count(row.material);
            const int lifeBefore = sim->particles[dest].life;
            RunStep(dest);
            const int lifeAfter = sim->particles[dest].life;
            // Only steps that destroyed something and began with a strength of 1 to 37 are
            // checked. Against brick, 30 must drop to 18, while 10 would go to -2 and is held at
            // 1.
            if (Count(row.material) < before && lifeBefore >= 1 && lifeBefore <= 37)
            {
                destroyed++;
                EXPECT_EQ(lifeAfter, std::max(1, lifeBefore - row.cost)) << row.material;
            }
            EXPECT_GE(lifeAfter, 0);
        }
        // Without this the test would pass even if no step had met the condition above.
        EXPECT_GT(destroyed, 0) << row.material;
        EXPECT_EQ(sim->particles[dest].temp, 9999.0f);
        EXPECT_GT(PressureAt(kX, kY), 100.0f);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

// The recipe is tried only in a step that hit something and left the ring whole.
TEST_F(Explosives, DestThatHitsARingOfPumpsWithoutBreakingItBecomesDmg)
{
    int made = 0;
    for (unsigned seed = 1; seed <= 30; seed++)
    {
        sim->Clear();
        // Seeds directly instead of through Reset, which would give all 30 rounds the same random
        // sequence.
        SeedRandom(seed);
        const int dest = Place(PT_DEST, kX, kY);
        PlaceRing(PT_PUMP, kX, kY);
        const int result = RunStep(dest);
        const int type = sim->particles[dest].type;
        if (type == PT_DMG)
        {
            made++;
            EXPECT_EQ(result, 1);
            EXPECT_EQ(Count(PT_PUMP), 0);
        }
        else
        {
            EXPECT_EQ(type, PT_DEST) << seed;
            // A round that makes no DMG may cost the ring a pump, but at least seven must be left.
            EXPECT_GE(Count(PT_PUMP), 7) << seed;
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }
    EXPECT_GT(made, 0);
}

// A save may carry any strength; the blows still leave DEST at 1.
TEST_F(Explosives, DestWithAStrengthFarBelowZeroStaysDefined)
{
    PlaceRect(PT_BRCK, kX - 2, kY - 2, kX + 2, kY + 2);
    sim->RemoveParticleAt(kX, kY);
    const int dest = Place(PT_DEST, kX, kY);
    // Subtracting a blow's cost from the lowest int would overflow. The loop stops at the first
    // strength of 1 or more, which has to be exactly 1.
    sim->particles[dest].life = INT32_MIN;
    for (int i = 0; i < 20 && sim->particles[dest].life < 1; i++)
    {
        RunStep(dest);
    }
    EXPECT_EQ(sim->particles[dest].life, 1);
}

TEST_F(Explosives, DmgPushesEverythingWithinItsReachOutwardAndBreaksIt)
{
    const int dmg = Place(PT_DMG, kX, kY);
    Place(PT_DMND, kX + 1, kY);
    EXPECT_EQ(RunStep(dmg), 0) << "diamond does not set it off";

    // The targets lie straight along the axes, so the push shows in one component: glass to the
    // right gets vx 7, tungsten above gets vy -7. The speed is 7 at 1, 10 and 20 pixels alike; 26
    // pixels is out of reach.
    const int glass = Place(PT_GLAS, kX + 10, kY);
    const int metal = Place(PT_BMTL, kX - 10, kY);
    const int tungsten = Place(PT_TUNG, kX, kY - 20);
    const int stone = Place(PT_STNE, kX, kY + 1);
    const int far = Place(PT_STNE, kX + 26, kY);
    EXPECT_EQ(RunStep(dmg), 1);
    EXPECT_EQ(Count(PT_DMG), 0);
    EXPECT_EQ(sim->particles[glass].type, PT_BGLA);
    EXPECT_EQ(sim->particles[metal].type, PT_BRMT);
    EXPECT_EQ(sim->particles[tungsten].type, PT_BRMT);
    // Broken tungsten keeps its origin in ctype.
    EXPECT_EQ(sim->particles[tungsten].ctype, PT_TUNG);
    EXPECT_EQ(sim->particles[stone].type, PT_STNE);
    EXPECT_NEAR(sim->particles[glass].vx, 7.0f, 1e-4f);
    EXPECT_NEAR(sim->particles[metal].vx, -7.0f, 1e-4f);
    EXPECT_NEAR(sim->particles[tungsten].vy, -7.0f, 1e-4f);
    EXPECT_NEAR(sim->particles[stone].vy, 7.0f, 1e-4f);
    EXPECT_EQ(sim->particles[far].vx, 0.0f);
    EXPECT_FLOAT_EQ(PressureAt(kX + 10, kY), 1.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Explosives, GravityBombPushesThenPullsAfterContactOnly)
{
    const int bomb = Place(PT_GBMB, kX, kY);
    Place(PT_DMND, kX, kY + 1);
    // A reference, so each check reads the cell as the last step left it. The odd value 3 would
    // show any write by a bomb that should still be inert.
    float& mass = sim->gravityMass[kY / kCellSize][kX / kCellSize];
    mass = 3.0f;
    RunStep(bomb);
    EXPECT_EQ(sim->particles[bomb].life, 0);
    EXPECT_EQ(mass, 3.0f) << "inert until it touches something";

    Place(PT_BRCK, kX + 1, kY);
    RunStep(bomb);
    EXPECT_EQ(sim->particles[bomb].life, 60);
    EXPECT_EQ(mass, 20.0f);
    // 21 and 20 are the two sides of the switch: mass is 20 down to a life of 21 and -80 at 20.
    sim->particles[bomb].life = 21;
    RunStep(bomb);
    EXPECT_EQ(mass, 20.0f);
    sim->particles[bomb].life = 20;
    RunStep(bomb);
    EXPECT_EQ(mass, -80.0f);
    EXPECT_EQ(sim->particles[bomb].life, 20) << "the step sets, the countdown counts";
}

TEST_F(Explosives, FuseLightsBySparkBurnsDownAndWearsUnderPressure)
{
    const int fuse = Place(PT_FUSE, kX, kY);
    const int spark = Place(PT_METL, kX + 2, kY);
    // The metal gets a life before it becomes a spark, and sits two pixels away, so the fuse must
    // light without contact.
    sim->particles[spark].life = 4;
    sim->ChangeParticleType(spark, kX + 2, kY, PT_SPRK);
    RunStep(fuse);
    EXPECT_EQ(sim->particles[fuse].life, 39);
    RunSteps(fuse, 100);
    EXPECT_EQ(sim->particles[fuse].type, PT_PLSM);
    EXPECT_EQ(sim->particles[fuse].life, 50);

    // Pressure turns a fresh fuse into powder; a tmp of exactly 40 is out of its reach.
    for (int tmp : {41, 40})
    {
        Reset();
        const int worn = Place(PT_FUSE, kX, kY);
        sim->particles[worn].tmp = tmp;
        sim->pressure[kY / kCellSize][kX / kCellSize] = 3.0f;
        RunSteps(worn, 100);
        EXPECT_EQ(sim->particles[worn].type, tmp == 41 ? PT_FSEP : PT_FUSE) << tmp;
    }
}

TEST_F(Explosives, FusePowderLightsAboveLife40AndBurnsIntoPlasma)
{
    // Both rows have the same heat and the same stone beside the powder, so life alone decides.
    for (int life : {41, 40})
    {
        Reset();
        const int powder = PlaceHot(PT_FSEP, kX, kY, 700.0f);
        sim->particles[powder].life = life;
        Place(PT_STNE, kX + 1, kY);
        RunSteps(powder, 100);
        EXPECT_EQ(sim->particles[powder].type, life == 41 ? PT_PLSM : PT_FSEP) << life;
        if (life == 40)
        {
            EXPECT_EQ(sim->particles[powder].life, 40) << "a life of 40 never lights";
        }
    }
}

TEST_F(Explosives, IgnitionCordLitByFireThrowsEmbersUntilItDies)
{
    WallIn(kX - 10, kY - 10, kX + 20, kY + 10);
    PlaceRect(PT_IGNT, kX, kY, kX + 9, kY);
    Place(PT_FIRE, kX - 1, kY);
    const int first = IndexAt(kX, kY);
    RunStep(first);
    EXPECT_EQ(sim->particles[first].tmp, 1);
    // Only the first piece was lit by hand; within 40 frames the fire has to pass along all ten.
    // Embers may share pixels, hence the stacking.
    RunFrames(40, StackingAllowed());
    EXPECT_EQ(Count(PT_IGNT), 0) << "the whole cord burnt through";
}

TEST_F(Explosives, BombsFlareAndShowWhetherTheyHaveHit)
{
    struct Row
    {
        int type;
        int life;
        int addedMode;
        int result;
    };
    // A life of 0 stands for not having hit yet, 30 for having hit: DEST goes from Spark to
    // LongFlare, GBMB from Flare to Spark. The mode is compared whole, so an extra flag fails too.
    const Row rows[] = {
        {PT_BOMB, 0, PixelMode::Flare, 1}, {PT_DMG, 0, PixelMode::Flare, 1},
        {PT_DEST, 0, PixelMode::Spark, 0}, {PT_DEST, 30, PixelMode::LongFlare, 0},
        {PT_GBMB, 0, PixelMode::Flare, 0}, {PT_GBMB, 30, PixelMode::Spark, 0},
    };
    for (const Row& row : rows)
    {
        Particle particle{};
        particle.type = row.type;
        particle.life = row.life;
        const DrawnLook look = Draw(particle);
        EXPECT_EQ(look.mode, static_cast<int>(PixelMode::Flat | row.addedMode))
            << row.type << " " << row.life;
        EXPECT_EQ(look.result, row.result) << row.type;
    }
}
} // namespace
