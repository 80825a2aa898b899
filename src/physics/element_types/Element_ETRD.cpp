/*
 * Finds the nearest idle electrode to a given particle, and lets an electrode change by a surround
 * recipe. The search first tries the cheap ways out: no electrodes at all, or an idle count of
 * zero kept in the simulation. The first search without a valid count scans every slot and stores
 * one. Later searches on a field with many slots walk a distance-sorted table of pixel offsets
 * over the particle map, and fall back to the full scan when it finds nothing.
 */
#include "physics/element_types/Element_ETRD.h"

#include "physics/Simulation.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cstdlib>

Element_ETRD::Element_ETRD()
{
    InternalName = "DEFAULT_PT_ETRD";
    Name = "ETRD";
    Colour = 0x404040;
    MenuVisible = 0;
    MenuSection = 1;
    Available = 1;
    Advection = 0.0f;
    AirDrag = 0.0f;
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
    HeatConduct = 251;
    Description = "Electrode. Creates a surface that allows Plasma arcs. (Use sparingly)";
    Properties = ELEM_SOLID | ELEM_CONDUCTOR | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_ETRD::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
    OffsetTable();
}

namespace
{
constexpr int kSearchReach = 12;
// More than any distance in the field.
constexpr int kNoDistance = 996;

// The nearest idle electrode by a scan of every slot; with counting, also takes the idle count.
int ScanForIdleElectrode(Simulation* sim, int index, int x0, int y0, bool counting)
{
    int best = kNoDistance;
    int found = -1;
    int idle = 0;
    for (int k = 0; k <= sim->highestIndex; k++)
    {
        const Particle& candidate = sim->particles[k];
        if (candidate.type != PT_ETRD || candidate.life != 0)
        {
            continue;
        }
        // Counted before the asking particle is skipped, so the stored count includes it when it
        // is idle too. A count of 1 can therefore still end in a search that returns -1.
        idle++;
        if (k == index)
        {
            continue;
        }
        // The difference is truncated, not the position: a candidate at 10.6 seen from 12 is -1.4
        // away and counts as 1.
        const int distance =
            std::abs(static_cast<int>(candidate.x - x0)) + std::abs(static_cast<int>(candidate.y - y0));
        // Strict, so among equal distances the lowest slot wins.
        if (distance < best)
        {
            best = distance;
            found = k;
        }
    }
    // Only a scan that was asked to count may mark the count valid; the fallback scan leaves it
    // alone.
    if (counting)
    {
        sim->idleElectrodeCount = idle;
        sim->idleElectrodeCountValid = 1;
    }
    return found;
}

int WalkOffsetTable(Simulation* sim, int index, int x0, int y0)
{
    int best = kNoDistance;
    int found = -1;
    for (const Element_ETRD::Offset& offset : Element_ETRD::OffsetTable())
    {
        // The offsets come nearest first, so once one lies beyond the best hit, nothing later can
        // beat it.
        if (best < offset.distance)
        {
            break;
        }
        const int px = x0 + offset.dx;
        const int py = y0 + offset.dy;
        if (px < 0 || px >= kFieldWidth || py < 0 || py >= kFieldHeight)
        {
            continue;
        }
        const int32_t entry = sim->particleMap[py][px];
        const int k = MapEntryIndex(entry);
        // The particle is looked up only after the entry proves to be an ETRD. Only electrodes
        // held in the particle map can be found this way.
        if (entry == 0 || MapEntryType(entry) != PT_ETRD || sim->particles[k].life != 0 || k == index)
        {
            continue;
        }
        if (offset.distance < best)
        {
            best = offset.distance;
            found = k;
        }
    }
    return found;
}
} // namespace

int Element_ETRD::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_INST,
                          PT_TESC, 0);
}

bool Element_ETRD::OffsetLess(const Offset& a, const Offset& b)
{
    // Compares the distance alone; the order among equals comes from the stable sort in
    // BuildOffsetTable.
    return a.distance < b.distance;
}

std::vector<Element_ETRD::Offset> Element_ETRD::BuildOffsetTable()
{
    std::vector<Offset> table;
    // Rows outermost, then columns: the stable sort keeps this order within each distance, and it
    // decides ties in WalkOffsetTable. An unstable sort would make those ties arbitrary.
    for (int dy = -kSearchReach; dy <= kSearchReach; dy++)
    {
        for (int dx = -kSearchReach; dx <= kSearchReach; dx++)
        {
            const int distance = std::abs(dx) + std::abs(dy);
            if (distance <= kSearchReach)
            {
                table.push_back({dx, dy, distance});
            }
        }
    }
    std::stable_sort(table.begin(), table.end(), OffsetLess);
    return table;
}

const std::vector<Element_ETRD::Offset>& Element_ETRD::OffsetTable()
{
    // A local static is initialised once, even when several threads make the first call together.
    static const std::vector<Offset> table = BuildOffsetTable();
    return table;
}

int Element_ETRD::FindNearestIdleElectrode(Simulation* sim, int index)
{
    if (sim->typeCounts[PT_ETRD] == 0)
    {
        return -1;
    }
    const int x0 = static_cast<int>(sim->particles[index].x);
    const int y0 = static_cast<int>(sim->particles[index].y);
    if (!sim->idleElectrodeCountValid)
    {
        return ScanForIdleElectrode(sim, index, x0, y0, true);
    }
    if (sim->idleElectrodeCount <= 0)
    {
        return -1;
    }
    const int tableSize = static_cast<int>(OffsetTable().size());
    // With 313 offsets the walk is tried only when highestIndex is above 626; below that, scanning
    // the slots is about as cheap.
    if (sim->highestIndex > 2 * tableSize && tableSize > 0)
    {
        const int found = WalkOffsetTable(sim, index, x0, y0);
        if (found != -1)
        {
            return found;
        }
    }
    // A failed walk only rules out electrodes within distance 12, so the rest of the field still
    // has to be scanned.
    return ScanForIdleElectrode(sim, index, x0, y0, false);
}
