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
constexpr int kMixedLifeRules = -1;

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

// A generation counts, around every pixel, the cells that were in their full state when it began. Those
// cells are marked first; each row's counts are then summed from the marked rows above, at and below it,
// so a pixel's neighbourhood is read once rather than written to by each of its cells.
void Simulation::StepGameOfLife()
{
    lifeFrameCounter = 0;
    const int sharedRule = MarkLifeSources();
    uint8_t columnCounts[kLifeWidth + 2];
    for (int y = kLifeTop; y <= kLifeBottom; y++)
    {
        const uint8_t* above = lifeSources[y == kLifeTop ? kLifeBottom : y - 1] + kLifeLeft;
        const uint8_t* level = lifeSources[y] + kLifeLeft;
        const uint8_t* below = lifeSources[y == kLifeBottom ? kLifeTop : y + 1] + kLifeLeft;
        for (int i = 0; i < kLifeWidth; i++)
        {
            columnCounts[i + 1] = static_cast<uint8_t>((above[i] != 0) + (level[i] != 0) + (below[i] != 0));
        }
        columnCounts[0] = columnCounts[kLifeWidth];
        columnCounts[kLifeWidth + 1] = columnCounts[1];

        for (int x = kLifeLeft; x <= kLifeRight; x++)
        {
            const int32_t entry = particleMap[y][x];
            if (!TakesPartInLife(entry))
            {
                continue;
            }
            const int column = x - kLifeLeft + 1;
            const int alive = columnCounts[column - 1] + columnCounts[column] + columnCounts[column + 1];
            if (entry == 0)
            {
                if (alive == 0)
                {
                    continue;
                }
                uint16_t tallies[kLifeNeighbourTallies] = {};
                if (sharedRule == kMixedLifeRules)
                {
                    GatherLifeTallies(x, y, tallies);
                    BearLifeCell(x, y, tallies);
                }
                else
                {
                    const int birth = lifeRules[sharedRule][alive];
                    if (birth == 2 || birth == 3)
                    {
                        tallies[0] = static_cast<uint16_t>(alive);
                        tallies[1] = static_cast<uint16_t>((sharedRule << 4) | alive);
                        BearLifeCell(x, y, tallies);
                    }
                }
                continue;
            }
            const int index = MapEntryIndex(entry);
            Particle& cell = particles[index];
            if (alive != 0)
            {
                const int rule = lifeMap[y][x];
                const int states = lifeRules[rule][kStatesColumn];
                const int survival = lifeRules[rule][alive - 1];
                if ((survival == 0 || survival == 2) && cell.tmp == states - 1)
                {
                    cell.tmp = states - 2;
                }
            }
            if (cell.tmp < 1)
            {
                RemoveParticle(index);
            }
        }
    }
}

// Ages every cell that is not in its full state, drops cells of no known rule and marks the rest in
// lifeSources. Returns the rule every marked cell follows, 0 when none is marked, or kMixedLifeRules.
int Simulation::MarkLifeSources()
{
    int sharedRule = 0;
    for (int y = kLifeTop; y <= kLifeBottom; y++)
    {
        for (int x = kLifeLeft; x <= kLifeRight; x++)
        {
            lifeSources[y][x] = 0;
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
            lifeSources[y][x] = static_cast<uint8_t>(rule);
            sharedRule = sharedRule == 0 || sharedRule == rule ? rule : kMixedLifeRules;
        }
    }
    return sharedRule;
}

// The tallies of a pixel among cells of several rules. An empty pixel has at most eight cells around
// it, so every rule finds a slot and the order they enter in does not change the birth.
void Simulation::GatherLifeTallies(int x, int y, uint16_t* tallies) const
{
    const int rows[3] = {y == kLifeTop ? kLifeBottom : y - 1, y, y == kLifeBottom ? kLifeTop : y + 1};
    const int columns[3] = {x == kLifeLeft ? kLifeRight : x - 1, x, x == kLifeRight ? kLifeLeft : x + 1};
    for (int ny : rows)
    {
        for (int nx : columns)
        {
            if (lifeSources[ny][nx] != 0)
            {
                AddToTally(tallies, lifeSources[ny][nx]);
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
