#pragma once

#include <cstdint>
#include <cstring>

// Four particle-map entries of a row side by side, handled at once (portable vector types, plain SSE2
// on x86-64).
using EntryLanes = uint32_t __attribute__((vector_size(16)));

inline EntryLanes LoadEntryLanes(const int32_t* entries)
{
    EntryLanes lanes;
    std::memcpy(&lanes, entries, sizeof lanes);
    return lanes;
}

// Whether every lane is zero.
inline bool NoLaneSet(EntryLanes lanes)
{
    uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}
