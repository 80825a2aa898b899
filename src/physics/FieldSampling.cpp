/*
 * Looks up what stands at one pixel through particleMap and photonMap, whose nonzero entries pack
 * a type and a slot in particles. SampleAt prefers the photon map and ParticleAtPixel the particle
 * map, so on a pixel with both they report different particles. Wall, air and gravity values come
 * from the coarser cell around the pixel.
 */
#include "physics/Simulation.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/particles/ParticlePixel.h"

#include <cstring>

CellSample Simulation::SampleAt(int x, int y) const
{
    CellSample sample;
    std::memset(static_cast<void*>(&sample), 0, sizeof(sample));
    sample.x = x;
    sample.y = y;
    sample.particleCount = particleCount;
    sample.inField = IsFieldPixel(x, y);
    if (!sample.inField)
    {
        return sample;
    }
    int32_t entry = photonMap[y][x] != 0 ? photonMap[y][x] : particleMap[y][x];
    if (entry != 0)
    {
        sample.index = MapEntryIndex(entry);
        sample.particle = particles[sample.index];
    }
    int cellX = x / kCellSize;
    int cellY = y / kCellSize;
    sample.wallType = wallMap[cellY][cellX];
    sample.pressure = pressure[cellY][cellX];
    sample.ambientHeat = ambientHeat[cellY][cellX];
    sample.airVelocityX = airVelocityX[cellY][cellX];
    sample.airVelocityY = airVelocityY[cellY][cellX];
    // Without a running worker the gravity fields keep the zeroes from the memset.
    if (gravity->running)
    {
        sample.gravityMagnitude = gravityMagnitude[cellY][cellX];
        sample.gravityX = gravityX[cellY][cellX];
        sample.gravityY = gravityY[cellY][cellX];
    }
    return sample;
}

// The maps are indexed unchecked, so the caller must pass a pixel of the field.
Particle* Simulation::ParticleAtPixel(int x, int y)
{
    const int32_t entry = particleMap[y][x] != 0 ? particleMap[y][x] : photonMap[y][x];
    return entry != 0 ? &particles[MapEntryIndex(entry)] : nullptr;
}

bool Simulation::CellHoldsType(int x, int y, int type) const
{
    if (!IsFieldPixel(x, y))
    {
        return false;
    }
    if (type == 0)
    {
        return particleMap[y][x] == 0 && photonMap[y][x] == 0;
    }
    if (type < 0 || type >= kElementSlots)
    {
        return false;
    }
    // Energy types are looked up in photonMap alone and others in particleMap alone, so a match in
    // the other map does not count.
    const int32_t(*map)[kFieldWidth] = (elements[type].Properties & ELEM_ENERGY) ? photonMap : particleMap;
    return MapEntryType(map[y][x]) == type;
}
