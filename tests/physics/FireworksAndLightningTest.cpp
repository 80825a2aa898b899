/*
 * Runs single steps of fireworks, lightning and thunder particles and checks what they leave on
 * the field. A test places particles at fixed pixels, sets fields such as life, tmp or ctype to
 * pick a stage, calls RunStep on one index, then reads particles, counts and pressure. The state
 * lives in the fixture's sim, so tables that run several cases clear it between rows. Launches and
 * bursts draw on chance, so ranges are checked there instead of exact values. The glow tests draw
 * a bare Particle and need nothing on the field.
 */
#include "ElementStepFixture.h"

#include "physics/element_types/Element_FIRW.h"
#include "physics/element_types/Element_LIGH.h"
#include "physics/tables/PixelMode.h"

#include <cstdint>
#include <set>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

class Fireworks : public ElementStepFixture
{
protected:
    // Reseeding along with clearing gives each case the same random sequence, whatever the cases
    // before it used up.
    void Reset()
    {
        sim->Clear();
        SeedRandom(kSeed);
    }
    // The embers of the field, checked to be those of one burst.
    std::set<int> BurstColours()
    {
        // The set drops repeats, so a size of 1 means that the embers share one colour. A field
        // without embers gives size 0, so it fails a check for 1 as well.
        std::set<int> colours;
        for (int i = 0; i <= sim->highestIndex; i++)
        {
            const Particle& ember = sim->particles[i];
            if (ember.type == PT_EMBR)
            {
                EXPECT_EQ(ember.tmp, 1);
                EXPECT_GE(ember.temp, 5750.0f);
                colours.insert(ember.ctype);
            }
        }
        return colours;
    }
    // Pressure is stored per cell and row first, so pixels are divided down to their cell and y
    // comes before x.
    float PressureAt(int x, int y) const { return sim->pressure[y / kCellSize][x / kCellSize]; }
};

TEST_F(Fireworks, FireLaunchesAFireworkThatBurstsIntoEmbersOfOneColour)
{
    const int rocket = Place(PT_FIRW, kX, kY);
    Place(PT_FIRE, kX, kY + 1);
    // The lighting step returns 0 because the rocket stays on the field, now with tmp 1 and a
    // random flight time in life.
    EXPECT_EQ(RunStep(rocket), 0);
    Particle& self = sim->particles[rocket];
    EXPECT_EQ(self.tmp, 1);
    EXPECT_GE(self.life, 20);
    EXPECT_LE(self.life, 29);
    EXPECT_LT(self.vy, -3.0f) << "rises against gravity";
    // Ending the flight by hand saves stepping through it. The burst then takes two steps: the
    // first only moves tmp from 1 to 2, the second throws the embers, removes the rocket and
    // returns 1.
    self.life = 0;
    RunStep(rocket);
    EXPECT_EQ(self.tmp, 2);
    EXPECT_EQ(RunStep(rocket), 1);
    EXPECT_EQ(Count(PT_FIRW), 0);
    EXPECT_EQ(Count(PT_EMBR), 40);
    EXPECT_EQ(BurstColours().size(), 1u);
    EXPECT_FLOAT_EQ(PressureAt(kX, kY), 8.0f);
    EXPECT_FIELD_CONSISTENT(*sim, {false, true, false});
}

TEST_F(Fireworks, WithoutGravityAFireworkStillFliesSomewhere)
{
    sim->gravityMode = 1;
    const int rocket = Place(PT_FIRW, kX, kY);
    Place(PT_PLSM, kX + 1, kY);
    RunStep(rocket);
    const Particle& self = sim->particles[rocket];
    EXPECT_EQ(self.tmp, 1);
    // With no upward direction to expect, only the squared speed is checked, so a launch to any
    // side passes.
    EXPECT_GT(self.vx * self.vx + self.vy * self.vy, 1.0f);
}

TEST_F(Fireworks, OldFireworksLaunchByHeatOrCtypeWhereTheyHaveRoom)
{
    struct Row
    {
        const char* name;
        int around; // fills the eight neighbours, 0 none
        int above;  // replaces the neighbour above
        int ctype;
        float temp;
        bool launches;
    };
    // A launch needs heat or a nonzero ctype. Heat fails when water fills the ring, while a
    // request by ctype works through water but not under a brick.
    const Row rows[] = {
        {"hot in the open", 0, 0, 0, 9999.0f, true},
        {"hot and enclosed", PT_WATR, PT_WATR, 0, 9999.0f, false},
        {"requested, enclosed in water", PT_WATR, PT_WATR, 1, 295.15f, true},
        {"requested under a brick", 0, PT_BRCK, 1, 295.15f, false},
        {"cold in the open", 0, 0, 0, 295.15f, false},
    };
    for (const Row& row : rows)
    {
        Reset();
        const int rocket = PlaceHot(PT_FWRK, kX, kY, row.temp);
        sim->particles[rocket].ctype = row.ctype;
        if (row.around != 0)
        {
            PlaceRing(row.around, kX, kY);
        }
        if (row.above != 0)
        {
            // The pixel is emptied first because the ring may already hold a particle there.
            sim->RemoveParticleAt(kX, kY - 1);
            Place(row.above, kX, kY - 1);
        }
        // A launch may take many steps, so the loop ends as soon as life is set. Rows that must
        // not launch use all 3000 steps, which gives a wrong launch ample chance to show.
        for (int i = 0; i < 3000 && sim->particles[rocket].life == 0; i++)
        {
            RunStep(rocket);
        }
        const Particle& self = sim->particles[rocket];
        EXPECT_EQ(self.life != 0, row.launches) << row.name;
        if (row.launches)
        {
            EXPECT_GE(self.life, 18) << row.name;
            EXPECT_LE(self.life, 27) << row.name;
            EXPECT_LT(self.vy, -10.0f) << row.name;
            // The row that starts with ctype 1 shows that the launch uses up the request.
            EXPECT_EQ(self.ctype, 0) << row.name;
        }
    }
}

TEST_F(Fireworks, OldFireworksBurstWaitAgainOrTurnNewByGrav)
{
    const int rocket = Place(PT_FWRK, kX, kY);
    // A life of 2 is the end of the flight: this one step bursts the rocket, without the extra
    // stage that PT_FIRW goes through.
    sim->particles[rocket].life = 2;
    EXPECT_EQ(RunStep(rocket), 1);
    EXPECT_EQ(Count(PT_EMBR), 40);
    const std::set<int> colours = BurstColours();
    ASSERT_EQ(colours.size(), 1u);
    const int colour = *colours.begin();
    // The shifts pick out red, green and blue in turn; each must be at least 11, so no channel of
    // a burst is fully dark.
    for (int shift : {16, 8, 0})
    {
        EXPECT_GE((colour >> shift) & 0xFF, 11);
    }

    Reset();
    const int waiting = Place(PT_FWRK, kX, kY);
    // A life of 45 does not burst but falls back to 0, the unlit state from which the launch test
    // starts.
    sim->particles[waiting].life = 45;
    RunStep(waiting);
    EXPECT_EQ(sim->particles[waiting].life, 0);

    Reset();
    const int turned = Place(PT_FWRK, kX, kY);
    Place(PT_GRAV, kX + 1, kY + 1);
    EXPECT_EQ(RunStep(turned), 1);
    // The particle keeps its index and only changes type, while the PT_GRAV that touched it
    // diagonally is used up.
    EXPECT_EQ(sim->particles[turned].type, PT_FIRW);
    EXPECT_EQ(Count(PT_GRAV), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Fireworks, TheColourTableRunsThroughItsStopsAndLitRocketsGlow)
{
    // Pairs of table index and 0xRRGGBB colour. Stops lie 20 apart except the last, which is at
    // 199.
    const int stops[][2] = {{0, 0xFF00FF},   {20, 0x8700FF},  {40, 0x0100FF},  {60, 0x007CFF},
                            {80, 0x00FEFF},  {100, 0x00FF80}, {120, 0x00FF00}, {140, 0x82FF00},
                            {160, 0xFFFD00}, {180, 0xFF7900}, {199, 0xFF0000}};
    for (const auto& stop : stops)
    {
        EXPECT_EQ(Element_FIRW::BurstColourAt(stop[0]), stop[1]) << stop[0];
    }
    // Red runs from 0xFF (255) at 0 to 0x87 (135) at 20, so index 10 gives 195, or 0xC3; green and
    // blue are equal at both stops.
    EXPECT_EQ(Element_FIRW::BurstColourAt(10), 0xC300FF) << "halfway between its stops";
    Particle rocket{};
    rocket.type = PT_FIRW;
    EXPECT_EQ(Draw(rocket).mode, static_cast<int>(PixelMode::Flat));
    rocket.tmp = 1;
    EXPECT_EQ(Draw(rocket).mode, static_cast<int>(PixelMode::Flat | PixelMode::Glow));
}

class Lightning : public ElementStepFixture
{
protected:
    // The bolt points on the field but the one at index.
    std::vector<int> PointsBut(int index) const
    {
        std::vector<int> points;
        for (int i = 0; i <= sim->highestIndex; i++)
        {
            // The grown bolt is still PT_LIGH after its step, so it has to be left out or it would
            // count as one of its own points.
            if (sim->particles[i].type == PT_LIGH && i != index)
            {
                points.push_back(i);
            }
        }
        return points;
    }
};

TEST_F(Lightning, APaintedBoltGrowsDownwardsOnceAndIsThenRemoved)
{
    const int bolt = sim->CreateParticle(kCreateWherePossible, 300, 100, PT_LIGH, 100);
    ASSERT_GE(bolt, 0);
    EXPECT_EQ(sim->particles[bolt].life, 55);
    EXPECT_EQ(sim->particles[bolt].temp, 8250.0f);
    EXPECT_EQ(RunStep(bolt), 1);
    const std::vector<int> points = PointsBut(bolt);
    // This assertion stops the test on a short list, as the loop below would pass over an empty
    // one without checking anything.
    ASSERT_GT(points.size(), 50u);
    for (int point : points)
    {
        EXPECT_GT(sim->particles[point].y, 100.0f);
        EXPECT_EQ(sim->particles[point].temp, 8250.0f);
    }
    // The value -1 marks a bolt that has already grown. The next step removes it instead of
    // growing it again.
    EXPECT_EQ(sim->particles[bolt].tmp2, -1);
    RunStep(bolt);
    EXPECT_EQ(sim->particles[bolt].type, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Lightning, WithoutGravityABoltStillGrows)
{
    sim->gravityMode = 1;
    const int bolt = sim->CreateParticle(kCreateWherePossible, 300, 200, PT_LIGH, 30);
    RunStep(bolt);
    EXPECT_GT(PointsBut(bolt).size(), 20u);
}

TEST_F(Lightning, AnyStrengthFromASaveGrowsABoltThatEndsAtTheBorder)
{
    const int bolt = Place(PT_LIGH, 300, 200);
    // Placed directly and given extreme fields, as a save could hold them. Arithmetic on these
    // values without a limit would overflow, and the step must still finish with a consistent
    // field.
    sim->particles[bolt].life = INT32_MAX;
    sim->particles[bolt].tmp = INT32_MAX;
    sim->particles[bolt].tmp2 = 2;
    EXPECT_EQ(RunStep(bolt), 1);
    EXPECT_GT(PointsBut(bolt).size(), 100u);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Lightning, ASegmentPassesOverParticlesAndEndsAtHolesAndTheBorder)
{
    struct Row
    {
        const char* name;
        int obstacle;
        int toX;
        int points;
    };
    // Points are pixels reached less those occupied. From 500 to 520 there are 21, less two stones
    // gives 19; a hole at 510 leaves 500 to 509, less the stone at 505, so 9. The border row fills
    // 600 to 611, so 12.
    const Row rows[] = {
        {"stone is passed over", PT_STNE, 520, 19},
        {"VACU ends it", PT_BHOL, 520, 9},
        {"BHOL ends it", PT_NBHL, 520, 9},
        {"the border ends it", 0, 700, 12},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        const int fromX = row.toX == 700 ? 600 : 500;
        if (row.obstacle != 0)
        {
            Place(PT_STNE, fromX + 5, 100);
            Place(row.obstacle, fromX + 10, 100);
        }
        Element_LIGH::Branch(sim.get(), fromX, 100, row.toX, 100, PT_LIGH, 3000, 20, 0, 0);
        EXPECT_EQ(Count(PT_LIGH), row.points) << row.name;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(Lightning, ABoltSparksHeatsAndHurtsWhatIsBesideIt)
{
    const int bolt = Place(PT_LIGH, kX, kY);
    Particle& self = sim->particles[bolt];
    self.life = 10;
    self.temp = 1000.0f; // power 650
    self.tmp2 = 0;
    const int metal = Place(PT_METL, kX + 1, kY);
    const int stone = Place(PT_STNE, kX - 2, kY);
    const int figure = sim->CreateParticle(kCreateWherePossible, kX, kY + 2, PT_STKM, -1);
    ASSERT_GE(figure, 0);
    // Creating the figure also leaves a spawn particle, which is removed so that the figure is
    // tested without it.
    sim->RemoveParticle(sim->stickman1.spawnIndex);
    // A figure enters the particle map when a frame rebuilds it.
    sim->particleMap[kY + 2][kX] = PackMapEntry(PT_STKM, figure);
    RunStep(bolt);
    EXPECT_EQ(sim->particles[metal].type, PT_SPRK);
    // 650 * 0.7692308 is 500, so the stone two pixels away ends near 795.15.
    EXPECT_NEAR(sim->particles[stone].temp, 295.15f + 650 * 0.7692308f, 0.01f);
    EXPECT_EQ(sim->particles[figure].life, 100 - 6);
    sim->stickman1.element = PT_LIGH;
    // The first step may have changed tmp2, and a bolt at -1 would be removed without acting,
    // which would make the check below pass for the wrong reason.
    self.tmp2 = 0;
    RunStep(bolt);
    EXPECT_EQ(sim->particles[figure].life, 100 - 6) << "a figure that throws lightning is not hurt by it";
}

TEST_F(Lightning, ThunderSparksConductorsAndBurstsOnAnythingElse)
{
    const int thunder = Place(PT_THDR, kX, kY);
    // Two pixels away, so this also covers the reach of thunder beyond its direct neighbours.
    const int metal = Place(PT_METL, kX + 2, kY);
    EXPECT_EQ(RunStep(thunder), 1);
    EXPECT_EQ(sim->particles[metal].type, PT_SPRK);
    EXPECT_EQ(sim->particles[metal].ctype, PT_METL);
    EXPECT_EQ(Count(PT_THDR), 0);

    sim->Clear();
    const int burst = Place(PT_THDR, kX, kY);
    Place(PT_WATR, kX, kY + 1);
    EXPECT_EQ(RunStep(burst), 1);
    EXPECT_EQ(Count(PT_THDR), 0);
    EXPECT_EQ(Count(PT_WATR), 1) << "water is no conductor for thunder";
    EXPECT_FLOAT_EQ(sim->pressure[kY / kCellSize][kX / kCellSize], 100.0f);

    sim->Clear();
    const int calm = Place(PT_THDR, kX, kY);
    // Diamond is the exception to the test's name: thunder beside it neither sparks nor bursts,
    // and the step returns 0.
    Place(PT_DMND, kX, kY + 1);
    EXPECT_EQ(RunStep(calm), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Lightning, BoltsAndThunderGlow)
{
    Particle bolt{};
    bolt.type = PT_LIGH;
    DrawnLook look = Draw(bolt);
    EXPECT_EQ(look.mode, static_cast<int>(PixelMode::Flat | PixelMode::FireAdd | PixelMode::Glow));
    EXPECT_EQ(look.fa, 120);
    EXPECT_EQ(look.result, 1);
    Particle thunder{};
    thunder.type = PT_THDR;
    look = Draw(thunder);
    EXPECT_EQ(look.mode, static_cast<int>(PixelMode::Flat | PixelMode::FireAdd));
    EXPECT_EQ(look.fb, 255);
    EXPECT_EQ(look.result, 1);
}
} // namespace
