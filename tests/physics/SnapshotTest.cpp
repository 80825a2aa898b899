/*
 * Checks that a snapshot carries a field's contents and that restoring it brings them back with
 * consistent bookkeeping. The usual course is to build a busy field, take a snapshot, change the
 * field in many places, restore, and compare a second snapshot with the first. The invariant
 * checker then covers what a comparison of snapshots does not show, such as the free list, the
 * maps and the counters. Further tests deal with what a restore leaves alone: options, gravity
 * maps without a running worker, and parts absent from a short snapshot.
 */
#include "SignComparison.h"
#include "SimulationFixture.h"

#include "physics/Snapshot.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/tables/ElementIds.h"

#include <cstring>
#include <memory>

namespace
{
// The number of cells in one wall, air or gravity map, which a snapshot stores as a flat vector.
constexpr int kCells = kCellsWide * kCellsHigh;

class Snapshots : public SimulationFixture
{
protected:
    // A field with something in every part that a snapshot carries.
    void BuildBusyField()
    {
        // Gives 40 grains of sand and 40 of water, x running from 20 to 59; the restore test
        // counts the sand again.
        for (int x = 20; x < 60; x++)
        {
            Place(PT_SAND, x, 30);
            Place(PT_WATR, x, 31);
        }
        Place(PT_PHOT, 25, 30); // over a sand grain: the photon map
        stickmanIndex = sim->CreateParticle(-1, 300, 100, PT_STKM, -1);
        // ASSERT in a helper returns from the helper alone: the test itself goes on, with the
        // failure recorded.
        ASSERT_GE(stickmanIndex, 0);
        ASSERT_GE(sim->CreateParticle(-1, 320, 100, PT_FIGH, -1), 0);
        // Values are written straight into a slot so that the comparison also covers particle
        // fields that placement does not set to these numbers.
        sim->particles[3].temp = 1234.5f;
        sim->particles[3].tmp = 77;
        sim->wallMap[10][10] = 5;
        sim->fanVelocityX[10][10] = 1.5f;
        sim->fanVelocityY[10][10] = -0.5f;
        sim->electricMap[11][10] = 8;
        sim->pressure[20][30] = 12.0f;
        sim->airVelocityX[20][31] = -3.0f;
        sim->airVelocityY[20][32] = 2.0f;
        sim->ambientHeat[20][33] = 400.0f;
        // Stores a full copy of a live particle, so the portal store has a record with more in it
        // than a type.
        sim->portalStore[4][2][7] = sim->particles[0];
        sim->wirelessChannels[9][1] = 1;
        sim->signs.emplace_back("before", 100, 200, 1);
    }

    // Direct edits and creations and removals over every part of the field.
    void ChangeEverything()
    {
        // Needs the field that BuildBusyField made: the lookups must find a particle, because
        // IndexAt gives -1 for an empty pixel and that is no slot. After a restore the same
        // particles are back, so this can be run again.
        sim->RemoveParticle(IndexAt(30, 30));
        sim->RemoveParticle(IndexAt(22, 31));
        for (int x = 100; x < 110; x++)
        {
            Place(PT_STNE, x, 150);
        }
        // Brings the fighters from one to three, so a restore has to lower fighterCount as well as
        // remove the particles.
        sim->CreateParticle(-1, 400, 100, PT_FIGH, -1);
        sim->CreateParticle(-1, 410, 100, PT_FIGH, -1);
        // Uses the index kept at creation, which stays right after a restore because particles
        // return to their old slots.
        sim->RemoveParticle(stickmanIndex);
        sim->particles[3].temp = 10.0f;
        sim->particles[IndexAt(40, 31)].ctype = 5;
        sim->wallMap[10][10] = 0;
        sim->wallMap[50][50] = 8;
        sim->fanVelocityX[10][10] = 0.0f;
        sim->electricMap[11][10] = 0;
        sim->pressure[20][30] = -4.0f;
        sim->ambientHeat[20][33] = 250.0f;
        sim->portalStore[4][2][7].type = 0;
        sim->wirelessChannels[9][1] = 0;
        sim->signs.clear();
        sim->signs.emplace_back("after", 5, 5, 0);
        sim->stickman1.legPoints[0] = 99.0f;
    }

    int stickmanIndex = -1;
};

// Every slot must come back; a free slot's life is only a link of the free list, which a restore
// rebuilds.
void ExpectSameParticles(const std::vector<Particle>& expected, const std::vector<Particle>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    int differences = 0;
    // Stops after five differences, as one misplaced block could otherwise report every slot.
    for (size_t i = 0; i < expected.size() && differences < 5; i++)
    {
        // Works on copies, so that clearing life below leaves the snapshots as they are.
        Particle a = expected[i];
        Particle b = actual[i];
        // The link is ignored only if the slot is free on both sides. The other fields of a free
        // slot are still compared, and a slot that is live on one side differs by its type.
        if (a.type == 0 && b.type == 0)
        {
            a.life = b.life = 0;
        }
        if (std::memcmp(&a, &b, sizeof(Particle)) != 0)
        {
            ADD_FAILURE() << "slot " << i << " differs: type " << a.type << " vs " << b.type;
            differences++;
        }
    }
}

// Plain maps are compared as vectors, while particles, figure records and signs need their own
// comparison. Particles go through ExpectSameParticles, which overlooks free-list links.
void ExpectSameSnapshot(const Snapshot& expected, const Snapshot& actual)
{
    EXPECT_EQ(expected.pressure, actual.pressure);
    EXPECT_EQ(expected.airVelocityX, actual.airVelocityX);
    EXPECT_EQ(expected.airVelocityY, actual.airVelocityY);
    EXPECT_EQ(expected.ambientHeat, actual.ambientHeat);
    ExpectSameParticles(expected.particles, actual.particles);
    ExpectSameParticles(expected.portalStore, actual.portalStore);
    EXPECT_EQ(expected.wirelessChannels, actual.wirelessChannels);
    EXPECT_EQ(expected.gravityX, actual.gravityX);
    EXPECT_EQ(expected.gravityMass, actual.gravityMass);
    EXPECT_EQ(expected.wallMap, actual.wallMap);
    EXPECT_EQ(expected.electricMap, actual.electricMap);
    EXPECT_EQ(expected.fanVelocityX, actual.fanVelocityX);
    EXPECT_EQ(expected.fanVelocityY, actual.fanVelocityY);
    // The sizes must agree before memcmp, which reads the same number of bytes from both vectors.
    ASSERT_EQ(expected.stickmen.size(), actual.stickmen.size());
    EXPECT_EQ(std::memcmp(expected.stickmen.data(), actual.stickmen.data(),
                          expected.stickmen.size() * sizeof(StickmanRecord)),
              0);
    ExpectSameSigns(expected.signs, actual.signs);
}

TEST_F(Snapshots, HoldEveryPartInItsSizeAndFiguresInTheirOrder)
{
    BuildBusyField();
    std::unique_ptr<Snapshot> snapshot = sim->TakeSnapshot();
    EXPECT_EQ(snapshot->particles.size(), size_t(kMaxParticles));
    EXPECT_EQ(snapshot->portalStore.size(), size_t(kPortalChannels * kPortalDirections * kPortalSlots));
    EXPECT_EQ(snapshot->wirelessChannels.size(), size_t(kWirelessChannels * 2));
    // Looping over pointers avoids copying the maps; these three stand for the air, gravity and
    // wall groups.
    for (const auto* map : {&snapshot->pressure, &snapshot->gravityMagnitude, &snapshot->fanVelocityY})
    {
        EXPECT_EQ(map->size(), size_t(kCells));
    }
    // Cells are stored row by row, so [y][x] becomes y * kCellsWide + x; the pressure set at
    // [20][30] is found at 20 * kCellsWide + 30.
    EXPECT_EQ(snapshot->wallMap[10 * kCellsWide + 10], 5);
    EXPECT_EQ(snapshot->pressure[20 * kCellsWide + 30], 12.0f);
    // Fighter records come first, then stickman2, then stickman1 at the very end. Code that reads
    // or writes this vector depends on that order.
    ASSERT_EQ(snapshot->stickmen.size(), size_t(kFighterSlots + 2));
    EXPECT_TRUE(snapshot->stickmen[0].present); // the fighter's record
    EXPECT_TRUE(snapshot->stickmen.back().present);
    EXPECT_EQ(snapshot->stickmen.back().spawnIndex, sim->stickman1.spawnIndex);
    EXPECT_EQ(snapshot->stickmen[kFighterSlots].spawnIndex, -1); // stickman2
}

TEST_F(Snapshots, RestoreBringsBackTheFieldExactlyWithItsBookkeeping)
{
    BuildBusyField();
    sim->paused = 1;
    std::unique_ptr<Snapshot> before = sim->TakeSnapshot();
    // Remembered before the changes so that the test can demand the same slot and not just some
    // sand on that pixel.
    const int sandAt30 = IndexAt(30, 30);
    ChangeEverything();

    sim->RestoreSnapshot(*before);
    // Compares with a new snapshot of the restored field, so both sides have been through
    // TakeSnapshot.
    ExpectSameSnapshot(*before, *sim->TakeSnapshot());
    // Consistent without a frame step, as painting on a paused field needs.
    EXPECT_FIELD_CONSISTENT(*sim, InvariantOptions{true});
    EXPECT_EQ(IndexAt(30, 30), sandAt30);
    // The stone was placed after the snapshot, so it must be gone from the map as well as from
    // typeCounts.
    EXPECT_EQ(IndexAt(105, 150), -1);
    EXPECT_EQ(sim->typeCounts[PT_STNE], 0);
    EXPECT_EQ(sim->typeCounts[PT_SAND], 40);
    EXPECT_EQ(sim->fighterCount, 1);
    EXPECT_TRUE(sim->stickman1.present);
    // The spawn link is an index, and is right only if the spawn particle came back in its own
    // slot.
    EXPECT_EQ(sim->particles[sim->stickman1.spawnIndex].type, PT_SPAWN);
    EXPECT_EQ(sim->signs[0].text, "before");
    // A restored field may hold stacked particles, and the restore leaves this flag set.
    EXPECT_TRUE(sim->stackingCheckPending);
}

TEST_F(Snapshots, RestoringTwiceGivesTheSameFieldAndLeavesTheSnapshotAlone)
{
    BuildBusyField();
    std::unique_ptr<Snapshot> before = sim->TakeSnapshot();
    // An independent copy to compare with at the end, in case a restore were to alter the snapshot
    // it reads.
    std::unique_ptr<Snapshot> copy = std::make_unique<Snapshot>(*before);
    ChangeEverything();
    sim->RestoreSnapshot(*before);
    std::unique_ptr<Snapshot> first = sim->TakeSnapshot();
    ChangeEverything();
    sim->RestoreSnapshot(*before);
    // Compares the second result with the first, so anything left over from the second round of
    // changes would show.
    ExpectSameSnapshot(*first, *sim->TakeSnapshot());
    ExpectSameSnapshot(*copy, *before);
    EXPECT_FIELD_CONSISTENT(*sim, InvariantOptions{true});
}

TEST_F(Snapshots, OptionsAndPauseStateStay)
{
    std::unique_ptr<Snapshot> before = sim->TakeSnapshot();
    // Changed after the snapshot was taken: if a restore carried these settings, they would fall
    // back to their earlier values.
    sim->paused = 1;
    sim->gravityMode = 2;
    sim->edgeMode = 2;
    sim->legacyEnable = 1;
    sim->RestoreSnapshot(*before);
    EXPECT_EQ(sim->paused, 1);
    EXPECT_EQ(sim->gravityMode, 2);
    EXPECT_EQ(sim->edgeMode, 2);
    EXPECT_EQ(sim->legacyEnable, 1);
}

// Keeping the count of the moment would let the next fighters believe records were taken, or take
// records past the last one.
TEST_F(Snapshots, FighterCountFollowsTheRestoredRecords)
{
    // Taken with no fighter present, so restoring it must bring the count down from three to zero.
    std::unique_ptr<Snapshot> empty = sim->TakeSnapshot();
    for (int i = 0; i < 3; i++)
    {
        ASSERT_GE(sim->CreateParticle(-1, 100 + 10 * i, 100, PT_FIGH, -1), 0);
    }
    sim->RestoreSnapshot(*empty);
    EXPECT_EQ(sim->fighterCount, 0);
    int fighter = sim->CreateParticle(-1, 200, 100, PT_FIGH, -1);
    ASSERT_GE(fighter, 0);
    // The next fighter takes record 0 again, which shows that the three records were given back.
    EXPECT_EQ(sim->particles[fighter].tmp, 0);
    EXPECT_FIELD_CONSISTENT(*sim);

    // Starts at 1 because one fighter already exists. They stand in rows of 50, ten pixels apart:
    // i = 53 gives x = 10 + 3 * 10 = 40 and y = 20 + 1 * 20 = 40.
    for (int i = 1; i < kFighterSlots; i++)
    {
        ASSERT_GE(sim->CreateParticle(-1, 10 + (i % 50) * 10, 20 + (i / 50) * 20, PT_FIGH, -1), 0);
    }
    std::unique_ptr<Snapshot> full = sim->TakeSnapshot();
    // Emptying the field first makes the full count come from the snapshot and not from what was
    // already there.
    sim->RestoreSnapshot(*empty);
    sim->RestoreSnapshot(*full);
    EXPECT_EQ(sim->fighterCount, kFighterSlots);
    // With every record taken, a further fighter is refused with -1.
    EXPECT_EQ(sim->CreateParticle(-1, 300, 300, PT_FIGH, -1), -1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(Snapshots, GravityMapsComeBackOnlyWhileTheWorkerRuns)
{
    sim->gravityX[5][6] = 2.0f;
    std::unique_ptr<Snapshot> before = sim->TakeSnapshot();
    sim->gravityX[5][6] = 7.0f;
    sim->RestoreSnapshot(*before);
    // The worker has not been started, so the restore leaves the newer value and does not bring
    // back 2.
    EXPECT_EQ(sim->gravityX[5][6], 7.0f);

    ASSERT_TRUE(sim->gravity->Start());
    // Set again after the start, so the check does not depend on what starting does to the map.
    sim->gravityX[5][6] = 7.0f;
    sim->gravityMass[8][9] = 3.0f;
    sim->RestoreSnapshot(*before);
    EXPECT_EQ(sim->gravityX[5][6], 2.0f);
    // The snapshot was taken while the mass was still zero, so zero is what returns.
    EXPECT_EQ(sim->gravityMass[8][9], 0.0f);
    sim->gravity->Stop();
}

TEST_F(Snapshots, AShortSnapshotRestoresWhatItHasAndNoMore)
{
    BuildBusyField();
    Snapshot partial;
    // Three cells reach from [0][0] to [0][2], so the wall at [10][10] lies past the end of the
    // data and must stay.
    partial.wallMap.assign(3, 9);
    // A single record covers the first fighter's place. The record of stickman1 comes last in the
    // order, so it is not touched.
    partial.stickmen.resize(1);
    sim->RestoreSnapshot(partial);
    EXPECT_EQ(sim->wallMap[0][2], 9);
    EXPECT_EQ(sim->wallMap[10][10], 5);
    EXPECT_TRUE(sim->stickman1.present);
    EXPECT_FIELD_CONSISTENT(*sim, InvariantOptions{true});
}
} // namespace
