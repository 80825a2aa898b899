/*
 * Checks powders, stone, clay, lava, acids and mercury, first step by step and then in a few
 * whole-frame scenes, and ends with a table of surround recipes. Most tests place a particle and
 * its neighbours, run the step of one index and look at types, life, temperature and what was used
 * up. Several rules depend on the slot index of a particle, so the order of placing after a Clear
 * is part of those tests. Looks are checked by calling an element's drawing function with chosen
 * start colours. Sand is also compared with a second, plainly written version of its step.
 */
#include "ElementStepFixture.h"

#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"

#include <string>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

// For lava, ctype is the material that is molten. Both fields are set together because the alloys
// depend on material and heat.
void SetLavaCtype(Simulation& sim, int index, int ctype, float temperature)
{
    sim.particles[index].ctype = ctype;
    sim.particles[index].temp = temperature;
}

struct Look
{
    // These are the values a drawing function starts from. It may leave some untouched, so a test
    // sees the defaults in whatever the element does not change.
    int mode = PixelMode::Flat, a = 255, r = 0, g = 0, b = 0, fa = 0, fr = 0, fg = 0, fb = 0;
};

// Calls the element's drawing function on a copy of look, so the caller's start values stay as
// they are. The element must have such a function: for PT_DUST the pointer is null.
Look DrawWith(const Simulation& sim, RendererState& state, const Particle& particle, Look look)
{
    sim.elements[particle.type].DrawFunc(&state, &particle, 0, 0, &look.mode, &look.a, &look.r, &look.g,
                                         &look.b, &look.fa, &look.fr, &look.fg, &look.fb);
    return look;
}

// Sand's rules written out from the rule book, with no shortcut for a grain beside neither dust nor
// exotic matter.
int ReferenceSandStep(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                      Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // -1 means none found. Later finds overwrite earlier ones, so the last water and the last dust
    // in scan order are the ones used up.
    int lastWater = -1;
    int lastDust = -1;
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            const int32_t entry = particleMap[y + ry][x + rx];
            // The grain's own pixel is skipped, and an entry of 0 is an empty pixel.
            if ((rx == 0 && ry == 0) || entry == 0)
            {
                continue;
            }
            if (MapEntryType(entry) == PT_WATR)
            {
                lastWater = MapEntryIndex(entry);
            }
            if (MapEntryType(entry) == PT_DUST)
            {
                lastDust = MapEntryIndex(entry);
            }
        }
    }
    if (lastWater >= 0 && lastDust >= 0)
    {
        // The grain itself becomes the goo, in its own slot, and one water and one dust go.
        // Returning 1 reports that it changed, and the recipe below is not tried.
        sim->CreateParticle(index, x, y, PT_GOO, -1);
        sim->RemoveParticle(lastDust);
        sim->RemoveParticle(lastWater);
        return 1;
    }
    // Without goo the grain can still be ringed by exotic matter, which turns it into PT_116. The
    // goo rule comes first, so it wins where both could apply.
    return Element::SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap,
                                   PT_EXOT, PT_116, 0);
}
} // namespace

class PowdersAndSolids : public ElementStepFixture
{
};

// The step leaves out grains beside neither dust nor exotic matter: on random neighbourhoods it must do
// exactly what the rules written out do.
TEST_F(PowdersAndSolids, SandStepMatchesItsRulesWrittenOut)
{
    // The list mixes the three elements the rules look for with empty pixels and elements they
    // pass over, so scenes with and without a reaction can come up.
    ExpectStepMatchesReference(PT_SAND, ReferenceSandStep,
                               {0, 0, PT_SAND, PT_SAND, PT_WATR, PT_DUST, PT_EXOT, PT_STNE}, 200);
}

TEST_F(PowdersAndSolids, SandMakesGooOnlyWithBothWaterAndDust)
{
    const int sand = Place(PT_SAND, kX, kY);
    Place(PT_WATR, kX - 1, kY);
    EXPECT_EQ(RunStep(sand), 0);
    const int firstDust = Place(PT_DUST, kX, kY + 1);
    // The scan runs column by column from the left, so this dust at kX + 1 is met after the one at
    // kX.
    const int lastDust = Place(PT_DUST, kX + 1, kY);
    EXPECT_EQ(RunStep(sand), 1);
    EXPECT_EQ(sim->particles[sand].type, PT_GOO);
    // The last dust in scan order is used up, the first stays.
    EXPECT_EQ(sim->particles[firstDust].type, PT_DUST);
    EXPECT_EQ(sim->particles[lastDust].type, 0);
    EXPECT_EQ(Count(PT_WATR), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Before its scan the grain looks for dust over the whole square around it: each neighbour pixel must be
// seen, whichever one holds the dust.
TEST_F(PowdersAndSolids, SandFindsDustAtEveryNeighbourPixel)
{
    constexpr int kOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& dust : kOffsets)
    {
        SCOPED_TRACE("dust at " + std::to_string(dust[0]) + "," + std::to_string(dust[1]));
        sim->Clear();
        const int sand = Place(PT_SAND, kX, kY);
        // The water takes the pixel across from the dust.
        Place(PT_WATR, kX - dust[0], kY - dust[1]);
        // Water and dust lie on opposite sides, so each of the eight pixels gets its turn as the
        // place of either.
        Place(PT_DUST, kX + dust[0], kY + dust[1]);
        EXPECT_EQ(RunStep(sand), 1);
        EXPECT_EQ(sim->particles[sand].type, PT_GOO);
        EXPECT_EQ(Count(PT_DUST), 0);
        EXPECT_EQ(Count(PT_WATR), 0);
    }
}

TEST_F(PowdersAndSolids, StoneWeathersInWaterByItsSlotIndex)
{
    // Twenty stones in a row under water: the hot ones on slots divisible by 20 become salt, the
    // pressed ones on slots divisible by 10 sand.
    PlaceRect(PT_STNE, 60, 100, 99, 100);
    PlaceRect(PT_WATR, 60, 99, 99, 99);
    // The stones were placed first on an empty field and hold slots 0 to 39, with the water behind
    // them. The loops count on that order.
    for (int index = 0; index < 40; index++)
    {
        sim->particles[index].temp = 330.0f;
    }
    for (int cx = 60 / kCellSize; cx <= 99 / kCellSize; cx++)
    {
        // The pressure is set per cell, for the cells that the row of stones crosses.
        sim->pressure[100 / kCellSize][cx] = 3.0f;
    }
    for (int index = 0; index < 40; index++)
    {
        RunStep(index);
        // The stones are both hot and pressed here, so slots 0 and 20 meet both conditions and
        // salt has to win. Slots 10 and 30 become sand.
        const int expected = index % 20 == 0 ? PT_SALT : index % 10 == 0 ? PT_SAND : PT_STNE;
        EXPECT_EQ(sim->particles[index].type, expected) << index;
    }
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(PowdersAndSolids, StoneWithDustAndSaltBecomesClay)
{
    const int stone = Place(PT_STNE, kX, kY);
    Place(PT_DUST, kX - 1, kY);
    Place(PT_SALT, kX + 1, kY);
    Place(PT_WATR, kX, kY + 1); // on a slot that water does not weather
    EXPECT_EQ(RunStep(stone), 1);
    EXPECT_EQ(sim->particles[stone].type, PT_CLST);
    EXPECT_EQ(Count(PT_DUST), 0);
    EXPECT_EQ(Count(PT_SALT), 0);
    // The water is a bystander: the clay uses up one dust and one salt and nothing else.
    EXPECT_EQ(Count(PT_WATR), 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(PowdersAndSolids, ClayReactsAndClumps)
{
    const std::vector<ReactionRow> rows = {
        {"clay and water make paste", PT_CLST, PT_WATR, nullptr, 10000, PT_PSTE, 0},
        {"clay and nitro make TNT", PT_CLST, PT_NITR, nullptr, 1, PT_BANG, PT_BANG},
    };
    RunReactionTable(rows, 2, -1);

    sim->Clear();
    const int left = Place(PT_CLST, kX, kY);
    // One empty pixel lies between the grains, so they pull on each other without touching. Both
    // are set to the same temperature.
    const int right = PlaceHot(PT_CLST, kX + 2, kY, 300.0f);
    sim->particles[left].temp = 300.0f;
    RunStep(left);
    RunStep(right);
    // After one step of each grain the speeds are equal and opposite, along the line between them.
    EXPECT_FLOAT_EQ(sim->particles[left].vx, 0.02f);
    EXPECT_FLOAT_EQ(sim->particles[right].vx, -0.02f);
    EXPECT_FLOAT_EQ(sim->particles[left].vy, 0.0f);
}

TEST_F(PowdersAndSolids, AntiAirChillsTheFlameAndTheAir)
{
    const int anar = Place(PT_ANAR, kX, kY);
    const int flame = PlaceHot(PT_CFLM, kX + 1, kY + 1, 100.0f);
    // The reaction may need several tries. The loop has to end as soon as it happens, because the
    // pressure check expects a single drop of 0.5.
    for (int i = 0; i < 50 && sim->particles[anar].type == PT_ANAR; i++)
    {
        RunStep(anar);
    }
    EXPECT_EQ(sim->particles[anar].type, PT_CFLM);
    EXPECT_FLOAT_EQ(sim->particles[anar].temp, 0.0f);
    EXPECT_FLOAT_EQ(sim->particles[flame].temp, 0.0f);
    EXPECT_FLOAT_EQ(sim->pressure[kY / kCellSize][kX / kCellSize], -0.5f);
}

TEST_F(PowdersAndSolids, LooksOfClayBrickAndGrav)
{
    RendererState state;
    state.simulation = sim.get();
    Particle particle{};
    particle.type = PT_CLST;
    particle.tmp = 6;
    // Mode, alpha and the three colours are given; the fire values keep their defaults. Each
    // colour starts at 100, so the result shows that a tmp of 6 adds 16.
    Look clay = DrawWith(*sim, state, particle, Look{PixelMode::Flat, 255, 100, 100, 100});
    EXPECT_EQ(clay.r, 116);
    EXPECT_EQ(clay.b, 116);

    particle.type = PT_BRCK;
    particle.tmp = 1;
    Look brick = DrawWith(*sim, state, particle, Look{PixelMode::Flat, 255, 128, 128, 128});
    EXPECT_EQ(brick.mode, PixelMode::Flat | PixelMode::FireAdd);
    // The set tmp adds 100 to the starting 128, and the glow takes the same value. With tmp at 0
    // the 128 stays.
    EXPECT_EQ(brick.b, 228);
    EXPECT_EQ(brick.fb, 228);
    EXPECT_EQ(brick.fa, 40);
    particle.tmp = 0;
    EXPECT_EQ(DrawWith(*sim, state, particle, Look{PixelMode::Flat, 255, 128, 128, 128}).b, 128);

    particle.type = PT_GRAV;
    // The tick count is pinned, so the colours expected below do not depend on how long the
    // simulation has run.
    sim->tickCount = 0;
    Look still = DrawWith(*sim, state, particle, Look{});
    EXPECT_EQ(still.r, 20);
    EXPECT_EQ(still.g, 20);
    EXPECT_EQ(still.b, 20);
    particle.vx = 1.0f;
    Look moving = DrawWith(*sim, state, particle, Look{});
    // A speed of 1.0 adds 60 to the resting 20 in red and blue and leaves green alone.
    EXPECT_EQ(moving.r, 80);
    EXPECT_EQ(moving.g, 20);
    EXPECT_EQ(moving.b, 80);
    particle.vx = 1e30f; // absurd speeds are held within the int range
    // Converting a float beyond the int range is undefined in C++, so the value has to be limited
    // first; here it stops at the largest int.
    EXPECT_EQ(DrawWith(*sim, state, particle, Look{}).r, 2147483647);

    EXPECT_EQ(sim->elements[PT_DUST].DrawFunc, nullptr);
}

class LavaAndAcids : public ElementStepFixture
{
};

TEST_F(LavaAndAcids, LavaForgesTheAlloysOfItsTable)
{
    struct Row
    {
        const char* name;
        int ctype;
        float temp;
        int neighbour;
        // This counts where the neighbour is itself lava and needs a molten material; other rows
        // leave it at 0.
        int neighbourCtype;
        int expected; // the lava's ctype afterwards
        bool consumed;
    };
    // Some rows come in pairs on either side of a heat limit: quartz forms at 3100 but not at
    // 2900, titanium at 5300 but not at 5000, concrete at 1700 but not at 1600.
    const Row rows[] = {
        {"metal and wax", PT_METL, 2000.0f, PT_MWAX, 0, PT_INWR, true},
        {"semiconductors", PT_NSCN, 2000.0f, PT_LAVA, PT_PSCN, PT_SWCH, true},
        {"quartz from hot glass and sand", PT_GLAS, 3100.0f, PT_SAND, 0, PT_QRTZ, true},
        {"glass and sand too cool", PT_GLAS, 2900.0f, PT_SAND, 0, PT_GLAS, false},
        {"filter glass at any heat", PT_GLAS, 1500.0f, PT_BREC, 0, PT_FILT, true},
        {"titanium", PT_IRON, 5300.0f, PT_LAVA, PT_METL, PT_TTAN, true},
        {"iron and metal too cool", PT_IRON, 5000.0f, PT_LAVA, PT_METL, PT_IRON, false},
        {"n-type contact", PT_IRON, 2000.0f, PT_LAVA, PT_NSCN, PT_NTCT, true},
        {"p-type contact", PT_IRON, 2000.0f, PT_LAVA, PT_PSCN, PT_PTCT, true},
        {"tungsten on a tenth slot", PT_IRON, 2000.0f, PT_LAVA, PT_IRON, PT_TUNG, true},
        {"concrete", PT_CLST, 1700.0f, PT_SAND, 0, PT_CNCT, true},
        {"clay and sand too cool", PT_CLST, 1600.0f, PT_SAND, 0, PT_CLST, false},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        SeedRandom(kSeed);
        const int lava = Place(PT_LAVA, kX, kY);
        // The lava is placed first after Clear, so its slot should divide by ten. The tungsten row
        // depends on it and would fail for no visible reason otherwise.
        ASSERT_EQ(lava % 10, 0);
        SetLavaCtype(*sim, lava, row.ctype, row.temp);
        const int neighbour = Place(row.neighbour, kX + 1, kY - 1);
        sim->particles[neighbour].ctype = row.neighbourCtype;
        RunStep(lava);
        // The lava stays lava; an alloy shows up as a new molten material in ctype.
        EXPECT_EQ(sim->particles[lava].ctype, row.expected) << row.name;
        EXPECT_EQ(sim->particles[neighbour].type == 0, row.consumed) << row.name;
        EXPECT_FIELD_CONSISTENT(*sim);
    }

    // Molten iron beside molten iron makes tungsten only on slots divisible by ten.
    sim->Clear();
    // The diamond takes the first slot after Clear, which pushes the lava onto one that ten does
    // not divide.
    Place(PT_DMND, kX - 5, kY);
    const int odd = Place(PT_LAVA, kX, kY);
    const int other = Place(PT_LAVA, kX + 1, kY);
    SetLavaCtype(*sim, odd, PT_IRON, 2000.0f);
    SetLavaCtype(*sim, other, PT_IRON, 2000.0f);
    RunStep(odd);
    EXPECT_EQ(sim->particles[odd].ctype, PT_IRON);
    EXPECT_EQ(sim->particles[other].type, PT_LAVA);

    // Molten INST and sand give either semiconductor.
    sim->Clear();
    const int insulator = Place(PT_LAVA, kX, kY);
    SetLavaCtype(*sim, insulator, PT_INST, 5300.0f);
    Place(PT_SAND, kX, kY + 1);
    RunStep(insulator);
    // The step picks one of the two, so the test accepts either.
    EXPECT_TRUE(sim->particles[insulator].ctype == PT_NSCN || sim->particles[insulator].ctype == PT_PSCN);

    // Hot molten stone on a tenth slot turns into molten iron.
    sim->Clear();
    // As the first particle after Clear the stone gets a slot divisible by ten, which this change
    // needs.
    const int stone = Place(PT_LAVA, kX, kY);
    SetLavaCtype(*sim, stone, PT_STNE, 1800.0f);
    RunStep(stone);
    EXPECT_EQ(sim->particles[stone].ctype, PT_IRON);
}

TEST_F(LavaAndAcids, LavaLooksByItsLife)
{
    RendererState state;
    Particle particle{};
    particle.type = PT_LAVA;
    struct Row
    {
        int life, r, g, b;
    };
    // The rows fit red = 224 + 2 * life up to 255, green = 80 + life up to 192 and blue = 16 +
    // life / 2 up to 128. At life 16 red would be 256 and is cut, green is 96 and blue is 24.
    const Row rows[] = {{0, 224, 80, 16}, {16, 255, 96, 24}, {112, 255, 192, 72}, {224, 255, 192, 128}};
    for (const Row& row : rows)
    {
        particle.life = row.life;
        Look look = DrawWith(*sim, state, particle, Look{});
        EXPECT_EQ(look.r, row.r) << row.life;
        EXPECT_EQ(look.g, row.g) << row.life;
        EXPECT_EQ(look.b, row.b) << row.life;
        EXPECT_EQ(look.fa, 40);
        EXPECT_EQ(look.mode, PixelMode::Flat | PixelMode::FireAdd | PixelMode::Blur);
    }
    particle.life = 2147483647; // no overflow on absurd lives
    // Doubling this life would overflow an int, so it has to be limited before the sum.
    EXPECT_EQ(DrawWith(*sim, state, particle, Look{}).r, 255);

    particle.type = PT_ACID;
    particle.life = 60;
    Look acid = DrawWith(*sim, state, particle, Look{});
    // The same 33 goes once into green and four times into red, giving 132.
    EXPECT_EQ(acid.r, 4 * 33);
    EXPECT_EQ(acid.g, 33);
    EXPECT_EQ(acid.mode, PixelMode::Flat | PixelMode::Blur);
}

TEST_F(LavaAndAcids, AcidDissolvesByHardnessAndWearsOut)
{
    // Fresh acid has a life of 75. The rows that set 50 or 40 make it weak, and it then vanishes
    // in one step beside something it cannot dissolve, while the fresh acid in the clone row lasts
    // 500 steps.
    const std::vector<ReactionRow> rows = {
        {"acid dissolves metal", PT_ACID, PT_METL, nullptr, 10000, PT_ACID, 0},
        {"acid never dissolves diamond", PT_ACID, PT_DMND, nullptr, 3000, PT_ACID, PT_DMND},
        {"weak acid is used up by what it cannot dissolve", PT_ACID, PT_DMND,
         [](Simulation& s, int i, int) { s.particles[i].life = 50; }, 1, 0, PT_DMND},
        {"weak acid is used up by clone", PT_ACID, PT_CLNE,
         [](Simulation& s, int i, int) { s.particles[i].life = 50; }, 1, 0, PT_CLNE},
        {"strong acid is not", PT_ACID, PT_CLNE, nullptr, 500, PT_ACID, PT_CLNE},
        {"acid sets gunpowder alight", PT_ACID, PT_GUNP, nullptr, 1, PT_FIRE, PT_FIRE},
        {"acid and steam make caustic gas", PT_ACID, PT_WTRV, nullptr, 3000, PT_CAUS, 0},
        {"caustic gas dissolves metal", PT_CAUS, PT_METL, nullptr, 10000, PT_CAUS, 0},
        {"caustic gas and carbon dioxide make BOYL", PT_CAUS, PT_CO2, nullptr, 1, PT_BOYL, 0},
        {"weak caustic gas is used up", PT_CAUS, PT_DMND,
         [](Simulation& s, int i, int) { s.particles[i].life = 40; }, 1, 0, PT_DMND},
    };
    RunReactionTable(rows, 2, 1);

    // Soap that the acid fails to dissolve neutralises it into NITR.
    sim->Clear();
    const int acid = Place(PT_ACID, kX, kY);
    // Acid reaches two pixels, so the soap need not touch it.
    const int soap = Place(PT_SOAP, kX - 2, kY);
    for (int i = 0; i < 1000 && sim->particles[acid].type == PT_ACID; i++)
    {
        RunStep(acid);
    }
    EXPECT_EQ(sim->particles[acid].type, PT_NITR);
    EXPECT_EQ(sim->particles[soap].type, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(LavaAndAcids, DissolvingCostsStrengthAndHeatsAndGlassShields)
{
    const int acid = Place(PT_ACID, kX, kY);
    const int metal = Place(PT_METL, kX + 1, kY);
    // Dissolving is a matter of chance, so the acid gets many tries. Stopping when the metal is
    // gone keeps the cost to a single bite.
    for (int i = 0; i < 10000 && sim->particles[metal].type == PT_METL; i++)
    {
        RunStep(acid);
    }
    EXPECT_EQ(sim->particles[acid].life, 74);
    const int hardness = sim->elements[PT_METL].Hardness;
    // The softer the target, the more heat: a hardness of 10 would add 7 * 50 = 350 degrees. The
    // value is read from the element table, so the test follows a change there.
    EXPECT_FLOAT_EQ(sim->particles[acid].temp, 295.15f + 7 * (60 - hardness));

    // A GLAS particle midway shields the target without costing strength.
    sim->Clear();
    const int shielded = Place(PT_ACID, kX, kY);
    // The glass lies exactly between acid and metal, which are two pixels apart.
    Place(PT_GLAS, kX + 1, kY);
    const int target = Place(PT_METL, kX + 2, kY);
    for (int i = 0; i < 2000; i++)
    {
        RunStep(shielded);
    }
    EXPECT_EQ(sim->particles[target].type, PT_METL);
    // The acid still has its starting life, so neither the shielded metal nor the glass has cost
    // it anything.
    EXPECT_EQ(sim->particles[shielded].life, 75);
}

TEST_F(LavaAndAcids, AcidSharesItsStrength)
{
    const int strong = Place(PT_ACID, kX, kY);
    const int weak = Place(PT_ACID, kX + 1, kY + 2);
    sim->particles[weak].life = 60;
    // The loop stops at the first exchange, since a second one would change both numbers again.
    for (int i = 0; i < 100 && sim->particles[weak].life == 60; i++)
    {
        RunStep(strong);
    }
    // Half of the difference moves over, rounded down: 75 - 60 = 15 gives 7, so 60 becomes 67 and
    // 75 becomes 68. The total of 135 is kept.
    EXPECT_EQ(sim->particles[weak].life, 67);
    EXPECT_EQ(sim->particles[strong].life, 68);
}

TEST_F(LavaAndAcids, MercuryVolumeFollowsTemperature)
{
    // Room temperature: the goal is 32 or 33, so a single drop of volume 10 soaks up its neighbours.
    PlaceRect(PT_MERC, kX - 1, kY - 1, kX + 1, kY);
    const int centre = IndexAt(kX, kY);
    for (int i = 0; i < 200; i++)
    {
        RunStep(centre);
    }
    // Six drops of volume 10 were placed. Only the centre one is stepped, so a lower count means
    // that it has merged others into itself.
    EXPECT_LT(Count(PT_MERC), 6);

    // Hot mercury releases its whole volume into free neighbouring pixels.
    sim->Clear();
    const int hot = PlaceHot(PT_MERC, kX, kY, 9999.0f);
    RunStep(hot);
    // The drop fills its eight neighbour pixels and stays where it is, which makes nine.
    EXPECT_EQ(Count(PT_MERC), 9);
    int volume = 0;
    for (int index = 0; index <= sim->highestIndex; index++)
    {
        // The sum runs over the mercury in the field, so volume lost or made up on the way would
        // show: 10 - 8 = 2.
        volume += sim->particles[index].type == PT_MERC ? sim->particles[index].tmp : 0;
    }
    EXPECT_EQ(volume, 2) << "eight of the ten stored particles were released";
    EXPECT_FLOAT_EQ(ParticleAt(kX + 1, kY + 1).temp, 9999.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// Whole frames: lava meets water and cools into stone, and acid eats into metal.
TEST_F(LavaAndAcids, LavaPouredIntoWaterSetsIntoStone)
{
    WallIn(100, 280, 139, 311);
    PlaceRect(PT_WATR, 100, 300, 139, 311);
    PlaceRect(PT_LAVA, 115, 290, 124, 294);
    // The water fills 40 by 12 pixels and holds slots 0 to 479, and the 10 by 5 block of lava
    // follows on 480 to 529. Placing them in another order would give the ctype to the wrong
    // particles.
    for (int index = 480; index < 530; index++)
    {
        sim->particles[index].ctype = PT_STNE;
    }
    // A fatal failure inside a helper leaves just that helper in GoogleTest, so the loop has to
    // ask for it. It also ends early once the lava has set.
    for (int frame = 0; frame < 300 && !HasFatalFailure() && Count(PT_LAVA) > 0; frame++)
    {
        RunFrames(1);
    }
    EXPECT_EQ(Count(PT_LAVA), 0);
    EXPECT_GT(Count(PT_STNE), 0);
    // Steam shows that the lava's heat went into the water.
    EXPECT_GT(Count(PT_WTRV), 0);
}

TEST_F(LavaAndAcids, AcidPoolEatsIntoMetalButNotGlass)
{
    WallIn(100, 296, 139, 311);
    PlaceRect(PT_METL, 100, 309, 119, 311);
    PlaceRect(PT_GLAS, 120, 309, 139, 311);
    PlaceRect(PT_ACID, 100, 300, 139, 305);
    RunFrames(60);
    // Metal and glass start with 20 by 3 pixels each, 60 of either, under one layer of acid, so
    // the two can be compared directly.
    EXPECT_LT(Count(PT_METL), 60);
    EXPECT_EQ(Count(PT_GLAS), 60);
}

class ElementRecipes : public ElementStepFixture
{
};

// Every surround recipe that the steps of these families try: the particle in a ring of eight of the
// neighbour type turns into the result and the ring disappears.
TEST_F(ElementRecipes, EachRecipeProducesItsResult)
{
    struct Row
    {
        int caller;
        int ring;
        int result;
    };
    // EXOT and NBHL appear twice with different rings, so the ring decides the result as much as
    // the particle does.
    const Row rows[] = {
        {PT_WATR, PT_ETRD, PT_DLAY}, {PT_SMKE, PT_BIZRS, PT_MORT}, {PT_CBNW, PT_BIZRS, PT_LOLZ},
        {PT_SAND, PT_EXOT, PT_116},  {PT_BRCK, PT_ETRD, PT_FRME},  {PT_GRAV, PT_ETRD, PT_GPMP},
        {PT_ACID, PT_ETRD, PT_BTRY}, {PT_MERC, PT_ETRD, PT_PSTN},  {PT_GOLD, PT_PUMP, PT_DTEC},
        {PT_GPMP, PT_PUMP, PT_RPEL}, {PT_NTCT, PT_ETRD, PT_TSNS},  {PT_PTCT, PT_ETRD, PT_PSNS},
        {PT_SWCH, PT_ETRD, PT_WIFI}, {PT_ETRD, PT_INST, PT_TESC},  {PT_TESC, PT_SWCH, PT_EMP},
        {PT_PLNT, PT_ETRD, PT_LIFE}, {PT_SPNG, PT_ETRD, PT_STOR},  {PT_GLOW, PT_BIZRS, PT_LOVE},
        {PT_LIFE, PT_ETRD, PT_WIRE}, {PT_PHOT, PT_ETRD, PT_ARAY},  {PT_EXOT, PT_LIFE, PT_TRON},
        {PT_EXOT, PT_ETRD, PT_CONV}, {PT_CLNE, PT_ETRD, PT_PCLN},  {PT_BCLN, PT_ETRD, PT_PBCN},
        {PT_VOID, PT_ETRD, PT_PVOD}, {PT_STOR, PT_ETRD, PT_PIPE},  {PT_PIPE, PT_ETRD, PT_PPIP},
        {PT_PRTI, PT_ETRD, PT_NBHL}, {PT_PRTO, PT_ETRD, PT_NWHL},  {PT_BHOL, PT_ETRD, PT_DCEL},
        {PT_WHOL, PT_ETRD, PT_PUMP}, {PT_NBHL, PT_ETRD, PT_BHOL},  {PT_NBHL, PT_DMND, PT_VOID},
        {PT_NWHL, PT_ETRD, PT_WHOL}, {PT_DCEL, PT_ETRD, PT_ACEL},  {PT_FILT, PT_ETRD, PT_HSWC},
        {PT_GLAS, PT_ETRD, PT_LCRY}, {PT_QRTZ, PT_ETRD, PT_INVIS}, {PT_PQRT, PT_ETRD, PT_INVIS},
        {PT_ARAY, PT_ETRD, PT_CRAY}, {PT_CRAY, PT_ETRD, PT_DRAY},  {PT_DRAY, PT_ETRD, PT_FRAY},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        // Steps may draw random numbers; seeding here makes a row's outcome independent of the
        // rows before it.
        SeedRandom(kSeed);
        const int caller = Place(row.caller, kX, kY);
        PlaceRing(row.ring, kX, kY);
        // A return of 1 reports that the particle changed, as in the sand step above.
        EXPECT_EQ(RunStep(caller), 1) << row.caller;
        EXPECT_EQ(sim->particles[caller].type, row.result) << row.caller;
        EXPECT_EQ(Count(row.ring), 0) << row.caller;
        EXPECT_FIELD_CONSISTENT(*sim);

        // Seven of the eight are not enough.
        sim->Clear();
        const int lone = Place(row.caller, kX, kY);
        PlaceRing(row.ring, kX, kY);
        // One corner is taken away, so the step has to look at the diagonal pixels too.
        sim->RemoveParticle(IndexAt(kX + 1, kY + 1));
        RunStep(lone);
        // The particle may react in some other way, so it is only required not to be the recipe's
        // result.
        EXPECT_EQ(sim->particles[lone].type == row.result, false) << row.caller;
        // A recipe that fails must not use up a part of its ring.
        EXPECT_EQ(Count(row.ring), 7) << row.caller;
    }
}
