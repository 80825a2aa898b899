/*
 * Copies the simulation's live arrays into a Snapshot and writes them back for undo. Both
 * directions treat each grid as one flat run of values, so the two lists of copies must stay in
 * step: a map added to one needs its partner in the other. Taking a snapshot leaves the simulation
 * unchanged, while restoring overwrites the arrays first and then rebuilds what is derived from
 * them.
 */
#include "physics/Simulation.h"
#include "physics/Snapshot.h"
#include "physics/air/Air.h"
#include "physics/air/NewtonianGravity.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace
{
// With 153 x 96 cells this is 14688; the cast makes the product a size_t before multiplying.
constexpr size_t kCellCount = static_cast<size_t>(kCellsWide) * kCellsHigh;
constexpr size_t kPortalStoreSize = static_cast<size_t>(kPortalChannels) * kPortalDirections * kPortalSlots;

// Replaces the whole vector, so a reused snapshot keeps no old values and ends up exactly count
// long.
template <typename T> void CopyInto(std::vector<T>& copy, const T* first, size_t count)
{
    copy.assign(first, first + count);
}

// A snapshot made elsewhere may be shorter than the live array; never copy past either end.
template <typename T> void CopyBack(const std::vector<T>& source, T* destination, size_t count)
{
    // When the source is shorter, the live elements past its end keep their present values.
    std::copy_n(source.begin(), std::min(source.size(), count), destination);
}
} // namespace

std::unique_ptr<Snapshot> Simulation::TakeSnapshot() const
{
    auto snapshot = std::make_unique<Snapshot>();
    TakeSnapshot(*snapshot);
    return snapshot;
}

void Simulation::TakeSnapshot(Snapshot& snapshot) const
{
    CopyInto(snapshot.pressure, &pressure[0][0], kCellCount);
    CopyInto(snapshot.airVelocityX, &airVelocityX[0][0], kCellCount);
    CopyInto(snapshot.airVelocityY, &airVelocityY[0][0], kCellCount);
    CopyInto(snapshot.ambientHeat, &ambientHeat[0][0], kCellCount);
    CopyInto(snapshot.particles, particles, kMaxParticles);
    CopyInto(snapshot.portalStore, &portalStore[0][0][0], kPortalStoreSize);
    // The outer extent is the number of channels, and each contributes two values, current and
    // next.
    CopyInto(snapshot.wirelessChannels, &wirelessChannels[0][0], std::size(wirelessChannels) * 2);
    CopyInto(snapshot.gravityX, &gravityX[0][0], kCellCount);
    CopyInto(snapshot.gravityY, &gravityY[0][0], kCellCount);
    CopyInto(snapshot.gravityMagnitude, &gravityMagnitude[0][0], kCellCount);
    CopyInto(snapshot.gravityMass, &gravityMass[0][0], kCellCount);
    CopyInto(snapshot.wallMap, &wallMap[0][0], kCellCount);
    CopyInto(snapshot.electricMap, &electricMap[0][0], kCellCount);
    CopyInto(snapshot.fanVelocityX, &fanVelocityX[0][0], kCellCount);
    CopyInto(snapshot.fanVelocityY, &fanVelocityY[0][0], kCellCount);
    // This order is what the restore relies on: 100 fighters at 0 to 99, stickman2 at 100,
    // stickman1 at 101.
    snapshot.stickmen.assign(std::begin(fighterRecords), std::end(fighterRecords));
    snapshot.stickmen.push_back(stickman2);
    snapshot.stickmen.push_back(stickman1);
    snapshot.signs = signs;
}

void Simulation::RestoreSnapshot(const Snapshot& snapshot)
{
    CopyBack(snapshot.pressure, &pressure[0][0], kCellCount);
    CopyBack(snapshot.airVelocityX, &airVelocityX[0][0], kCellCount);
    CopyBack(snapshot.airVelocityY, &airVelocityY[0][0], kCellCount);
    CopyBack(snapshot.ambientHeat, &ambientHeat[0][0], kCellCount);
    CopyBack(snapshot.particles, particles, kMaxParticles);
    CopyBack(snapshot.portalStore, &portalStore[0][0][0], kPortalStoreSize);
    CopyBack(snapshot.wirelessChannels, &wirelessChannels[0][0], std::size(wirelessChannels) * 2);
    // The gravity maps belong to the worker's hand-over; while it is stopped they are left alone.
    if (gravity->running)
    {
        CopyBack(snapshot.gravityX, &gravityX[0][0], kCellCount);
        CopyBack(snapshot.gravityY, &gravityY[0][0], kCellCount);
        CopyBack(snapshot.gravityMagnitude, &gravityMagnitude[0][0], kCellCount);
        CopyBack(snapshot.gravityMass, &gravityMass[0][0], kCellCount);
    }
    CopyBack(snapshot.wallMap, &wallMap[0][0], kCellCount);
    CopyBack(snapshot.electricMap, &electricMap[0][0], kCellCount);
    CopyBack(snapshot.fanVelocityX, &fanVelocityX[0][0], kCellCount);
    CopyBack(snapshot.fanVelocityY, &fanVelocityY[0][0], kCellCount);
    const std::vector<StickmanRecord>& stickmen = snapshot.stickmen;
    // Sizes are unsigned, so with fewer than two records the subtraction below would wrap; the
    // live stickmen then stay as they are.
    if (stickmen.size() >= 2)
    {
        // The last two records are not fighters: 102 records give 100 to copy, and a longer list
        // is capped at the slots available.
        std::copy_n(stickmen.begin(), std::min<size_t>(stickmen.size() - 2, kFighterSlots), fighterRecords);
        stickman2 = stickmen[stickmen.size() - 2];
        stickman1 = stickmen.back();
    }
    signs = snapshot.signs;
    // Must follow the particle copy, since the free list and counts are derived from the restored
    // particles.
    RebuildBookkeeping();
    stackingCheckPending = 1;
}
