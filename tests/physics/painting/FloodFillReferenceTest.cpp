/*
 * Runs the same random series of fills on two identical fields, one through Simulation's PaintFill
 * and PaintWallFill, the other through slow literal versions of their rules. After each fill the
 * return values and the whole fields are compared, so a difference is reported at the fill that
 * caused it. The random generator is shared by both fields and has to be seeded alike before each
 * route that may draw from it.
 */
#include "FieldHash.h"

#include "physics/RandomGenerator.h"
#include "physics/Simulation.h"
#include "physics/painting/PaintValue.h"
#include "physics/particles/ParticlePixel.h"
#include "physics/tables/ElementIds.h"
#include "physics/tables/SimulationTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The particle and wall flood fills keep a visited map and an explicit stack of spans. Each must paint,
// erase and remove in the order of its rule as written: a stack of single pixels with no visited map
// for the particle fill, one recursive call per cell row for the wall fill. The order decides which
// slot every new particle takes and the order in which erased ones join the free list, so two fields
// that take the two routes must end bit for bit alike.
namespace
{
// One entry for each pixel of a field of 612 x 384. A pixel can be pushed more than once, so this
// limit can be reached even though the field has no more pixels than that.
constexpr size_t kStackCapacity = 235008;

int CellWall(const Simulation& sim, int x, int y)
{
    return sim.wallMap[y / kCellSize][x / kCellSize];
}

// PaintFill(x, y, value, -1, flags) as its rule reads.
int LiteralPaintFill(Simulation& sim, int x, int y, int value, int flags)
{
    // Only the low eight bits select the element; the full value is still handed on to PaintPoint.
    const int type = value & 0xFF;
    const bool erasing = type == PT_NONE;
    // Painting keeps out of a border four pixels wide and refuses sparks. Erasing skips this test
    // and may start anywhere on the field, as the next check allows.
    if (!erasing && (x < 4 || x > 607 || y < 4 || y > 379 || type == PT_SPRK))
    {
        return 1;
    }
    if (x < 0 || x > 611 || y < 0 || y > 383)
    {
        return 1;
    }
    int fillOver = 0;
    if (erasing)
    {
        // A map entry holds the type in its low eight bits and the particle index above them. An
        // ordinary particle is taken before a photon on the same pixel.
        fillOver = sim.particleMap[y][x] != 0 ? sim.particleMap[y][x] & 0xFF : sim.photonMap[y][x] & 0xFF;
        if (fillOver == 0)
        {
            // With no particle to erase, the fill turns to the wall, or returns -1 when there is
            // none. Both fields go through the real wall fill here, so this test only shows that
            // the two routes choose it alike.
            return CellWall(sim, x, y) != 0 ? sim.PaintWallFill(x, y, 0, -1) : -1;
        }
    }
    if (!erasing && sim.WallBlocksType(x, y, type))
    {
        return 1;
    }
    // The kind being erased decides which map is followed for the whole fill. Particles of energy
    // types are looked up in the photon map.
    const bool energy = fillOver != 0 && (sim.elements[fillOver].Properties & ELEM_ENERGY);
    auto entry = [&](int px, int py) { return energy ? sim.photonMap[py][px] : sim.particleMap[py][px]; };
    auto sameKind = [&](int px, int py)
    {
        if (fillOver != 0)
        {
            return (entry(px, py) & 0xFF) == fillOver;
        }
        // When painting, a pixel is open only if neither map has an entry there.
        return sim.particleMap[py][px] == 0 && sim.photonMap[py][px] == 0;
    };
    // The test reads the live maps. A pixel that has been painted or emptied stops matching, and
    // without a visited map that is the only thing that ends the fill.
    auto matches = [&](int px, int py)
    { return sameKind(px, py) && (erasing || !sim.WallBlocksType(px, py, type)); };
    if (!sameKind(x, y))
    {
        return 1;
    }
    const int leftmost = erasing ? 0 : 4, rightmost = erasing ? 611 : 607;
    const int topRow = erasing ? 0 : 4, bottomRow = erasing ? 383 : 379;
    std::vector<std::pair<int, int>> stack = {{x, y}};
    int result = 0;
    while (!stack.empty())
    {
        auto [popX, row] = stack.back();
        stack.pop_back();
        // A popped pixel is not tested again, though an earlier span may have covered it since it
        // was pushed. It then forms a span of its own and goes through the same steps once more.
        int x1 = popX, x2 = popX;
        while (x1 - 1 >= leftmost && matches(x1 - 1, row))
        {
            x1--;
        }
        while (x2 + 1 <= rightmost && matches(x2 + 1, row))
        {
            x2++;
        }
        for (int px = x1; px <= x2; px++)
        {
            if (erasing)
            {
                // A repeated pixel may already be empty. An entry of 0 would otherwise be read as
                // particle index 0 and remove an unrelated particle.
                if (entry(px, row) != 0)
                {
                    sim.RemoveParticle(entry(px, row) >> 8);
                }
                result = 1;
            }
            else if (sim.PaintPoint(px, row, value, flags) != 0)
            {
                result = 1;
            }
        }
        // The row above is pushed first and the row below last, so the fill goes down before it
        // goes up. Swapping them would change the order in which slots are taken and freed.
        for (int neighbour : {row - 1, row + 1})
        {
            if ((neighbour < row && row <= topRow) || (neighbour > row && row >= bottomRow))
            {
                continue;
            }
            for (int px = x1; px <= x2; px++)
            {
                if (matches(px, neighbour))
                {
                    // Each open pixel is pushed, not one per run. For ten open pixels in a row the
                    // rightmost is popped first and covers all ten; the other nine come up later
                    // as repeats.
                    stack.push_back({px, neighbour});
                    if (stack.size() == kStackCapacity)
                    {
                        return -1;
                    }
                }
            }
        }
    }
    return result;
}

// PaintWallFill as its rule reads, recursing one cell row per call.
int LiteralWallFill(Simulation& sim, int x, int y, int wallType, int fillOver)
{
    const int start = CellWall(sim, x, y);
    int filled = start;
    // A given fillOver accepts only a start on that wall. With -1 the start decides: erasing
    // follows the wall found there and returns 0 if there is none, while painting needs a cell
    // without a wall. The recursive calls pass the kind already settled, so they take the first
    // branch.
    if (fillOver != -1)
    {
        if (start != fillOver)
        {
            return 1;
        }
    }
    else if (wallType == WL_ERASE || wallType == WL_ERASEA)
    {
        if (start == 0)
        {
            return 0;
        }
    }
    else
    {
        if (start != 0)
        {
            return 1;
        }
        filled = 0;
    }
    int x1 = x, x2 = x;
    while (x1 > 3 && CellWall(sim, x1 - 1, y) == filled)
    {
        x1--;
    }
    // The probe looks one pixel ahead, so the walk can end at 608 but goes no further. On the left
    // it likewise stops at 3.
    while (x2 <= 607 && CellWall(sim, x2 + 1, y) == filled)
    {
        x2++;
    }
    for (int px = x1; px <= x2; px++)
    {
        sim.PaintWallPoint(px, y, wallType);
    }
    // Needed so that y - 4 does not fall below row 0; the limit of 379 further down keeps y + 4
    // within row 383.
    if (y > 3)
    {
        for (int px = x1; px <= x2; px++)
        {
            // The wall is read again for each pixel, because a call made for an earlier pixel may
            // have filled this cell already.
            if (CellWall(sim, px, y - 4) == filled && LiteralWallFill(sim, px, y - 4, wallType, filled) == 0)
            {
                return 0;
            }
        }
    }
    if (y <= 379)
    {
        for (int px = x1; px <= x2; px++)
        {
            if (CellWall(sim, px, y + 4) == filled && LiteralWallFill(sim, px, y + 4, wallType, filled) == 0)
            {
                return 0;
            }
        }
    }
    return 1;
}

// A field of blocks of one element each (a few pixels left out), photons scattered over it, walls of
// every kind a fill tests, some e-walls powered, and signs, all drawn from seed.
std::unique_ptr<Simulation> PatchworkField(unsigned seed)
{
    // This seeds the simulation's generator, while the layout is drawn from a separate one. Both
    // start from the same seed, so two calls build equal fields.
    SeedRandom(seed);
    auto sim = std::make_unique<Simulation>();
    std::mt19937 draw(seed);
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(draw); };
    const int blockTypes[] = {PT_NONE, PT_NONE, PT_NONE, PT_SAND, PT_STNE, PT_WATR, PT_DUST};
    constexpr int kBlock = 6;
    // The extra column and row hold the partial blocks left over when the field is not a multiple
    // of six pixels.
    std::vector<int> blocks((kFieldWidth / kBlock + 1) * (kFieldHeight / kBlock + 1));
    for (int& block : blocks)
    {
        block = blockTypes[pick(static_cast<int>(std::size(blockTypes)))];
    }
    for (int y = 0; y < kFieldHeight; y++)
    {
        for (int x = 0; x < kFieldWidth; x++)
        {
            int type = blocks[(y / kBlock) * (kFieldWidth / kBlock + 1) + x / kBlock];
            // About one pixel in ten is left out, which gives the fills gaps to flow around and
            // spans of uneven length.
            if (type != PT_NONE && pick(10) != 0)
            {
                sim->CreateParticle(-3, x, y, type, -1);
            }
            if (pick(60) == 0)
            {
                sim->CreateParticle(-3, x, y, PT_PHOT, -1);
            }
        }
    }
    const int walls[] = {WL_WALL, WL_LIQD, WL_POWDR, WL_GAS, WL_ENRGY, WL_EWALL, WL_FAN, WL_AIR, WL_GRVTY};
    for (int cellY = 0; cellY < kCellsHigh; cellY++)
    {
        for (int cellX = 0; cellX < kCellsWide; cellX++)
        {
            if (pick(8) == 0)
            {
                // Walls are written straight into the map after the particles, so a particle can
                // stand in a cell that would not have let it in.
                sim->wallMap[cellY][cellX] =
                    static_cast<uint8_t>(walls[pick(static_cast<int>(std::size(walls)))]);
                sim->electricMap[cellY][cellX] = static_cast<uint8_t>(pick(2));
                sim->fanVelocityX[cellY][cellX] = 1.5f;
            }
        }
    }
    for (int i = 0; i < 40; i++)
    {
        sim->signs.emplace_back("sign " + std::to_string(i), pick(kFieldWidth), pick(kFieldHeight), 0);
    }
    return sim;
}

// The generator is set to the same state before each hash, so it cannot be the cause of a
// difference. The caller has to seed it again before a fill that depends on it.
void ExpectSameFields(Simulation& real, Simulation& literal, const std::string& what)
{
    const unsigned seed = 77;
    SeedRandom(seed);
    uint32_t realHash = HashOfField(real);
    SeedRandom(seed);
    uint32_t literalHash = HashOfField(literal);
    EXPECT_EQ(realHash, literalHash) << what;
    EXPECT_EQ(std::memcmp(real.fanVelocityX, literal.fanVelocityX, sizeof real.fanVelocityX), 0) << what;
    EXPECT_EQ(real.gravityWallsChanged, literal.gravityWallsChanged) << what;
    // The sizes must agree before the texts are compared by index. A failed assertion leaves only
    // this function, which is why the tests look at HasFailure afterwards.
    ASSERT_EQ(real.signs.size(), literal.signs.size()) << what;
    for (size_t i = 0; i < real.signs.size(); i++)
    {
        EXPECT_EQ(real.signs[i].text, literal.signs[i].text) << what;
    }
}

TEST(FloodFillReference, ParticleFillsPaintAndEraseAsTheRuleReads)
{
    // PT_NONE is listed twice, so two fills in nine erase on average. PT_SPRK is there for the
    // refusal at the start of the rule.
    const int values[] = {PT_NONE, PT_NONE, PT_SAND, PT_WATR, PT_PHOT, PT_STNE, PT_SPRK, PT_LIGH, PT_TESC};
    for (unsigned seed : {1u, 2u})
    {
        auto real = PatchworkField(seed);
        auto literal = PatchworkField(seed);
        std::mt19937 draw(seed + 100);
        auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(draw); };
        // Replace and specific delete paint nothing on the empty pixels a fill covers; the rule as read
        // would then push the same pixels over and over until its stack is full.
        real->paintFlags = literal->paintFlags = 0;
        for (int fill = 0; fill < 30; fill++)
        {
            int x = pick(kFieldWidth), y = pick(kFieldHeight);
            int value = values[pick(static_cast<int>(std::size(values)))];
            std::string what = "fill " + std::to_string(fill) + " of " + std::to_string(value) + " at " +
                               std::to_string(x) + "," + std::to_string(y) + ", field " +
                               std::to_string(seed);
            // Both routes start from the same random state. The seeds run from 1000 to 1029 for
            // the first field and from 2000 to 2029 for the second, so none is used for two fills.
            SeedRandom(seed * 1000 + fill);
            int realResult = real->PaintFill(x, y, value, -1, -1);
            SeedRandom(seed * 1000 + fill);
            int literalResult = LiteralPaintFill(*literal, x, y, value, 0);
            EXPECT_EQ(realResult, literalResult) << what;
            ExpectSameFields(*real, *literal, what);
            if (HasFailure())
            {
                // Once the fields differ, later fills would start from unequal states and only
                // repeat the failure.
                return;
            }
        }
    }
}

TEST(FloodFillReference, WallFillsPaintAndEraseAsTheRuleReads)
{
    struct Fill
    {
        // A fillOver of -1 lets the start cell decide; the last two entries name the wall to be
        // replaced instead.
        int wallType, fillOver;
    } const fills[] = {{WL_WALL, -1},  {WL_ERASE, -1}, {WL_ERASEA, -1},     {WL_FAN, -1},
                       {WL_GRVTY, -1}, {255, WL_FAN},  {WL_ERASEA, WL_WALL}};
    for (unsigned seed : {3u, 4u})
    {
        auto real = PatchworkField(seed);
        auto literal = PatchworkField(seed);
        std::mt19937 draw(seed + 100);
        auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(draw); };
        for (int round = 0; round < 40; round++)
        {
            int x = pick(kFieldWidth), y = pick(kFieldHeight);
            const Fill& fill = fills[pick(static_cast<int>(std::size(fills)))];
            std::string what = "wall fill " + std::to_string(round) + " of " + std::to_string(fill.wallType) +
                               " over " + std::to_string(fill.fillOver) + " at " + std::to_string(x) + "," +
                               std::to_string(y) + ", field " + std::to_string(seed);
            int realResult = real->PaintWallFill(x, y, fill.wallType, fill.fillOver);
            // The literal fill changes its own copy of the field, so each round starts from what
            // all earlier rounds left behind on both sides.
            int literalResult = LiteralWallFill(*literal, x, y, fill.wallType, fill.fillOver);
            EXPECT_EQ(realResult, literalResult) << what;
            ExpectSameFields(*real, *literal, what);
            if (HasFailure())
            {
                return;
            }
        }
    }
}
} // namespace
