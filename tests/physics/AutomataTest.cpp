/*
 * Checks the TRON, LIFE, LOLZ and MORT elements by placing particles on a simulated field, running
 * one particle's step or whole frames, and reading back fields, types or a text picture. TRON gets
 * most of the work: first the function that scores a direction, then the head that moves by it,
 * its trail, growth, crash and colours. A particle's tmp packs flags, direction and hue, so the
 * helpers build and unpack that word. Tests of drawing alone use a bare particle that never enters
 * the field. Loops that reuse the simulation clear it first.
 */
#include "ElementStepFixture.h"
#include "FieldPictures.h"

#include "physics/element_types/Element_TRON.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/SimulationTables.h"

#include <cstdint>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

constexpr int kHead = 0x1;
constexpr int kNoGrowth = 0x2;
constexpr int kWait = 0x4;
constexpr int kAgeless = 0x8;
constexpr int kCrashed = 0x10;
constexpr int kSteady = 0x10000;
constexpr int kLeft = 0, kUp = 1, kRight = 2;

int DirectionOf(const Particle& tron)
{
    // Direction sits in bits 5 and 6. A head going up has tmp 1 | (1 << 5) = 33, and (33 >> 5) & 3
    // gives back 1; the mask keeps the hue and kSteady bits above out of the result.
    return (tron.tmp >> 5) & 3;
}
} // namespace

class Automata : public ElementStepFixture
{
protected:
    int PlaceHead(int x, int y, int direction, int flags = 0)
    {
        const int index = Place(PT_TRON, x, y);
        Particle& head = sim->particles[index];
        // Flags must stay clear of bits 5 and 6, or they would change the direction. The hue bits
        // are left at 0.
        head.tmp = kHead | flags | (direction << 5);
        // On a head, tmp2 is the trail length and life is a timer that goes up by 2 a step, which
        // is why later checks expect 7 after a start at 5.
        head.tmp2 = 4;
        head.life = 5;
        return index;
    }
    int Steer(int x, int y, int direction, int length)
    {
        return Element_TRON::Steer(sim.get(), x, y, direction, 0, length);
    }
    // The TRON head on the field, or -1.
    int FindHead() const
    {
        for (int i = 0; i <= sim->highestIndex; i++)
        {
            // Trail segments have the same type as the head, so the flag has to be tested too.
            // With several heads on the field, the lowest index wins.
            if (sim->particles[i].type == PT_TRON && (sim->particles[i].tmp & kHead))
            {
                return i;
            }
        }
        return -1;
    }
};

// The score counts the free pixels ahead and, beside each, as many as the rest of the length reaches.
TEST_F(Automata, TronScoresFreeSpaceAheadAndBeside)
{
    // With length 4 the first pixel ahead counts itself and two on each side, 5; the second itself
    // and one on each side, 3; the third and fourth only themselves. That makes 10.
    EXPECT_EQ(Steer(kX, kY, kRight, 4), 5 + 3 + 1 + 1);
    EXPECT_EQ(Steer(kX, kY, kRight, 0), 0);
    Place(PT_DMND, kX + 3, kY);
    EXPECT_EQ(Steer(kX, kY, kRight, 4), 5 + 3);
    // This diamond takes the farther of the two pixels on one side of the first pixel ahead, so
    // that pixel is worth 1 + 1 + 2 = 4 instead of 5.
    Place(PT_DMND, kX + 1, kY - 2);
    EXPECT_EQ(Steer(kX, kY, kRight, 4), 4 + 3);
    // A wall cell, or the border band, blocks like a particle.
    sim->wallMap[kY / kCellSize][(kX - 4) / kCellSize] = WL_WALL;
    EXPECT_EQ(Steer(kX, kY, kLeft, 8), 0);
    // From x 6 only pixel 5 counts, with two pixels on each side of it. The border stops the run
    // at x 4.
    EXPECT_EQ(Steer(6, kY, kLeft, 4), 1 + 2 * 2);
}

TEST_F(Automata, TronTreatsTrailThatWillHaveFadedAsFree)
{
    // A trail segment two pixels ahead is reached one frame later; with life 1 it is still there, with
    // life 0 it is gone by then.
    const int trail = Place(PT_TRON, kX + 2, kY);
    sim->particles[trail].tmp = 0;
    sim->particles[trail].life = 1;
    EXPECT_EQ(Steer(kX, kY, kRight, 4), 5);
    sim->particles[trail].life = 0;
    EXPECT_EQ(Steer(kX, kY, kRight, 4), 10);
    // Open switches and see-through INVS never block.
    sim->RemoveParticle(trail);
    const int swch = Place(PT_SWCH, kX + 1, kY);
    // A switch lets the head through at life 10 only. At 9 it already blocks, and because it
    // stands on the first pixel the whole score drops to 0.
    sim->particles[swch].life = 10;
    EXPECT_EQ(Steer(kX, kY, kRight, 4), 10);
    sim->particles[swch].life = 9;
    EXPECT_EQ(Steer(kX, kY, kRight, 4), 0);
}

TEST_F(Automata, TronHeadRunsOnePixelAFrameAndLeavesAFadingTrail)
{
    WallIn(kX - 20, kY - 20, kX + 40, kY + 20);
    const int first = PlaceHead(kX, kY, kRight, kSteady);
    RunFrames(1);
    // The head does not move as a particle. A new head is made one pixel on, and the old particle
    // loses its flag and becomes trail whose life is the length, 4.
    EXPECT_EQ(sim->particles[first].tmp & kHead, 0);
    EXPECT_EQ(sim->particles[first].life, 4);
    for (int frames = 2; frames <= 12; frames++)
    {
        RunFrames(1);
        const int head = FindHead();
        ASSERT_GE(head, 0);
        // Positions are floats, so half a pixel is added before the cut to get the nearest pixel.
        EXPECT_EQ(static_cast<int>(sim->particles[head].x + 0.5f), kX + frames) << frames;
        EXPECT_EQ(static_cast<int>(sim->particles[head].y + 0.5f), kY);
    }
    // Four segments behind the head, the oldest fading out.
    EXPECT_EQ(ParticlePicture(*sim, kX + 6, kY, kX + 12, kY), "..#####\n");
}

TEST_F(Automata, TronHeadTurnsToTheFreerSideWhenBlocked)
{
    // The column blocks the way ahead and the row blocks everything below, so of the two sides
    // only the one above is open.
    PlaceRect(PT_DMND, kX + 1, kY - 10, kX + 1, kY + 10);
    PlaceRect(PT_DMND, kX - 5, kY + 1, kX, kY + 1);
    const int head = PlaceHead(kX, kY, kRight);
    RunStep(head);
    ASSERT_EQ(TypeAt(kX, kY - 1), PT_TRON);
    const Particle& next = ParticleAt(kX, kY - 1);
    EXPECT_EQ(DirectionOf(next), kUp);
    EXPECT_TRUE(next.tmp & kHead);
    EXPECT_EQ(next.life, 7);
    EXPECT_EQ(next.tmp2, 4);
    // A new head with a higher index would still be reached by the same pass over the particles
    // and run two pixels in one frame. It then carries kWait; with a lower index the pass has
    // already gone by.
    EXPECT_EQ(next.tmp & kWait, IndexAt(kX, kY - 1) > head ? kWait : 0);
}

TEST_F(Automata, TronHeadWithNowhereToGoCrashesAndGlows)
{
    const int head = PlaceHead(kX, kY, kRight);
    PlaceRing(PT_DMND, kX, kY);
    RunStep(head);
    const Particle& end = sim->particles[head];
    // A crash swaps the head flag for the crash flag in the same particle, which then has the life
    // of a fresh trail segment.
    EXPECT_EQ(end.tmp & (kHead | kCrashed), kCrashed);
    EXPECT_EQ(end.life, 4);
    DrawnLook look = Draw(end);
    EXPECT_TRUE(look.mode & PixelMode::FireAdd);
    EXPECT_TRUE(look.mode & PixelMode::Flare);
    EXPECT_EQ(look.fa, 255);
    EXPECT_EQ(look.fr, look.r);
}

TEST_F(Automata, TronGrowsEachTimeItsTimerPasses99UnlessToldNotTo)
{
    for (int flags : {0, kNoGrowth})
    {
        sim->Clear();
        const int head = PlaceHead(kX, kY, kRight, kSteady | flags);
        // 100 is just past the limit, so the timer starts over: the next head has 7, the same as
        // after an ordinary step from 5. Growth takes the length from 4 to 5, and kNoGrowth stops
        // only the growth, not the restart.
        sim->particles[head].life = 100;
        RunStep(head);
        const Particle& next = ParticleAt(kX + 1, kY);
        const int length = flags ? 4 : 5;
        EXPECT_EQ(next.tmp2, length);
        EXPECT_EQ(next.life, 7);
        EXPECT_EQ(next.tmp & kNoGrowth, flags);
        // The segment left behind already uses the new length, so it lasts one step longer after
        // growth.
        EXPECT_EQ(sim->particles[head].life, length);
    }
}

// An ageless trail segment whose life the property tool set at the end of the int range stays there.
TEST_F(Automata, AgelessTrailAtTheEndOfTheRangeStaysThere)
{
    const int ageless = Place(PT_TRON, kX, kY);
    sim->particles[ageless].tmp = kAgeless;
    sim->particles[ageless].life = INT32_MAX;
    RunStep(ageless);
    EXPECT_EQ(sim->particles[ageless].life, INT32_MAX);
}

TEST_F(Automata, AgelessTrailStaysAndWaitingHeadSkipsOneStep)
{
    WallIn(kX - 8, kY - 8, kX + 8, kY + 8);
    const int ageless = Place(PT_TRON, kX, kY);
    sim->particles[ageless].tmp = kAgeless;
    sim->particles[ageless].life = 3;
    const int fading = Place(PT_TRON, kX + 2, kY);
    sim->particles[fading].tmp = 0;
    sim->particles[fading].life = 3;
    // Thirty frames are far more than a life of 3 needs to run out, so only kAgeless can explain
    // the segment that is left.
    RunFrames(30);
    EXPECT_EQ(sim->particles[ageless].type, PT_TRON);
    EXPECT_EQ(sim->particles[fading].type, 0);

    sim->Clear();
    const int waiting = PlaceHead(kX, kY, kRight, kWait);
    RunStep(waiting);
    // The waiting step uses itself up by clearing kWait. The rest of tmp stays, 1 | 64 = 65, so
    // the next step can move.
    EXPECT_EQ(sim->particles[waiting].tmp, kHead | (kRight << 5));
    EXPECT_EQ(TypeAt(kX + 1, kY), 0);
}

TEST_F(Automata, TronColoursByHueAndFadesItsTrail)
{
    Particle tron{};
    tron.type = PT_TRON;
    tron.tmp = kHead;
    DrawnLook head = Draw(tron);
    EXPECT_EQ(head.r, 255);
    EXPECT_EQ(head.g, 0);
    EXPECT_EQ(head.b, 0);
    EXPECT_TRUE(head.mode & PixelMode::Glow);
    // Hue is kept from bit 11 up, in steps of 16 degrees: 15 * 16 = 240, which is pure blue.
    tron.tmp = 15 << 11;
    tron.life = 2;
    tron.tmp2 = 4;
    DrawnLook trail = Draw(tron);
    EXPECT_EQ(trail.b, 255) << "hue 240";
    EXPECT_EQ(trail.r, 0);
    EXPECT_FALSE(trail.mode & PixelMode::Glow);
    EXPECT_FALSE(trail.mode & PixelMode::Flat);
    EXPECT_TRUE(trail.mode & PixelMode::Blend);
    // Opacity is the share of life left in the length: 2 / 4 * 255 = 127.5, cut to 127.
    EXPECT_EQ(trail.a, 127);
}

TEST_F(Automata, LifeColoursByRuleAndState)
{
    struct Case
    {
        int rule;
        int state;
        uint32_t colour;
    };
    const std::vector<LifeRuleEntry> menu = BuildLifeRuleMenu();
    // Rules 0 and 18 take their colour from the menu table, so the test follows changes there.
    // Rules 19 to 23 are shaded by state, and numbers such as 30 and -1 fall back to one fixed
    // green.
    const Case cases[] = {
        {0, 0, static_cast<uint32_t>(menu[0].colour)},
        {18, 3, static_cast<uint32_t>(menu[18].colour)},
        {19, 2, 0xFF8000},
        {19, 1, 0xFFFF00},
        {19, 0, 0xFF0000},
        {20, 2, 0x006432},
        {20, 7, 0x00FF5A},
        {21, 3, 0x000096},
        {21, 1, 0x0000E6},
        {21, 9, 0x000046},
        {22, 2, 0x006400},
        {23, 1, 0x969600},
        {23, 0, 0xFFFF00},
        {30, 0, 0x0CAC00},
        {-1, 0, 0x0CAC00},
    };
    for (const Case& c : cases)
    {
        Particle life{};
        life.type = PT_LIFE;
        life.ctype = c.rule;
        life.tmp = c.state;
        DrawnLook look = Draw(life);
        EXPECT_EQ(static_cast<uint32_t>(look.r << 16 | look.g << 8 | look.b), c.colour)
            << "rule " << c.rule << " state " << c.state;
    }
}

TEST_F(Automata, LolzGrowsItsShapeOverItsOwnKindOnly)
{
    Place(PT_LOLZ, 18, 18);
    Place(PT_DMND, 19, 18);
    // The shape is drawn by the work done before the particle steps, so no step is run here.
    sim->PreUpdate();
    // The mark in the top row, at x 19, is the diamond that was already there and not a part of
    // the shape.
    EXPECT_EQ(ParticlePicture(*sim, 18, 18, 26, 26), ".#.......\n"
                                                     "#.....#..\n"
                                                     "#.....#..\n"
                                                     "#..##..#.\n"
                                                     "#.#..#.#.\n"
                                                     "#.#..#.#.\n"
                                                     ".#.##..#.\n"
                                                     ".#.....#.\n"
                                                     ".#.....#.\n");
    EXPECT_EQ(TypeAt(19, 18), PT_DMND);
    EXPECT_EQ(TypeAt(18, 18), 0) << "the seed itself stood under a gap of the shape";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Automata, SteamTrainPuffsSmokeWhileThereIsRoom)
{
    const int train = Place(PT_MORT, kX, kY);
    RunStep(train);
    EXPECT_EQ(TypeAt(kX, kY - 1), PT_SMKE);
    // The first puff still fills the pixel above, so the second step has nowhere to put another.
    RunStep(train);
    EXPECT_EQ(Count(PT_SMKE), 1);
    EXPECT_EQ(sim->CreateParticle(-1, kX + 5, kY, PT_146, -1), -1) << "no BRAN is ever made";
}
