#pragma once

#include "physics/SimulationConstants.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// How the threaded map rebuild splits its work: the particle slots into ranges and the field's rows
// into as many bands, range r clearing and mapping band r, and the particles that each range finds
// standing outside its own band, by range and by the band they stand in, so that each band's maps are
// written by one thread only. Kept by the simulation from frame to frame so that the storage is
// allocated once.
class MapRebuildBuckets
{
public:
    struct Placement
    {
        uint16_t x, y;
        int32_t entry; // the particle's map entry: type | index << 8
    };

    static constexpr int kMaximumRanges = 64;
    // How far back from a range's nominal start the split looks for a mapped particle to join rows at.
    static constexpr int kJoinLookBack = 8;
    static_assert(kMaximumRanges <= kFieldHeight && kMaximumRanges <= UINT8_MAX, "every band has a row");

    // Splits slots [0, slots) into `ranges` ranges of about equal length and the rows into as many bands.
    // rowOfSlot(slot) gives the row a slot's particle is mapped on, or -1 for a free slot or a particle
    // that is not mapped. Where the particles lie in row order, as painted, a range goes on to the end of
    // the row it ends in and the band of the next range starts below that row, so that few particles
    // stand outside their range's band; any order still gets a split of the slots and of the rows.
    template <typename RowOfSlot> void Split(int ranges, int slots, RowOfSlot rowOfSlot)
    {
        rangeCount = ranges;
        for (int range = 0; range <= ranges; range++)
        {
            nominalStarts[range] = static_cast<int>(static_cast<int64_t>(slots) * range / ranges);
        }
        topRows[0] = 0;
        joinRows[0] = -1;
        for (int range = 1; range < ranges; range++)
        {
            joinRows[range] = -1;
            const int lookFrom = std::max(nominalStarts[range] - kJoinLookBack, nominalStarts[range - 1]);
            for (int slot = nominalStarts[range] - 1; slot >= lookFrom && joinRows[range] < 0; slot--)
            {
                joinRows[range] = rowOfSlot(slot);
            }
            const int top = joinRows[range] >= 0 ? joinRows[range] + 1 : kFieldHeight * range / ranges;
            topRows[range] = std::clamp(top, topRows[range - 1], kFieldHeight);
        }
        joinRows[ranges] = -1;
        topRows[ranges] = kFieldHeight;
        for (int band = 0; band < ranges; band++)
        {
            for (int y = topRows[band]; y < topRows[band + 1]; y++)
            {
                bandOfRow[y] = static_cast<uint8_t>(band);
            }
        }
    }

    // Where a range starts (range Ranges() gives the end of the last): past its nominal start, over the
    // slots that stand in the row the range before it ends in or in none. Both ranges find the same slot.
    template <typename RowOfSlot> int FirstSlot(int range, RowOfSlot rowOfSlot) const
    {
        int slot = nominalStarts[range];
        const int joinRow = joinRows[range];
        if (joinRow < 0)
        {
            return slot;
        }
        const int end = nominalStarts[range + 1];
        while (slot < end)
        {
            const int row = rowOfSlot(slot);
            if (row != joinRow && row >= 0)
            {
                break;
            }
            slot++;
        }
        return slot;
    }

    int Ranges() const { return rangeCount; }
    int TopRow(int band) const { return topRows[band]; }
    int EndRow(int band) const { return topRows[band + 1]; }
    int BandOfRow(int y) const { return bandOfRow[y]; }

    std::vector<Placement>& Of(int range, int band) { return buckets[range * kMaximumRanges + band]; }
    // The particles of each type that a range of the running rebuild found.
    int32_t* TypeCounts(int range) { return typeCounts[range]; }
    // The particles whose life a range of the running rebuild counted down.
    std::vector<int>& CountedDown(int range) { return countedDown[range]; }
    // The particles that the running rebuild removes, which a range found, in slot order.
    std::vector<int>& Removals(int range) { return removals[range]; }

    size_t Count() const
    {
        size_t count = 0;
        for (int range = 0; range < rangeCount; range++)
        {
            for (int band = 0; band < rangeCount; band++)
            {
                count += buckets[range * kMaximumRanges + band].size();
            }
        }
        return count;
    }

private:
    int rangeCount = 0;
    int nominalStarts[kMaximumRanges + 1] = {};
    int joinRows[kMaximumRanges + 1] = {}; // the row the range before ends in, or -1
    int topRows[kMaximumRanges + 1] = {};
    uint8_t bandOfRow[kFieldHeight] = {};
    std::vector<Placement> buckets[kMaximumRanges * kMaximumRanges];
    // Each range's counts on lines of their own, as the ranges count on different threads.
    alignas(64) int32_t typeCounts[kMaximumRanges][kElementSlots] = {};
    std::vector<int> countedDown[kMaximumRanges];
    std::vector<int> removals[kMaximumRanges];
};
