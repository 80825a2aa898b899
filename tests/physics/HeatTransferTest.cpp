#include "SimulationFixture.h"

#include "physics/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

namespace
{
class HeatTransfer : public SimulationFixture
{
protected:
    // Places a lone particle of type at temp and lets the element conduct at every visit.
    int PlaceConducting(int type, int x, int y, float temp)
    {
        sim->elements[type].HeatConduct = 255;
        int index = Place(type, x, y);
        sim->particles[index].temp = temp;
        return index;
    }
    void Pass() { sim->RunParticlePass(0, kMaxParticles); }
    float& CellPressure(int x, int y) { return sim->pressure[y / kCellSize][x / kCellSize]; }
};

// The equal-share rule, applied in index order along a row of particles that touch only their row
// neighbours, summed in the order the pass reads the neighbours (left before right).
std::vector<float> ReferenceConduction(std::vector<float> temps, int passes)
{
    for (int pass = 0; pass < passes; pass++)
    {
        for (size_t i = 0; i < temps.size(); i++)
        {
            float sum = 0.0f;
            int count = 0;
            if (i > 0)
            {
                sum += temps[i - 1];
                count++;
            }
            if (i + 1 < temps.size())
            {
                sum += temps[i + 1];
                count++;
            }
            float average = std::clamp((sum + temps[i]) / (count + 1), 0.0f, 9999.0f);
            temps[i] = average;
            if (i > 0)
            {
                temps[i - 1] = average;
            }
            if (i + 1 < temps.size())
            {
                temps[i + 1] = average;
            }
        }
    }
    return temps;
}

TEST_F(HeatTransfer, TwoConductorsShareTheirHeatEquallyInOneVisit)
{
    int cool = Place(PT_METL, 100, 100);
    int warm = Place(PT_METL, 101, 100);
    sim->particles[cool].temp = 300.0f;
    sim->particles[warm].temp = 400.0f;
    Pass();
    EXPECT_FLOAT_EQ(sim->particles[cool].temp, 350.0f);
    EXPECT_FLOAT_EQ(sim->particles[warm].temp, 350.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(HeatTransfer, BodiesConvergeByTheEqualShareRuleNotByConductivity)
{
    const std::vector<float> start = {300.0f, 400.0f, 1000.0f, 5000.0f, 9000.0f, 280.0f};
    std::vector<int> indices;
    for (size_t i = 0; i < start.size(); i++)
    {
        // Diamond neither melts nor moves; at full conduction it exchanges at every visit.
        indices.push_back(PlaceConducting(PT_DMND, 200 + static_cast<int>(i), 150, start[i]));
    }
    for (int passes = 1; passes <= 6; passes++)
    {
        Pass();
        std::vector<float> expected = ReferenceConduction(start, passes);
        for (size_t i = 0; i < start.size(); i++)
        {
            EXPECT_EQ(sim->particles[indices[i]].temp, expected[i]) << "particle " << i << " pass " << passes;
        }
    }
    const auto [coolest, hottest] =
        std::minmax_element(indices.begin(), indices.end(),
                            [&](int a, int b) { return sim->particles[a].temp < sim->particles[b].temp; });
    EXPECT_LT(sim->particles[*hottest].temp - sim->particles[*coolest].temp, 8720.0f / 2)
        << "the row draws together";
}

// A particle surrounded by its own kind shares with all eight neighbours without asking what they are;
// one neighbour of another conducting kind sends it down the general rule. Both must sum in the order the
// pass reads the neighbours: the temperatures are picked so that the reversed order, the centre first or a
// sorted order round differently.
TEST_F(HeatTransfer, BlockOfOneKindSharesAsTheGeneralRuleDoes)
{
    constexpr int kCentreX = 300;
    constexpr int kCentreY = 200;
    // In the order the pass reads the neighbours: left column top to bottom, above, below, right column.
    const int offsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    const float temps[8] = {1254.233f, 7664.752f, 3810.461f, 416.344f, 141.49f, 1.677f, 4164.374f, 1.632f};
    const float centreTemp = 42.9f;
    float sum = 0.0f;
    for (float temp : temps)
    {
        sum += temp;
    }
    const float expected = (sum + centreTemp) / 9;

    for (const int oddType : {PT_DMND, PT_GLAS})
    {
        SCOPED_TRACE(oddType == PT_DMND ? "all of one kind" : "one neighbour of another kind");
        sim->Clear();
        const int centre = PlaceConducting(PT_DMND, kCentreX, kCentreY, centreTemp);
        std::vector<int> around;
        for (int k = 0; k < 8; k++)
        {
            const int type = k == 4 ? oddType : PT_DMND;
            around.push_back(
                PlaceConducting(type, kCentreX + offsets[k][0], kCentreY + offsets[k][1], temps[k]));
        }
        sim->RunParticlePass(centre, centre);
        EXPECT_EQ(sim->particles[centre].temp, expected);
        for (int index : around)
        {
            EXPECT_EQ(sim->particles[index].temp, expected);
        }
    }
}

TEST_F(HeatTransfer, NonConductorsAndExcludedPairsKeepTheirHeat)
{
    // Diamond with its conduction switched off beside hot metal.
    sim->elements[PT_DMND].HeatConduct = 0;
    int diamond = Place(PT_DMND, 100, 100);
    int metal = Place(PT_METL, 101, 100);
    sim->particles[diamond].temp = 300.0f;
    sim->particles[metal].temp = 900.0f;
    int filter = PlaceConducting(PT_FILT, 200, 100, 300.0f);
    int ray = PlaceConducting(PT_BRAY, 201, 100, 1000.0f);
    Pass();
    EXPECT_FLOAT_EQ(sim->particles[diamond].temp, 300.0f);
    EXPECT_FLOAT_EQ(sim->particles[metal].temp, 900.0f);
    EXPECT_FLOAT_EQ(sim->particles[filter].temp, 300.0f);
    EXPECT_FLOAT_EQ(sim->particles[ray].temp, 1000.0f);
}

// A visit that exchanges no heat only brings the temperature back into range, to the bit what the clamp
// gives: in-range values (-0 among them) stay as they are, NaN of either sign ends at the top.
TEST_F(HeatTransfer, VisitWithoutExchangeKeepsTheTemperatureInRange)
{
    struct RangeCase
    {
        float start, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const RangeCase cases[] = {
        {5000.0f, 5000.0f},
        {0.0f, 0.0f},
        {-0.0f, -0.0f},
        {9999.0f, 9999.0f},
        {std::nextafter(9999.0f, inf), 9999.0f},
        {std::nextafter(0.0f, -inf), 0.0f},
        {-1.0f, 0.0f},
        {-inf, 0.0f},
        {inf, 9999.0f},
        {nan, 9999.0f},
        {-nan, 9999.0f},
    };
    sim->elements[PT_DMND].HeatConduct = 0;
    std::vector<int> indices;
    for (size_t i = 0; i < std::size(cases); i++)
    {
        indices.push_back(Place(PT_DMND, 100 + 3 * static_cast<int>(i), 100));
        sim->particles[indices.back()].temp = cases[i].start;
    }
    Pass();
    for (size_t i = 0; i < std::size(cases); i++)
    {
        uint32_t got, want;
        std::memcpy(&got, &sim->particles[indices[i]].temp, sizeof got);
        std::memcpy(&want, &cases[i].expected, sizeof want);
        EXPECT_EQ(got, want) << "starting at " << cases[i].start;
    }
}

// Gel conducts by its softness and the heat switch only while on; every other type by its record alone.
TEST_F(HeatTransfer, GelConductsBySoftnessAndTheHeatSwitchOnlyWhenOn)
{
    struct SwitchCase
    {
        const char* what;
        int type;
        int tmp, life;
        bool shares;
    };
    const SwitchCase cases[] = {
        {"dry gel", PT_GEL, 0, 0, false},
        {"soft gel", PT_GEL, 100, 0, true},
        {"heat switch off", PT_HSWC, 0, 0, false},
        {"heat switch on", PT_HSWC, 0, 10, true},
    };
    for (const SwitchCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        sim->Clear();
        const int subject = PlaceConducting(c.type, 300, 200, 300.0f);
        sim->particles[subject].tmp = c.tmp;
        sim->particles[subject].life = c.life;
        const int hot = PlaceConducting(PT_DMND, 301, 200, 900.0f);
        sim->RunParticlePass(subject, subject);
        if (c.shares)
        {
            EXPECT_EQ(sim->particles[hot].temp, sim->particles[subject].temp);
        }
        else
        {
            EXPECT_EQ(sim->particles[hot].temp, 900.0f);
        }
    }
}

TEST_F(HeatTransfer, AmbientHeatExchangesAFractionWithTheCell)
{
    sim->ambientHeatEnable = 1;
    int metal = Place(PT_METL, 100, 100);
    sim->particles[metal].temp = 300.0f;
    float& cell = sim->ambientHeat[100 / kCellSize][100 / kCellSize];
    cell = 400.0f;
    Pass();
    EXPECT_FLOAT_EQ(sim->particles[metal].temp, 304.0f);
    EXPECT_FLOAT_EQ(cell, 396.0f);
}

// Inside a body of one kind the particle takes its share of the cell's heat before it shares with its
// neighbours, unless ambient heat is off or its kind is exempt; switching it between passes counts at once.
TEST_F(HeatTransfer, BlockOfOneKindTakesAmbientHeatBeforeItsShare)
{
    struct AmbientCase
    {
        const char* what;
        int type;
        int ambientHeat;
        float centreAfter;
        float cellAfter;
    };
    const AmbientCase cases[] = {
        {"ambient heat on", PT_METL, 1, (8 * 300.0f + 304.0f) / 9, 396.0f},
        {"ambient heat off", PT_METL, 0, 300.0f, 400.0f},
        {"exempt kind", PT_FILT, 1, 300.0f, 400.0f},
        // Water's boiling point moves with the pressure, which a body of it reads after its share.
        {"water with ambient heat on", PT_WATR, 1, (8 * 300.0f + 304.0f) / 9, 396.0f},
        {"water with ambient heat off", PT_WATR, 0, 300.0f, 400.0f},
    };
    constexpr int kX = 301;
    constexpr int kY = 201;
    for (const AmbientCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        sim->Clear();
        for (int y = kY - 1; y <= kY + 1; y++)
        {
            for (int x = kX - 1; x <= kX + 1; x++)
            {
                PlaceConducting(c.type, x, y, 300.0f);
            }
        }
        const int centre = sim->particleMap[kY][kX] >> 8;
        float& cell = sim->ambientHeat[kY / kCellSize][kX / kCellSize];
        // A pass with the other setting first: the setting of the pass itself must count.
        sim->ambientHeatEnable = !c.ambientHeat;
        cell = 300.0f;
        sim->RunParticlePass(centre, centre);
        sim->ambientHeatEnable = c.ambientHeat;
        cell = 400.0f;
        sim->RunParticlePass(centre, centre);
        EXPECT_EQ(sim->particles[centre].temp, c.centreAfter);
        EXPECT_EQ(sim->particles[sim->particleMap[kY - 1][kX - 1] >> 8].temp, c.centreAfter);
        EXPECT_FLOAT_EQ(cell, c.cellAfter);
    }
}

struct TransitionCase
{
    const char* what;
    int type;
    float temp;
    float pressure;
    int ctype;
    int expectedType;
    int expectedCtype; // -1: not checked
};

TEST_F(HeatTransfer, TemperatureTransitionsAtTheRecordTemperatures)
{
    const TransitionCase cases[] = {
        {"water boils", PT_WATR, 380.0f, 0.0f, 0, PT_WTRV, -1},
        {"water under pressure boils later", PT_WATR, 380.0f, 10.0f, 0, PT_WATR, -1},
        {"water freezes into ice that remembers it", PT_WATR, 270.0f, 0.0f, 0, PT_ICEI, PT_WATR},
        {"ice melts into its water", PT_ICEI, 274.0f, 0.0f, PT_WATR, PT_WATR, -1},
        {"ice below the water's freezing point stays", PT_ICEI, 260.0f, 0.0f, PT_WATR, PT_ICEI, PT_WATR},
        {"steam condenses into distilled water", PT_WTRV, 274.0f, 0.0f, 0, PT_DSTW, -1},
        {"steam below freezing turns to rime", PT_WTRV, 272.5f, 0.0f, 0, PT_RIME, -1},
        {"steam at low pressure condenses later", PT_WTRV, 274.0f, -50.0f, 0, PT_WTRV, -1},
        {"steam at high pressure condenses earlier", PT_WTRV, 380.0f, 10.0f, 0, PT_DSTW, -1},
        {"pressure moves no transition of a solid", PT_SAND, 1973.0f, 10.0f, 0, PT_LAVA, PT_GLAS},
        {"sand melts into glass lava", PT_SAND, 1973.0f, 0.0f, 0, PT_LAVA, PT_GLAS},
        {"glass lava sets at the glass temperature", PT_LAVA, 1900.0f, 0.0f, PT_GLAS, PT_GLAS, -1},
        {"stone lava stays molten above 973 K", PT_LAVA, 980.0f, 0.0f, 0, PT_LAVA, -1},
        {"lava without a ctype sets into stone", PT_LAVA, 900.0f, 0.0f, 0, PT_STNE, -1},
        {"plutonium lava burns out into plain lava", PT_LAVA, 900.0f, 0.0f, PT_PLUT, PT_LAVA, PT_LAVA},
        {"oil boils into gas", PT_OIL, 340.0f, 0.0f, 0, PT_GAS, -1},
    };
    // Each case alone, and at the centre of a block of its kind at the same temperature, which shares
    // with all eight neighbours at once and must reach the same transitions.
    for (const bool inBlock : {false, true})
    {
        SCOPED_TRACE(inBlock ? "in a block of its kind" : "alone");
        sim->Clear();
        std::vector<int> indices;
        int x = 20;
        for (const TransitionCase& c : cases)
        {
            for (int dy = -1; dy <= 1; dy++)
            {
                for (int dx = -1; dx <= 1; dx++)
                {
                    if (inBlock || (dx == 0 && dy == 0))
                    {
                        sim->particles[PlaceConducting(c.type, x + dx, 200 + dy, c.temp)].ctype = c.ctype;
                    }
                }
            }
            indices.push_back(sim->particleMap[200][x] >> 8);
            CellPressure(x, 200) = c.pressure;
            x += 12;
        }
        for (int index : indices)
        {
            sim->RunParticlePass(index, index);
        }
        auto index = indices.begin();
        for (const TransitionCase& c : cases)
        {
            const Particle& particle = sim->particles[*index++];
            EXPECT_EQ(particle.type, c.expectedType) << c.what;
            if (c.expectedCtype >= 0)
            {
                EXPECT_EQ(particle.ctype, c.expectedCtype) << c.what;
            }
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(HeatTransfer, PlutoniumLavaEndsAsStoneBelowTheSettingPoint)
{
    int lava = PlaceConducting(PT_LAVA, 100, 100, 900.0f);
    sim->particles[lava].ctype = PT_PLUT;
    Pass();
    ASSERT_EQ(sim->particles[lava].type, PT_LAVA);
    ASSERT_EQ(sim->particles[lava].ctype, PT_LAVA);
    Pass();
    EXPECT_EQ(sim->particles[lava].type, PT_STNE);
}

TEST_F(HeatTransfer, ChangedParticlesWaitForTheNextFrameToMove)
{
    int water = PlaceConducting(PT_WATR, 100, 100, 380.0f);
    const float startY = sim->particles[water].y;
    Pass();
    ASSERT_EQ(sim->particles[water].type, PT_WTRV);
    EXPECT_EQ(sim->particles[water].y, startY);
    EXPECT_NE(sim->particles[water].vy, 0.0f) << "its velocity was still updated";
}

TEST_F(HeatTransfer, LegacyModeUsesFixedRulesInsteadOfTemperatures)
{
    sim->legacyEnable = 1;
    int oil = Place(PT_OIL, 100, 100);
    sim->particles[oil].temp = 300.0f;
    CellPressure(100, 100) = -7.0f;
    int water = PlaceConducting(PT_WATR, 200, 100, 500.0f);
    int cool = Place(PT_METL, 300, 100);
    int warm = Place(PT_METL, 301, 100);
    sim->particles[cool].temp = 300.0f;
    sim->particles[warm].temp = 400.0f;
    Pass();
    EXPECT_EQ(sim->particles[oil].type, PT_GAS);
    EXPECT_FLOAT_EQ(sim->particles[oil].temp, 300.0f);
    EXPECT_EQ(sim->particles[water].type, PT_WATR) << "no boiling by temperature";
    EXPECT_FLOAT_EQ(sim->particles[water].temp, 500.0f);
    EXPECT_FLOAT_EQ(sim->particles[cool].temp, 300.0f) << "no conduction";
    EXPECT_FLOAT_EQ(sim->particles[warm].temp, 400.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(HeatTransfer, LegacyWaterBoilsBesideFire)
{
    sim->legacyEnable = 1;
    // Still water, so that it stays beside the fire.
    sim->elements[PT_WATR].Gravity = 0.0f;
    int water = Place(PT_WATR, 100, 300);
    Place(PT_FIRE, 102, 300);
    int frames = 0;
    while (sim->particles[water].type == PT_WATR && frames < 200)
    {
        sim->RunParticlePass(water, water);
        frames++;
    }
    EXPECT_EQ(sim->particles[water].type, PT_WTRV);
}
} // namespace
