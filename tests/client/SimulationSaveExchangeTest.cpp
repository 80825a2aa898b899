/*
 * Moves saves into a simulation with ImportSave and out again with ExportSave, and checks what
 * arrives. Some tests make the full round trip, partly through bytes or a file, and compare saves
 * or particles at both ends. Others import small handmade saves over a prepared field to pin down
 * one rule each: snapping, replacing, palette lookup, unique figures, full slots. A random test
 * feeds in broken values, and the last test compares hashes with recorded ones. After most imports
 * EXPECT_FIELD_CONSISTENT checks that the field's bookkeeping still agrees with its particles.
 */
#include "SaveBuilders.h"
#include "SaveComparison.h"

#include "client/GameSave.h"
#include "client/ParseException.h"
#include "physics/FieldHash.h"
#include "physics/FieldScenes.h"
#include "physics/FrameStepping.h"
#include "physics/SignComparison.h"
#include "physics/SimulationFixture.h"
#include "physics/air/Air.h"
#include "physics/tables/ElementIds.h"
#include "support/TestSupport.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace
{
using save_builders::MakeParticle;

constexpr InvariantOptions kImported{true, true};

// Adds to the simulation of the fixture, sim, the means to make further ones, so that a test can
// export from one field and import into another.
class SaveExchange : public SimulationFixture
{
protected:
    static std::unique_ptr<Simulation> NewSimulation() { return std::make_unique<Simulation>(); }

    // A save of size cells with one particle per entry of types at (4 + i, 5).
    static std::unique_ptr<GameSave> RowSave(std::initializer_list<int> types, int widthCells = 8,
                                             int heightCells = 4)
    {
        auto save = std::make_unique<GameSave>(widthCells, heightCells);
        int x = 4;
        for (int type : types)
        {
            // Counts up from the 0 a new save starts with, so the entry's place in the list is
            // also its index in the save: entry 3 is particles[3] at (7, 5).
            save->particles[save->particleCount++] = MakeParticle(type, x++, 5);
        }
        return save;
    }

    static int CountLive(const Simulation& field)
    {
        int live = 0;
        for (const Particle& particle : field.particles)
        {
            // Adds 1 for each slot with a type other than 0, wherever in the array it lies, so
            // gaps between used slots do no harm.
            live += particle.type != 0;
        }
        return live;
    }
};

// The full-field save with nothing that an import places differently: no figures or spawn points
// (which take records), no unavailable element, and a palette only of numbers an import ignores.
std::unique_ptr<GameSave> PlainFullFieldSave()
{
    std::unique_ptr<GameSave> save = save_builders::MakeFullFieldSave();
    for (int i = 0; i < save->particleCount; i++)
    {
        // A reference, so only the type changes; the random life, ctype, tmp and other fields stay
        // on the dust particle.
        int& type = save->particles[i].type;
        if (type == PT_STKM || type == PT_STKM2 || type == PT_SPAWN || type == PT_SPAWN2 || type == PT_FIGH ||
            type == 146)
        {
            type = PT_DUST;
        }
    }
    // An export names no built-in elements, so the palette of the source must be empty too if the
    // two saves are to compare equal.
    save->palette.clear();
    return save;
}

// The reverse of StoreOptions, needed because the round trip compares options as well as
// particles. Gravity and pause are left out, and the test that calls this settles both by hand.
void TakeOptions(Simulation& field, const GameSave& save)
{
    field.waterEqualisation = save.waterEEnabled;
    field.legacyEnable = save.legacyEnable;
    field.ambientHeatEnable = save.aheat_enable;
    field.gravityMode = save.gravityMode;
    field.air->airMode = save.airMode;
    field.edgeMode = save.edgeMode;
}

// Compares slot by slot, so a particle must sit in the same slot in both fields, not just on the
// same pixel. Slots empty on both sides are skipped, whatever bytes they still hold.
void ExpectSameLiveParticles(const Simulation& expected, const Simulation& actual)
{
    for (int i = 0; i < kMaxParticles; i++)
    {
        if (expected.particles[i].type == 0 && actual.particles[i].type == 0)
        {
            continue;
        }
        // Compares bytes rather than values: a NaN equals the same NaN, but 0 and -0 differ.
        if (std::memcmp(&expected.particles[i], &actual.particles[i], sizeof(Particle)) != 0)
        {
            ADD_FAILURE() << "slot " << i << " differs: type " << expected.particles[i].type << " vs "
                          << actual.particles[i].type;
            // Stops at the first difference, since one shifted slot could otherwise report the
            // whole field.
            return;
        }
    }
}

TEST_F(SaveExchange, AFullFieldMovesIntoTheFieldAndBackLosslesslyAlsoThroughAFile)
{
    std::unique_ptr<GameSave> source = PlainFullFieldSave();
    ASSERT_EQ(sim->ImportSave(source.get()), 0);
    EXPECT_FIELD_CONSISTENT(*sim, kImported);
    TakeOptions(*sim, *source);
    // The gravity flag reports the worker; a stopped solver is stored as off.
    source->gravityEnable = false;

    std::unique_ptr<GameSave> exported = sim->ExportSave();
    sim->StoreOptions(exported.get());
    // StoreOptions doesn't write the pause flag, so it is carried over by hand for the comparison.
    exported->paused = source->paused;
    ExpectSameContent(*source, *exported);

    // A second field filled from the export must match the first one in its slots, too. That works
    // here because each slot is in use, so packing the particles moves none of them.
    std::unique_ptr<Simulation> copy = NewSimulation();
    ASSERT_EQ(copy->ImportSave(exported.get()), 0);
    ExpectSameLiveParticles(*sim, *copy);
    EXPECT_EQ(std::memcmp(sim->wallMap, copy->wallMap, sizeof(sim->wallMap)), 0);
    EXPECT_EQ(std::memcmp(sim->fanVelocityX, copy->fanVelocityX, sizeof(sim->fanVelocityX)), 0);
    EXPECT_EQ(std::memcmp(sim->fanVelocityY, copy->fanVelocityY, sizeof(sim->fanVelocityY)), 0);
    ExpectSameSigns(sim->signs, copy->signs);

    const std::string path = testing_support::MakeScratchDir("exchange") + "/field.cgs";
    testing_support::WriteFile(path, exported->ToByteVector());
    GameSave fromDisk(testing_support::ReadFile(path));
    // The constructor only takes the bytes, and ExpectSameContent needs the unpacked particles and
    // maps.
    fromDisk.Unpack();
    ExpectSameContent(*exported, fromDisk);
    std::unique_ptr<Simulation> loaded = NewSimulation();
    ASSERT_EQ(loaded->ImportSave(&fromDisk), 0);
    ExpectSameLiveParticles(*sim, *loaded);
    EXPECT_FIELD_CONSISTENT(*loaded, kImported);
}

TEST_F(SaveExchange, FiguresSpawnPointsAndBubblesComeBackWithTheirRecordsAndLinks)
{
    int figure = sim->CreateParticle(-1, 100, 60, PT_STKM, -1);
    ASSERT_GE(figure, 0);
    ASSERT_GE(sim->CreateParticle(-1, 140, 60, PT_FIGH, -1), 0);
    // Gaps in the slots: the export packs them, so bubble links must follow.
    for (int x = 10; x < 20; x++)
    {
        Place(PT_DUST, x, 200);
    }
    for (int x = 10; x < 20; x += 2)
    {
        sim->RemoveParticle(IndexAt(x, 200));
    }
    int first = Place(PT_SOAP, 50, 50);
    int second = Place(PT_SOAP, 51, 50);
    // Links the pair as a field holds it: 0x2 with tmp leads on to the second soap, 0x4 with tmp2
    // leads back to the first. Both also carry bit 0x1.
    sim->particles[first].ctype = 0x3;
    sim->particles[first].tmp = second;
    sim->particles[second].ctype = 0x5;
    sim->particles[second].tmp2 = first;

    std::unique_ptr<GameSave> save = sim->ExportSave();
    std::unique_ptr<Simulation> copy = NewSimulation();
    // Slots taken before the import, so that save positions and slots differ there too.
    for (int x = 300; x < 302; x++)
    {
        copy->CreateParticle(-3, x, 300, PT_STNE, -1);
    }
    copy->ImportSave(save.get());
    EXPECT_FIELD_CONSISTENT(*copy, kImported);
    ASSERT_TRUE(copy->stickman1.present);
    EXPECT_EQ(copy->stickman1.element, PT_DUST);
    EXPECT_EQ(copy->particles[copy->stickman1.spawnIndex].type, PT_SPAWN);
    EXPECT_EQ(copy->fighterCount, 1);
    // An entry of particleMap holds the slot above the low eight bits and the type within them,
    // and is indexed by y, then x. Looking both soaps up by pixel gives their slots in the copy,
    // which the links must now name.
    int copiedFirst = copy->particleMap[50][50] >> 8;
    int copiedSecond = copy->particleMap[50][51] >> 8;
    EXPECT_EQ(copy->particles[copiedFirst].tmp, copiedSecond);
    EXPECT_EQ(copy->particles[copiedSecond].tmp2, copiedFirst);
    EXPECT_NE(copiedFirst, first);
    EXPECT_NE(copiedFirst, 8); // neither the field's slot nor the save's position
}

TEST_F(SaveExchange, ImportSnapsToTheNearestCellAndDropsWhatFallsOutside)
{
    struct Case
    {
        int x, y;
        int offsetX, offsetY;
    };
    // Each case gives the position asked for and the offset expected, which equals (v + 2) / 4 * 4
    // in whole numbers: 5 gives 4, 6 gives 8 and 10 gives 12. Division truncates toward zero, so
    // -3 gives -1 / 4 = 0 rather than -4. The last case pushes part of the save over the right and
    // bottom edges.
    const Case cases[] = {{0, 0, 0, 0}, {5, 9, 4, 8}, {6, 10, 8, 12}, {-3, -2, 0, 0}, {600, 370, 600, 372}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "import at " << c.x << ", " << c.y);
        std::unique_ptr<Simulation> field = NewSimulation();
        auto save = std::make_unique<GameSave>(4, 4);
        save->particles[0] = MakeParticle(PT_SAND, 1, 2);
        save->particles[1] = MakeParticle(PT_STNE, 13, 14);
        save->particleCount = 2;
        save->wallMap[0][0] = 8;
        save->wallMap[3][3] = 5;
        save->fanVelocityX[3][3] = 0.75f;
        save->signs.emplace_back("near", 3, 3, 2);
        save->signs.emplace_back("far", 15, 15, 0);
        ASSERT_EQ(field->ImportSave(c.x, c.y, save.get()), 0);
        EXPECT_FIELD_CONSISTENT(*field, kImported);

        // Pixel 15 is the last of a save four cells wide. At offset (600, 372) it would be (615,
        // 387), past a field of 612 by 384, and the second particle at (613, 386), the far wall
        // and the far sign fall outside with it.
        bool farInside = c.offsetX + 15 < kFieldWidth && c.offsetY + 15 < kFieldHeight;
        EXPECT_EQ(field->particleMap[2 + c.offsetY][1 + c.offsetX] & 0xFF, PT_SAND);
        EXPECT_EQ(field->wallMap[c.offsetY / 4][c.offsetX / 4], 8);
        EXPECT_EQ(CountLive(*field), farInside ? 2 : 1);
        ASSERT_EQ(field->signs.size(), farInside ? 2u : 1u);
        EXPECT_EQ(field->signs[0].x, 3 + c.offsetX);
        EXPECT_EQ(field->signs[0].y, 3 + c.offsetY);
        if (farInside)
        {
            // The field was new, so the second particle of the save took slot 1.
            EXPECT_EQ(field->particles[1].x, 13.0f + c.offsetX);
            EXPECT_EQ(field->wallMap[c.offsetY / 4 + 3][c.offsetX / 4 + 3], 5);
            EXPECT_EQ(field->fanVelocityX[c.offsetY / 4 + 3][c.offsetX / 4 + 3], 0.75f);
        }
        // The three flags must be raised by the import in each case, also when part of the save
        // was dropped.
        EXPECT_TRUE(field->gravityWallsChanged);
        EXPECT_TRUE(field->stackingCheckPending);
        EXPECT_TRUE(field->ppipChanged);
    }
}

// A stamp placed a cell past the top left corner leaves particles at -1, which stand on the first pixel
// (the half added is truncated toward zero); a position up to a pixel and a half before it does so too.
// The export takes them, so the file must carry them.
TEST_F(SaveExchange, ParticlesJustBeforeTheFirstPixelComeBackThroughAFile)
{
    // The position -6 snaps to (-6 + 2) / 4 * 4 = -4, so a particle at x 3 lands on -1 and one at
    // y 10 on 6. The three stand left of the field, above it and off its corner.
    auto stamp = std::make_unique<GameSave>(4, 4);
    stamp->particles[0] = MakeParticle(PT_DMND, 3, 10);
    stamp->particles[1] = MakeParticle(PT_DMND, 10, 3);
    stamp->particles[2] = MakeParticle(PT_DMND, 3, 3);
    stamp->particleCount = 3;
    ASSERT_EQ(sim->ImportSave(-6, -6, stamp.get()), 0);
    ASSERT_EQ(sim->typeCounts[PT_DMND], 3);
    EXPECT_EQ(sim->particles[0].x, -1.0f);
    const int between = Place(PT_DMND, 30, 30);
    // Moves the particle behind the back of the maps, hence the rebuild on the next line. With the
    // half added, -1.4 becomes -0.9 and truncates to pixel 0.
    sim->particles[between].x = -1.4f;
    sim->RebuildBookkeeping();

    GameSave reread(sim->ExportSave()->ToByteVector());
    reread.Unpack();
    std::unique_ptr<Simulation> loaded = NewSimulation();
    ASSERT_EQ(loaded->ImportSave(&reread), 0);
    // The three from the stamp and the one moved by hand; the map lookups that follow show that
    // each stands on its clamped pixel.
    EXPECT_EQ(loaded->typeCounts[PT_DMND], 4);
    EXPECT_EQ(loaded->particleMap[6][0] & 0xFF, PT_DMND);
    EXPECT_EQ(loaded->particleMap[0][6] & 0xFF, PT_DMND);
    EXPECT_EQ(loaded->particleMap[0][0] & 0xFF, PT_DMND);
    EXPECT_EQ(loaded->particleMap[30][0] & 0xFF, PT_DMND);
    EXPECT_FIELD_CONSISTENT(*loaded, kImported);
}

TEST_F(SaveExchange, ImportReplacesWhatStandsOnAPixelAndKeepsTheRestOfTheField)
{
    Place(PT_WATR, 20, 5);
    // Keeps the slot, because the sand that replaces the glass is expected in that same slot later
    // on.
    int glass = Place(PT_GLAS, 21, 5);
    Place(PT_PHOT, 21, 5);
    Place(PT_STNE, 30, 5);
    // Cell (5, 1) covers pixels 20 to 23 by 4 to 7, right under the imported sand. The save has no
    // wall there, and such an empty cell must not erase the field's wall.
    sim->wallMap[1][5] = 8;
    sim->signs.emplace_back("kept", 1, 1, 0);

    auto save = std::make_unique<GameSave>(10, 4);
    save->particles[0] = MakeParticle(PT_SAND, 20, 5);
    save->particles[1] = MakeParticle(PT_SAND, 21, 5); // over the photon: the particle map goes first
    save->particles[2] = MakeParticle(PT_SAND, 22, 5);
    save->particles[3] = MakeParticle(PT_SAND, 22, 5); // stacked in the save, and kept so
    save->particleCount = 4;
    sim->ImportSave(save.get());

    EXPECT_FIELD_CONSISTENT(*sim, kImported);
    EXPECT_EQ(sim->typeCounts[PT_WATR], 0);
    EXPECT_EQ(sim->typeCounts[PT_GLAS], 0);
    // The photon shares its pixel with the glass but survives, since the import replaces the
    // particle it finds in the particle map.
    EXPECT_EQ(sim->typeCounts[PT_PHOT], 1);
    EXPECT_EQ(sim->typeCounts[PT_SAND], 4);
    EXPECT_EQ(sim->typeCounts[PT_STNE], 1);
    EXPECT_EQ(sim->particles[glass].type, PT_SAND);
    EXPECT_EQ(sim->wallMap[1][5], 8);
    EXPECT_EQ(sim->signs.size(), 1u);
}

TEST_F(SaveExchange, ThePaletteMapsNumbersPastTheBuiltElementsByIdentifier)
{
    // The entries stand at x 4 to 11, so 200 is at x 4, the pipe at x 8 and 30 at x 11.
    auto save = RowSave({200, 201, 201, PT_CLNE, PT_PIPE, PT_STOR, 220, 30});
    save->particles[3].ctype = 200;
    // The pipe keeps an element number in the low byte of tmp. Mapping must change that byte
    // alone, so 0x12300 has to come back untouched.
    save->particles[4].tmp = 0x12300 | 200;
    save->particles[5].ctype = 201;
    // Three kinds of pair: a name the field knows, a name it doesn't, and a known name for a
    // number that belongs to a built-in element.
    save->palette = {{"DEFAULT_PT_SAND", 200}, {"DEFAULT_PT_NOTHING", 201}, {"DEFAULT_PT_WATR", 30}};
    Place(PT_STNE, 5, 5); // under a particle that turns into nothing: emptied
    sim->ImportSave(save.get());

    EXPECT_FIELD_CONSISTENT(*sim, kImported);
    EXPECT_EQ(sim->particleMap[5][4] & 0xFF, PT_SAND);
    EXPECT_EQ(sim->particleMap[5][5], 0);
    EXPECT_EQ(sim->particleMap[5][6], 0);
    EXPECT_EQ(sim->particles[sim->particleMap[5][7] >> 8].ctype, PT_SAND);
    EXPECT_EQ(sim->particles[sim->particleMap[5][8] >> 8].tmp, 0x12300 | PT_SAND);
    // The unknown name turns a stored element number into 0, just as it turns whole particles into
    // nothing.
    EXPECT_EQ(sim->particles[sim->particleMap[5][9] >> 8].ctype, 0);
    // Without a pair, 220 stays 220, and no element of that number is available.
    EXPECT_EQ(sim->particleMap[5][10], 0);
    EXPECT_EQ(sim->particleMap[5][11] & 0xFF, 30); // numbers of built elements ignore the palette
    // Left are x 4, 7, 8, 9 and 11: the sand, the cloner, the pipe, the storage and the particle
    // of type 30.
    EXPECT_EQ(CountLive(*sim), 5);
}

TEST_F(SaveExchange, ExportNamesOnlyElementsPastTheBuiltOnesInItsPalette)
{
    sim->elements[200] = sim->elements[PT_SAND];
    // The copied entry needs a name of its own, because the palette finds elements by this name;
    // with the sand's name it couldn't be told from sand.
    sim->elements[200].InternalName = "DEFAULT_PT_EXTRA";
    Place(PT_SAND, 10, 10);
    Place(200, 11, 10);
    std::unique_ptr<GameSave> save = sim->ExportSave();
    ASSERT_EQ(save->palette.size(), 1u);
    EXPECT_EQ(save->palette[0].first, "DEFAULT_PT_EXTRA");
    EXPECT_EQ(save->palette[0].second, 200);

    std::unique_ptr<Simulation> other = NewSimulation();
    // The same name sits at another number here, so the particle saved as 200 has to arrive as
    // 231.
    other->elements[231] = other->elements[PT_SAND];
    other->elements[231].InternalName = "DEFAULT_PT_EXTRA";
    other->ImportSave(save.get());
    EXPECT_EQ(other->particleMap[10][11] & 0xFF, 231);
    EXPECT_FIELD_CONSISTENT(*other, kImported);
}

TEST_F(SaveExchange, FiguresAndSpawnPointsStayUniqueAndFightersTakeFreeRecords)
{
    // Puts a figure in the field before the import, which also gives the field a spawn point of
    // its own.
    int figure = sim->CreateParticle(-1, 300, 100, PT_STKM, -1);
    ASSERT_GE(figure, 0);
    // The entries stand at x 4 to 10. The figure at 4, the second spawn point of its kind at 7 and
    // the spawn point at 10 are surplus and must leave their pixels empty.
    auto save = RowSave({PT_STKM, PT_STKM2, PT_SPAWN2, PT_SPAWN2, PT_FIGH, PT_FIGH, PT_SPAWN});
    save->particles[4].tmp = 57; // the save's record number means nothing here
    sim->ImportSave(save.get());

    EXPECT_FIELD_CONSISTENT(*sim, kImported);
    EXPECT_EQ(sim->typeCounts[PT_STKM], 1);
    EXPECT_EQ(sim->typeCounts[PT_STKM2], 1);
    EXPECT_EQ(sim->typeCounts[PT_SPAWN2], 1);
    EXPECT_EQ(sim->typeCounts[PT_SPAWN], 1);
    EXPECT_EQ(sim->particleMap[5][4], 0);
    EXPECT_EQ(sim->particleMap[5][6] & 0xFF, PT_SPAWN2);
    EXPECT_EQ(sim->particleMap[5][7], 0);
    EXPECT_TRUE(sim->stickman2.present);
    EXPECT_EQ(sim->stickman2.canFly, 0);
    EXPECT_EQ(sim->stickman2.legPoints[4], 5.0f - 3.0f); // foot 1 under the head at (5, 5)
    // The second figure comes before its spawn point in the save, yet its record must end up
    // naming the one at x 6.
    EXPECT_EQ(sim->particles[sim->stickman2.spawnIndex].x, 6.0f);
    EXPECT_EQ(sim->fighterCount, 2);
    // Fighters get records in order, 0 and then 1; the 57 stored in the save is gone.
    EXPECT_EQ(sim->particles[sim->particleMap[5][8] >> 8].tmp, 0);
    EXPECT_EQ(sim->particles[sim->particleMap[5][9] >> 8].tmp, 1);
    // The field's own spawn point was there first; the save's is not placed.
    EXPECT_EQ(sim->particleMap[5][10], 0);
}

TEST_F(SaveExchange, AFighterBeyondTheLastRecordGetsNoRecordOfAnother)
{
    for (int i = 0; i < kFighterSlots; i++)
    {
        // Lays the fighters out fifty to a row, ten pixels apart, with rows twenty pixels apart:
        // number 57 stands at (80, 40).
        ASSERT_GE(sim->CreateParticle(-1, 10 + (i % 50) * 10, 20 + (i / 50) * 20, PT_FIGH, -1), 0);
    }
    auto save = RowSave({PT_FIGH});
    // Record 3 belongs to a fighter already in the field, so keeping this number would make two
    // fighters share it.
    save->particles[0].tmp = 3;
    sim->ImportSave(0, 300, save.get());
    EXPECT_EQ(sim->fighterCount, kFighterSlots);
    // Row 5 of the save lands on 305. The index expected is one past the last record, which marks
    // the fighter as having none.
    EXPECT_EQ(sim->particles[sim->particleMap[305][4] >> 8].tmp, kFighterSlots);
    EXPECT_FIELD_CONSISTENT(*sim, kImported);
}

TEST_F(SaveExchange, ImportEndsWhenNoSlotIsFreeButStillOverwritesOccupiedPixels)
{
    // Every slot in use, with the last pixel left empty by two particles sharing pixel (1, 0).
    auto full = std::make_unique<GameSave>(kCellsWide, kCellsHigh);
    for (int i = 0; i < kMaxParticles; i++)
    {
        full->particles[i] = MakeParticle(PT_DUST, i % kFieldWidth, i / kFieldWidth);
    }
    // Moves the last particle off (611, 383), which gives the next import an empty pixel in a
    // field with no slot left.
    full->particles[kMaxParticles - 1].x = 1.0f;
    full->particles[kMaxParticles - 1].y = 0.0f;
    full->particleCount = kMaxParticles;
    Place(PT_STNE, 0, 0);
    sim->ImportSave(full.get());
    EXPECT_EQ(sim->typeCounts[PT_DUST], kMaxParticles);
    // The list of free slots is empty, the state that the following imports depend on.
    EXPECT_EQ(sim->freeHead, -1);

    auto onEmptyPixelFirst = std::make_unique<GameSave>(kCellsWide, kCellsHigh);
    // The order is the point here: the first particle needs a new slot and ends the import, so the
    // second isn't placed, although it could have replaced the dust at (100, 100).
    onEmptyPixelFirst->particles[0] = MakeParticle(PT_SAND, kFieldWidth - 1, kFieldHeight - 1);
    onEmptyPixelFirst->particles[1] = MakeParticle(PT_SAND, 100, 100);
    onEmptyPixelFirst->particleCount = 2;
    sim->ImportSave(onEmptyPixelFirst.get());
    EXPECT_EQ(sim->typeCounts[PT_SAND], 0);

    // Both particles land on dust and take over its slots, so they need no free one.
    auto onOccupiedPixel = RowSave({PT_SAND, PT_SAND});
    sim->ImportSave(0, 300, onOccupiedPixel.get());
    EXPECT_EQ(sim->typeCounts[PT_SAND], 2);
    EXPECT_FIELD_CONSISTENT(*sim, kImported);
}

TEST_F(SaveExchange, ExportTakesTheCellsAroundTheRectangleInAnyCornerOrder)
{
    for (int x = 0; x < 20; x++)
    {
        Place(PT_SAND, x, 5);
    }
    sim->wallMap[1][1] = 8;
    sim->wallMap[2][3] = 5;
    sim->fanVelocityY[2][3] = 2.0f;
    for (int i = 0; i < 20; i++)
    {
        // Twenty signs at x 4 to 7 and y 4 to 8, all within the first rectangle, though a save
        // takes only 16. The sign without text is added after them.
        sim->signs.emplace_back("s" + std::to_string(i), 4 + i % 4, 4 + i / 4, 0);
    }
    sim->signs.emplace_back("", 5, 5, 0);

    // Cells are taken whole: pixels 3 to 10 touch cells 0 to 2, which makes a save of 3 by 3.
    // Particles are still cut at the exact pixels, so those at x 0 to 2 and at x 11 stay out.
    std::unique_ptr<GameSave> forward = sim->ExportSave(3, 3, 10, 10);
    std::unique_ptr<GameSave> backward = sim->ExportSave(10, 10, 3, 3);
    EXPECT_EQ(forward->widthCells, 3);
    EXPECT_EQ(forward->heightCells, 3);
    ExpectSameContent(*forward, *backward);
    EXPECT_EQ(forward->particleCount, 8); // x 3..10 of the row
    EXPECT_EQ(forward->particles[0].x, 3.0f);
    EXPECT_EQ(forward->signs.size(), 16u);

    // Pixels 8 to 15 by 4 to 11 are exactly cells 2 and 3 by 1 and 2, so positions in the save
    // count from (8, 4). The wall at cell (3, 2) becomes (1, 1), and the signs, which end at x 7,
    // are all outside.
    std::unique_ptr<GameSave> inner = sim->ExportSave(8, 4, 15, 11);
    EXPECT_EQ(inner->widthCells, 2);
    EXPECT_EQ(inner->heightCells, 2);
    ASSERT_EQ(inner->particleCount, 8);
    EXPECT_EQ(inner->particles[0].x, 0.0f); // x 8, relative to cell 2
    EXPECT_EQ(inner->particles[0].y, 1.0f);
    EXPECT_EQ(inner->wallMap[0][0], 0);
    EXPECT_EQ(inner->wallMap[1][1], 5);
    EXPECT_EQ(inner->fanVelocityY[1][1], 2.0f);
    EXPECT_EQ(inner->signs.size(), 0u);

    // Import then export of the same rectangle gives the particles back relative to it.
    std::unique_ptr<Simulation> other = NewSimulation();
    // Both coordinates are multiples of four, so the position isn't snapped and the second export
    // has to match the first.
    other->ImportSave(8, 4, inner.get());
    ExpectSameContent(*inner, *other->ExportSave(8, 4, 15, 11));

    // A rectangle reaching beyond the field is cut to it on each side.
    std::unique_ptr<GameSave> clamped = sim->ExportSave(-50, -50, 10000, 10000);
    EXPECT_EQ(clamped->widthCells, kCellsWide);
    EXPECT_EQ(clamped->heightCells, kCellsHigh);
}

TEST_F(SaveExchange, StoreOptionsCopiesTheSettingsAndNullDoesNothing)
{
    sim->waterEqualisation = 1;
    sim->ambientHeatEnable = 1;
    sim->gravityMode = 2;
    sim->air->airMode = 3;
    sim->edgeMode = 1;
    GameSave save(1, 1);
    // Set beforehand so that the check below shows StoreOptions leaving it alone.
    save.paused = true;
    sim->StoreOptions(&save);
    EXPECT_TRUE(save.waterEEnabled);
    EXPECT_FALSE(save.legacyEnable);
    EXPECT_FALSE(save.gravityEnable);
    EXPECT_TRUE(save.aheat_enable);
    EXPECT_EQ(save.gravityMode, 2);
    EXPECT_EQ(save.airMode, 3);
    EXPECT_EQ(save.edgeMode, 1);
    EXPECT_TRUE(save.paused);
    sim->StoreOptions(nullptr);
    // The import reports a null save with 1, where a successful one returns 0.
    EXPECT_EQ(sim->ImportSave(nullptr), 1);
    EXPECT_EQ(sim->ImportSave(3, 3, nullptr), 1);
}

TEST_F(SaveExchange, AnUnreadableSaveThrowsAndChangesNothing)
{
    Place(PT_SAND, 50, 50);
    std::unique_ptr<GameSave> small = save_builders::MakeSmallSave();
    // Built from bytes and not unpacked yet, so the import itself has to unpack it. That lets the
    // damage done next surface inside ImportSave.
    GameSave packed(small->ToByteVector());
    ASSERT_FALSE(packed.unpacked);
    packed.sourceBytes.resize(packed.sourceBytes.size() / 2);
    EXPECT_THROW(sim->ImportSave(&packed), ParseException);
    // The sand placed at the start is still the only particle, and no sign was added, so the
    // exception came before the field was touched.
    EXPECT_EQ(CountLive(*sim), 1);
    EXPECT_TRUE(sim->signs.empty());
}

// Saves come from anywhere: nothing in one may reach outside the field's arrays or leave its
// bookkeeping inconsistent.
TEST_F(SaveExchange, RandomSaveContentNeverCorruptsTheField)
{
    // Coordinates and temperatures that are easy to mishandle: no number, infinities, values too
    // large for an int, and -0.6 and 611.6, which lie right at the edges of a field 612 pixels
    // wide.
    const float oddValues[] = {std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               -1.0e30f,
                               1.0e30f,
                               -0.6f,
                               611.6f};
    const int oddInts[] = {
        std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1, 99, 100, 255, 256};
    // One value in four comes from the odd list; the others run from -20 to 279 and so cover
    // numbers below, within and above a byte.
    auto anyInt = [&]() { return Random() % 4 == 0 ? oddInts[Random() % 7] : Random() % 300 - 20; };
    // One in twenty is odd; the rest reach 20 pixels past either side of the save.
    auto anyCoordinate = [&](int size) {
        return Random() % 20 == 0 ? oddValues[Random() % 7] : static_cast<float>(Random() % (size + 40) - 20);
    };
    const char* identifiers[] = {"DEFAULT_PT_SAND", "DEFAULT_PT_FIGH", "DEFAULT_PT_STKM", "junk", ""};

    for (int round = 0; round < 40; round++)
    {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Clears only in rounds 0, 10, 20 and 30, so the other imports land on a field that
        // earlier rounds have filled.
        if (round % 10 == 0)
        {
            sim->Clear();
        }
        // Sizes run from 0 up to the full field, so a save without any cells occurs as well.
        auto save = std::make_unique<GameSave>(Random() % (kCellsWide + 1), Random() % (kCellsHigh + 1));
        int count = Random() % 3000;
        for (int i = 0; i < count; i++)
        {
            Particle& particle = save->particles[i];
            particle = MakeParticle(Random() % 3 == 0 ? anyInt() : Random() % 256, 0, 0);
            particle.x = anyCoordinate(save->widthCells * kCellSize);
            particle.y = anyCoordinate(save->heightCells * kCellSize);
            particle.ctype = anyInt();
            particle.tmp = anyInt();
            particle.tmp2 = anyInt();
            particle.life = anyInt();
            particle.temp =
                Random() % 5 == 0 ? oddValues[Random() % 7] : static_cast<float>(Random() % 12000 - 1000);
        }
        if (Random() % 10 == 0)
        {
            // Past what was written: the rest of the array reads as empty particles.
            std::memset(static_cast<void*>(save->particles.get() + count), 0,
                        sizeof(Particle) * (kMaxParticles - count));
            // The count now claims far more particles than the array holds, or a negative number
            // of them, and the import has to keep to the array by itself.
            count = Random() % 2 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        }
        save->particleCount = count;
        for (int y = 0; y < save->heightCells; y++)
        {
            for (int x = 0; x < save->widthCells; x++)
            {
                // Any byte can appear as a wall; the field must afterwards hold only numbers below
                // kWallTypeCount, which is checked after the import.
                save->wallMap[y][x] = Random() % 4 == 0 ? static_cast<uint8_t>(Random() % 256) : 0;
                save->fanVelocityX[y][x] = static_cast<float>(Random() % 9 - 4);
            }
        }
        // Comes after the loop that fills the walls, since that loop runs to widthCells and would
        // write past the maps if the width had already grown.
        if (Random() % 4 == 0)
        {
            save->widthCells = kCellsWide; // larger than its maps
        }
        // Up to 19 signs per round, some without text and many far outside, against the 16 a field
        // may hold.
        for (int i = Random() % 20; i > 0; i--)
        {
            save->signs.emplace_back(Random() % 5 ? "sign" : "", anyInt(), anyInt(), Random() % 3);
        }
        // Numbers are drawn like any other value and names include unknown and empty ones, so
        // pairs can be negative, huge, repeated or meaningless.
        for (int i = Random() % 6; i > 0; i--)
        {
            save->palette.emplace_back(identifiers[Random() % 5], anyInt());
        }
        // One position in eight is the smallest or largest int, where adding an offset without
        // care would overflow. The others range from -50 to 649, past both sides of the field.
        int x = Random() % 8 == 0 ? oddInts[Random() % 2] : Random() % 700 - 50;
        int y = Random() % 8 == 0 ? oddInts[Random() % 2] : Random() % 450 - 50;
        ASSERT_EQ(sim->ImportSave(x, y, save.get()), 0);
        EXPECT_FIELD_CONSISTENT(*sim, kImported);
        EXPECT_LE(sim->signs.size(), 16u);
        EXPECT_LT(*std::max_element(&sim->wallMap[0][0], &sim->wallMap[0][0] + kCellsWide * kCellsHigh),
                  kWallTypeCount);
        // Corners are drawn independently, so they come in any order and may lie outside the
        // field.
        std::unique_ptr<GameSave> exported = sim->ExportSave(Random() % 700 - 50, Random() % 450 - 50,
                                                             Random() % 700 - 50, Random() % 450 - 50);
        EXPECT_LE(exported->particleCount, kMaxParticles);
    }
}

// The field's hash with what only an import touches besides: fans, figure and fighter records, signs.
uint32_t HashOfImportedField(const Simulation& field)
{
    // Starts from zlib's initial value and feeds each block into the running checksum. The order
    // of the blocks is part of the result, so changing it would invalidate the recorded hashes.
    uLong crc = crc32(0L, Z_NULL, 0);
    auto add = [&crc](const void* data, size_t size)
    { crc = crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(size)); };
    const uint32_t fieldHash = HashOfField(field);
    add(&fieldHash, sizeof(fieldHash));
    add(field.fanVelocityX, sizeof(field.fanVelocityX));
    add(field.fanVelocityY, sizeof(field.fanVelocityY));
    auto addRecord = [&add](const StickmanRecord& record)
    {
        // Copies chosen members into a plain array instead of hashing the whole record, which
        // keeps padding bytes out of the checksum.
        const int32_t facts[] = {record.present, record.element, record.canFly, record.spawnIndex};
        add(facts, sizeof(facts));
        add(record.legPoints, sizeof(record.legPoints));
    };
    addRecord(field.stickman1);
    addRecord(field.stickman2);
    // Covers each fighter record, whether a fighter uses it or not, so leftovers in an unused one
    // change the hash too.
    for (const StickmanRecord& record : field.fighterRecords)
    {
        addRecord(record);
    }
    const int32_t counts[] = {field.fighterCount, static_cast<int32_t>(field.signs.size())};
    add(counts, sizeof(counts));
    return static_cast<uint32_t>(crc);
}

// Imports must place exactly what they placed when these hashes were recorded, however they are made
// faster: a whole save of every element (figures, pipes, bubbles and a palette) over a cleared field
// that had run, then a settled field laid over it off the origin, replacing what stands there.
TEST_F(SaveExchange, FullFieldImportsGiveTheRecordedField)
{
    // The fixed seed has to come first, because the hashes hold only if all random draws repeat.
    SeedRandom(1);
    field_scenes::SandOverWater(*sim);
    for (int frame = 0; frame < 5; frame++)
    {
        RunFrame(*sim);
    }
    // Taken before the field is cleared, as it becomes the second save to import.
    std::unique_ptr<GameSave> settled = sim->ExportSave();
    sim->Clear();
    std::unique_ptr<GameSave> everything = save_builders::MakeFullFieldSave();
    ASSERT_EQ(sim->ImportSave(everything.get()), 0);
    EXPECT_EQ(HashOfImportedField(*sim), 0xD660310Eu) << "over a cleared field";
    // The position (37, 22) snaps to (36, 24), so the right and bottom parts of the settled field
    // fall outside. This import builds on the one before, so a failure of the first hash usually
    // brings down the second as well.
    ASSERT_EQ(sim->ImportSave(37, 22, settled.get()), 0);
    EXPECT_EQ(HashOfImportedField(*sim), 0xCC09B21Fu) << "over an occupied field";
}
} // namespace
