/*
 * Pins down the state of a Simulation right after construction, after Clear and after a change of
 * edge mode, along with the layout of map entries and of the particle field list. Each field test
 * builds its own Simulation, writes members directly where it needs a starting state, and reads
 * members back. Arrays held in the Simulation are checked byte by byte, while the live air and
 * gravity maps are reached through pointers and need a helper that knows their size.
 */
#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/sim_tools/SimTool.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace
{
// A Simulation is far too large for the stack.
std::unique_ptr<Simulation> NewSimulation()
{
    return std::make_unique<Simulation>();
}

// Takes the array by reference so that sizeof covers all of it; a map held as a pointer would be
// measured as the pointer alone, which is why AllZeroCells exists. For floats this demands
// positive zero, since -0.0 has a bit set.
template <typename T> bool AllZero(const T& map)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&map);
    return std::all_of(bytes, bytes + sizeof(map), [](unsigned char b) { return b == 0; });
}

// The parameter is a pointer to rows, so the extent comes from the constants, and the map must
// have kCellsHigh rows in one block. Values are compared, not bytes, so -0.0 passes here.
bool AllZeroCells(const float (*map)[kCellsWide])
{
    return std::all_of(&map[0][0], &map[0][0] + kCellsHigh * kCellsWide, [](float v) { return v == 0.0f; });
}

void ExpectDefaultRecord(const Element& record)
{
    // A newly constructed Element supplies the expected values, so the test follows the defaults
    // if they change.
    const Element fresh;
    EXPECT_STREQ(record.InternalName, fresh.InternalName);
    EXPECT_STREQ(record.Name, fresh.Name);
    EXPECT_STREQ(record.Description, fresh.Description);
    EXPECT_EQ(record.Colour, fresh.Colour);
    EXPECT_EQ(record.MenuVisible, fresh.MenuVisible);
    EXPECT_EQ(record.MenuSection, fresh.MenuSection);
    EXPECT_EQ(record.Available, fresh.Available);
    EXPECT_EQ(record.Weight, fresh.Weight);
    EXPECT_EQ(record.Hardness, fresh.Hardness);
    EXPECT_EQ(record.Temperature, fresh.Temperature);
    EXPECT_EQ(record.HeatConduct, fresh.HeatConduct);
    EXPECT_EQ(record.Properties, fresh.Properties);
    EXPECT_EQ(record.HighTemperatureTransition, fresh.HighTemperatureTransition);
    EXPECT_EQ(record.StepFunc, fresh.StepFunc);
    EXPECT_EQ(record.DrawFunc, fresh.DrawFunc);
    EXPECT_EQ(record.IconFunc, fresh.IconFunc);
    // Every field the editor knows of, byte for byte.
    for (const FieldDescriptor& field : Element::Fields())
    {
        // Text is compared by content above, not by its bytes, and a field without storage has no
        // bytes to compare.
        if (field.kind == FieldText || field.kind == FieldNoStorage)
        {
            continue;
        }
        // Byte fields are one byte wide and the remaining kinds are compared as four. Going by
        // offset and size lets one loop handle integers and floats alike.
        const size_t size = field.kind == FieldByte ? 1 : 4;
        EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&record) + field.offset,
                              reinterpret_cast<const char*>(&fresh) + field.offset, size),
                  0)
            << field.name;
    }
}
} // namespace

TEST(SimulationState, NewSimulationIsAnEmptyField)
{
    auto sim = NewSimulation();
    EXPECT_EQ(sim->freeHead, 0);
    EXPECT_EQ(sim->highestIndex, 0);
    EXPECT_EQ(sim->particleCount, 0);
    EXPECT_EQ(sim->definedElementCount, kBuiltElementCount);
    for (int i = 0; i < kMaxParticles; i++)
    {
        // ASSERT stops at the first bad slot; EXPECT could print a failure for every slot in the
        // array.
        ASSERT_EQ(sim->particles[i].type, 0) << i;
        // The new free list runs upwards through all slots: slot 0 links to 1, slot 1 to 2, and
        // the last one holds -1 as the end mark. With freeHead at 0 this makes the whole array
        // available.
        ASSERT_EQ(sim->particles[i].life, i + 1 < kMaxParticles ? i + 1 : -1) << i;
    }
    EXPECT_TRUE(AllZero(sim->particleMap));
    EXPECT_TRUE(AllZero(sim->photonMap));
    EXPECT_TRUE(AllZero(sim->pixelCounts));
    EXPECT_TRUE(AllZero(sim->lifeMap));
    EXPECT_TRUE(AllZero(sim->lifeSources));
    EXPECT_TRUE(AllZero(sim->wallMap));
    EXPECT_TRUE(AllZero(sim->electricMap));
    EXPECT_TRUE(AllZero(sim->fanVelocityX));
    EXPECT_TRUE(AllZero(sim->fanVelocityY));
    EXPECT_TRUE(AllZero(sim->typeCounts));
    EXPECT_TRUE(AllZero(sim->portalStore));
    // These maps are reached through pointers, so their size has to come from the cell constants.
    EXPECT_TRUE(AllZeroCells(sim->pressure));
    EXPECT_TRUE(AllZeroCells(sim->airVelocityX));
    EXPECT_TRUE(AllZeroCells(sim->airVelocityY));
    EXPECT_TRUE(AllZeroCells(sim->gravityX));
    EXPECT_TRUE(AllZeroCells(sim->gravityMass));
    // Ambient heat is the map that does not start at zero; one cell in the middle is sampled for
    // it.
    EXPECT_EQ(sim->ambientHeat[50][70], 295.15f);
    EXPECT_TRUE(sim->signs.empty());
    // The value for no spawn point is -1, because 0 is a valid slot index.
    EXPECT_EQ(sim->stickman1.spawnIndex, -1);
    EXPECT_EQ(sim->stickman2.present, 0);
    EXPECT_EQ(sim->lifeSpeed, 1);
    EXPECT_EQ(sim->paused, 0);
    EXPECT_EQ(sim->edgeMode, 0);
    EXPECT_FALSE(sim->acquisitionSuspended);
}

TEST(SimulationState, OnlyTheStartingElementsAreDiscovered)
{
    auto sim = NewSimulation();
    for (int id = 0; id < kElementSlots; id++)
    {
        // Expected values are worked out for every id, so an extra discovered element fails just
        // as a missing one does.
        const bool starting = id == PT_WATR || id == PT_FIRE || id == PT_STNE || id == PT_O2;
        EXPECT_EQ(sim->elementsAcquired[id], starting) << id;
    }
}

TEST(SimulationState, ElementSlotsHoldTheTableThenDefaults)
{
    auto sim = NewSimulation();
    EXPECT_STREQ(sim->elements[PT_SAND].InternalName, "DEFAULT_PT_SAND");
    EXPECT_STREQ(sim->elements[179].InternalName, "DEFAULT_PT_CRMC");
    // Slot 179 above holds the last table entry, so 180 is the first slot that must have kept its
    // defaults; the other two sample the rest.
    for (int id : {180, 200, 255})
    {
        // Adds the id to failures raised inside the helper, which would otherwise look the same
        // for all three slots.
        SCOPED_TRACE(id);
        ExpectDefaultRecord(sim->elements[id]);
    }
}

TEST(SimulationState, TablesAndToolsAreCopiedIn)
{
    auto sim = NewSimulation();
    EXPECT_STREQ(sim->wallTypes[WL_GRVTY].internalName, "DEFAULT_WL_GRVTY");
    EXPECT_STREQ(sim->menuSections[12].name, "Game Of Life");
    EXPECT_STREQ(sim->lifeRuleMenu[23].name, "BRAN");
    EXPECT_EQ(sim->lifeTypes[0], 78);
    EXPECT_EQ(sim->lifeRules[1][3], 3);
    EXPECT_EQ(sim->lifeRules[22][9], 6);
    EXPECT_EQ(sim->latentHeat[PT_WATR], 7500);
    EXPECT_EQ(sim->latentHeat[PT_SAND], 0);
    // The checks below index this vector up to 6, so a wrong size must end the test here.
    ASSERT_EQ(sim->tools.size(), 7u);
    EXPECT_STREQ(sim->tools[0]->InternalName, "DEFAULT_TOOL_HEAT");
    EXPECT_STREQ(sim->tools[6]->InternalName, "DEFAULT_TOOL_MIX");
    // Read in pairs, the two arrays walk the eight neighbours clockwise from the top left, with y
    // growing downwards: (-1,-1), (0,-1), (1,-1), (1,0), (1,1), (0,1), (-1,1), (-1,0).
    const int32_t dx[] = {-1, 0, 1, 1, 1, 0, -1, -1};
    const int32_t dy[] = {-1, -1, -1, 0, 1, 1, 1, 0};
    EXPECT_TRUE(std::equal(std::begin(dx), std::end(dx), sim->portalDx));
    EXPECT_TRUE(std::equal(std::begin(dy), std::end(dy), sim->portalDy));
}

TEST(SimulationState, LiveMapPointersReachTheAirAndGravityObjects)
{
    auto sim = NewSimulation();
    // Written through the Simulation and read through the air object: the values agree only if
    // both names lead to the same memory.
    sim->pressure[3][4] = 1.5f;
    sim->ambientHeat[5][6] = 300.0f;
    EXPECT_EQ(sim->air->pressure[3][4], 1.5f);
    EXPECT_EQ(sim->air->ambientHeat[5][6], 300.0f);
    // These compare addresses, not contents. Two separate maps full of zeros would fail, as they
    // should.
    EXPECT_EQ(sim->airVelocityX, sim->air->velocityX);
    EXPECT_EQ(sim->airVelocityY, sim->air->velocityY);
    EXPECT_EQ(sim->gravityMass, sim->gravity->mass);
    EXPECT_EQ(sim->gravityX, sim->gravity->forceX);
    EXPECT_EQ(sim->gravityY, sim->gravity->forceY);
    EXPECT_EQ(sim->gravityMagnitude, sim->gravity->magnitude);
    EXPECT_EQ(sim->gravity->wallMap, sim->wallMap);
}

TEST(SimulationClear, EmptiesTheFieldButKeepsDiscoveries)
{
    auto sim = NewSimulation();
    // The members are set by hand and do not form a consistent field: slot 7 is live with a life
    // of 3 while the list starts at 9. Clear therefore has to rebuild the state and cannot merely
    // undo what creation did.
    sim->particles[7].type = PT_SAND;
    sim->particles[7].life = 3;
    sim->particleMap[10][10] = PackMapEntry(PT_SAND, 7);
    sim->photonMap[11][11] = PackMapEntry(PT_PHOT, 8);
    sim->freeHead = 9;
    sim->highestIndex = 7;
    sim->typeCounts[PT_SAND] = 1;
    sim->wallMap[5][5] = WL_FAN;
    sim->fanVelocityX[5][5] = 2.0f;
    sim->electricMap[6][6] = 4;
    sim->pressure[1][1] = 3.0f;
    sim->ambientHeat[1][1] = 500.0f;
    sim->gravityMass[2][2] = 10.0f;
    sim->signs.emplace_back("hello", 5, 5, Sign::Left);
    sim->elementsAcquired[PT_SAND] = true;
    sim->flashIntensity = 30;
    sim->fighterCount = 3;
    sim->stickman1.present = 1;
    sim->stickman1.spawnIndex = 4;
    sim->tickCount = 42;

    sim->Clear();

    EXPECT_EQ(sim->particles[7].type, 0);
    // Both ends of the free list are checked, since its links were disturbed above.
    EXPECT_EQ(sim->particles[0].life, 1);
    EXPECT_EQ(sim->particles[kMaxParticles - 1].life, -1);
    EXPECT_EQ(sim->freeHead, 0);
    EXPECT_EQ(sim->highestIndex, 0);
    EXPECT_EQ(sim->particleMap[10][10], 0);
    EXPECT_EQ(sim->photonMap[11][11], 0);
    EXPECT_EQ(sim->typeCounts[PT_SAND], 0);
    EXPECT_EQ(sim->wallMap[5][5], 0);
    EXPECT_EQ(sim->fanVelocityX[5][5], 0.0f);
    EXPECT_EQ(sim->electricMap[6][6], 0);
    EXPECT_EQ(sim->pressure[1][1], 0.0f);
    // Ambient heat goes back to its starting value, not to zero like the pressure beside it.
    EXPECT_EQ(sim->ambientHeat[1][1], 295.15f);
    EXPECT_EQ(sim->gravityMass[2][2], 0.0f);
    EXPECT_TRUE(sim->signs.empty());
    EXPECT_EQ(sim->flashIntensity, 0);
    EXPECT_EQ(sim->fighterCount, 0);
    EXPECT_EQ(sim->stickman1.present, 0);
    EXPECT_EQ(sim->stickman1.spawnIndex, -1);
    // Discoveries and the tick count belong to the session and not to the field's contents, so
    // they outlast Clear.
    EXPECT_TRUE(sim->elementsAcquired[PT_SAND]);
    EXPECT_EQ(sim->tickCount, 42);
}

TEST(SimulationClear, SolidEdgeModeWallsTheBorder)
{
    auto sim = NewSimulation();
    // The mode is assigned directly, so the border walls can come from nothing but the Clear that
    // follows.
    sim->edgeMode = 1;
    sim->Clear();
    int walled = 0;
    for (int y = 0; y < kCellsHigh; y++)
    {
        for (int x = 0; x < kCellsWide; x++)
        {
            const bool border = x == 0 || y == 0 || x == kCellsWide - 1 || y == kCellsHigh - 1;
            EXPECT_EQ(sim->wallMap[y][x], border ? WL_WALL : 0) << x << "," << y;
            walled += sim->wallMap[y][x] == WL_WALL;
        }
    }
    // A border of one cell has 2 * kCellsWide + 2 * kCellsHigh - 4 cells, the four corners being
    // shared by two sides. A total of 494 thus fixes width plus height at 249.
    EXPECT_EQ(walled, 494);

    sim->edgeMode = 7; // unknown modes fall back to void
    sim->Clear();
    // Clear writes the corrected mode back, and the walls of the earlier solid mode are gone with
    // it.
    EXPECT_EQ(sim->edgeMode, 0);
    EXPECT_TRUE(AllZero(sim->wallMap));
}

TEST(SimulationClear, EdgeModeClearsBorderWallsOutsideSolidMode)
{
    auto sim = NewSimulation();
    sim->ApplyEdgeMode(1);
    EXPECT_EQ(sim->wallMap[0][0], WL_WALL);
    // Row 40, column 0 lies on the left border, while the next wall lies inside the field. Both
    // are fans, so the checks show that leaving solid mode empties border cells whatever wall they
    // hold and spares the interior.
    sim->wallMap[40][0] = WL_FAN;
    sim->wallMap[40][40] = WL_FAN;
    sim->ApplyEdgeMode(2);
    EXPECT_EQ(sim->edgeMode, 2);
    EXPECT_EQ(sim->wallMap[0][0], 0);
    EXPECT_EQ(sim->wallMap[40][0], 0);
    EXPECT_EQ(sim->wallMap[40][40], WL_FAN);
}

TEST(ParticleRecord, MapEntriesPackTypeAndIndex)
{
    // The type takes the low eight bits and the index the bits above: 2 + 10 * 256 = 2562. Going
    // back, 2562 % 256 is 2 and 2562 / 256 is 10.
    EXPECT_EQ(PackMapEntry(2, 10), 2562);
    EXPECT_EQ(MapEntryType(2562), 2);
    EXPECT_EQ(MapEntryIndex(2562), 10);
    // The highest slot with a high type number shows that neither part spills into the other at
    // the top of the range.
    EXPECT_EQ(MapEntryIndex(PackMapEntry(PT_CRMC, kMaxParticles - 1)), kMaxParticles - 1);
    EXPECT_EQ(MapEntryType(PackMapEntry(PT_CRMC, kMaxParticles - 1)), PT_CRMC);
}

TEST(ParticleRecord, FieldListEndsWithThePressureAverages)
{
    const std::vector<FieldDescriptor> fields = Particle::Fields();
    // Positions up to 13 are read below, so the size has to be certain first.
    ASSERT_EQ(fields.size(), 14u);
    EXPECT_EQ(fields[0].name, "type");
    EXPECT_EQ(fields[12].name, "pavg0");
    EXPECT_EQ(fields[12].offset, offsetof(Particle, pavg0));
    EXPECT_EQ(fields[13].name, "pavg1");
    EXPECT_EQ(fields[8].kind, FieldUnsignedInteger);
}
