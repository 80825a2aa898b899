#include "physics/Simulation.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

namespace
{
// A conductive wall cell takes power while its electricity is at most this, and is filled to
// kPoweredCell.
constexpr uint8_t kFillableElectricity = 7;
constexpr uint8_t kPoweredCell = 16;
// Every frame on the wall flood's stack has powered a cell of its own.
constexpr size_t kWallFloodFrames = kCellsWide * kCellsHigh;
constexpr uint8_t kSideAbove = 0;
constexpr uint8_t kSidesDone = 2;
} // namespace

bool Simulation::CellConducts(int cx, int cy) const
{
    if (cx < 0 || cx >= kCellsWide || cy < 0 || cy >= kCellsHigh)
    {
        return false;
    }
    switch (wallMap[cy][cx])
    {
    case WL_CNDTW:
    case WL_EWALL:
    case WL_DTECT:
    case WL_LIQD:
    case WL_CNDTR:
    case WL_EHOLE:
        return true;
    default:
        return false;
    }
}

bool Simulation::StartWallSpan(int cx, int cy)
{
    auto fillable = [this](int x, int y)
    { return CellConducts(x, y) && electricMap[y][x] <= kFillableElectricity; };
    if (!fillable(cx, cy))
    {
        return false;
    }
    int x1 = cx;
    while (x1 > 0 && fillable(x1 - 1, cy))
    {
        x1--;
    }
    int x2 = cx;
    while (x2 < kCellsWide - 1 && fillable(x2 + 1, cy))
    {
        x2++;
    }
    for (int x = x1; x <= x2; x++)
    {
        electricMap[cy][x] = kPoweredCell;
    }
    wallFloodStack.push_back({static_cast<int16_t>(x1), static_cast<int16_t>(x2), static_cast<int16_t>(cy),
                              static_cast<int16_t>(x1), kSideAbove});
    return true;
}

// A one-cell vertical wire crossing the span's row towards direction: the flood jumps over the crossing
// line to the wire's cell beyond it.
bool Simulation::WallCrossingJump(const SpanFrame& frame, int direction) const
{
    int next = frame.y + direction;
    int beyond = frame.y + 2 * direction;
    bool inRange = direction < 0 ? frame.y > 1 : frame.y < kCellsHigh - 2;
    return frame.x1 == frame.x2 && inRange && CellConducts(frame.x1 - 1, next) &&
           CellConducts(frame.x1, next) && CellConducts(frame.x1 + 1, next) &&
           !CellConducts(frame.x1 - 1, beyond) && !CellConducts(frame.x1 + 1, beyond) &&
           CellConducts(frame.x1, beyond);
}

// Whether cell x of the row towards direction lies on a one-cell vertical wire that passes through the
// span's row and so belongs to another wire.
bool Simulation::WallOnCrossingWire(const SpanFrame& frame, int x, int direction) const
{
    int next = frame.y + direction;
    int behind = frame.y - direction;
    // The flood upward only looks behind a span that has a row below it.
    if (x == frame.x1 || x == frame.x2 || (direction < 0 && frame.y >= kCellsHigh - 1))
    {
        return false;
    }
    return !CellConducts(x - 1, next) && !CellConducts(x + 1, next) && !CellConducts(x - 1, behind) &&
           !CellConducts(x + 1, behind) && CellConducts(x, behind);
}

// Goes on with the span on top of the stack; returns true when it started a new span above it.
bool Simulation::ContinueWallFlood(SpanFrame& frame)
{
    while (frame.side != kSidesDone)
    {
        int direction = frame.side == kSideAbove ? -1 : 1;
        bool rowExists = direction < 0 ? frame.y > 0 : frame.y < kCellsHigh - 1;
        if (frame.nextX == frame.x1 && WallCrossingJump(frame, direction))
        {
            // Marks the side as scanned before the jump, which is all this side does.
            frame.nextX = static_cast<int16_t>(frame.x2 + 1);
            if (StartWallSpan(frame.x1, frame.y + 2 * direction))
            {
                return true;
            }
            continue;
        }
        if (!rowExists || frame.nextX > frame.x2)
        {
            frame.side++;
            frame.nextX = frame.x1;
            continue;
        }
        int x = frame.nextX++;
        int y = frame.y + direction;
        if (!WallOnCrossingWire(frame, x, direction) && StartWallSpan(x, y))
        {
            return true;
        }
    }
    return false;
}

void Simulation::ElectrifyWalls(int cx, int cy)
{
    if (wallFloodStack.capacity() < kWallFloodFrames)
    {
        wallFloodStack.reserve(kWallFloodFrames);
    }
    wallFloodStack.clear();
    StartWallSpan(cx, cy);
    while (!wallFloodStack.empty())
    {
        if (!ContinueWallFlood(wallFloodStack.back()))
        {
            wallFloodStack.pop_back();
        }
    }
}

bool Simulation::SparkConductorAt(int x, int y, int type)
{
    if (!IsFieldPixel(x, y) || particleMap[y][x] == 0 || MapEntryType(particleMap[y][x]) != type)
    {
        return false;
    }
    int index = MapEntryIndex(particleMap[y][x]);
    Particle& conductor = particles[index];
    if (conductor.type != type || conductor.life != 0)
    {
        return false;
    }
    conductor.ctype = type;
    ChangeParticleType(index, x, y, PT_SPRK);
    conductor.life = kSparkLife;
    return true;
}

void Simulation::SparkPscnAt(int x, int y)
{
    auto holds = [this](int px, int py, int type)
    { return IsFieldPixel(px, py) && particleMap[py][px] != 0 && MapEntryType(particleMap[py][px]) == type; };
    if (holds(x, y, PT_PSCN) && (holds(x, y - 1, PT_NSCN) || holds(x, y + 1, PT_NSCN) ||
                                 holds(x - 1, y, PT_NSCN) || holds(x + 1, y, PT_NSCN)))
    {
        SparkConductorAt(x, y, PT_PSCN);
    }
}
