// The liquids' sideways scan, and its shortcuts: a liquid that finds no way along its velocity looks
// along its rows for the nearest place to flow into, passing through its own kind.
//
// The rule:
//   ScanLiquidSideways      tries column after column, and leaves the columns it can pass without a try to
//                           the two shortcuts it calls;
//   FollowLiquidDown        the fall through its own kind after a sideways move.
// Its shortcuts, each answering as the rule would and tested against a literal reading of it
// (ParticleMovement.EveryDropInABodyOfLiquidMovesAsTheRuleReads):
//   ScanMeetsOnlyOwnLiquid  the whole scan of a drop inside its body, which finds no place (the settling
//                           of MovePowderOrLiquid asks it before it enters the scan);
//   PassOwnLiquid           the columns where both rows hold the liquid;
//   PassRefusedColumns      the columns where the clear pixel's row holds the liquid and the target's row
//                           refuses the drop outright (RefusedByRareRule, out of line, for walls and the
//                           rules that depend on the occupant).

#include "physics/movement/MovementStep.h"

#include "physics/Simulation.h"
#include "physics/frame/EntryLanes.h"
#include "physics/frame/ParticleVisit.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
// Columns a liquid's sideways scan passes at once through its own kind; two cells wide.
constexpr int kPassWindow = 2 * kCellSize;

static_assert(sizeof(EntryLanes) == kCellSize * sizeof(int32_t), "a cell's entries fill the lanes");

// The lanes of a cell's columns from, and up to, the column at each place in the cell.
constexpr uint32_t kAll = ~0u;
constexpr EntryLanes kColumnsFrom[kCellSize] = {
    {kAll, kAll, kAll, kAll}, {0, kAll, kAll, kAll}, {0, 0, kAll, kAll}, {0, 0, 0, kAll}};
constexpr EntryLanes kColumnsUpTo[kCellSize] = {
    {kAll, 0, 0, 0}, {kAll, kAll, 0, 0}, {kAll, kAll, kAll, 0}, {kAll, kAll, kAll, kAll}};

// The columns a sideways scan from column clearX may try, lowest up to beyond - 1: as far as its reach
// on either side, on the field. The rule and the shortcut that answers a whole scan bound it alike.
struct ScanColumns
{
    int lowest, beyond;
};

ScanColumns ScanColumnsFrom(int clearX, int reach)
{
    return {std::max(clearX - reach, 0), std::min(clearX + reach, kFieldWidth)};
}

// Whether a cell where the liquid stands lets the scan, or the fall after it, go on through: an open cell
// or a streamline.
bool OpensForLiquid(int wall)
{
    return wall == WL_ERASE || wall == WL_STRM;
}
} // namespace

// Looks along the row for the nearest place the liquid can flow into, passing through its own kind: at
// each column from the clear pixel on, it tries the target's row and then, when it differs, the clear
// pixel's row, skipping a row that holds the liquid in an open cell; it goes on past the column while the
// clear pixel's row holds the liquid there in a cell open to liquids. The columns it would pass without
// changing anything are skipped by PassOwnLiquid and PassRefusedColumns, below.
// Returns 1 when it moved, -1 when the move removed it, 0 when no place was found.
int Simulation::ScanLiquidSideways(ParticleVisit& visit, const MoveTarget& target, int side, int reach)
{
    const int type = visit.type;
    const int index = visit.index;
    const int clearX = target.clearPixelX;
    const int clearY = target.clearPixelY;
    const auto [lowest, beyond] = ScanColumnsFrom(clearX, reach);
    for (int column = clearX + side; column >= lowest && column < beyond; column += side)
    {
        column = PassOwnLiquid(type, column, side, lowest, beyond, target.pixelY, clearY);
        if (column < lowest || column >= beyond)
        {
            break;
        }
        column = PassRefusedColumns(visit, column, side, lowest, beyond, target.pixelY, clearY);
        if (column < lowest || column >= beyond)
        {
            break;
        }
        int result = 0;
        if (!HoldsTypeInOpenCell(column, target.pixelY, type))
        {
            result = MoveUnlessRefusedAs(type, index, visit.x, visit.y, static_cast<float>(column), target.y);
        }
        if (result == 0 && target.pixelY != clearY && !HoldsTypeInOpenCell(column, clearY, type))
        {
            result =
                MoveUnlessRefusedAs(type, index, visit.x, visit.y, static_cast<float>(column), target.clearY);
        }
        if (particles[index].type == 0)
        {
            return -1;
        }
        if (result == 1)
        {
            FollowLiquidDown(index, type, reach);
            return particles[index].type == 0 ? -1 : 1;
        }
        if (result != 0)
        {
            return -1;
        }
        if (!IsFieldPixel(column, clearY) || MapEntryType(particleMap[clearY][column]) != type ||
            !OpensForLiquid(wallMap[clearY / kCellSize][column / kCellSize]))
        {
            return 0;
        }
    }
    return 0;
}

// Shortcut of ScanLiquidSideways as a whole, for its answer 0 without a try: whether a liquid's sideways
// scan from column clearX meets only its own kind as far as it reaches, rows y and otherY holding type in
// open cells at every column it would pass, so that it tries none and finds no place. The common case in
// a body of liquid, answered here four columns, one cell, at a time, without the scan's target or bounds
// checks at each column. It may answer false where the scan would find nothing, never the other way.
// Rows y and otherY are on the field, and so is clearX.
bool Simulation::ScanMeetsOnlyOwnLiquid(int type, int clearX, int side, int reach, int y, int otherY) const
{
    // The columns the scan steps through, as ScanLiquidSideways bounds them: none where the reach is not
    // positive. The side is a fresh draw, which a branch would mispredict at every other drop: each end
    // is the left scan's, moved by a distance kept only rightwards.
    const int rightwards = -static_cast<int>(side > 0);
    const auto [lowest, beyond] = ScanColumnsFrom(clearX, reach);
    const int leftLast = clearX - 1;
    const int first = lowest + ((clearX + 1 - lowest) & rightwards);
    const int last = leftLast + ((beyond - 1 - leftLast) & rightwards);
    if (first > last)
    {
        return true;
    }
    const int32_t* row = particleMap[y];
    const int32_t* otherRow = particleMap[otherY];
    const uint8_t* walls = wallMap[static_cast<unsigned>(y) / kCellSize];
    const uint8_t* otherWalls = wallMap[static_cast<unsigned>(otherY) / kCellSize];
    const EntryLanes types = EntryLanes{} + static_cast<uint32_t>(type);
    // Nonzero where an entry's low byte is not type, or where a cell has a wall (an open cell has
    // WL_ERASE, 0).
    auto cellEntries = [&](unsigned cell) __attribute__((always_inline))
    {
        return (LoadEntryLanes(row + cell * kCellSize) ^ types) |
               (LoadEntryLanes(otherRow + cell * kCellSize) ^ types);
    };
    auto cellWalls = [&](unsigned cell) __attribute__((always_inline))
    {
        return walls[cell] | otherWalls[cell];
    };
    const unsigned firstCell = static_cast<unsigned>(first) / kCellSize;
    const unsigned lastCell = static_cast<unsigned>(last) / kCellSize;
    // The end cells count only their columns in reach; when both are one cell, either's columns are
    // asked, which can only send more scans the full way.
    EntryLanes mismatch = (cellEntries(firstCell) & kColumnsFrom[static_cast<unsigned>(first) % kCellSize]) |
                          (cellEntries(lastCell) & kColumnsUpTo[static_cast<unsigned>(last) % kCellSize]);
    uint32_t walled = cellWalls(firstCell) | cellWalls(lastCell);
    for (unsigned cell = firstCell + 1; cell < lastCell; cell++)
    {
        mismatch |= cellEntries(cell);
        walled |= cellWalls(cell);
    }
    // The walls join the same fold: one test for nearly every drop at rest, where a second cost more.
    mismatch &= 0xFF;
    uint64_t halves[2];
    std::memcpy(halves, &mismatch, sizeof halves);
    return (halves[0] | halves[1] | walled) == 0;
}

// Shortcut of ScanLiquidSideways's columns: the first column from column on (stepping by side, within
// lowest..beyond - 1) where the scan has something to try, where row y, or row otherY when it differs,
// does not hold type in an open cell. In between the scan tries neither row and goes on, an open cell
// being open to liquids: the common case in a body of liquid, which is passed a window of columns at a
// time, two entries to a word, before the last columns are looked at one by one.
int Simulation::PassOwnLiquid(int type, int column, int side, int lowest, int beyond, int y, int otherY) const
{
    if (column < lowest || column >= beyond || !IsFieldPixel(column, y) || !IsFieldPixel(column, otherY))
    {
        return column;
    }
    const int32_t* row = particleMap[y];
    const int32_t* otherRow = particleMap[otherY];
    const uint8_t* walls = wallMap[static_cast<unsigned>(y) / kCellSize];
    const uint8_t* otherWalls = wallMap[static_cast<unsigned>(otherY) / kCellSize];
    // Zero where both rows hold type in an open cell at the column: the type is an entry's low byte, and
    // an open cell has no wall (WL_ERASE is 0). Columns are on the field here.
    auto mismatch = [&](int at)
    {
        const unsigned cell = static_cast<unsigned>(at) / kCellSize;
        return (static_cast<uint32_t>((row[at] ^ type) | (otherRow[at] ^ type)) & 0xFF) | walls[cell] |
               otherWalls[cell];
    };
    // A window lies in three cells at most: those of its first, fifth and last column.
    auto windowHolds = [&](int first)
    {
        const unsigned cell = static_cast<unsigned>(first) / kCellSize;
        const unsigned lastCell = static_cast<unsigned>(first + kPassWindow - 1) / kCellSize;
        const uint64_t walled = walls[cell] | walls[cell + 1] | walls[lastCell] | otherWalls[cell] |
                                otherWalls[cell + 1] | otherWalls[lastCell];
        // Two entries a word: the type in both low bytes.
        const uint64_t types = static_cast<uint64_t>(type) * 0x100000001u;
        uint64_t any = 0;
        for (int at = first; at < first + kPassWindow; at += 2)
        {
            uint64_t pair, otherPair;
            std::memcpy(&pair, row + at, sizeof pair);
            std::memcpy(&otherPair, otherRow + at, sizeof otherPair);
            any |= (pair ^ types) | (otherPair ^ types);
        }
        return ((any & 0x000000FF000000FFu) | walled) == 0;
    };
    // Right beside the particle the scan most often meets other matter at once.
    if (mismatch(column) != 0)
    {
        return column;
    }
    column += side;
    for (;;)
    {
        const int first = side > 0 ? column : column - (kPassWindow - 1);
        if (first < lowest || first + kPassWindow > beyond || !windowHolds(first))
        {
            break;
        }
        column += side * kPassWindow;
    }
    while (column >= lowest && column < beyond && mismatch(column) == 0)
    {
        column += side;
    }
    return column;
}

// Shortcut of ScanLiquidSideways's columns: the first column from column on (as PassOwnLiquid steps)
// where the scan may act. Columns where row otherY holds the liquid in an open cell, and row y holds it
// too or refuses the particle outright (as RefusesOutrightAs answers by MoveRuleOnField), change nothing
// and the scan goes on past them. Liquid resting on a powder meets such a column at every step, which is
// answered here without entering the scan's full try, with the mover's rules looked up once, and the
// four columns of a cell at once where the cell lies wholly in reach.
int Simulation::PassRefusedColumns(const ParticleVisit& visit, int column, int side, int lowest, int beyond,
                                   int y, int otherY) const
{
    if (column < lowest || column >= beyond || !IsFieldPixel(column, y) || !IsFieldPixel(column, otherY))
    {
        return column;
    }
    // A refusal changes nothing, so the mover's type stays what it was at the first column.
    const int type = visit.type;
    const int mover = particles[visit.index].type;
    const bool refusable = edgeMode != EdgeLoop && MayBeRefusedOutright(mover);
    // A move to the particle's own pixel is never refused outright.
    const int ownColumn = y == visit.y ? visit.x : -1;
    const int32_t* row = particleMap[y];
    const int32_t* otherRow = particleMap[otherY];
    const uint8_t* walls = wallMap[static_cast<unsigned>(y) / kCellSize];
    const uint8_t* otherWalls = wallMap[static_cast<unsigned>(otherY) / kCellSize];
    // Columns lowest..beyond - 1 are on the field; stepping by one from inside, the scan ends on stop.
    const int stop = side > 0 ? beyond : lowest - 1;
    const uint8_t* rules = refusable ? moveTable[mover] : nullptr;
    auto passesColumn = [&](int at) __attribute__((always_inline))
    {
        const unsigned cell = static_cast<unsigned>(at) / kCellSize;
        if (MapEntryType(otherRow[at]) != type || otherWalls[cell] != WL_ERASE)
        {
            return false;
        }
        const int32_t entry = row[at];
        const int wall = walls[cell];
        if (MapEntryType(entry) == type && wall == WL_ERASE)
        {
            return true;
        }
        if (!refusable || at == ownColumn)
        {
            return false;
        }
        // Liquid on the floor of the field meets a solid wall below it at every column.
        if (WallBlocksEveryType(wall))
        {
            return true;
        }
        // MoveRuleOnField's answer, its common cases here: an open cell and a plain rule.
        const bool open = wall == WL_ERASE;
        const int occupant = OccupantType(entry);
        const int rule = rules[occupant];
        return open && rule != MoveSpecial
                   ? rule == MoveBlocked
                   : RefusedByRareRule(mover, (entry & ~0xFF) | occupant, at, y, rule);
    };
    // Whether passesColumn holds for all four columns of the cell, answered at once for its common cases:
    // the liquid in an open cell in row otherY, and in row y a solid wall, or in an open cell the liquid
    // or occupants whose plain rule refuses the particle. False where a column needs a closer look.
    const EntryLanes types = EntryLanes{} + static_cast<uint32_t>(type);
    auto cellPasses = [&](unsigned cell) __attribute__((always_inline))
    {
        const int32_t* entries = row + cell * kCellSize;
        if (otherWalls[cell] != WL_ERASE ||
            !NoLaneSet((LoadEntryLanes(otherRow + cell * kCellSize) ^ types) & 0xFF))
        {
            return false;
        }
        const int wall = walls[cell];
        if (wall != WL_ERASE)
        {
            return WallBlocksEveryType(wall);
        }
        for (int lane = 0; lane < kCellSize; lane++)
        {
            const int32_t entry = entries[lane];
            if (MapEntryType(entry) != type && rules[OccupantType(entry)] != 0)
            {
                return false;
            }
        }
        return true;
    };
    // The place in its cell of the first column the scan meets there, and the cell of the particle's own
    // column, which is looked at alone.
    const unsigned entryPlace = side > 0 ? 0 : kCellSize - 1;
    const int ownCell = ownColumn >= 0 ? ownColumn / kCellSize : -1;
    auto cellInReach = [&](int at)
    { return side > 0 ? at + (kCellSize - 1) < beyond : at - (kCellSize - 1) >= lowest; };
    for (; column != stop; column += side)
    {
        if (refusable && static_cast<unsigned>(column) % kCellSize == entryPlace)
        {
            while (cellInReach(column) && column / kCellSize != ownCell &&
                   cellPasses(static_cast<unsigned>(column) / kCellSize))
            {
                column += side * kCellSize;
            }
            if (column == stop)
            {
                break;
            }
        }
        if (!passesColumn(column))
        {
            break;
        }
    }
    return column;
}

// MoveRuleOnField's refusal for its rare cases, a walled cell or a rule that depends on the occupant.
bool Simulation::RefusedByRareRule(int type, int32_t current, int x, int y, int rule) const
{
    return ClassifyRareMove(type, current, x, y, rule) == MoveBlocked;
}

// After a sideways move, the liquid drops through its own kind as far as it can.
void Simulation::FollowLiquidDown(int index, int type, int reach)
{
    Particle& particle = particles[index];
    const int direction = particle.vy > 0.0f ? 1 : -1;
    const int fx = RoundToPixel(particle.x);
    const int fy = RoundToPixel(particle.y);
    for (int row = fy + direction; row >= 0 && row < kFieldHeight && row >= fy - reach && row < fy + reach;
         row += direction)
    {
        if (HoldsTypeInOpenCell(fx, row, type))
        {
            continue;
        }
        const int result = MoveUnlessRefused(index, fx, fy, static_cast<float>(fx), static_cast<float>(row));
        if (result != 0 || particle.type == 0 || MapEntryType(particleMap[row][fx]) != type ||
            !OpensForLiquid(wallMap[row / kCellSize][fx / kCellSize]))
        {
            return;
        }
    }
}
