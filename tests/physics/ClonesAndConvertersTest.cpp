/*
 * Tests the elements that make, remove or change others: the plain, breakable and powered clones,
 * the voids and the converter. Clones and converters keep their target in ctype, which they learn
 * from a touching particle in one step and use from the next, so tests either run that first step
 * or set ctype directly. Powered kinds use life as their switch, with 10 for on and lower values
 * counting down to off. Most tests step a single particle, so nothing else moves; the void tests
 * run whole frames because their particles have to fall.
 */
#include "ElectronicsFixture.h"
#include "ElementLook.h"

#include <climits>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

class Clones : public ElectronicsFixture
{
};

TEST_F(Clones, LearnsFirstThenEmitsBesideItself)
{
    const int clone = Place(PT_CLNE, kX, kY);
    Place(PT_SAND, kX + 1, kY);
    RunStep(clone);
    EXPECT_EQ(sim->particles[clone].ctype, PT_SAND);
    EXPECT_EQ(Count(PT_SAND), 1) << "no copy in the frame it learns";
    // With the sample gone, new sand can only come from what the clone remembers.
    sim->RemoveParticle(IndexAt(kX + 1, kY));
    RunSteps(clone, 30);
    // Making a copy depends on chance, so thirty steps are given and only a low minimum is asked
    // for.
    EXPECT_GT(Count(PT_SAND), 3);
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        const Particle& p = sim->particles[i];
        if (p.type == PT_SAND)
        {
            // Only the clone is stepped, so each grain still lies where it was made and must be
            // one of its eight neighbours.
            EXPECT_LE(std::abs(static_cast<int>(p.x) - kX), 1);
            EXPECT_LE(std::abs(static_cast<int>(p.y) - kY), 1);
        }
    }
}

TEST_F(Clones, NeverLearnOtherClonesOrWhatSwitchesThemOn)
{
    struct Row
    {
        int clone;
        int neighbour;
        bool spark;
        int learnt;
    };
    // The powered clone refuses both of its switching materials, sparked or not. The plain clone
    // has no switch, so it learns PSCN like other matter.
    const Row rows[] = {
        {PT_CLNE, PT_PCLN, false, 0}, {PT_BCLN, PT_CLNE, false, 0},       {PT_PCLN, PT_PSCN, true, 0},
        {PT_PCLN, PT_NSCN, false, 0}, {PT_CLNE, PT_PSCN, false, PT_PSCN}, {PT_PBCN, PT_WATR, false, PT_WATR},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        const int clone = Place(row.clone, kX, kY);
        if (row.spark)
        {
            PlaceSpark(row.neighbour, kX + 1, kY, 3);
        }
        else
        {
            Place(row.neighbour, kX + 1, kY);
        }
        RunStep(clone);
        EXPECT_EQ(sim->particles[clone].ctype, row.learnt) << row.clone << " beside " << row.neighbour;
    }
}

TEST_F(Clones, LavaKeepsWhatItIsMoltenFrom)
{
    struct Row
    {
        int moltenFrom;
        int emittedCtype;
    };
    // For a lava clone, tmp names the solid behind the melt. Stone is handed on to the copies;
    // water is no source of lava, so those copies get 0, the same as when nothing was set.
    const Row rows[] = {{PT_STNE, PT_STNE}, {0, 0}, {PT_WATR, 0}};
    for (const Row& row : rows)
    {
        sim->Clear();
        const int clone = Place(PT_CLNE, kX, kY);
        sim->particles[clone].ctype = PT_LAVA;
        sim->particles[clone].tmp = row.moltenFrom;
        RunSteps(clone, 10);
        ASSERT_GT(Count(PT_LAVA), 0);
        for (int i = 0; i <= sim->highestIndex; i++)
        {
            if (sim->particles[i].type == PT_LAVA)
            {
                EXPECT_EQ(sim->particles[i].ctype, row.emittedCtype) << row.moltenFrom;
            }
        }
    }
}

TEST_F(Clones, LightningIsClonedAboutOnceInThirtyFrames)
{
    const int clone = Place(PT_CLNE, kX, kY);
    sim->particles[clone].ctype = PT_LIGH;
    int bolts = 0;
    for (int frame = 0; frame < 300; frame++)
    {
        RunStep(clone);
        bolts += Count(PT_LIGH);
        // The field is emptied after each count, so a bolt can neither be counted twice nor block
        // the next one.
        sim->Clear();
        const int again = Place(PT_CLNE, kX, kY);
        // The loop goes on using the old index, which holds only if the new clone lands in the
        // same slot.
        ASSERT_EQ(again, clone);
        sim->particles[clone].ctype = PT_LIGH;
    }
    // One in thirty over 300 frames gives about 10 bolts; the limits are wide enough for chance.
    EXPECT_GE(bolts, 3);
    EXPECT_LE(bolts, 22);
}

TEST_F(Clones, PoweredPhotonCloneShinesOutwardsWithoutMovingTheNewPhotons)
{
    const int clone = Place(PT_PCLN, kX, kY);
    sim->particles[clone].ctype = PT_PHOT;
    sim->particles[clone].life = 10;
    RunStep(clone);
    EXPECT_EQ(Count(PT_PHOT), 8);
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            if (rx == 0 && ry == 0)
            {
                continue;
            }
            // Photons are looked up through their own index and not through the one for ordinary
            // matter.
            const Particle& photon = sim->particles[PhotonIndexAt(kX + rx, kY + ry)];
            // Speed is three times the offset from the clone, so the photon at (-1, 1) gets (-3,
            // 3) and flies straight away from it.
            EXPECT_EQ(photon.vx, 3.0f * rx);
            EXPECT_EQ(photon.vy, 3.0f * ry);
            // The flag has to be on all eight whatever their index, or some would move in the
            // frame that made them and others not.
            EXPECT_TRUE(photon.flags & 0x2) << "made ahead of the pass";
        }
    }
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Clones, PowerFollowsSparksAndNeighbours)
{
    struct Row
    {
        const char* name;
        int type;
        int lifeBefore;
        int conductor;     // a spark of it two pixels away, 0 for none
        int neighbourLife; // a powered neighbour of the same type, -1 for none
        int lifeAfter;
    };
    // Full power, 10, holds by itself, while 9 and below lose one a step. A neighbour at 10
    // switches a dark one on; a neighbour already fading, here at 5, pulls one at full power down
    // to 9, and so the switching off spreads.
    const Row rows[] = {
        {"PSCN switches on", PT_PCLN, 0, PT_PSCN, -1, 10},
        {"NSCN switches off", PT_PCLN, 10, PT_NSCN, -1, 9},
        {"counts down", PT_PVOD, 9, 0, -1, 8},
        {"stays on", PT_PVOD, 10, 0, -1, 10},
        {"a neighbour turns it on", PT_PCLN, 0, 0, 10, 10},
        {"a neighbour switching off", PT_PVOD, 10, 0, 5, 9},
        {"METL sparks do nothing", PT_PCLN, 0, PT_METL, -1, 0},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        const int self = Place(row.type, kX, kY);
        sim->particles[self].life = row.lifeBefore;
        if (row.conductor != 0)
        {
            PlaceSpark(row.conductor, kX + 2, kY - 2, 2);
        }
        // -1 stands for no neighbour because 0 is a real life value, that of one switched off.
        if (row.neighbourLife >= 0)
        {
            sim->particles[Place(row.type, kX - 1, kY)].life = row.neighbourLife;
        }
        RunStep(self);
        EXPECT_EQ(sim->particles[self].life, row.lifeAfter) << row.name;
    }
}

TEST_F(Clones, BreakableClonesBreakUnderPressure)
{
    const int clone = Place(PT_BCLN, kX, kY);
    RunStep(clone);
    EXPECT_EQ(sim->particles[clone].life, 0);
    // The air is kept by cell, so the pixel position is divided by the cell size to reach the cell
    // the clone lies in.
    sim->pressure[kY / kCellSize][kX / kCellSize] = 4.5f;
    sim->airVelocityX[kY / kCellSize][kX / kCellSize] = 2.0f;
    RunStep(clone);
    // Breaking starts a countdown of random length, from 80 up to 119.
    EXPECT_GE(sim->particles[clone].life, 80);
    EXPECT_LT(sim->particles[clone].life, 120);
    // The clone takes a tenth of the air's speed as it breaks: 0.1 * 2.0 from rest.
    EXPECT_FLOAT_EQ(sim->particles[clone].vx, 0.2f);

    const int powered = Place(PT_PBCN, kX + 20, kY);
    // From 2 the first step only counts down to 1. The second uses up the last count, removes the
    // particle and reports that with a 1.
    sim->particles[powered].tmp2 = 2;
    EXPECT_EQ(RunStep(powered), 0);
    EXPECT_EQ(sim->particles[powered].tmp2, 1);
    EXPECT_EQ(RunStep(powered), 1);
    EXPECT_EQ(Count(PT_PBCN), 0);
    EXPECT_FIELD_CONSISTENT(*sim);

    // A countdown the property tool set far below 0 stays there instead of overflowing.
    const int stuck = Place(PT_PBCN, kX + 20, kY);
    sim->particles[stuck].tmp2 = INT_MIN;
    EXPECT_EQ(RunStep(stuck), 0);
    EXPECT_EQ(sim->particles[stuck].tmp2, INT_MIN);
}

TEST_F(Clones, ClonesAndVoidsAreFramedFieldsThatStayConsistent)
{
    WallIn(60, 60, 100, 100);
    const int clone = Place(PT_CLNE, 80, 64);
    sim->particles[clone].ctype = PT_WATR;
    // The void row lies directly above the bottom wall and fills the width between the side walls,
    // so falling water must meet it.
    PlaceRect(PT_VOID, 61, 99, 99, 99);
    RunFrames(120);
    EXPECT_GT(Count(PT_WATR), 0);
    EXPECT_LT(Count(PT_WATR), 100) << "the void drains the water as it comes";
    // 99 - 61 + 1 = 39: the void is not used up by what it destroys.
    EXPECT_EQ(Count(PT_VOID), 39);
}

TEST_F(Clones, PoweredVoidDestroysOnlyWhileOn)
{
    for (int life : {0, 10})
    {
        sim->Clear();
        WallIn(60, 60, 70, 80);
        PlaceRect(PT_PVOD, 61, 79, 69, 79);
        for (int x = 61; x <= 69; x++)
        {
            sim->particles[IndexAt(x, 79)].life = life;
        }
        PlaceRect(PT_SAND, 63, 70, 67, 72);
        // Keep the void at its power level: nothing sparks it.
        for (int frame = 0; frame < 40; frame++)
        {
            for (int x = 61; x <= 69; x++)
            {
                sim->particles[IndexAt(x, 79)].life = life;
            }
            RunFrames(1);
        }
        // Switched off, all 15 grains (5 by 3) must be left. Switched on, at least one must be
        // gone; the check does not ask for all of them.
        EXPECT_EQ(Count(PT_SAND) == 15, life == 0) << life;
    }
}

// The powered clones and void glow by their power state; a life far below 0, which the property tool can
// set, is held at the end of the colour range.
TEST_F(Clones, PoweredLooks)
{
    struct Row
    {
        int type;
        int life;
        int r, g, b;
    };
    // Life adds to the base colour: 10 a point for PCLN, 10 red and 5 green for PBCN, 16 red for
    // PVOD. PVOD counts at most 10 points, so life 12 still adds 160.
    const Row rows[] = {
        {PT_PCLN, 10, 0x3B + 100, 0x3B + 100, 0x0A}, {PT_PBCN, 5, 0x3B + 50, 0x1D + 25, 0x0A},
        {PT_PVOD, 12, 0x79 + 160, 0x20, 0x20},       {PT_PCLN, INT_MIN, INT_MIN, INT_MIN, 0x0A},
        {PT_PBCN, INT_MIN, INT_MIN, INT_MIN, 0x0A},  {PT_PVOD, INT_MIN, INT_MIN, 0x20, 0x20},
    };
    for (const Row& row : rows)
    {
        Particle particle{};
        particle.type = row.type;
        particle.life = row.life;
        const ElementLook look = DrawOf(*sim, particle);
        EXPECT_EQ(look.r, row.r) << row.type << " " << row.life;
        EXPECT_EQ(look.g, row.g) << row.type << " " << row.life;
        EXPECT_EQ(look.b, row.b) << row.type << " " << row.life;
        EXPECT_EQ(look.mode, static_cast<int>(PixelMode::Flat));
    }
}

class Converters : public ElementStepFixture
{
};

TEST_F(Converters, ConvertTouchingParticlesButNotDiamondConvertersOrTheTarget)
{
    const int converter = Place(PT_CONV, kX, kY);
    sim->particles[converter].ctype = PT_SAND;
    const int water = Place(PT_WATR, kX - 1, kY);
    const int diamond = Place(PT_DMND, kX + 1, kY);
    const int other = Place(PT_CONV, kX, kY + 1);
    const int sand = Place(PT_SAND, kX, kY - 1);
    // The unusual temperature marks this grain; one made anew in its place would not have it.
    const float sandTemp = sim->particles[sand].temp = 400.0f;
    RunStep(converter);
    EXPECT_EQ(sim->particles[water].type, PT_SAND);
    EXPECT_EQ(sim->particles[diamond].type, PT_DMND);
    EXPECT_EQ(sim->particles[other].type, PT_CONV);
    EXPECT_EQ(sim->particles[sand].temp, sandTemp) << "already the target: left as it is";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Converters, FilterLimitsWhatIsConverted)
{
    const int converter = Place(PT_CONV, kX, kY);
    sim->particles[converter].ctype = PT_SAND;
    // A filter in tmp narrows the converter to one element, so the oil stays although it touches
    // too.
    sim->particles[converter].tmp = PT_WATR;
    const int water = Place(PT_WATR, kX - 1, kY);
    const int oil = Place(PT_OIL, kX + 1, kY);
    RunStep(converter);
    EXPECT_EQ(sim->particles[water].type, PT_SAND);
    EXPECT_EQ(sim->particles[oil].type, PT_OIL);
}

TEST_F(Converters, LearnTheLastTouchingElementAndLifeRules)
{
    const int converter = Place(PT_CONV, kX, kY);
    // The clone lies at the far corner of the neighbourhood, after the LIFE cell in the scan. It
    // must be passed over, or it would be learnt as the last one.
    Place(PT_CLNE, kX + 1, kY + 1);
    Place(PT_WATR, kX - 1, kY);
    const int life = Place(PT_LIFE, kX, kY + 1);
    sim->particles[life].ctype = 3;
    RunStep(converter);
    // The element takes the low eight bits and the rule the bits above: rule 3 adds 256 * 3 = 768.
    // The second step splits the number again into type and ctype.
    EXPECT_EQ(sim->particles[converter].ctype, PT_LIFE + 256 * 3);
    EXPECT_EQ(sim->particles[IndexAt(kX - 1, kY)].type, PT_WATR) << "nothing converted while learning";
    RunStep(converter);
    const Particle& converted = ParticleAt(kX - 1, kY);
    EXPECT_EQ(converted.type, PT_LIFE);
    EXPECT_EQ(converted.ctype, 3);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// A save may hold a LIFE cell with any rule number, and the Game of Life drops it only on its own frames.
TEST_F(Converters, LearnsNoValidTargetFromALifeCellWithAHugeRule)
{
    const int converter = Place(PT_CONV, kX, kY);
    // 256 times this rule does not fit 32 bits, and cut to that size it would leave 768 and pass
    // for rule 3. The water staying water shows that no such target is accepted.
    sim->particles[Place(PT_LIFE, kX, kY + 1)].ctype = 0x01000003;
    const int water = Place(PT_WATR, kX - 1, kY);
    RunStep(converter);
    RunStep(converter);
    EXPECT_EQ(sim->particles[water].type, PT_WATR);
}
} // namespace
