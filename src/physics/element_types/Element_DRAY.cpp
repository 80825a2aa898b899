#include "physics/element_types/Element_DRAY.h"

#include "physics/element_types/Element_CLNE.h"
#include "physics/element_types/Element_SOAP.h"
#include "physics/element_types/StepHelpers.h"

#include <algorithm>
#include <cstdint>

Element_DRAY::Element_DRAY()
{
    InternalName = "DEFAULT_PT_DRAY";
    Name = "DRAY";
    Colour = 0xFFAA22;
    MenuVisible = 0;
    MenuSection = 1;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 0;
    Description = "Duplicator ray. Replicates a line of particles in front of it.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_DRAY::Step;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}

namespace
{
// The points in front of the emitter, away from the spark: point k lies k + 1 steps from it. The
// particles on them are read from the photon map when energy is copied, else from the particle map;
// the first point that holds anything decides which, unless the end marker is energy.
class LineAhead
{
public:
    LineAhead(Simulation* sim, int x, int y, int rx, int ry, bool energy)
        : sim(sim), x(x), y(y), rx(rx), ry(ry), kindKnown(energy), energy(energy)
    {
    }

    // Lengths and gaps come from particle fields, so point numbers are 64-bit.
    bool Inside(int64_t k) const
    {
        const int64_t px = x - rx * (k + 1);
        const int64_t py = y - ry * (k + 1);
        return px >= 0 && px < kFieldWidth && py >= 0 && py < kFieldHeight;
    }
    // The coordinates of point k, which must be inside.
    int PointX(int64_t k) const { return static_cast<int>(x - rx * (k + 1)); }
    int PointY(int64_t k) const { return static_cast<int>(y - ry * (k + 1)); }

    // The map entry at point k, which must be inside.
    int32_t EntryAt(int64_t k)
    {
        const int px = PointX(k);
        const int py = PointY(k);
        if (!kindKnown && (sim->particleMap[py][px] != 0 || sim->photonMap[py][px] != 0))
        {
            kindKnown = true;
            energy = sim->particleMap[py][px] == 0;
        }
        return energy ? sim->photonMap[py][px] : sim->particleMap[py][px];
    }

    // Reads points 0..count - 1 (all inside) until one decides the kind.
    void DecideKind(int64_t count)
    {
        for (int64_t k = 0; k < count && !kindKnown; k++)
        {
            EntryAt(k);
        }
    }

private:
    Simulation* sim;
    int x, y, rx, ry;
    bool kindKnown;
    bool energy;
};

// Whether the particle of a map entry is the end marker: the element of the emitter's ctype, for
// LIFE with its rule; an empty point ends the line when the ctype is 0.
bool IsEndMarker(const Simulation* sim, int32_t entry, int marker)
{
    const int type = MapEntryType(entry);
    if ((marker & 0xFF) == PT_LIFE)
    {
        return entry != 0 && type == PT_LIFE && sim->particles[MapEntryIndex(entry)].ctype == marker >> 8;
    }
    return type == (marker & 0xFF);
}

// Makes a copy of the particle at (x, y): a spark as a sparked metal. Returns its index or -1.
int CreateCopy(Simulation* sim, const Particle& source, int x, int y)
{
    if (source.type != PT_SPRK)
    {
        return step::CreateWhereFree(sim, x, y, source.type, -1);
    }
    const int metal = step::CreateWhereFree(sim, x, y, PT_METL, -1);
    if (metal >= 0)
    {
        sim->ChangeParticleType(metal, x, y, PT_SPRK);
    }
    return metal;
}

void CopyLine(Simulation* sim, LineAhead& line, int64_t length, int64_t copyStart, bool erasing)
{
    for (int64_t k = 0; k < length; k++)
    {
        const int64_t target = copyStart + k;
        if (!line.Inside(target))
        {
            return;
        }
        const int tx = line.PointX(target);
        const int ty = line.PointY(target);
        if (erasing)
        {
            const int32_t occupant = line.EntryAt(target);
            if (occupant != 0)
            {
                sim->RemoveParticle(MapEntryIndex(occupant));
            }
        }
        const int32_t entry = line.EntryAt(k);
        if (entry == 0)
        {
            continue;
        }
        const Particle source = sim->particles[MapEntryIndex(entry)];
        const int made = CreateCopy(sim, source, tx, ty);
        if (made < 0 || sim->particles[made].type != source.type)
        {
            continue;
        }
        Particle& copy = sim->particles[made];
        // A fighter keeps the record its creation claimed: no two fighters may share one.
        const int ownRecord = copy.tmp;
        copy = source;
        copy.x = static_cast<float>(tx);
        copy.y = static_cast<float>(ty);
        if (copy.type == PT_FIGH)
        {
            copy.tmp = ownRecord;
        }
        // A copied bubble's links name the source's neighbours, which never link back to the copy.
        if (copy.type == PT_SOAP)
        {
            Element_SOAP::DropBrokenLinks(sim, made);
        }
    }
}

void FireCopy(Simulation* sim, int x, int y, int rx, int ry, int sparkType, const Particle& self, int64_t gap)
{
    const int marker = self.ctype;
    const bool energyMarker = Element_CLNE::IsAvailable(sim, marker & 0xFF) &&
                              (sim->elements[marker & 0xFF].Properties & ELEM_ENERGY);
    LineAhead line(sim, x, y, rx, ry, energyMarker);
    int64_t length;
    int64_t copyStart;
    if (self.tmp > 0)
    {
        length = self.tmp;
        if (!line.Inside(length - 1))
        {
            return;
        }
        line.DecideKind(length);
        copyStart = length - 1 + gap;
    }
    else
    {
        int64_t n = 0;
        while (line.Inside(n) && !IsEndMarker(sim, line.EntryAt(n), marker))
        {
            n++;
        }
        length = n;
        // Without a marker before the edge the line ends at the last point inside.
        copyStart = line.Inside(n) ? n + gap : n - 1 + gap;
    }
    if (length == 0 || !line.Inside(copyStart))
    {
        return;
    }
    CopyLine(sim, line, length, copyStart, sparkType == PT_PSCN);
}
} // namespace

bool Element_DRAY::InGrid(int x, int y)
{
    return x >= 0 && x < kFieldWidth && y >= 0 && y < kFieldHeight;
}

int Element_DRAY::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    self.tmp = std::max(self.tmp, 0);
    self.tmp2 = std::max(self.tmp2, 0);
    // A line of set length leaves tmp2 free points before its copy.
    const int64_t gap = static_cast<int64_t>(self.tmp2) + (self.tmp > 0 ? 1 : 0);
    if (self.life == 0)
    {
        step::ForEachFreshSpark(sim, x, y,
                                [&](int rx, int ry, int sparkType)
                                {
                                    if (sparkType == PT_INWR && rx != 0 && ry != 0)
                                    {
                                        return;
                                    }
                                    FireCopy(sim, x, y, rx, ry, sparkType, particles[index], gap);
                                });
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_FRAY, 0);
}
