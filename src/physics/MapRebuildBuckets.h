#pragma once

#include "physics/SimulationConstants.h"

#include <cstdint>
#include <vector>

// The particles that the threaded map rebuild's ranges of slots find standing outside their own band
// of field rows, by range and by the band they stand in, so that each band's maps are written by one
// thread only. Kept by the simulation from frame to frame so that the storage is allocated once.
class MapRebuildBuckets
{
public:
    struct Placement
    {
        uint16_t x, y;
        int32_t entry; // the particle's map entry: type | index << 8
    };

    static constexpr int kRanges = 16;
    static constexpr int kBands = 16;
    static constexpr int kRowsPerBand = kFieldHeight / kBands;
    static_assert(kFieldHeight % kBands == 0, "the bands cover the field's rows");

    std::vector<Placement>& Of(int range, int band) { return buckets[range * kBands + band]; }

    size_t Count() const
    {
        size_t count = 0;
        for (const std::vector<Placement>& bucket : buckets)
        {
            count += bucket.size();
        }
        return count;
    }

private:
    std::vector<Placement> buckets[kRanges * kBands];
};
