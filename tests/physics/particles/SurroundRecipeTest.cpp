/*
 * Checks the recipe that turns a centre particle into a result when all eight neighbours are of
 * one given type, using up the ring. The tests build a centre and ring at (100, 100), run the
 * recipe through Apply and read back the particles, the particle map and the type counts. The
 * random generator is shared state, so it is seeded after the setup and directly before Apply;
 * draws made while placing particles would otherwise shift the expected numbers.
 */
#include "SimulationFixture.h"

#include "physics/tables/ElementIds.h"

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

class SurroundRecipe : public SimulationFixture
{
protected:
    int Apply(int index, int neighbourType, int result, int alternative)
    {
        return Element::SurroundRecipe(sim.get(), index, kX, kY, 0, 0, sim->particles, sim->particleMap,
                                       neighbourType, result, alternative);
    }

    // A seed whose first Random() is even (or odd).
    static unsigned SeedWithFirstDraw(bool even)
    {
        // The search has no upper limit and ends at the first seed with the wanted parity. That
        // seed's first number is already spent on return, so the caller must seed again before
        // Apply.
        for (unsigned seed = 1;; seed++)
        {
            SeedRandom(seed);
            if ((Random() % 2 == 0) == even)
            {
                return seed;
            }
        }
    }
};

TEST_F(SurroundRecipe, ARingOfEightMakesTheResultAndTakesTheRing)
{
    int centre = Place(PT_ACID, kX, kY);
    PlaceRing(PT_ETRD, kX, kY);
    std::vector<int> draws = FirstDraws(kSeed, 2);
    EXPECT_EQ(Apply(centre, PT_ETRD, PT_BTRY, 0), 1);
    EXPECT_EQ(Random(), draws[1]) << "exactly one number drawn";
    EXPECT_EQ(sim->particles[centre].type, PT_BTRY);
    EXPECT_EQ(sim->particleMap[kY][kX], PackMapEntry(PT_BTRY, centre));
    EXPECT_EQ(sim->typeCounts[PT_ETRD], 0);
    EXPECT_EQ(sim->typeCounts[PT_ACID], 0);
    EXPECT_EQ(sim->idleElectrodeCount, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(SurroundRecipe, AnIncompleteRingDoesNothingAndDrawsNothing)
{
    for (bool withStranger : {false, true})
    {
        SCOPED_TRACE(withStranger ? "seven and a stranger" : "seven and a gap");
        // Without this, the second pass would start with the first pass's particles still in
        // place.
        sim->Clear();
        int centre = Place(PT_ACID, kX, kY);
        PlaceRing(PT_ETRD, kX, kY);
        // This is a corner of the ring, so a missing diagonal neighbour is enough to stop the
        // recipe.
        sim->RemoveParticleAt(kX + 1, kY + 1);
        if (withStranger)
        {
            Place(PT_SAND, kX + 1, kY + 1);
        }
        std::vector<int> draws = FirstDraws(kSeed, 1);
        EXPECT_EQ(Apply(centre, PT_ETRD, PT_BTRY, 0), 0);
        EXPECT_EQ(Random(), draws[0]) << "no number drawn";
        EXPECT_EQ(sim->particles[centre].type, PT_ACID);
        EXPECT_EQ(sim->typeCounts[PT_ETRD], 7);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(SurroundRecipe, EnergyParticlesOverTheRingAreNotSeen)
{
    int centre = Place(PT_ACID, kX, kY);
    PlaceRing(PT_ETRD, kX, kY);
    int photon = Place(PT_PHOT, kX - 1, kY);
    EXPECT_EQ(Apply(centre, PT_ETRD, PT_BTRY, 0), 1);
    EXPECT_EQ(sim->particles[photon].type, PT_PHOT) << "only the particle map is read and emptied";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(SurroundRecipe, TheAlternativeComesOnAnEvenDraw)
{
    for (bool even : {true, false})
    {
        SCOPED_TRACE(even ? "even" : "odd");
        sim->Clear();
        int centre = Place(PT_WIFI, kX, kY);
        PlaceRing(PT_ETRD, kX, kY);
        SeedRandom(SeedWithFirstDraw(even));
        EXPECT_EQ(Apply(centre, PT_ETRD, PT_PRTI, PT_PRTO), 1);
        EXPECT_EQ(sim->particles[centre].type, even ? PT_PRTO : PT_PRTI);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(SurroundRecipe, TheRingGoesEvenWhenTheResultCannotBeMade)
{
    int centre = Place(PT_ACID, kX, kY);
    PlaceRing(PT_ETRD, kX, kY);
    // PT_146 is the one element whose record has Available 0, which makes it a result that cannot
    // be created. The call still reports 1.
    EXPECT_EQ(Apply(centre, PT_ETRD, PT_146, 0), 1);
    EXPECT_EQ(sim->particles[centre].type, PT_ACID);
    EXPECT_EQ(sim->typeCounts[PT_ETRD], 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(SurroundRecipe, TheResultIsDiscovered)
{
    int centre = Place(PT_ACID, kX, kY);
    PlaceRing(PT_ETRD, kX, kY);
    // Cleared after the placing, so a true value below can only come from Apply.
    sim->elementsAcquired[PT_BTRY] = false;
    Apply(centre, PT_ETRD, PT_BTRY, 0);
    EXPECT_TRUE(sim->elementsAcquired[PT_BTRY]);
}
} // namespace
