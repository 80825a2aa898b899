/*
 * Checks what must be undone when a particle goes away, changes its type or the whole field is
 * cleared. A particle is known in several places at once: its slot, one of the two pixel maps, the
 * type counts, and for some types a figure record, an electrode count or links to neighbours.
 * RemoveParticle and ChangeParticleType have to update them together, and freed slots go back to
 * the list that CreateParticle takes from. The tests change one particle, compare those places
 * directly, and then let EXPECT_FIELD_CONSISTENT look over the rest.
 */
#include "SimulationFixture.h"

#include "physics/tables/ElementIds.h"

namespace
{
class ParticleRemoval : public SimulationFixture
{
};

// Eight stones on an empty field fill slots 0 to 7, the last one at x 107. Once it is removed, its
// slot heads the free list, ahead of slot 8, which was never used.
TEST_F(ParticleRemoval, AFreedSlotIsTheNextOneUsed)
{
    for (int i = 0; i < 8; i++)
    {
        Place(PT_STNE, 100 + i, 100);
    }
    sim->RemoveParticle(7);
    EXPECT_EQ(sim->particleMap[100][107], 0);
    EXPECT_EQ(sim->CreateParticle(-1, 200, 200, PT_WATR, 0), 7);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleRemoval, RemovingTwiceFreesOnce)
{
    int index = Place(PT_STNE, 100, 100);
    Place(PT_STNE, 101, 100);
    sim->RemoveParticle(index);
    int head = sim->freeHead;
    // Freeing the slot again would link it to itself in the free list and lower the type count
    // twice. The call must see that the slot is empty and return; the indexes just outside the
    // array are ignored in the same way.
    sim->RemoveParticle(index);
    EXPECT_EQ(sim->freeHead, head);
    EXPECT_EQ(sim->typeCounts[PT_STNE], 1);
    sim->RemoveParticle(-1);
    sim->RemoveParticle(kMaxParticles);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Photon and glass share the pixel through separate maps. Removal by position looks at the photon
// first, so clearing the pixel completely takes two calls.
TEST_F(ParticleRemoval, RemovingAtAPixelTakesThePhotonFirst)
{
    int glass = Place(PT_GLAS, 150, 150);
    int photon = Place(PT_PHOT, 150, 150);
    sim->RemoveParticleAt(150, 150);
    EXPECT_EQ(sim->particles[photon].type, 0);
    EXPECT_EQ(sim->particles[glass].type, PT_GLAS);
    sim->RemoveParticleAt(150, 150);
    EXPECT_EQ(sim->particles[glass].type, 0);
    sim->RemoveParticleAt(-1, 150);
    sim->RemoveParticleAt(150, kFieldHeight);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleRemoval, RemovingFiguresAndSpawnPointsReleasesTheirRecords)
{
    int figure = sim->CreateParticle(-1, 200, 100, PT_STKM, -1);
    int spawn = sim->stickman1.spawnIndex;
    sim->RemoveParticle(figure);
    EXPECT_FALSE(sim->stickman1.present);
    // The spawn point is a particle of its own and outlives its figure. Its index is reset to -1
    // only when the spawn point itself is removed.
    EXPECT_EQ(sim->stickman1.spawnIndex, spawn);
    sim->RemoveParticle(spawn);
    EXPECT_EQ(sim->stickman1.spawnIndex, -1);
    int etrd = Place(PT_ETRD, 210, 100);
    sim->RemoveParticle(etrd);
    EXPECT_EQ(sim->idleElectrodeCount, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// In a soap's ctype, bit 2 says that tmp names the next particle and bit 4 that tmp2 names the
// previous one. Removing the middle of the chain must clear the bits pointing at it on both sides;
// otherwise they would name a free slot that another particle may take later. That leaves 1 in
// each neighbour.
TEST_F(ParticleRemoval, RemovingSoapCutsItOutOfItsBubble)
{
    int a = Place(PT_SOAP, 100, 100);
    int b = Place(PT_SOAP, 101, 100);
    int c = Place(PT_SOAP, 102, 100);
    // a -> b -> c, fully linked in the middle.
    sim->particles[a].ctype = 1 | 2, sim->particles[a].tmp = b;
    sim->particles[b].ctype = 7, sim->particles[b].tmp = c, sim->particles[b].tmp2 = a;
    sim->particles[c].ctype = 1 | 4, sim->particles[c].tmp2 = b;
    sim->RemoveParticle(b);
    EXPECT_EQ(sim->particles[a].ctype, 1);
    EXPECT_EQ(sim->particles[c].ctype, 1);
    // Links that name no soap, or slots beyond the array, are left alone.
    sim->particles[a].ctype = 7, sim->particles[a].tmp = kMaxParticles + 5, sim->particles[a].tmp2 = c;
    sim->RemoveParticle(a);
    EXPECT_EQ(sim->particles[c].ctype, 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// A soap particle whose link names a partner that answers another particle (a stale tmp woken by a
// ctype write, say) must leave that partner's link alone when it is removed or retyped.
TEST_F(ParticleRemoval, SoapWithAnUnansweredLinkLeavesItsPartnersChainWhole)
{
    struct Case
    {
        const char* name;
        // The stray gets both tmp and tmp2 in each case; these bits decide which of the two counts
        // as a link.
        int strayLinks;
        bool retype;
    };
    const Case cases[] = {
        {"forward link, removed", 1 | 2, false},
        {"forward link, retyped", 1 | 2, true},
        {"backward link, removed", 1 | 4, false},
        {"backward link, retyped", 1 | 4, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sim->Clear();
        int a = Place(PT_SOAP, 100, 100);
        int b = Place(PT_SOAP, 101, 100);
        int stray = Place(PT_SOAP, 103, 100);
        sim->particles[a].ctype = 1 | 2, sim->particles[a].tmp = b;
        sim->particles[b].ctype = 1 | 4, sim->particles[b].tmp2 = a;
        // Names b as its next and a as its previous, neither of which names it.
        sim->particles[stray].ctype = c.strayLinks;
        sim->particles[stray].tmp = b, sim->particles[stray].tmp2 = a;
        if (c.retype)
        {
            sim->ChangeParticleType(stray, 103, 100, PT_WATR);
        }
        else
        {
            sim->RemoveParticle(stray);
        }
        EXPECT_EQ(sim->particles[a].ctype, 1 | 2);
        EXPECT_EQ(sim->particles[b].ctype, 1 | 4);
        InvariantOptions checks;
        // Asks the consistency check to test also that each link is returned by its partner, which
        // holds here once the stray is gone.
        checks.soapLinksAnswered = true;
        EXPECT_FIELD_CONSISTENT(*sim, checks);
    }
}

// The fields stay, but the particle has to switch maps: water is listed in particleMap and a
// photon in photonMap. An entry left in the old map would name a particle of the wrong type, so
// the change is tested in both directions.
TEST_F(ParticleRemoval, TypeChangeKeepsTheFieldsAndMovesTheBookkeeping)
{
    int water = Place(PT_WATR, 150, 150);
    sim->particles[water].life = 33;
    sim->particles[water].temp = 400.0f;
    sim->ChangeParticleType(water, 150, 150, PT_PHOT);
    EXPECT_EQ(sim->particles[water].type, PT_PHOT);
    EXPECT_EQ(sim->particles[water].life, 33);
    EXPECT_EQ(sim->particles[water].temp, 400.0f);
    EXPECT_EQ(sim->particleMap[150][150], 0);
    EXPECT_EQ(sim->photonMap[150][150], PackMapEntry(PT_PHOT, water));
    EXPECT_EQ(sim->typeCounts[PT_WATR], 0);
    EXPECT_EQ(sim->typeCounts[PT_PHOT], 1);
    EXPECT_FIELD_CONSISTENT(*sim);
    sim->ChangeParticleType(water, 150, 150, PT_STNE);
    EXPECT_EQ(sim->photonMap[150][150], 0);
    EXPECT_EQ(sim->particleMap[150][150], PackMapEntry(PT_STNE, water));
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Type 0, an unavailable element and an unused record cannot exist as particles, so changing into
// one of them removes the particle instead of leaving it as it was.
TEST_F(ParticleRemoval, TypeChangeIntoNothingOrTheUnavailableRemoves)
{
    const int targets[] = {PT_NONE, PT_146, 200};
    for (int target : targets)
    {
        SCOPED_TRACE(target);
        int index = Place(PT_STNE, 150, 150);
        sim->ChangeParticleType(index, 150, 150, target);
        EXPECT_EQ(sim->particles[index].type, 0);
        EXPECT_EQ(sim->particleMap[150][150], 0);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

// Unlike a change into type 0, a call with a bad type, position or slot is ignored completely. The
// last call uses the slot after the stone, which lies inside the array but is free, and must not
// bring a particle to life.
TEST_F(ParticleRemoval, TypeChangeOutOfRangeDoesNothing)
{
    int index = Place(PT_STNE, 150, 150);
    sim->ChangeParticleType(index, 150, 150, 256);
    sim->ChangeParticleType(index, 150, 150, -1);
    sim->ChangeParticleType(index, -1, 150, PT_SAND);
    sim->ChangeParticleType(index, 150, kFieldHeight, PT_SAND);
    sim->ChangeParticleType(kMaxParticles, 150, 150, PT_SAND);
    sim->ChangeParticleType(index + 1, 150, 150, PT_SAND) /* a free slot */;
    EXPECT_EQ(sim->particles[index].type, PT_STNE);
    EXPECT_EQ(sim->particles[index + 1].type, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticleRemoval, TypeChangeIntoAFigureOrSpawnPointKeepsThemUnique)
{
    int first = Place(PT_STNE, 150, 150);
    sim->ChangeParticleType(first, 150, 150, PT_STKM);
    EXPECT_EQ(sim->particles[first].type, PT_STKM);
    EXPECT_EQ(sim->typeCounts[PT_STKM], 1);
    // The left foot stands 3 pixels beside the body, 150 - 3 = 147, as for a figure made by
    // CreateParticle.
    EXPECT_EQ(sim->stickman1.legPoints[4], 147.0f) << "fresh legs";
    int second = Place(PT_STNE, 160, 150);
    sim->ChangeParticleType(second, 160, 150, PT_STKM);
    // The stone does not stay a stone when the figure is refused: the particle is gone. The second
    // spawn point below ends the same way.
    EXPECT_EQ(sim->particles[second].type, 0) << "a second STKM is removed";

    int spawn = Place(PT_STNE, 170, 150);
    sim->ChangeParticleType(spawn, 170, 150, PT_SPAWN);
    EXPECT_EQ(sim->stickman1.spawnIndex, spawn);
    int other = Place(PT_STNE, 180, 150);
    sim->ChangeParticleType(other, 180, 150, PT_SPAWN);
    EXPECT_EQ(sim->particles[other].type, 0);
    sim->ChangeParticleType(spawn, 170, 150, PT_STNE);
    // Changing the spawn point into another type has to release the record as a removal would, or
    // the index would go on naming a stone.
    EXPECT_EQ(sim->stickman1.spawnIndex, -1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Sets one value in many parts of the simulation, clears, and checks each one. Contents of the
// field must be gone, while discoveries, the tick count and the chosen modes must survive.
TEST_F(ParticleRemoval, ClearEmptiesTheFieldButKeepsDiscoveriesAndOptions)
{
    sim->CreateParticle(-1, 200, 100, PT_STKM, -1);
    sim->CreateParticle(-3, 210, 100, PT_FIGH, -1);
    Place(PT_SAND, 220, 100);
    // Goes through a type change so that photonMap has an entry to lose as well.
    sim->ChangeParticleType(Place(PT_STNE, 230, 100), 230, 100, PT_PHOT);
    sim->signs.emplace_back("hello", 10, 10, 0);
    sim->wallMap[40][40] = WL_FAN;
    sim->electricMap[40][40] = 5;
    sim->fanVelocityX[40][40] = 1.0f;
    sim->pressure[40][40] = 3.0f;
    sim->wirelessChannels[3][0] = 1;
    sim->portalStore[1][2][3].type = PT_SAND;
    sim->flashIntensity = 5;
    sim->elementsAcquired[PT_SAND] = true;
    sim->acquisitionSuspended = true;
    sim->tickCount = 77;
    sim->gravityMode = 2;
    sim->edgeMode = 1;

    sim->Clear();

    EXPECT_EQ(sim->freeHead, 0);
    EXPECT_EQ(sim->highestIndex, 0);
    // The free list is rebuilt in order: slot 0 names slot 1, and so on up to the last slot, whose
    // -1 ends the list.
    EXPECT_EQ(sim->particles[0].life, 1);
    EXPECT_EQ(sim->particles[kMaxParticles - 1].life, -1);
    for (int type = 0; type < kElementSlots; type++)
    {
        ASSERT_EQ(sim->typeCounts[type], 0);
    }
    EXPECT_EQ(sim->fighterCount, 0);
    EXPECT_FALSE(sim->stickman1.present);
    EXPECT_EQ(sim->stickman1.spawnIndex, -1);
    EXPECT_EQ(sim->stickman2.spawnIndex, -1);
    EXPECT_FALSE(sim->fighterRecords[0].present);
    EXPECT_TRUE(sim->signs.empty());
    EXPECT_EQ(sim->electricMap[40][40], 0);
    EXPECT_EQ(sim->fanVelocityX[40][40], 0.0f);
    EXPECT_EQ(sim->pressure[40][40], 0.0f);
    EXPECT_EQ(sim->wirelessChannels[3][0], 0);
    EXPECT_EQ(sim->portalStore[1][2][3].type, 0);
    EXPECT_EQ(sim->flashIntensity, 0);
    EXPECT_EQ(sim->particleMap[100][220], 0);
    EXPECT_EQ(sim->photonMap[100][230], 0);
    EXPECT_TRUE(sim->elementsAcquired[PT_SAND]);
    EXPECT_TRUE(sim->acquisitionSuspended);
    EXPECT_EQ(sim->tickCount, 77);
    EXPECT_EQ(sim->gravityMode, 2);

    // Edge mode 1 puts a wall around the field again after the clearing. With 153 by 96 cells the
    // ring has 2 * 153 + 2 * 96 - 4 = 494 cells, as the four corners would otherwise count twice.
    int walled = 0;
    for (int y = 0; y < kCellsHigh; y++)
    {
        for (int x = 0; x < kCellsWide; x++)
        {
            bool border = x == 0 || y == 0 || x == kCellsWide - 1 || y == kCellsHigh - 1;
            walled += sim->wallMap[y][x] == WL_WALL;
            ASSERT_EQ(sim->wallMap[y][x], border ? WL_WALL : WL_ERASE) << x << ", " << y;
        }
    }
    EXPECT_EQ(walled, 494);
    EXPECT_FIELD_CONSISTENT(*sim, InvariantOptions{true});

    // An edge mode out of range falls back to 0, which has no border, so the ring from the
    // clearing before must disappear too.
    sim->edgeMode = 7;
    sim->Clear();
    EXPECT_EQ(sim->edgeMode, 0);
    EXPECT_EQ(sim->wallMap[0][0], WL_ERASE);
}
} // namespace
