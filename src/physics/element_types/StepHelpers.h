#pragma once

#include "physics/ElementIds.h"
#include "physics/Simulation.h"
#include "physics/TemperatureRange.h"

#include <cstdint>
#include <cstdlib>

// Small pieces shared by the element step and draw routines.
namespace step
{
// A chance of 1 in n, drawn now.
inline bool OneIn(int n)
{
    return Random() % n == 0;
}

// The air pressure of the cell under pixel (x, y).
inline float& CellPressure(Simulation* sim, int x, int y)
{
    return sim->pressure[y / kCellSize][x / kCellSize];
}

// Truncates towards zero; values beyond the int range (and NaN, as 0) are held at its ends first, so
// that no conversion is undefined.
inline int TruncateToInt(double v)
{
    if (!(v == v))
    {
        return 0;
    }
    if (v >= 2147483647.0)
    {
        return 2147483647;
    }
    if (v <= -2147483648.0)
    {
        return -2147483647 - 1;
    }
    return static_cast<int>(v);
}

// A 64-bit result held within the int range.
inline int ClampToInt(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int>(v);
}

// Raises a temperature, keeping it within the particle range.
inline void AddHeat(Particle& particle, float kelvin)
{
    float t = particle.temp + kelvin;
    particle.temp = t < kMinTemperature ? kMinTemperature : t > kMaxTemperature ? kMaxTemperature : t;
}

// Turns particle index at (x, y) into type. Returns whether it now is of that type: a change may remove
// the particle instead, and then its slot must not be written.
inline bool Become(Simulation* sim, int index, int x, int y, int type)
{
    sim->ChangeParticleType(index, x, y, type);
    return sim->particles[index].type == type;
}

// Re-makes particle index at (x, y) as a fresh particle of type. Returns whether that worked.
inline bool Recreate(Simulation* sim, int index, int x, int y, int type)
{
    return sim->CreateParticle(index, x, y, type, -1) == index && sim->particles[index].type == type;
}

// Calls visit(nx, ny, entry) for every pixel around (x, y) within reach, x offsets outermost, each from
// -reach to reach, skipping the centre; with skipEmpty, pixels without a particle are left out. A visit
// that returns true ends the scan; ScanNeighbours then returns true.
template <typename Visit>
bool ScanNeighbours(int x, int y, int reach, int32_t (*particleMap)[kFieldWidth], bool skipEmpty, Visit visit)
{
    for (int rx = -reach; rx <= reach; rx++)
    {
        for (int ry = -reach; ry <= reach; ry++)
        {
            if (rx == 0 && ry == 0)
            {
                continue;
            }
            const int32_t entry = particleMap[y + ry][x + rx];
            if (skipEmpty && entry == 0)
            {
                continue;
            }
            if (visit(x + rx, y + ry, entry))
            {
                return true;
            }
        }
    }
    return false;
}

// Evens out a quantity between particles of one type: in each round a random pixel within two of
// (x, y) is picked (x offset drawn first); when it holds a particle of type with less than this one
// (which has more than 0), a gap of 1 moves whole and a larger gap moves by half.
inline void ShareWithNearby(Simulation* sim, int index, int x, int y, int type, int rounds,
                            int32_t Particle::*quantity)
{
    Particle& self = sim->particles[index];
    for (int round = 0; round < rounds; round++)
    {
        const int a = Random();
        const int b = Random();
        const int rx = a % 5 - 2;
        const int ry = b % 5 - 2;
        if (rx == 0 && ry == 0)
        {
            continue;
        }
        const int32_t entry = sim->particleMap[y + ry][x + rx];
        if (MapEntryType(entry) != type || entry == 0)
        {
            continue;
        }
        Particle& other = sim->particles[MapEntryIndex(entry)];
        if (other.*quantity < self.*quantity && self.*quantity > 0)
        {
            const int64_t gap = static_cast<int64_t>(self.*quantity) - other.*quantity;
            const int moved = gap == 1 ? 1 : static_cast<int>(gap / 2);
            other.*quantity += moved;
            self.*quantity -= moved;
        }
    }
}
// Creates a forced particle of type at (x, y) with the given temperature. Returns its index or -1.
inline int CreateHot(Simulation* sim, int x, int y, int type, float temperature)
{
    const int made = sim->CreateParticle(kCreateForced, x, y, type, -1);
    if (made >= 0)
    {
        sim->particles[made].temp = temperature;
    }
    return made;
}

// Fusion throws plasma into a random pixel beside (x, y) (x offset drawn first) when plasma may enter
// it or it holds more of the fuel; the plasma is marked as made by fusion (tmp bit 0x4).
inline void SpillFusionPlasma(Simulation* sim, int x, int y, int fuel, float temperature)
{
    const int dx = Random() % 3 - 1;
    const int dy = Random() % 3 - 1;
    const int occupant = MapEntryType(sim->particleMap[y + dy][x + dx]);
    if (sim->moveTable[PT_PLSM][occupant] != 0 || occupant == fuel)
    {
        const int made = CreateHot(sim, x + dx, y + dy, PT_PLSM, temperature);
        if (made >= 0)
        {
            sim->particles[made].tmp |= 4;
        }
    }
}

// A burning gas is re-made as FIRE marked with the gas's bit in tmp and heated by up to 99 K.
inline void BurstIntoFlame(Simulation* sim, int index, int x, int y, int gasBit)
{
    if (Recreate(sim, index, x, y, PT_FIRE))
    {
        sim->particles[index].tmp |= gasBit;
        AddHeat(sim->particles[index], static_cast<float>(Random() % 100));
    }
}
} // namespace step
