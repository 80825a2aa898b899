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
