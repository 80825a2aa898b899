#include "physics/Simulation.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/particles/ParticleFlags.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Runs of liquid stop one pixel outside the interior.
constexpr int kRunLeftLimit = kFieldMargin - 1;
constexpr int kRunRightLimit = kFieldWidth - kFieldMargin;
// The walk looks at the row above from this row down, and at the row below up to kWalkLowestRow.
constexpr int kWalkHighestRow = kFieldMargin + 1;
constexpr int kWalkLowestRow = kFieldHeight - kFieldMargin - 2;
constexpr int kLiquidFalldown = 2;
// The root of a walk may stand on an already visited particle; every other frame visits a new one.
constexpr size_t kLiquidWalkFrames = kMaxParticles + 1;

// Stacking: a pixel with this many particles may collapse, one with more than kCertainStack always does
// (inside an E-hole only then). Marked pixels get kStackMark added to their count.
constexpr int kStackMinimum = 6;
constexpr int kCertainStack = 1500;
constexpr int kStackChanceRange = 1600;
constexpr int kStackChanceBias = 100;
constexpr int kStackMark = kMaxParticles;
constexpr int kMaxStackRecorded = 51200;
} // namespace

bool Simulation::StartLiquidRun(int x, int y, int index, int originalY, int visitedMark, bool& moved)
{
    if (!IsFieldPixel(x, y) || particleMap[y][x] == 0)
    {
        return false;
    }
    auto isLiquid = [this, y](int px)
    { return elements[MapEntryType(particleMap[y][px])].Falldown == kLiquidFalldown; };
    int x1 = x;
    while (x1 > kRunLeftLimit && isLiquid(x1 - 1))
    {
        x1--;
    }
    int x2 = x;
    while (x2 < kRunRightLimit && isLiquid(x2 + 1))
    {
        x2++;
    }
    bool tryRowAbove = y - 1 > originalY && y - 1 >= 0;
    for (int xx = x1; xx <= x2; xx++)
    {
        Particle& visited = particles[MapEntryIndex(particleMap[y][xx])];
        visited.flags =
            (visited.flags & ~kEqualisedFlag) | (static_cast<uint32_t>(visitedMark) ^ kEqualisedFlag);
        if (tryRowAbove && particleMap[y - 1][xx] == 0 &&
            ClassifyMove(particles[index].type, xx, y - 1, nullptr) != MoveBlocked)
        {
            MoveLiquidTo(index, xx, y - 1);
            moved = true;
            return false;
        }
    }
    liquidWalkStack.push_back({static_cast<int16_t>(x1), static_cast<int16_t>(x2), static_cast<int16_t>(y),
                               static_cast<int16_t>(x1), 0});
    return true;
}

void Simulation::MoveLiquidTo(int index, int x, int y)
{
    Particle& liquid = particles[index];
    int oldX, oldY;
    if (PixelOfParticle(liquid, oldX, oldY) && particleMap[oldY][oldX] != 0 &&
        MapEntryIndex(particleMap[oldY][oldX]) == index)
    {
        particleMap[oldY][oldX] = 0;
    }
    particleMap[y][x] = PackMapEntry(liquid.type, index);
    liquid.x = static_cast<float>(x);
    liquid.y = static_cast<float>(y);
}

int Simulation::EqualiseLiquid(int x, int y, int index, int originalY, int visitedMark)
{
    if (liquidWalkStack.capacity() < kLiquidWalkFrames)
    {
        liquidWalkStack.reserve(kLiquidWalkFrames);
    }
    liquidWalkStack.clear();
    bool moved = false;
    StartLiquidRun(x, y, index, originalY, visitedMark, moved);
    while (!moved && !liquidWalkStack.empty())
    {
        SpanFrame& frame = liquidWalkStack.back();
        bool descended = false;
        while (!descended && !moved && frame.side < 2)
        {
            bool above = frame.side == 0;
            bool sideInRange = above ? frame.y >= kWalkHighestRow : frame.y <= kWalkLowestRow;
            if (!sideInRange || frame.nextX > frame.x2)
            {
                frame.side++;
                frame.nextX = frame.x1;
                continue;
            }
            int nextX = frame.nextX++;
            int nextY = frame.y + (above ? -1 : 1);
            int32_t entry = particleMap[nextY][nextX];
            if (elements[MapEntryType(entry)].Falldown == kLiquidFalldown &&
                (particles[MapEntryIndex(entry)].flags & kEqualisedFlag) ==
                    static_cast<uint32_t>(visitedMark))
            {
                descended = StartLiquidRun(nextX, nextY, index, originalY, visitedMark, moved);
            }
        }
        if (!descended && !moved)
        {
            liquidWalkStack.pop_back();
        }
    }
    return moved ? 0 : 1;
}

void Simulation::ResolveStacking()
{
    stackingCheckPending = 0;
    bool anyMarked = false;
    for (int y = 0; y < kFieldHeight; y++)
    {
        for (int x = 0; x < kFieldWidth; x++)
        {
            int count = pixelCounts[y][x];
            if (count < kStackMinimum)
            {
                continue;
            }
            // E-holes are made to hold crowds.
            bool collapses =
                wallMap[y / kCellSize][x / kCellSize] == WL_EHOLE
                    ? count > kCertainStack
                    : count > kCertainStack || Random() % kStackChanceRange <= count + kStackChanceBias;
            if (collapses)
            {
                pixelCounts[y][x] += kStackMark;
                anyMarked = true;
            }
        }
    }
    if (!anyMarked)
    {
        return;
    }
    for (int i = 0; i <= highestIndex && i < kMaxParticles; i++)
    {
        Particle& particle = particles[i];
        int x, y;
        if (particle.type == 0 || (elements[particle.type].Properties & ELEM_ENERGY) ||
            !PixelOfParticle(particle, x, y) || pixelCounts[y][x] < kStackMark)
        {
            continue;
        }
        if (pixelCounts[y][x] == kStackMark)
        {
            RemoveParticle(i);
            continue;
        }
        int stacked = pixelCounts[y][x] - kStackMark;
        pixelCounts[y][x] = kStackMark;
        if (CreateParticle(i, x, y, PT_NBHL, -1) >= 0)
        {
            particle.temp = kMaxTemperature;
            particle.tmp = std::min(stacked, kMaxStackRecorded);
        }
    }
}
