/*
 * Folds the state of a field into one number by carrying a running CRC through one block of memory
 * after another.
 */
#include "physics/FieldHash.h"

#include "physics/RandomGenerator.h"

#include <zlib.h>

#include <cstddef>

uint32_t HashOfField(const Simulation& sim)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    auto add = [&crc](const void* data, size_t size)
    { crc = crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(size)); };
    constexpr size_t kCellMapBytes = sizeof(float) * kCellsHigh * kCellsWide;
    // Each block continues from the CRC so far, so the order of these calls is part of the result.
    add(sim.particles, sizeof(sim.particles));
    add(sim.particleMap, sizeof(sim.particleMap));
    add(sim.photonMap, sizeof(sim.photonMap));
    add(sim.pixelCounts, sizeof(sim.pixelCounts));
    add(sim.wallMap, sizeof(sim.wallMap));
    add(sim.electricMap, sizeof(sim.electricMap));
    add(sim.pressure, kCellMapBytes);
    add(sim.airVelocityX, kCellMapBytes);
    add(sim.airVelocityY, kCellMapBytes);
    add(sim.ambientHeat, kCellMapBytes);
    add(sim.typeCounts, sizeof(sim.typeCounts));
    const int32_t counts[] = {sim.particleCount, sim.highestIndex, sim.freeHead};
    add(counts, sizeof(counts));
    // Drawing moves the generator on, so taking a hash between frames affects the random draws of
    // the frames after it.
    const int nextDraw = Random();
    add(&nextDraw, sizeof(nextDraw));
    return static_cast<uint32_t>(crc);
}
