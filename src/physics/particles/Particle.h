#pragma once

#include "physics/painting/FieldDescriptor.h"

#include <cstdint>
#include <vector>

// One slot of the particle array. A slot is live when type is not 0; a free slot keeps the index of
// the next free slot in life (-1 ends the list).
struct Particle
{
    int32_t type;
    int32_t life;
    int32_t ctype;
    float x, y;
    float vx, vy;
    float temp; // kelvin, kept within 0..9999
    float pavg0, pavg1;
    uint32_t flags;
    int32_t tmp, tmp2;
    uint32_t dcolour; // decoration colour, ARGB; 0 = none

    // The editable fields in editor order: type, life, ctype, x, y, vx, vy, temp, flags, tmp, tmp2,
    // dcolour, pavg0, pavg1.
    static std::vector<FieldDescriptor> Fields();
};

// Entries of the particle and photon maps: type | index << 8, 0 = empty.
constexpr int32_t PackMapEntry(int type, int index)
{
    return type | (index << 8);
}
constexpr int MapEntryType(int32_t entry)
{
    return entry & 0xFF;
}
constexpr int MapEntryIndex(int32_t entry)
{
    return entry >> 8;
}

// A photon's ctype carries one bit per wavelength, 30 in all.
constexpr int32_t kAllWavelengths = 0x3FFFFFFF;
