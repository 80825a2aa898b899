/*
 * Checks Simulation::StepGameOfLife against generations worked out by other means. The GameOfLife
 * fixture places cells and steps them beside ReferenceGeneration, which applies one rule to a
 * plain set of pixels. OneRuleSoup builds on that fixture and steps two fields in parallel, one
 * with a single rule and one with a distant block of a second rule, then compares the soup region.
 * The last test advances one field with the simulation and its twin with ReferenceMixedGeneration
 * and compares them slot by slot. Twin fields start equal because the random generator is reseeded
 * before each one is sown.
 */
#include "SimulationFixture.h"

#include "physics/RandomGenerator.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace
{
using Cells = std::set<std::pair<int, int>>;

// With the sizes below, the interior spans x from 4 to 607 and y from 4 to 379; cells leaving one
// side re-enter at the opposite one.
constexpr int kLeft = 4;
constexpr int kTop = 4;
constexpr int kWidth = 604;
constexpr int kHeight = 376;
// Rule numbers as stored in ctype. The table lifeRules holds rule r in row r + 1, so each lookup
// adds one.
constexpr int kGolRule = 0;
constexpr int kHighLifeRule = 1;
constexpr int kBrianRule = 23;

// The standard rule B3/S23 on the interior torus, written independently of the simulation.
Cells ReferenceGeneration(const Cells& alive)
{
    // The remainder of a negative number is negative or zero in C++, hence the second addition of
    // size. For x = 3 the offset is -1, which becomes 603 and wraps to 607; x = 608 has offset
    // 604, which becomes 0 and wraps to 4.
    auto wrap = [](int value, int origin, int size)
    { return ((value - origin) % size + size) % size + origin; };
    // Only live cells and their neighbours can be alive next, since any other pixel has no live
    // neighbour. The set drops pixels reached from several cells.
    std::set<std::pair<int, int>> candidates;
    for (const auto& [x, y] : alive)
    {
        for (int dx = -1; dx <= 1; dx++)
        {
            for (int dy = -1; dy <= 1; dy++)
            {
                // The offset (0, 0) is included on purpose: it makes each live cell a candidate
                // itself, so that it can survive.
                candidates.insert({wrap(x + dx, kLeft, kWidth), wrap(y + dy, kTop, kHeight)});
            }
        }
    }
    Cells next;
    for (const auto& [x, y] : candidates)
    {
        int neighbours = 0;
        for (int dx = -1; dx <= 1; dx++)
        {
            for (int dy = -1; dy <= 1; dy++)
            {
                if ((dx != 0 || dy != 0) &&
                    alive.count({wrap(x + dx, kLeft, kWidth), wrap(y + dy, kTop, kHeight)}))
                {
                    neighbours++;
                }
            }
        }
        bool isAlive = alive.count({x, y}) != 0;
        if (neighbours == 3 || (isAlive && neighbours == 2))
        {
            next.insert({x, y});
        }
    }
    return next;
}

class GameOfLife : public SimulationFixture
{
protected:
    // Puts down a cell in its full state. Column 9 of a rule's row is its number of states, and a
    // full cell holds that number less one: a three-state rule starts at tmp 2.
    int PlaceCell(int x, int y, int rule)
    {
        int index = Place(PT_LIFE, x, y);
        sim->particles[index].ctype = rule;
        sim->particles[index].tmp = sim->lifeRules[rule + 1][9] - 1;
        return index;
    }
    // Collects each PT_LIFE particle whatever its tmp, so a fading cell would be reported too.
    // That suits the two-state rule it is used with, where a dying cell is gone within the same
    // generation.
    Cells LiveCells() const
    {
        Cells cells;
        for (int i = 0; i <= sim->highestIndex; i++)
        {
            const Particle& particle = sim->particles[i];
            if (particle.type == PT_LIFE)
            {
                // Positions are floats; adding a half before the cast rounds them to the nearest
                // pixel.
                cells.insert({static_cast<int>(particle.x + 0.5f), static_cast<int>(particle.y + 0.5f)});
            }
        }
        return cells;
    }
    // Takes the set by value because it is advanced in step with the simulation, each generation
    // being computed from the reference's last one. A failing ASSERT_EQ leaves only this helper,
    // so the calling test still runs its remaining lines.
    void ExpectGenerationsMatchReference(Cells cells, int generations)
    {
        for (const auto& [x, y] : cells)
        {
            PlaceCell(x, y, kGolRule);
        }
        for (int generation = 1; generation <= generations; generation++)
        {
            sim->StepGameOfLife();
            cells = ReferenceGeneration(cells);
            ASSERT_EQ(LiveCells(), cells) << "generation " << generation;
            EXPECT_FIELD_CONSISTENT(*sim);
        }
    }
};

// The row turns into a column and back, so after four generations, an even number, the starting
// cells must be there again.
TEST_F(GameOfLife, BlinkerOscillatesWithPeriodTwo)
{
    const Cells blinker = {{100, 100}, {101, 100}, {102, 100}};
    ExpectGenerationsMatchReference(blinker, 4);
    EXPECT_EQ(LiveCells(), blinker);
}

// A glider repeats its shape every four generations, one pixel further along the diagonal, so
// eight generations move it by two pixels each way.
TEST_F(GameOfLife, GliderTravelsLikeTheReference)
{
    ExpectGenerationsMatchReference({{201, 200}, {202, 201}, {200, 202}, {201, 202}, {202, 202}}, 8);
}

// Twelve generations shift the glider by three pixels each way, enough to carry all of it over
// both edges. Its cell (606, 377) would come to (609, 380), which wraps to (5, 4).
TEST_F(GameOfLife, GliderWrapsAcrossTheInteriorEdges)
{
    // Heading down and right from the bottom right corner of the interior.
    ExpectGenerationsMatchReference({{606, 377}, {607, 378}, {605, 379}, {606, 379}, {607, 379}}, 12);
}

// Each rule supplies three of the six neighbours, exactly half, so both have enough cells to claim
// the pixel. Only the birth column for six neighbours tells them apart.
TEST_F(GameOfLife, AMixedNeighbourhoodIsBornIntoTheRuleThatGivesBirth)
{
    // Six alive cells around (300, 300): three GOL cells (no birth at 6) and three HLIF cells (B36).
    const int offsets[6][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1}};
    for (int k = 0; k < 6; k++)
    {
        PlaceCell(300 + offsets[k][0], 300 + offsets[k][1], k < 3 ? kGolRule : kHighLifeRule);
    }
    sim->StepGameOfLife();
    int centre = IndexAt(300, 300);
    // IndexAt gives -1 for an empty pixel, so this has to stop the test before the index is used.
    ASSERT_GE(centre, 0);
    EXPECT_EQ(sim->particles[centre].type, PT_LIFE);
    EXPECT_EQ(sim->particles[centre].ctype, kHighLifeRule);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Follows one three-state cell through its tmp values: 2 when full, 1 after the generation it
// fails to survive, then 0, at which it is removed in that same generation.
TEST_F(GameOfLife, DyingCellsOfManyStateRulesFadeAndAreNobodysNeighbour)
{
    int lonely = PlaceCell(100, 100, kBrianRule);
    ASSERT_EQ(sim->particles[lonely].tmp, 2);
    sim->StepGameOfLife();
    ASSERT_EQ(sim->particles[lonely].type, PT_LIFE);
    EXPECT_EQ(sim->particles[lonely].tmp, 1) << "a cell that does not survive starts dying";
    sim->StepGameOfLife();
    EXPECT_EQ(sim->particles[lonely].type, 0) << "and is gone when its state runs out";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(GameOfLife, CellsWithAnUnknownRuleAreRemoved)
{
    int cell = Place(PT_LIFE, 100, 100);
    // Valid rules run from 0 to 23, which makes 24 the smallest number past the end.
    sim->particles[cell].ctype = 24;
    sim->StepGameOfLife();
    EXPECT_EQ(sim->particles[cell].type, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(GameOfLife, NoCellIsBornInAWallThatLifeMayNotEnter)
{
    // Three cells in a row above a WALL cell: the births below them would land in the wall.
    sim->wallMap[104 / kCellSize][100 / kCellSize] = WL_WALL;
    // A row of three becomes a column of three, so births are due at (100, 102) and (100, 104).
    // The upper one shows that the row did give birth and that only the wall stopped the lower
    // one.
    for (int x = 99; x <= 101; x++)
    {
        PlaceCell(x, 103, kGolRule);
    }
    sim->StepGameOfLife();
    EXPECT_EQ(IndexAt(100, 104), -1);
    EXPECT_GE(IndexAt(100, 102), 0) << "the birth above the row is not walled";
}
// A field of cells that all follow one rule takes a shorter way through a generation than one where
// rules meet. A block of another rule far from a soup makes the soup go the long way; the soup must
// come out the same either way, pixel for pixel.
struct SoupRule
{
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    int rule;
};

class OneRuleSoup : public GameOfLife, public ::testing::WithParamInterface<SoupRule>
{
protected:
    static constexpr int kSoupLeft = 60, kSoupTop = 60, kSoupRight = 260, kSoupBottom = 200;
    // A generation spreads the soup by at most one pixel, so eight of them take it from column 260
    // to 268 at the furthest. The block of the other rule, at column 500, stays outside the
    // compared area.
    static constexpr int kSoupReach = 360; // columns the soup cannot outgrow in the generations run

    // Cells of the rule on about half of the soup's pixels, in every state from gone to one beyond full.
    static void Sow(Simulation& field, int rule)
    {
        // Restarting the generator here gives two fields sown with the same rule the same cells in
        // the same states.
        SeedRandom(kSeed);
        const int states = field.lifeRules[rule + 1][9];
        for (int y = kSoupTop; y <= kSoupBottom; y++)
        {
            for (int x = kSoupLeft; x <= kSoupRight; x++)
            {
                if (Random() % 2 == 0)
                {
                    const int index = field.CreateParticle(-3, x, y, PT_LIFE, rule);
                    ASSERT_GE(index, 0);
                    // Draws from 0 to states inclusive. For a two-state rule 1 is full, while 0
                    // and 2 are the values outside the normal course that a generation must also
                    // handle alike on both ways.
                    field.particles[index].tmp = Random() % (states + 1);
                }
            }
        }
    }
    // Finds the first differing pixel in row order. It compares what the particles are and not
    // their slot numbers, as the mixed field holds extra particles and may hand out slots
    // differently.
    static std::string SoupDifference(const Simulation& single, const Simulation& mixed)
    {
        for (int y = kTop; y < kTop + kHeight; y++)
        {
            for (int x = kLeft; x < kSoupReach; x++)
            {
                const int32_t a = single.particleMap[y][x];
                const int32_t b = mixed.particleMap[y][x];
                const Particle& p = single.particles[MapEntryIndex(a)];
                const Particle& q = mixed.particles[MapEntryIndex(b)];
                // The particle fields are compared only when both pixels are occupied; for an
                // empty pixel the references above point at no particle of that pixel.
                if ((a == 0) != (b == 0) ||
                    (a != 0 && (p.type != q.type || p.ctype != q.ctype || p.tmp != q.tmp)))
                {
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
        return "";
    }
};

TEST_P(OneRuleSoup, StepsAsItDoesBesideCellsOfAnotherRule)
{
    const int rule = GetParam().rule;
    // The two rules must differ, or the mixed field would hold one rule as well and the comparison
    // would prove nothing.
    const int blockRule = rule == kGolRule ? kHighLifeRule : kGolRule; // a 2 x 2 block lives under both
    Sow(*sim, rule);
    auto mixed = std::make_unique<Simulation>();
    Sow(*mixed, rule);
    for (int k = 0; k < 4; k++)
    {
        // k from 0 to 3 gives (500, 300), (501, 300), (500, 301) and (501, 301). Each cell has the
        // other three as neighbours and so survives.
        const int index = mixed->CreateParticle(-3, 500 + k % 2, 300 + k / 2, PT_LIFE, blockRule);
        ASSERT_GE(index, 0);
    }
    for (int generation = 1; generation <= 8; generation++)
    {
        sim->StepGameOfLife();
        mixed->StepGameOfLife();
        ASSERT_EQ(SoupDifference(*sim, *mixed), "") << "generation " << generation;
        // The block has to outlive every generation, since without it the mixed field would fall
        // back to a single rule.
        ASSERT_EQ(mixed->particles[MapEntryIndex(mixed->particleMap[300][500])].ctype, blockRule);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, OneRuleSoup,
                         ::testing::Values(SoupRule{"Classic", kGolRule}, SoupRule{"SurvivesAlone", 18},
                                           SoupRule{"FourStates", 19}, SoupRule{"SixStates", 21},
                                           SoupRule{"ThreeStates", kBrianRule}),
                         [](const ::testing::TestParamInfo<SoupRule>& info) { return info.param.name; });
} // namespace

namespace
{
// One generation of every rule at once, written from the rule as stated: the tallies per pixel, the birth
// into the smallest qualifying rule, the fading states and the first free slot for a newborn. It works on
// a field of its own and shares nothing with the simulation's generation but the particle operations.
void ReferenceMixedGeneration(Simulation& field)
{
    auto wrap = [](int value, int origin, int size)
    { return ((value - origin) % size + size) % size + origin; };
    // Takes a table row, which is the rule plus one, and not the rule itself.
    auto states = [&field](int row) { return field.lifeRules[row][9]; };
    // Entry 0 counts all full cells in the 3 x 3 square around a pixel. Entries 1 to 8 each pack
    // one rule as row * 16 + count, so three cells of row 2 read 35. The interior alone needs
    // about 4 MB, hence static storage and not the stack.
    static uint16_t counts[kFieldHeight][kFieldWidth][9];
    // Keeps values between calls, but the second sweep reads it only under life cells that were
    // there in the first sweep, which has just written those entries.
    static uint8_t rows[kFieldHeight][kFieldWidth];
    std::memset(counts, 0, sizeof counts);
    field.lifeFrameCounter = 0;
    for (int y = kTop; y < kTop + kHeight; y++)
    {
        for (int x = kLeft; x < kLeft + kWidth; x++)
        {
            const int32_t entry = field.particleMap[y][x];
            if (entry == 0)
            {
                rows[y][x] = 0;
                continue;
            }
            if (MapEntryType(entry) != PT_LIFE)
            {
                continue;
            }
            Particle& cell = field.particles[MapEntryIndex(entry)];
            // This has to come before ctype + 1 is used as a table row; what passes gives rows 1
            // to 24.
            if (cell.ctype < 0 || cell.ctype > 23)
            {
                field.RemoveParticle(MapEntryIndex(entry));
                continue;
            }
            const int row = cell.ctype + 1;
            rows[y][x] = static_cast<uint8_t>(row);
            // A cell that is not full only counts down and is skipped as a neighbour. With three
            // states, 2 is full and 1 drops to 0, to be removed in the second sweep.
            if (cell.tmp != states(row) - 1)
            {
                cell.tmp--;
                continue;
            }
            for (int dx = -1; dx <= 1; dx++)
            {
                for (int dy = -1; dy <= 1; dy++)
                {
                    const int nx = wrap(x + dx, kLeft, kWidth);
                    const int ny = wrap(y + dy, kTop, kHeight);
                    const int32_t around = field.particleMap[ny][nx];
                    if (around != 0 && MapEntryType(around) != PT_LIFE)
                    {
                        continue;
                    }
                    uint16_t* tally = counts[ny][nx];
                    // The loops do not skip the middle, so a full cell counts itself too. The
                    // survival lookup further down subtracts that one again.
                    tally[0]++;
                    // An empty pixel has at most eight neighbours, so eight entries hold even
                    // eight different rules. A ninth can only turn up on an occupied pixel, where
                    // just the total in entry 0 is used.
                    for (int k = 1; k <= 8; k++)
                    {
                        if (tally[k] == 0)
                        {
                            tally[k] = static_cast<uint16_t>(row << 4 | 1);
                            break;
                        }
                        if (tally[k] >> 4 == row)
                        {
                            tally[k]++;
                            break;
                        }
                    }
                }
            }
        }
    }
    // Births and deaths wait for this second sweep so that every tally comes from the old
    // generation. The row order matters as well: it decides which free slot each newborn gets, and
    // the test compares slots.
    for (int y = kTop; y < kTop + kHeight; y++)
    {
        for (int x = kLeft; x < kLeft + kWidth; x++)
        {
            const int32_t entry = field.particleMap[y][x];
            if (entry != 0 && MapEntryType(entry) != PT_LIFE)
            {
                continue;
            }
            const int alive = counts[y][x][0];
            if (alive != 0 && entry == 0)
            {
                int born = 0;
                for (int k = 1; k <= 8; k++)
                {
                    const int row = counts[y][x][k] >> 4;
                    const int rule = field.lifeRules[row][alive];
                    // A rule may give birth only if it supplies at least half of the full
                    // neighbours, rounded up: 2 of 3, 3 of 5, 3 of 6. Table values 2 and 3 mean
                    // birth. If two rules qualify with half each, the smaller row wins.
                    if (counts[y][x][k] != 0 && (counts[y][x][k] & 15) >= (alive >> 1) + (alive & 1) &&
                        (rule == 2 || rule == 3) && (born == 0 || row < born))
                    {
                        born = row;
                    }
                }
                if (born != 0)
                {
                    if (field.elements[PT_LIFE].Available)
                    {
                        field.AcquireElement(PT_LIFE);
                    }
                    // The move check is asked only in cells that have a wall, and a result of 0
                    // keeps the newborn out.
                    const bool walled = field.wallMap[y / kCellSize][x / kCellSize] != 0 &&
                                        field.ClassifyMove(PT_LIFE, x, y, nullptr) == 0;
                    // A negative head means that no slot is free; the birth is then dropped.
                    const int slot = field.freeHead;
                    if (!walled && slot >= 0)
                    {
                        Particle& cell = field.particles[slot];
                        // Free slots are chained through their life field, so the next one must be
                        // read before the slot is reset below.
                        field.freeHead = cell.life;
                        cell = Particle{};
                        cell.type = PT_LIFE;
                        cell.x = static_cast<float>(x);
                        cell.y = static_cast<float>(y);
                        cell.temp = field.elements[PT_LIFE].Temperature;
                        cell.ctype = born - 1;
                        cell.tmp = states(born) - 1;
                        field.highestIndex = std::max(field.highestIndex, slot);
                        field.particleMap[y][x] = PackMapEntry(PT_LIFE, slot);
                        field.typeCounts[PT_LIFE]++;
                    }
                }
            }
            else if (alive != 0)
            {
                Particle& cell = field.particles[MapEntryIndex(entry)];
                const int row = rows[y][x];
                // A cell that was full in the first sweep counted itself, so alive - 1 is its
                // number of neighbours; a lone cell reads column 0. Values 0 and 2 do not let it
                // survive, 1 and 3 do.
                const int survival = field.lifeRules[row][alive - 1];
                if ((survival == 0 || survival == 2) && cell.tmp == states(row) - 1)
                {
                    // The first fading state. With two states this is 0 and the cell is removed a
                    // few lines below; with more it lingers and fades.
                    cell.tmp = states(row) - 2;
                }
            }
            std::memset(counts[y][x], 0, sizeof counts[y][x]);
            // Read again because a birth may have just filled the pixel. Pixels with other
            // particles were skipped above, so tmp here belongs to a life cell.
            const int32_t now = field.particleMap[y][x];
            if (now != 0 && field.particles[MapEntryIndex(now)].tmp < 1)
            {
                field.RemoveParticle(MapEntryIndex(now));
            }
        }
    }
}

// The same soup of every rule, every state, unknown rules, other particles and walls on two fields.
void SowMixedSoup(Simulation& field, unsigned seed)
{
    SeedRandom(seed);
    for (int k = 0; k < 40; k++)
    {
        field.wallMap[Random() % kCellsHigh][Random() % kCellsWide] = Random() % 2 ? WL_WALL : WL_GAS;
    }
    for (int y = kTop; y < kTop + kHeight; y++)
    {
        for (int x = kLeft; x < kLeft + kWidth; x++)
        {
            // The border strips send cells across the wrapping edges, while the patch covers the
            // open interior.
            const bool nearEdge = x < 40 || x > 570 || y < 40 || y > 340;
            const bool inPatch = x > 200 && x < 420 && y > 120 && y < 260;
            if (!(nearEdge || inPatch) || Random() % 3 != 0)
            {
                continue;
            }
            // Draws 0 to 2 place stone, 3 gives the unknown rule 44 and 4 the unknown rule 24. The
            // rest take a regional band: at (210, 130) that is 4 + 2 plus 0 to 2, so rules 6 to 8.
            const int draw = Random() % 100;
            if (draw < 3)
            {
                field.CreateParticle(-3, x, y, PT_STNE, 0);
                continue;
            }
            // Neighbourhoods of few rules, so that births happen: rules drawn from a band by region.
            const int rule = draw < 5 ? 24 + draw % 2 * 20 : (x / 50 + y / 60 + Random() % 3) % 24;
            const int index = field.CreateParticle(-3, x, y, PT_LIFE, 0);
            // Creation can fail and return a negative index; such a pixel is left as it is.
            if (index >= 0)
            {
                field.particles[index].ctype = rule;
                // Unknown rules have no row to read, so they get a made-up count of two states.
                const int stateCount = rule < 24 ? field.lifeRules[rule + 1][9] : 2;
                field.particles[index].tmp = Random() % 4 == 0 ? Random() % (stateCount + 1) : stateCount - 1;
            }
        }
    }
}
} // namespace

TEST_F(GameOfLife, EveryRuleStepsAsTheRuleIsWrittenOnAMixedSoup)
{
    for (unsigned seed : {1u, 2u, 3u})
    {
        // A new field for each seed, matched by clearing the fixture's own, so that both start
        // with the same order of free slots.
        auto literal = std::make_unique<Simulation>();
        sim->Clear();
        SowMixedSoup(*sim, seed);
        SowMixedSoup(*literal, seed);
        for (int generation = 1; generation <= 6; generation++)
        {
            sim->StepGameOfLife();
            ReferenceMixedGeneration(*literal);
            // Equal heads require that both sides took and freed slots in the same order, not
            // merely that the same pixels are alive.
            ASSERT_EQ(sim->freeHead, literal->freeHead) << "seed " << seed << " generation " << generation;
            ASSERT_EQ(sim->highestIndex, literal->highestIndex);
            ASSERT_EQ(sim->typeCounts[PT_LIFE], literal->typeCounts[PT_LIFE]);
            ASSERT_EQ(std::memcmp(sim->particleMap, literal->particleMap, sizeof sim->particleMap), 0)
                << "seed " << seed << " generation " << generation;
            // Free slots are compared along with used ones. Their life field holds the chain, so a
            // difference in the free list below the highest index shows up here.
            for (int i = 0; i <= sim->highestIndex; i++)
            {
                const Particle& a = sim->particles[i];
                const Particle& b = literal->particles[i];
                ASSERT_TRUE(a.type == b.type && a.ctype == b.ctype && a.tmp == b.tmp && a.life == b.life &&
                            a.x == b.x && a.y == b.y && a.temp == b.temp)
                    << "slot " << i << " seed " << seed << " generation " << generation;
            }
            EXPECT_FIELD_CONSISTENT(*sim);
        }
    }
}
