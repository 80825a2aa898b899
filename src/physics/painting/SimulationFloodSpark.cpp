/*
 * Fills a connected region of one conductor, or of empty pixels, span by span. FloodSpark pops
 * packed coordinates off floodStack, widens each into a horizontal span, calls CreateParticle
 * along it, then pushes the fillable pixels of the rows above and below. IsFillableWirePixel
 * decides where the fill may go; IsWirePixel also counts sparked wire, so crossings are still
 * recognised after part of them has been converted.
 */
#include "physics/Simulation.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

namespace
{
// Spans stop this far from the field's edges, where no particle lives.
constexpr int kSpanLeftLimit = 4;
constexpr int kSpanRightLimit = kFieldWidth - kFieldMargin;
constexpr int kTopRow = 5;
constexpr int kBottomRow = kFieldHeight - kFieldMargin - 1;
constexpr size_t kMaxFloodEntries = kMaxParticles - 1;
} // namespace

// A piece of the wire: the conductor itself, or a spark that was made from it.
bool Simulation::IsWirePixel(int x, int y, int conductor) const
{
    int32_t entry = particleMap[y][x];
    if (entry == 0)
    {
        return conductor == 0;
    }
    const Particle& particle = particles[MapEntryIndex(entry)];
    return MapEntryType(entry) == conductor ||
           (MapEntryType(entry) == PT_SPRK && particle.ctype == conductor);
}

// Stricter than IsWirePixel: a spark, or a conductor whose life is not 0, stops the fill.
bool Simulation::IsFillableWirePixel(int x, int y, int conductor) const
{
    int32_t entry = particleMap[y][x];
    if (entry == 0)
    {
        return conductor == 0;
    }
    return MapEntryType(entry) == conductor && particles[MapEntryIndex(entry)].life == 0;
}

// Returns 1 when a particle was created, and also when the start is off the field or not fillable;
// 0 when the fill created nothing or found no wire to start from; -1 when the stack limit is
// passed, with the spans done so far left in place.
int Simulation::FloodSpark(int x, int y, int fill, int conductor)
{
    if (!IsFieldPixel(x, y))
    {
        return 1;
    }
    int wire = conductor;
    if (wire == -1)
    {
        // With conductor -1, a fill that names an element spreads through empty pixels; otherwise
        // the start pixel's own type is the wire.
        if ((fill & 0xFF) != 0)
        {
            wire = 0;
        }
        else if (particleMap[y][x] == 0)
        {
            return 0;
        }
        else
        {
            wire = MapEntryType(particleMap[y][x]);
        }
    }
    if (!IsFillableWirePixel(x, y, wire))
    {
        return 1;
    }
    auto isWire = [this, wire](int px, int py) { return IsWirePixel(px, py, wire); };
    auto fillable = [this, wire](int px, int py) { return IsFillableWirePixel(px, py, wire); };
    floodStack.clear();
    auto push = [this](int px, int py)
    {
        floodStack.push_back(static_cast<uint32_t>(px) | static_cast<uint32_t>(py) << 16);
        return floodStack.size() <= kMaxFloodEntries;
    };
    int result = 0;
    push(x, y);
    while (!floodStack.empty())
    {
        uint32_t packed = floodStack.back();
        floodStack.pop_back();
        int spanY = static_cast<int>(packed >> 16);
        int x1 = static_cast<int>(packed & 0xFFFF);
        int x2 = x1;
        // The test reads x1 - 1, so a span can widen to column 3 but no further.
        while (x1 >= kSpanLeftLimit && fillable(x1 - 1, spanY))
        {
            x1--;
        }
        while (x2 < kSpanRightLimit && fillable(x2 + 1, spanY))
        {
            x2++;
        }
        for (int px = x1; px <= x2; px++)
        {
            if (CreateParticle(-1, px, spanY, fill & 0xFF, fill >> 8) >= 0)
            {
                result = 1;
            }
        }
        // A one-pixel wire that crosses a line jumps over it; the line itself belongs to another wire.
        for (int direction : {-1, 1})
        {
            if (direction < 0 ? spanY < kTopRow : spanY >= kBottomRow)
            {
                continue;
            }
            int next = spanY + direction;
            int beyond = spanY + 2 * direction;
            int behind = spanY - direction;
            // Going down from (50, 20), pixels 49..51 of row 21 must be wire and, of those
            // columns, only 50 in row 22; the fill then resumes at (50, 22).
            if (x1 == x2 && isWire(x1 - 1, next) && isWire(x1, next) && isWire(x1 + 1, next) &&
                !isWire(x1 - 1, beyond) && !isWire(x1 + 1, beyond) && isWire(x1, beyond))
            {
                if (fillable(x1, beyond) && !push(x1, beyond))
                {
                    return -1;
                }
                continue;
            }
            bool behindInField = direction > 0 || spanY < kBottomRow;
            for (int px = x1; px <= x2; px++)
            {
                if (!fillable(px, next))
                {
                    continue;
                }
                // A lone wire pixel behind the span's interior means another wire crosses here, so
                // the fill does not turn into it. The end pixels are exempt, which lets corners be
                // followed.
                bool crossingWire = px != x1 && px != x2 && behindInField && isWire(px, behind) &&
                                    !isWire(px - 1, behind) && !isWire(px + 1, behind);
                if (!crossingWire && !push(px, next))
                {
                    return -1;
                }
            }
        }
    }
    return result;
}
