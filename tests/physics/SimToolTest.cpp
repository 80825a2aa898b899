/*
 * Checks the simulation's brush tools, both their listing and what one call of each does to a
 * particle, a cell or the particle map. The fixture writes particles straight into the particle
 * array and the map, and calls the tools through the simulation's own list by their position in
 * it. The mixing tests repeat a call thousands of times from a fixed seed, then verify that the
 * array and the map still name each other.
 */
#include "physics/sim_tools/SimTool.h"
#include "physics/Simulation.h"
#include "physics/sim_tools/SimToolList.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace
{
// The values are positions in the simulation's tool list, so the order here must stay that of
// BuildSimToolList; otherwise Apply would call a different tool.
enum ToolId
{
    HeatTool,
    CoolTool,
    AirTool,
    VacTool,
    PGrvTool,
    NGrvTool,
    MixTool
};

class SimToolTest : public ::testing::Test
{
protected:
    std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
    // Particles are only ever added, so all indices below this one are in use, which
    // ExpectMapsAgree relies on.
    int nextIndex = 0;

    // Sets up the particle and its map entry directly, without checking bounds or whether the
    // pixel is free. A second particle on the same pixel would take over the entry and make
    // ExpectMapsAgree fail for the first.
    int Place(int type, int x, int y)
    {
        const int index = nextIndex++;
        Particle& particle = sim->particles[index];
        particle = Particle{};
        particle.type = type;
        particle.x = static_cast<float>(x);
        particle.y = static_cast<float>(y);
        particle.temp = 295.15f;
        sim->particleMap[y][x] = PackMapEntry(type, index);
        return index;
    }

    // Fills a square of 2 * radius + 1 pixels a side, so a radius of 6 places 169 particles. The
    // whole square must lie inside the field.
    void Fill(int type, int centreX, int centreY, int radius)
    {
        for (int y = centreY - radius; y <= centreY + radius; y++)
        {
            for (int x = centreX - radius; x <= centreX + radius; x++)
            {
                Place(type, x, y);
            }
        }
    }

    int Apply(ToolId tool, Particle* particle, int x, int y, float strength)
    {
        return sim->tools[tool]->Apply(sim.get(), particle, x, y, strength);
    }

    // Every particle stands on the pixel whose map entry names it.
    void ExpectMapsAgree()
    {
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        for (int index = 0; index < nextIndex; index++)
        {
            const Particle& particle = sim->particles[index];
            ASSERT_EQ(sim->particleMap[static_cast<int>(particle.y)][static_cast<int>(particle.x)],
                      PackMapEntry(particle.type, index));
        }
    }
};
} // namespace

TEST(SimToolList, SevenToolsInToolIdOrder)
{
    struct Row
    {
        const char* internalName;
        const char* name;
        uint32_t colour;
        const char* description;
    };
    const Row rows[] = {
        {"DEFAULT_TOOL_HEAT", "HEAT", 0xFFDD00, "Heats the targeted element."},
        {"DEFAULT_TOOL_COOL", "COOL", 0x00DDFF, "Cools the targeted element."},
        {"DEFAULT_TOOL_AIR", "AIR", 0xFFFFFF, "Air, creates airflow and pressure."},
        {"DEFAULT_TOOL_VAC", "VAC", 0x303030, "Vacuum, reduces air pressure."},
        {"DEFAULT_TOOL_PGRV", "PGRV", 0xCCCCFF, "Creates a short-lasting gravity well."},
        {"DEFAULT_TOOL_NGRV", "NGRV", 0xAACCFF, "Creates a short-lasting negative gravity well."},
        {"DEFAULT_TOOL_MIX", "MIX", 0xFFD090, "Mixes particles."},
    };
    const std::vector<SimTool*> tools = BuildSimToolList();
    // This has to stop the test, because the loop below uses each position to index the rows.
    ASSERT_EQ(tools.size(), std::size(rows));
    for (size_t id = 0; id < tools.size(); id++)
    {
        EXPECT_STREQ(tools[id]->InternalName, rows[id].internalName);
        EXPECT_STREQ(tools[id]->Name, rows[id].name);
        EXPECT_EQ(tools[id]->Colour, rows[id].colour);
        EXPECT_STREQ(tools[id]->Description, rows[id].description);
        // The list hands over ownership of its tools, so they are freed here.
        delete tools[id];
    }
    const SimTool base;
    EXPECT_STREQ(base.InternalName, "DEFAULT_TOOL_INVALID");
    EXPECT_STREQ(base.Description, "NULL Tool, does NOTHING");
}

TEST_F(SimToolTest, HeatAndCoolChangeTemperatureWithinRange)
{
    struct Case
    {
        ToolId tool;
        int type;
        float before;
        float strength;
        float after;
    };
    // A strength of 1 changes most elements by 2 degrees but both pumps by only 0.1, and a
    // strength of 5 on water gives 10. Results stop at the limits: 9998.5 + 2 becomes 9999, and
    // 0.05 - 0.1 becomes 0.
    const Case cases[] = {
        {HeatTool, PT_SAND, 295.15f, 1.0f, 297.15f}, {HeatTool, PT_PUMP, 295.15f, 1.0f, 295.25f},
        {HeatTool, PT_GPMP, 295.15f, 1.0f, 295.25f}, {HeatTool, PT_SAND, 9998.5f, 1.0f, 9999.0f},
        {CoolTool, PT_SAND, 295.15f, 1.0f, 293.15f}, {CoolTool, PT_SAND, 1.0f, 1.0f, 0.0f},
        {CoolTool, PT_PUMP, 0.05f, 1.0f, 0.0f},      {HeatTool, PT_WATR, 300.0f, 5.0f, 310.0f},
    };
    for (const Case& c : cases)
    {
        // This particle is not in the simulation at all: these two tools work through the pointer
        // alone, and without one they return 0.
        Particle particle = {};
        particle.type = c.type;
        particle.temp = c.before;
        EXPECT_EQ(Apply(c.tool, &particle, 10, 10, c.strength), 1);
        EXPECT_FLOAT_EQ(particle.temp, c.after) << c.tool << " on " << c.type << " at " << c.before;
    }
    EXPECT_EQ(Apply(HeatTool, nullptr, 10, 10, 1.0f), 0);
    EXPECT_EQ(Apply(CoolTool, nullptr, 10, 10, 1.0f), 0);
}

TEST_F(SimToolTest, AirAndVacuumPushTheCellPressureWithinRange)
{
    // Pixel (41, 22) lies in cell (10, 5).
    sim->pressure[5][10] = 255.99f;
    EXPECT_EQ(Apply(AirTool, nullptr, 41, 22, 1.0f), 1);
    EXPECT_FLOAT_EQ(sim->pressure[5][10], 256.0f);
    sim->pressure[5][10] = -256.0f;
    EXPECT_EQ(Apply(VacTool, nullptr, 41, 22, 1.0f), 1);
    EXPECT_FLOAT_EQ(sim->pressure[5][10], -256.0f);
    sim->pressure[5][10] = 1.0f;
    // Pixel (40, 20) is the first of the same cell. A strength of 2 takes away 0.1, so one unit is
    // worth 0.05, which is enough to carry 255.99 to the limit above.
    Apply(VacTool, nullptr, 40, 20, 2.0f);
    EXPECT_FLOAT_EQ(sim->pressure[5][10], 0.9f);
    EXPECT_EQ(sim->pressure[5][11], 0.0f);
}

// The mass is set, not added to: 3 is replaced by 5 times the strength, then 10 by -10. Pixel (43,
// 23) is the last one of cell (10, 5).
TEST_F(SimToolTest, GravityToolsSetTheCellMass)
{
    sim->gravityMass[5][10] = 3.0f;
    EXPECT_EQ(Apply(PGrvTool, nullptr, 43, 23, 2.0f), 1);
    EXPECT_FLOAT_EQ(sim->gravityMass[5][10], 10.0f);
    EXPECT_EQ(Apply(NGrvTool, nullptr, 43, 23, 2.0f), 1);
    EXPECT_FLOAT_EQ(sim->gravityMass[5][10], -10.0f);
}

TEST_F(SimToolTest, MixSwapsNearbyPowdersOnceInAHundredCalls)
{
    const int centre = 100;
    Fill(PT_SAND, centre, centre, 6);
    SeedRandom(1);
    int swaps = 0;
    int minOffset = 0, maxOffset = 0;
    const int calls = 20000;
    for (int call = 0; call < calls; call++)
    {
        // Looked up anew for each call, since a swap brings another particle to the centre.
        const int index = MapEntryIndex(sim->particleMap[centre][centre]);
        if (Apply(MixTool, nullptr, centre, centre, 1.0f))
        {
            swaps++;
            const Particle& moved = sim->particles[index];
            for (int offset : {static_cast<int>(moved.x) - centre, static_cast<int>(moved.y) - centre})
            {
                minOffset = std::min(minOffset, offset);
                maxOffset = std::max(maxOffset, offset);
            }
        }
    }
    ExpectMapsAgree();
    // About one call in a hundred goes on; the partner pixel may be the particle's own.
    EXPECT_GT(swaps, calls / 200);
    // With 20000 calls about 200 swaps are expected, and the bounds are 100 and 400.
    EXPECT_LT(swaps, calls / 50);
    // Partners come from a square reaching 5 pixels back but only 4 forward. The filled radius of
    // 6 covers it, so every partner is powder, and the many swaps make sure that both ends are
    // met.
    EXPECT_EQ(minOffset, -5);
    EXPECT_EQ(maxOffset, 4);
}

TEST_F(SimToolTest, MixLeavesLiquidsAndPowdersBesideLiquids)
{
    Fill(PT_WATR, 100, 100, 6);
    const int sand = MapEntryIndex(sim->particleMap[100][100]);
    // The type is stored in the particle and in its map entry, so both must change together.
    sim->particles[sand].type = PT_SAND;
    sim->particleMap[100][100] = PackMapEntry(PT_SAND, sand);
    Fill(PT_SAND, 300, 300, 6);
    const int water = MapEntryIndex(sim->particleMap[300][300]);
    sim->particles[water].type = PT_WATR;
    sim->particleMap[300][300] = PackMapEntry(PT_WATR, water);
    SeedRandom(2);
    for (int call = 0; call < 5000; call++)
    {
        // A powder may draw its own pixel as partner, which changes nothing.
        Apply(MixTool, nullptr, 100, 100, 1.0f);
        // The water is surrounded by powder but is not a powder itself, so the tool must refuse
        // every time.
        ASSERT_EQ(Apply(MixTool, nullptr, 300, 300, 1.0f), 0);
    }
    ExpectMapsAgree();
    EXPECT_EQ(sim->particleMap[100][100], PackMapEntry(PT_SAND, sand));
    EXPECT_EQ(sim->particleMap[300][300], PackMapEntry(PT_WATR, water));
}

// Seeding twice with the same value repeats the sequence, so the number after the call equals the
// first one only if the tool drew none.
TEST_F(SimToolTest, MixOnAnEmptyPixelDrawsNoRandomNumber)
{
    SeedRandom(5);
    const int expected = Random();
    SeedRandom(5);
    EXPECT_EQ(Apply(MixTool, nullptr, 50, 50, 1.0f), 0);
    EXPECT_EQ(Random(), expected);
}

TEST_F(SimToolTest, MixNeverSwapsAcrossTheFieldEdge)
{
    // A powder in the corner: partners beyond the field are refused, partners inside are powder.
    Fill(PT_SAND, 2, 2, 2);
    SeedRandom(3);
    for (int call = 0; call < 5000; call++)
    {
        Apply(MixTool, nullptr, 0, 0, 1.0f);
    }
    ExpectMapsAgree();
}
