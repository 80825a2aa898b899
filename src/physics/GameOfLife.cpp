#include "physics/ElementIds.h"
#include "physics/Simulation.h"

namespace
{
// The automaton lives on the interior of the field, wrapped into a torus.
constexpr int kLifeLeft = kFieldMargin;
constexpr int kLifeTop = kFieldMargin;
constexpr int kLifeWidth = kFieldWidth - 2 * kFieldMargin;   // 604
constexpr int kLifeHeight = kFieldHeight - 2 * kFieldMargin; // 376
constexpr int kLifeRight = kLifeLeft + kLifeWidth - 1;
constexpr int kLifeBottom = kLifeTop + kLifeHeight - 1;
constexpr int kStatesColumn = 9;

bool TakesPartInLife(int32_t entry)
{
    return entry == 0 || MapEntryType(entry) == PT_LIFE;
}

// Entry 0 counts the alive cells around a pixel; entries 1-8 hold (rule << 4) | count per rule, in order
// of first appearance. A ninth rule only adds to the total.
void AddToTally(uint16_t* tallies, int rule)
{
    tallies[0]++;
    for (int k = 1; k < kLifeNeighbourTallies; k++)
    {
        if (tallies[k] == 0)
        {
            tallies[k] = static_cast<uint16_t>((rule << 4) | 1);
            return;
        }
        if ((tallies[k] >> 4) == rule)
        {
            tallies[k]++;
            return;
        }
    }
}
} // namespace

void Simulation::StepGameOfLife()
{
    lifeFrameCounter = 0;
    for (int y = kLifeTop; y <= kLifeBottom; y++)
    {
        for (int x = kLifeLeft; x <= kLifeRight; x++)
        {
            const int32_t entry = particleMap[y][x];
            if (entry == 0)
            {
                lifeMap[y][x] = 0;
                continue;
            }
            if (MapEntryType(entry) != PT_LIFE)
            {
                continue;
            }
            const int index = MapEntryIndex(entry);
            Particle& cell = particles[index];
            if (cell.ctype < 0 || cell.ctype >= kLifeRuleCount)
            {
                RemoveParticle(index);
                continue;
            }
            const int rule = cell.ctype + 1;
            lifeMap[y][x] = static_cast<uint8_t>(rule);
            if (cell.tmp != lifeRules[rule][kStatesColumn] - 1)
            {
                cell.tmp--;
                continue;
            }
            const int columns[3] = {x == kLifeLeft ? kLifeRight : x - 1, x,
                                    x == kLifeRight ? kLifeLeft : x + 1};
            const int rows[3] = {y == kLifeTop ? kLifeBottom : y - 1, y, y == kLifeBottom ? kLifeTop : y + 1};
            for (int nx : columns)
            {
                for (int ny : rows)
                {
                    if (TakesPartInLife(particleMap[ny][nx]))
                    {
                        AddToTally(lifeCounts[ny][nx], rule);
                    }
                }
            }
        }
    }

    for (int y = kLifeTop; y <= kLifeBottom; y++)
    {
        for (int x = kLifeLeft; x <= kLifeRight; x++)
        {
            const int32_t entry = particleMap[y][x];
            if (!TakesPartInLife(entry))
            {
                continue;
            }
            uint16_t* tallies = lifeCounts[y][x];
            const int alive = tallies[0];
            if (alive != 0)
            {
                if (entry == 0)
                {
                    BearLifeCell(x, y, tallies);
                }
                else
                {
                    Particle& cell = particles[MapEntryIndex(entry)];
                    const int rule = lifeMap[y][x];
                    const int states = lifeRules[rule][kStatesColumn];
                    const int survival = lifeRules[rule][alive - 1];
                    if ((survival == 0 || survival == 2) && cell.tmp == states - 1)
                    {
                        cell.tmp = states - 2;
                    }
                }
                for (int k = 0; k < kLifeNeighbourTallies; k++)
                {
                    tallies[k] = 0;
                }
            }
            if (entry != 0 && particles[MapEntryIndex(entry)].tmp < 1)
            {
                RemoveParticle(MapEntryIndex(entry));
            }
        }
    }
}

// An empty pixel is born into the rule with the smallest row that holds at least half of the alive cells
// around it and gives birth at their number.
void Simulation::BearLifeCell(int x, int y, const uint16_t* tallies)
{
    const int alive = tallies[0];
    const int majority = (alive >> 1) + (alive & 1);
    int rule = 0;
    for (int k = 1; k < kLifeNeighbourTallies && tallies[k] != 0; k++)
    {
        const int candidate = tallies[k] >> 4;
        const int count = tallies[k] & 0xF;
        const int birth = lifeRules[candidate][alive];
        if (count >= majority && (birth == 2 || birth == 3) && (rule == 0 || candidate < rule))
        {
            rule = candidate;
        }
    }
    if (rule == 0)
    {
        return;
    }
    if (elements[PT_LIFE].Available)
    {
        AcquireElement(PT_LIFE);
    }
    if (wallMap[y / kCellSize][x / kCellSize] && ClassifyMove(PT_LIFE, x, y, nullptr) == 0)
    {
        return;
    }
    const int slot = TakeSlot(kCreateWherePossible);
    if (slot < 0)
    {
        return;
    }
    Particle& cell = particles[slot];
    cell = Particle{};
    cell.type = PT_LIFE;
    cell.x = static_cast<float>(x);
    cell.y = static_cast<float>(y);
    cell.temp = elements[PT_LIFE].Temperature;
    cell.ctype = rule - 1;
    cell.tmp = lifeRules[rule][kStatesColumn] - 1;
    if (slot > highestIndex)
    {
        highestIndex = slot;
    }
    particleMap[y][x] = PackMapEntry(PT_LIFE, slot);
    typeCounts[PT_LIFE]++;
}
