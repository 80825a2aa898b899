#pragma once

#include "physics/Simulation.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <array>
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

// Whether a particle of type could stand at (x, y) alone: the map it goes into holds nothing there, or
// only the particle index (-1 for none).
inline bool MapFreeFor(const Simulation* sim, int type, int x, int y, int index = -1)
{
    const bool energy = (sim->elements[type].Properties & ELEM_ENERGY) != 0;
    const int32_t entry = energy ? sim->photonMap[y][x] : sim->particleMap[y][x];
    return entry == 0 || MapEntryIndex(entry) == index;
}

// Creates a particle of type at (x, y) where the placement rules allow it and no other particle would
// share its map pixel, as emitters and holders need. Returns its index or -1.
inline int CreateWhereFree(Simulation* sim, int x, int y, int type, int variant)
{
    if (type <= 0 || type >= kElementSlots || !IsFieldPixel(x, y) || !MapFreeFor(sim, type, x, y))
    {
        return -1;
    }
    return sim->CreateParticle(kCreateWherePossible, x, y, type, variant);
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

// A table by type of the types that match, for SquareHoldsAny; built at compile time by the steps.
using TypeSet = std::array<bool, kElementSlots>;
template <typename Matches> constexpr TypeSet TypesWhere(Matches matches)
{
    TypeSet types{};
    for (int type = 0; type < kElementSlots; type++)
    {
        types[type] = matches(type);
    }
    return types;
}

// Whether a pixel of the square around (x, y), its centre included, holds a particle of one of the types.
// Every pixel is read, one table look-up each and no branch between them: a step that can only act
// beside a few types asks this before its scan, and most particles touch none of them.
inline bool SquareHoldsAny(int x, int y, const int32_t (*particleMap)[kFieldWidth], const TypeSet& types)
{
    bool holds = false;
    for (int dy = -1; dy <= 1; dy++)
    {
        for (int dx = -1; dx <= 1; dx++)
        {
            holds |= types[MapEntryType(particleMap[y + dy][x + dx])];
        }
    }
    return holds;
}

// One round of evening out a quantity between particles of one type: a random pixel within two of
// (x, y) is picked (x offset drawn first); when it holds a particle of type with less than this one
// (which has more than 0), a gap of 1 moves whole and a larger gap moves by half. Returns whether
// anything moved.
inline bool ShareOnceWithNearby(Simulation* sim, int index, int x, int y, int type,
                                int32_t Particle::*quantity)
{
    Particle& self = sim->particles[index];
    const int a = Random();
    const int b = Random();
    const int rx = a % 5 - 2;
    const int ry = b % 5 - 2;
    if (rx == 0 && ry == 0)
    {
        return false;
    }
    const int32_t entry = sim->particleMap[y + ry][x + rx];
    if (MapEntryType(entry) != type || entry == 0)
    {
        return false;
    }
    Particle& other = sim->particles[MapEntryIndex(entry)];
    if (!(other.*quantity < self.*quantity && self.*quantity > 0))
    {
        return false;
    }
    const int64_t gap = static_cast<int64_t>(self.*quantity) - other.*quantity;
    const int moved = gap == 1 ? 1 : static_cast<int>(gap / 2);
    other.*quantity += moved;
    self.*quantity -= moved;
    return true;
}

// Evens out a quantity between particles of one type in the given number of rounds.
inline void ShareWithNearby(Simulation* sim, int index, int x, int y, int type, int rounds,
                            int32_t Particle::*quantity)
{
    for (int round = 0; round < rounds; round++)
    {
        ShareOnceWithNearby(sim, index, x, y, type, quantity);
    }
}

// A sponge-like particle soaks up one unit of a watery neighbour into held while it holds less than
// full, with the chance of the neighbour's kind out of odds: water of any kind goes, salt water leaves
// its salt one time in four, bubbly water its CO2 and paste its clay.
inline void SoakUpNeighbour(Simulation* sim, int neighbour, int type, int nx, int ny, int32_t& held, int full,
                            int64_t odds)
{
    int chance;
    switch (type)
    {
    case PT_WATR:
    case PT_DSTW:
    case PT_FRZW:
        chance = 500;
        break;
    case PT_SLTW:
        chance = 50;
        break;
    case PT_CBNW:
        chance = 100;
        break;
    case PT_PSTE:
        chance = 20;
        break;
    default:
        return;
    }
    if (held >= full || Random() % odds >= chance)
    {
        return;
    }
    held++;
    if (type == PT_SLTW && (Random() & 3) == 0)
    {
        sim->ChangeParticleType(neighbour, nx, ny, PT_SALT);
    }
    else if (type == PT_CBNW)
    {
        sim->ChangeParticleType(neighbour, nx, ny, PT_CO2);
    }
    else if (type == PT_PSTE)
    {
        Recreate(sim, neighbour, nx, ny, PT_CLST);
    }
    else
    {
        sim->RemoveParticle(neighbour);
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
    if (sim->moveTable[PT_PLSM][occupant] != MoveBlocked || occupant == fuel)
    {
        const int made = CreateHot(sim, x + dx, y + dy, PT_PLSM, temperature);
        if (made >= 0)
        {
            sim->particles[made].tmp |= 4;
        }
    }
}

// The particles a fusion throws out at (x, y), all at the given temperature: a neutron, with chance 1 in
// electronOdds an electron, a photon of the given wavelengths, and plasma beside (see SpillFusionPlasma).
inline void EmitFusionProducts(Simulation* sim, int x, int y, int fuel, float temperature, int electronOdds,
                               int wavelengths)
{
    CreateHot(sim, x, y, PT_NEUT, temperature);
    if (Random() % electronOdds == 0)
    {
        CreateHot(sim, x, y, PT_ELEC, temperature);
    }
    const int photon = CreateHot(sim, x, y, PT_PHOT, temperature);
    if (photon >= 0)
    {
        sim->particles[photon].ctype = wavelengths;
        sim->particles[photon].tmp = 1;
    }
    SpillFusionPlasma(sim, x, y, fuel, temperature);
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

// Turns the conductor index at (x, y) into a fresh spark living in it.
inline void SparkConductor(Simulation* sim, int index, int x, int y)
{
    Particle& conductor = sim->particles[index];
    conductor.ctype = conductor.type;
    conductor.life = kSparkLife;
    sim->ChangeParticleType(index, x, y, PT_SPRK);
}

// The spark rule of batteries and sensors: every idle conductor within two pixels of (x, y) that no
// insulator separates from particle index becomes a spark; water, salt water, the thermal
// semiconductors and insulated wire are left out, and so are the corners of the square with skipCorners.
inline void SparkConductorsAround(Simulation* sim, int index, int x, int y, bool skipCorners)
{
    ScanNeighbours(x, y, 2, sim->particleMap, true,
                   [&](int nx, int ny, int32_t entry)
                   {
                       const int other = MapEntryIndex(entry);
                       const int type = sim->particles[other].type;
                       if (skipCorners && std::abs(nx - x) + std::abs(ny - y) == 4)
                       {
                           return false;
                       }
                       if (sim->TypeBetween(index, other, PT_INSL) == PT_INSL)
                       {
                           return false;
                       }
                       const bool excluded = type == PT_WATR || type == PT_SLTW || type == PT_NTCT ||
                                             type == PT_PTCT || type == PT_INWR;
                       if ((sim->elements[type].Properties & ELEM_CONDUCTOR) && !excluded &&
                           sim->particles[other].life == 0)
                       {
                           SparkConductor(sim, other, nx, ny);
                       }
                       return false;
                   });
}

// Calls fire(rx, ry, sparkType) for every spark beside (x, y) in its first frame (life 3), x offsets
// outermost; sparkType is the conductor the spark lives in. The ray emitters fire away from these.
template <typename Fire> void ForEachFreshSpark(Simulation* sim, int x, int y, Fire fire)
{
    ScanNeighbours(x, y, 1, sim->particleMap, true,
                   [&](int nx, int ny, int32_t entry)
                   {
                       const Particle& spark = sim->particles[MapEntryIndex(entry)];
                       if (MapEntryType(entry) == PT_SPRK && spark.life == 3)
                       {
                           fire(nx - x, ny - y, spark.ctype);
                       }
                       return false;
                   });
}

// A burning fuse spits plasma into a random pixel beside (x, y), the y offset drawn first.
inline void SpitPlasma(Simulation* sim, int x, int y)
{
    const int dy = Random() % 3 - 1;
    const int dx = Random() % 3 - 1;
    const int made = sim->CreateParticle(kCreateWherePossible, x + dx, y + dy, PT_PLSM, -1);
    if (made >= 0)
    {
        sim->particles[made].life = 50;
    }
}
} // namespace step
