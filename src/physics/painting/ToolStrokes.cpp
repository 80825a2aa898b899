/*
 * Applies tools to pixels and writes particle properties, singly or over a connected region. Tool
 * stamps, lines and boxes all come down to ApplyToolAt, which does the checking. FillProperty
 * first collects the indices of touching particles of one type, then hands each to
 * SetParticleProperty, which asks WritableProperty before writing and keeps the particle maps in
 * step with type and position.
 */
#include "physics/Simulation.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/painting/BrushStamp.h"
#include "physics/painting/CoordStackOverflowException.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/sim_tools/SimTool.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <new>
#include <vector>

namespace
{
// Property values travel as an int holding the raw word; 0x3F800000, for example, comes back as
// 1.0.
float FloatFromBits(int bits)
{
    float asFloat;
    std::memcpy(&asFloat, &bits, sizeof(asFloat));
    return asFloat;
}

// The property fill reaches columns 3..608 and rows 4..379 from a start inside them.
constexpr SpanFillLimits kPropertyFillLimits = {3, kFieldWidth - 4, 4, kFieldHeight - 5};

// Whether value may be stored in the particle field at fieldOffset of the given kind: the field list
// must hold that field with that kind, the kind must be stored as one 32-bit word, and the value must
// be one the field can hold.
bool WritableProperty(int fieldOffset, int kind, int value)
{
    if (kind != FieldElementOrInteger && kind != FieldSignedInteger && kind != FieldUnsignedInteger &&
        kind != FieldFloat)
    {
        return false;
    }
    for (const FieldDescriptor& field : Particle::Fields())
    {
        // Offset and kind must both match, so an offset into the middle of a field, or a float
        // written as an integer, is refused.
        if (static_cast<int>(field.offset) != fieldOffset || field.kind != kind)
        {
            continue;
        }
        if (field.offset == offsetof(Particle, type))
        {
            return value >= 0 && value < kElementSlots;
        }
        if (kind == FieldFloat)
        {
            // Infinities and not-a-number are refused for every float field.
            return std::isfinite(FloatFromBits(value));
        }
        return true;
    }
    return false;
}
} // namespace

// Returns 0 when the tool id is out of range, its slot is empty or the pixel is off the field;
// otherwise the tool's own result.
int Simulation::ApplyToolAt(int toolId, int x, int y, float strength)
{
    if (toolId < 0 || static_cast<size_t>(toolId) >= tools.size() || !tools[toolId] || !IsFieldPixel(x, y))
    {
        return 0;
    }
    return tools[toolId]->Apply(this, ParticleAtPixel(x, y), x, y, strength);
}

int Simulation::ApplyToolStamp(int x, int y, int toolId, Brush* brush, float strength)
{
    if (brush)
    {
        ForEachBrushPixel(*brush, x, y, BrushRows::TopDown,
                          [&](int px, int py) { ApplyToolAt(toolId, px, py, strength); });
    }
    return 0;
}

// Stamps of a wide brush overlap, so a pixel can receive the tool several times in one line.
void Simulation::ApplyToolLine(int x1, int y1, int x2, int y2, int toolId, float strength, Brush* brush)
{
    if (!brush)
    {
        return;
    }
    auto stamp = [&](int x, int y) { ApplyToolStamp(x, y, toolId, brush, strength); };
    StampAlongLine(x1, y1, x2, y2, BrushHasZeroRadius(*brush) ? StepStamp::WithinEnd : StepStamp::Never,
                   stamp);
}

void Simulation::ApplyToolBox(int x1, int y1, int x2, int y2, int toolId, float strength)
{
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); y++)
    {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); x++)
        {
            if (IsFieldPixel(x, y))
            {
                ApplyToolAt(toolId, x, y, strength);
            }
        }
    }
}

void Simulation::ThrowCoordStackOverflow()
{
    throw CoordStackOverflowException();
}

// Returns false when the write is refused. Free slots are refused because their life field links
// the free list, which a write could break.
bool Simulation::SetParticleProperty(int index, int fieldOffset, int value, int kind)
{
    if (index < 0 || index >= kMaxParticles || particles[index].type == 0 ||
        !WritableProperty(fieldOffset, kind, value))
    {
        return false;
    }
    Particle& particle = particles[index];
    char* field = reinterpret_cast<char*>(&particle) + fieldOffset;
    switch (fieldOffset)
    {
    case offsetof(Particle, type):
    {
        int x, y;
        if (PixelOfParticle(particle, x, y))
        {
            // The map entry packs the type beside the index, so a bare write to the field would
            // leave the map with the old type.
            ChangeParticleType(index, x, y, value);
        }
        return true;
    }
    case offsetof(Particle, tmp):
        // A fighter's tmp is the number of its record: rewriting it would part the two.
        if (particle.type == PT_FIGH)
        {
            return false;
        }
        std::memcpy(field, &value, sizeof(value));
        return true;
    case offsetof(Particle, temp):
        particle.temp = ClampTemperature(FloatFromBits(value));
        return true;
    case offsetof(Particle, x):
    case offsetof(Particle, y):
    {
        int extent = fieldOffset == offsetof(Particle, x) ? kFieldWidth : kFieldHeight;
        // Checked before unmapping, so a refused position leaves the particle mapped as it was.
        if (!PositionOnField(FloatFromBits(value), extent))
        {
            return false;
        }
        // Unmapping needs the old position still in place; the particle is mapped again only after
        // the new coordinate is stored.
        UnmapParticle(index);
        std::memcpy(field, &value, sizeof(value));
        int x, y;
        PixelOfParticle(particle, x, y);
        MapParticle(index, x, y, particle.type);
        return true;
    }
    default:
        std::memcpy(field, &value, sizeof(value));
        return true;
    }
}

// Returns 1 when particles were reached, 0 when there was nothing to fill, and -1 when the search
// ran out of memory or stack. A failed search writes nothing.
int Simulation::FillProperty(int x, int y, int fieldOffset, int value, int kind)
{
    if (!IsFieldPixel(x, y))
    {
        return 0;
    }
    // Where a particle and a photon share the pixel, the particle decides the type.
    int startEntry = particleMap[y][x] != 0 ? particleMap[y][x] : photonMap[y][x];
    int filled = MapEntryType(startEntry);
    if (filled == 0)
    {
        return 0;
    }
    // Energy elements are looked up in the photon map, so the fill follows one map throughout.
    const int32_t(*filledMap)[kFieldWidth] =
        (elements[filled].Properties & ELEM_ENERGY) ? photonMap : particleMap;
    // The whole region is found before anything is written, so that a write that changes a particle's
    // type or position cannot steer the fill.
    std::vector<int> reached;
    try
    {
        fillWorkspace.BeginPixelFill();
        fillWorkspace.FillSpans(
            x, y, kPropertyFillLimits,
            [&](int px, int py) { return MapEntryType(filledMap[py][px]) == filled; },
            [&](int x1, int x2, int row)
            {
                for (int px = x1; px <= x2; px++)
                {
                    // A map entry names one particle, so others stacked on the same pixel are not
                    // collected.
                    reached.push_back(MapEntryIndex(filledMap[row][px]));
                }
            });
    }
    catch (const std::bad_alloc&)
    {
        std::cerr << "Property fill: out of memory" << std::endl;
        return -1;
    }
    catch (const CoordStackOverflowException& overflow)
    {
        std::cerr << overflow.what() << std::endl;
        return -1;
    }
    for (int index : reached)
    {
        // A refused write is passed over and does not change the fill's result.
        SetParticleProperty(index, fieldOffset, value, kind);
    }
    return reached.empty() ? 0 : 1;
}
