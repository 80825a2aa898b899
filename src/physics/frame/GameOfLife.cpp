#include "physics/Simulation.h"
#include "physics/tables/ElementIds.h"

#include <cstring>
#include <memory>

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

// Rows are handled 64 pixels to a word: pixel i of a row is bit i % 64 of word i / 64.
constexpr int kLifeRowWords = (kLifeWidth + 63) / 64;
using LifeRowBits = uint64_t[kLifeRowWords];

// Visits the set bits of a row in pixel order, passing each pixel's place in the row. Always inlined: a
// loop of prefetches alone looks free of effects to the optimiser, which then drops calls to it.
template <typename Visit>
[[gnu::always_inline]] inline void ForEachSetBit(const LifeRowBits& bits, Visit visit)
{
    for (int word = 0; word < kLifeRowWords; word++)
    {
        for (uint64_t rest = bits[word]; rest != 0; rest &= rest - 1)
        {
            visit(word * 64 + __builtin_ctzll(rest));
        }
    }
}

// Reads a row of the particle map once: its empty pixels and its LIFE cells as bits, and the rule map
// cleared where the row is empty. A mask rather than a choice clears it: which pixels are empty is a coin
// toss that a branch would miss.
void ReadMapRow(const int32_t* entries, uint8_t* rules, LifeRowBits& empty, LifeRowBits& cells)
{
    for (int word = 0; word < kLifeRowWords; word++)
    {
        const int first = word * 64;
        const int end = first + 64 < kLifeWidth ? first + 64 : kLifeWidth;
        uint64_t emptyBits = 0;
        uint64_t cellBits = 0;
        for (int i = first; i < end; i++)
        {
            const int32_t entry = entries[i];
            rules[i] &= static_cast<uint8_t>(-(entry != 0));
            emptyBits |= static_cast<uint64_t>(entry == 0) << (i - first);
            cellBits |= static_cast<uint64_t>(MapEntryType(entry) == PT_LIFE) << (i - first);
        }
        empty[word] = emptyBits;
        cells[word] = cellBits;
    }
}

// The cells of a row are read in pixel order, far apart in the particle table: asking for those a row's
// bits mark one row ahead keeps many of the reads in flight at once.
[[gnu::always_inline]] inline void PrefetchCells(const Particle* particles, const int32_t* entries,
                                                 const LifeRowBits& bits)
{
    ForEachSetBit(bits,
                  [&](int i)
                  {
                      const Particle& cell = particles[MapEntryIndex(entries[i])];
                      __builtin_prefetch(&cell.ctype);
                      __builtin_prefetch(&cell.tmp);
                  });
}

// Collects the bits of every interior row with collect(y, row), one row ahead of handle(y, row), so that
// what a row's work reads can be fetched while the row before is handled. Collecting a row must not
// depend on the handling of the rows above it.
template <typename Row, typename Collect, typename Handle> void WalkRowsAhead(Collect collect, Handle handle)
{
    Row rows[2];
    collect(kLifeTop, rows[0]);
    for (int y = kLifeTop; y <= kLifeBottom; y++)
    {
        const int slot = (y - kLifeTop) & 1;
        if (y < kLifeBottom)
        {
            collect(y + 1, rows[slot ^ 1]);
        }
        handle(y, rows[slot]);
    }
}

// What a pixel is to a generation. Counted cells were in their full state when it began; fading cells
// were not.
enum LifePixelKind
{
    kOtherPixel,
    kEmptyPixel,
    kCountedCell,
    kFadingCell,
    kLifePixelKinds
};

constexpr int kAliveCounts = 10; // counted cells in a 3 x 3 block, 0..9

// Whether a generation can change a pixel of each kind, by the counted cells in the 3 x 3 block around
// it. A pixel marked here goes through the full per-pixel rules; one left unmarked is certain to be left
// as it is, so only the pixels that may change are visited, still in row order.
struct LifeChanges
{
    uint8_t possible[kLifePixelKinds][kAliveCounts];
};

bool GivesBirth(int birth)
{
    return birth == 2 || birth == 3;
}

bool EndsFullState(int survival)
{
    return survival == 0 || survival == 2;
}

LifeChanges LifeChangesUnder(const int (&rules)[kLifeRuleRows][kLifeRuleColumns], int sharedRule)
{
    LifeChanges changes = {};
    for (int alive = 0; alive < kAliveCounts; alive++)
    {
        changes.possible[kFadingCell][alive] = 1;
        if (sharedRule == kMixedLifeRules)
        {
            changes.possible[kEmptyPixel][alive] = alive != 0;
            changes.possible[kCountedCell][alive] = 1;
        }
        else if (sharedRule != 0)
        {
            const int* rule = rules[sharedRule];
            // An empty pixel has at most eight counted cells around it; a counted cell counts itself, and
            // one that survives keeps its full state, which is gone only under a rule of a single state.
            changes.possible[kEmptyPixel][alive] = alive != 0 && alive <= 8 && GivesBirth(rule[alive]);
            changes.possible[kCountedCell][alive] =
                alive == 0 || EndsFullState(rule[alive - 1]) || rule[kStatesColumn] - 1 < 1;
        }
    }
    return changes;
}

// The number of counted cells in the 3 x 3 block around each pixel of a row, 0..9, as four bit planes.
struct LifeRowCounts
{
    LifeRowBits plane[4];

    int At(int i) const
    {
        const int word = i / 64;
        const int bit = i % 64;
        int count = 0;
        for (int k = 0; k < 4; k++)
        {
            count |= static_cast<int>((plane[k][word] >> bit) & 1) << k;
        }
        return count;
    }
};

// Each pixel's bit moved onto its neighbour to the east (from the west) or to the west (from the east),
// wrapping around the torus. The bits past the row's last pixel must be 0; shifted, they mean nothing.
void ShiftFromWest(const LifeRowBits& bits, LifeRowBits& shifted)
{
    constexpr int lastBit = (kLifeWidth - 1) % 64;
    shifted[0] = (bits[0] << 1) | ((bits[kLifeRowWords - 1] >> lastBit) & 1);
    for (int word = 1; word < kLifeRowWords; word++)
    {
        shifted[word] = (bits[word] << 1) | (bits[word - 1] >> 63);
    }
}

void ShiftFromEast(const LifeRowBits& bits, LifeRowBits& shifted)
{
    constexpr int lastBit = (kLifeWidth - 1) % 64;
    for (int word = 0; word + 1 < kLifeRowWords; word++)
    {
        shifted[word] = (bits[word] >> 1) | (bits[word + 1] << 63);
    }
    shifted[kLifeRowWords - 1] = (bits[kLifeRowWords - 1] >> 1) | ((bits[0] & 1) << lastBit);
}

// A row's set bits summed over each pixel and its two neighbours: a count of 0..3 in two bit planes.
void SumAcross(const LifeRowBits& bits, LifeRowBits& low, LifeRowBits& high)
{
    LifeRowBits west, east;
    ShiftFromWest(bits, west);
    ShiftFromEast(bits, east);
    for (int word = 0; word < kLifeRowWords; word++)
    {
        const uint64_t sides = west[word] ^ east[word];
        low[word] = sides ^ bits[word];
        high[word] = (west[word] & east[word]) | (sides & bits[word]);
    }
}

// Sums the counted cells of the rows above, at and below row r (wrapping) over each pixel's block.
void CountAround(const LifeRowBits* counted, int r, LifeRowCounts& alive)
{
    LifeRowBits low[3], high[3];
    const int rows[3] = {r == 0 ? kLifeHeight - 1 : r - 1, r, r == kLifeHeight - 1 ? 0 : r + 1};
    for (int k = 0; k < 3; k++)
    {
        SumAcross(counted[rows[k]], low[k], high[k]);
    }
    for (int word = 0; word < kLifeRowWords; word++)
    {
        const uint64_t a0 = low[0][word], b0 = low[1][word], c0 = low[2][word];
        const uint64_t a1 = high[0][word], b1 = high[1][word], c1 = high[2][word];
        const uint64_t ones = a0 ^ b0 ^ c0;
        const uint64_t onesCarry = (a0 & b0) | (c0 & (a0 ^ b0));
        const uint64_t twos = a1 ^ b1 ^ c1;
        const uint64_t twosCarry = (a1 & b1) | (c1 & (a1 ^ b1));
        const uint64_t twosAndCarry = twos & onesCarry;
        alive.plane[0][word] = ones;
        alive.plane[1][word] = twos ^ onesCarry;
        alive.plane[2][word] = twosCarry ^ twosAndCarry;
        alive.plane[3][word] = twosCarry & twosAndCarry;
    }
}

// The pixels whose count equals value, from the count's bit planes.
uint64_t CountEquals(const LifeRowCounts& alive, int word, int value)
{
    uint64_t equal = ~uint64_t{0};
    for (int k = 0; k < 4; k++)
    {
        const uint64_t plane = alive.plane[k][word];
        equal &= (value >> k) & 1 ? plane : ~plane;
    }
    return equal;
}

// Marks the pixels of a row that a generation may change, by their kind and their count.
void MarkPossibleChanges(const LifeRowBits& empty, const LifeRowBits& cells, const LifeRowBits& counted,
                         const LifeRowCounts& alive, const LifeChanges& changes, LifeRowBits& changing)
{
    for (int word = 0; word < kLifeRowWords; word++)
    {
        uint64_t byKind[kLifePixelKinds] = {};
        for (int value = 0; value < kAliveCounts; value++)
        {
            const uint64_t equal = CountEquals(alive, word, value);
            for (int kind = kEmptyPixel; kind < kLifePixelKinds; kind++)
            {
                byKind[kind] |= equal & (uint64_t{0} - changes.possible[kind][value]);
            }
        }
        changing[word] = (empty[word] & byKind[kEmptyPixel]) | (counted[word] & byKind[kCountedCell]) |
                         (cells[word] & ~counted[word] & byKind[kFadingCell]);
    }
}
} // namespace

// Every interior row as bits: its empty pixels, its LIFE cells and those of them counted this generation.
struct Simulation::LifeBoard
{
    LifeRowBits empty[kLifeHeight];
    LifeRowBits cells[kLifeHeight];
    LifeRowBits counted[kLifeHeight];
};

// A generation counts, around every pixel, the cells that were in their full state when it began. Those
// cells are marked first, also as bits, 64 pixels to a word; each row's counts are then summed from the
// marked rows above, at and below it, a word at a time, and only the pixels whose kind and count allow a
// change are visited, in row order.
void Simulation::StepGameOfLife()
{
    lifeFrameCounter = 0;
    const auto board = std::make_unique<LifeBoard>();
    const int sharedRule = MarkLifeSources(*board);
    const LifeChanges changes = LifeChangesUnder(lifeRules, sharedRule);
    struct Row
    {
        LifeRowCounts alive;
        LifeRowBits changing;
    };
    WalkRowsAhead<Row>(
        [&](int y, Row& row)
        {
            const int r = y - kLifeTop;
            CountAround(board->counted, r, row.alive);
            MarkPossibleChanges(board->empty[r], board->cells[r], board->counted[r], row.alive, changes,
                                row.changing);
            PrefetchCells(particles, particleMap[y] + kLifeLeft, row.changing);
        },
        [&](int y, const Row& row)
        {
            ForEachSetBit(row.changing,
                          [&](int i) { ChangeLifePixel(kLifeLeft + i, y, row.alive.At(i), sharedRule); });
        });
}

// One pixel of a generation: a birth on an empty pixel, the survival test and fading of a cell. alive is
// the number of counted cells in the 3 x 3 block around the pixel.
void Simulation::ChangeLifePixel(int x, int y, int alive, int sharedRule)
{
    const int32_t entry = particleMap[y][x];
    if (entry == 0)
    {
        if (alive == 0)
        {
            return;
        }
        uint16_t tallies[kLifeNeighbourTallies] = {};
        if (sharedRule == kMixedLifeRules)
        {
            GatherLifeTallies(x, y, tallies);
        }
        else
        {
            tallies[0] = static_cast<uint16_t>(alive);
            tallies[1] = static_cast<uint16_t>((sharedRule << 4) | alive);
        }
        BearLifeCell(x, y, tallies);
        return;
    }
    const int index = MapEntryIndex(entry);
    Particle& cell = particles[index];
    if (alive != 0)
    {
        const int rule = lifeMap[y][x];
        const int states = lifeRules[rule][kStatesColumn];
        const int survival = lifeRules[rule][alive - 1];
        if (EndsFullState(survival) && cell.tmp == states - 1)
        {
            cell.tmp = states - 2;
        }
    }
    if (cell.tmp < 1)
    {
        RemoveParticle(index);
    }
}

// Ages every cell that is not in its full state, drops cells of no known rule and marks the rest in
// lifeSources. Returns the rule every marked cell follows, 0 when none is marked, or kMixedLifeRules.
int Simulation::MarkLifeSources(LifeBoard& board)
{
    int sharedRule = 0;
    WalkRowsAhead<int>(
        [&](int y, int&)
        {
            const int r = y - kLifeTop;
            std::memset(lifeSources[y] + kLifeLeft, 0, kLifeWidth);
            const int32_t* entries = particleMap[y] + kLifeLeft;
            ReadMapRow(entries, lifeMap[y] + kLifeLeft, board.empty[r], board.cells[r]);
            std::memset(board.counted[r], 0, sizeof(board.counted[r]));
            PrefetchCells(particles, entries, board.cells[r]);
        },
        [&](int y, const int&)
        {
            const int r = y - kLifeTop;
            ForEachSetBit(board.cells[r],
                          [&](int i)
                          {
                              const uint64_t bit = uint64_t{1} << (i % 64);
                              switch (MarkLifeCell(kLifeLeft + i, y, sharedRule))
                              {
                              case kEmptyPixel:
                                  board.cells[r][i / 64] &= ~bit;
                                  board.empty[r][i / 64] |= bit;
                                  break;
                              case kCountedCell:
                                  board.counted[r][i / 64] |= bit;
                                  break;
                              default:
                                  break;
                              }
                          });
        });
    return sharedRule;
}

// Returns the kind of pixel the cell leaves: empty when it was dropped.
int Simulation::MarkLifeCell(int x, int y, int& sharedRule)
{
    const int index = MapEntryIndex(particleMap[y][x]);
    Particle& cell = particles[index];
    if (cell.ctype < 0 || cell.ctype >= kLifeRuleCount)
    {
        RemoveParticle(index);
        return kEmptyPixel;
    }
    const int rule = cell.ctype + 1;
    lifeMap[y][x] = static_cast<uint8_t>(rule);
    if (cell.tmp != lifeRules[rule][kStatesColumn] - 1)
    {
        cell.tmp--;
        return kFadingCell;
    }
    lifeSources[y][x] = static_cast<uint8_t>(rule);
    sharedRule = sharedRule == 0 || sharedRule == rule ? rule : kMixedLifeRules;
    return kCountedCell;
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
        if (count >= majority && GivesBirth(birth) && (rule == 0 || candidate < rule))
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
    if (wallMap[y / kCellSize][x / kCellSize] && ClassifyMove(PT_LIFE, x, y, nullptr) == MoveBlocked)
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
