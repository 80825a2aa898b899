/*
 * Checks how a particle's visit in the simulation pass moves heat between neighbours and the
 * ambient cell, and how the resulting temperature changes the particle's type. The first tests
 * place a few particles by hand, visit all of them or a single one, and compare with numbers
 * worked out in advance or with a small reference for a row. After them comes a second, plainly
 * written model of one visit, which works on a field of its own. The last test builds the same
 * random neighbourhood on both fields, starts both from the same random seed and demands equal
 * particles, cells and random draws. Because the draws are compared too, the model must take its
 * random numbers under the same conditions and in the same order as the pass.
 */
#include "SimulationFixture.h"

#include "physics/air/Air.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
class HeatTransfer : public SimulationFixture
{
protected:
    // Places a lone particle of type at temp and lets the element conduct at every visit.
    int PlaceConducting(int type, int x, int y, float temp)
    {
        // The conduction draw is at most 249, so 255 wins each time, except for gel, whose
        // softness scales it. The value sits in the type's record, so it also changes the other
        // particles of that type on this field.
        sim->elements[type].HeatConduct = 255;
        int index = Place(type, x, y);
        sim->particles[index].temp = temp;
        return index;
    }
    void Pass() { sim->RunParticlePass(0, kMaxParticles); }
    // Rows come first in the cell arrays, so y picks the first index. The result is a reference,
    // so a test can assign a cell's pressure through it.
    float& CellPressure(int x, int y) { return sim->pressure[y / kCellSize][x / kCellSize]; }
};

// The equal-share rule, applied in index order along a row of particles that touch only their row
// neighbours, summed in the order the pass reads the neighbours (left before right).
std::vector<float> ReferenceConduction(std::vector<float> temps, int passes)
{
    for (int pass = 0; pass < passes; pass++)
    {
        // The row is updated in place, so a later particle averages values that earlier ones have
        // already changed. From 300, 400, 1000 the first visit gives 350, 350, 1000, and the
        // second gives (350 + 1000 + 350) / 3 = 566.67 to all three.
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
            // The particle's own temperature is added last. Float sums depend on their order, and
            // the caller compares exactly, so another order could fail in the last bit.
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

// The first visit gives both particles (300 + 400) / 2 = 350. The other particle's visit in the
// same pass then averages two equal values and changes nothing, so a whole pass shows the result
// of one share.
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
    // The particles are placed from left to right because the reference walks the row that way. It
    // agrees with the pass only if the pass meets the particles in the order they were placed.
    for (size_t i = 0; i < start.size(); i++)
    {
        // Diamond neither melts nor moves; at full conduction it exchanges at every visit.
        indices.push_back(PlaceConducting(PT_DMND, 200 + static_cast<int>(i), 150, start[i]));
    }
    for (int passes = 1; passes <= 6; passes++)
    {
        Pass();
        // The reference starts again from the initial temperatures and runs the full number of
        // passes, so it takes nothing from the simulation's own results.
        std::vector<float> expected = ReferenceConduction(start, passes);
        for (size_t i = 0; i < start.size(); i++)
        {
            EXPECT_EQ(sim->particles[indices[i]].temp, expected[i]) << "particle " << i << " pass " << passes;
        }
    }
    const auto [coolest, hottest] =
        std::minmax_element(indices.begin(), indices.end(),
                            [&](int a, int b) { return sim->particles[a].temp < sim->particles[b].temp; });
    // 8720 is the spread at the start, 9000 - 280. After six passes less than half of it may be
    // left.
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
    // The centre's own heat joins the sum last, as in the pass. The total is about 17497.9, and a
    // ninth of it is about 1944.2, which all nine particles must hold exactly.
    const float expected = (sum + centreTemp) / 9;

    for (const int oddType : {PT_DMND, PT_GLAS})
    {
        SCOPED_TRACE(oddType == PT_DMND ? "all of one kind" : "one neighbour of another kind");
        sim->Clear();
        const int centre = PlaceConducting(PT_DMND, kCentreX, kCentreY, centreTemp);
        std::vector<int> around;
        for (int k = 0; k < 8; k++)
        {
            // Entry 4 is the particle straight below the centre. In the second round it is glass,
            // also at full conduction, so the expected temperature is the same in both rounds.
            const int type = k == 4 ? oddType : PT_DMND;
            around.push_back(
                PlaceConducting(type, kCentreX + offsets[k][0], kCentreY + offsets[k][1], temps[k]));
        }
        // Only the centre is visited, so the temperatures checked come from a single share. Visits
        // to the neighbours would average the values again.
        sim->RunParticlePass(centre, centre);
        EXPECT_EQ(sim->particles[centre].temp, expected);
        for (int index : around)
        {
            EXPECT_EQ(sim->particles[index].temp, expected);
        }
    }
}

// Two pairs keep apart for different reasons. The diamond has no conductivity, so it fails its own
// draw and the metal skips it as a neighbour. The filter and the ray both conduct fully, and only
// the exclusion between their types, which holds in both directions, stops the exchange.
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
    // The expected values are written out because std::clamp returns a NaN unchanged and so could
    // not supply the last two rows. The two nextafter rows are the closest floats outside each end
    // of the range.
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
    // With no conductivity the draw cannot succeed, so each visit takes the path that exchanges
    // nothing.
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
        // The bits are compared because == takes -0 and 0 as equal and would miss a lost sign.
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
    // Gel's conductivity is multiplied by tmp * 2.55, so tmp 0 gives 0, which no draw lies below,
    // while tmp 100 gives a factor of 255. The switch counts as on only when life is exactly 10.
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
        // Visiting the diamond as well would spoil the dry gel case. A neighbour is asked for its
        // type's conductivity but not for its softness, so the diamond would share its heat with
        // the dry gel.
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
    // The exchange is 0.04 of the difference: (400 - 300) * 0.04 = 4. The metal gains 4 and the
    // cell loses the same 4. With no neighbours the share that follows leaves 304 as it is.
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
    // With ambient heat the centre first rises from 300 to 304, and the share then gives all nine
    // particles (2400 + 304) / 9, about 300.44. Sharing first would leave the neighbours at 300
    // and the centre at 304.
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
        // A map entry carries the particle's index above its low eight bits, so the shift leaves
        // the index.
        const int centre = sim->particleMap[kY][kX] >> 8;
        float& cell = sim->ambientHeat[kY / kCellSize][kX / kCellSize];
        // A pass with the other setting first: the setting of the pass itself must count.
        sim->ambientHeatEnable = !c.ambientHeat;
        // The cell matches the particles at 300, so the first pass moves no heat even where
        // ambient heat is on, and the second pass starts from the same state in each case.
        cell = 300.0f;
        sim->RunParticlePass(centre, centre);
        sim->ambientHeatEnable = c.ambientHeat;
        cell = 400.0f;
        sim->RunParticlePass(centre, centre);
        EXPECT_EQ(sim->particles[centre].temp, c.centreAfter);
        // A corner neighbour is checked as well, which shows that the cell's heat was passed on by
        // the share and did not stay with the centre.
        EXPECT_EQ(sim->particles[sim->particleMap[kY - 1][kX - 1] >> 8].temp, c.centreAfter);
        EXPECT_FLOAT_EQ(cell, c.cellAfter);
    }
}

// One starting state of a particle and what a single visit must make of it. The pressure goes to
// the cell the particle stands in.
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
    // Twice the cell's pressure is taken off the temperature that is compared with a boiling or
    // condensing point. Water at 380 under pressure 10 is judged as 360 and stays; steam at 380
    // under 10 is also judged as 360 and condenses; steam at 274 under -50 is judged as 374 and
    // stays steam.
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
                        // The whole block gets the same temperature and ctype, so the share leaves
                        // the centre's temperature where it was and the outcome can match that of
                        // the lone particle.
                        sim->particles[PlaceConducting(c.type, x + dx, 200 + dy, c.temp)].ctype = c.ctype;
                    }
                }
            }
            // The centre is looked up in the map because in a block it is the fifth particle
            // placed, not the first.
            indices.push_back(sim->particleMap[200][x] >> 8);
            CellPressure(x, 200) = c.pressure;
            // Twelve columns are three cells, so each case has a pressure cell of its own and the
            // pressure set for one case does not reach the next.
            x += 12;
        }
        for (int index : indices)
        {
            // Only the centres are visited, once each, so the surrounding particles keep their
            // type and the result is that of one visit.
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

// It takes two visits. The first burns the plutonium out and leaves lava whose ctype is lava
// itself. The second finds no usable content in that ctype and, as 900 is below 973, turns the
// lava into stone.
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
    // The type change must not go together with a move in the same visit, so the position has to
    // equal the starting one exactly.
    EXPECT_EQ(sim->particles[water].y, startY);
    EXPECT_NE(sim->particles[water].vy, 0.0f) << "its velocity was still updated";
}

TEST_F(HeatTransfer, LegacyModeUsesFixedRulesInsteadOfTemperatures)
{
    sim->legacyEnable = 1;
    int oil = Place(PT_OIL, 100, 100);
    sim->particles[oil].temp = 300.0f;
    // The oil is given low pressure at a mild temperature and the water great heat at no set
    // pressure. The oil must change type and the water must not, which tells the fixed rules from
    // the temperature rules.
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
    // The fire stands two columns away and is never visited itself, so it neither moves nor burns
    // down while the loop runs.
    Place(PT_FIRE, 102, 300);
    int frames = 0;
    // One visit need not be enough, so the water gets up to 200. The limit ends the loop if it
    // never boils, and the check below then fails.
    while (sim->particles[water].type == PT_WATR && frames < 200)
    {
        sim->RunParticlePass(water, water);
        frames++;
    }
    EXPECT_EQ(sim->particles[water].type, PT_WTRV);
}
} // namespace

namespace
{
// One visit's heat as the rule reads, on its own field: convection, the conduction draw, the ambient
// heat, the equal share and the temperature transitions with the lava update. Only the particle
// operations are shared with the simulation.
class LiteralHeat
{
public:
    // Keeps a reference, so the field must outlive this object. Visit changes that field directly.
    explicit LiteralHeat(Simulation& field) : sim(field) {}

    void Visit(int i)
    {
        Particle& p = sim.particles[i];
        const int t = p.type;
        // Adding a half before the cast rounds to the nearest map position. The result goes into
        // members because CeramicPressure and Apply read it later in the same visit.
        x = static_cast<int>(p.x + 0.5f);
        y = static_cast<int>(p.y + 0.5f);
        const Element& e = sim.elements[t];
        // For gel, a softness of 0 to 100 becomes a factor of 0 to 255. For other types the factor
        // is 1 and their conductivity counts as it stands.
        const float f = t == PT_GEL ? p.tmp * 2.55f : 1.0f;
        bool toConduction = true;
        if (e.Properties & ELEM_LIQUID)
        {
            // The condition stops early for liquids other than gel, so they take no random number
            // here. Gel draws 1 to 255: at tmp 50 the factor is 127.5 and the draws 1 to 127 pass.
            if (t != PT_GEL || static_cast<float>(Random() % 255 + 1) < f)
            {
                const int32_t above = sim.particleMap[y - 2][x];
                // Convection: a particle of the same type two rows up that is colder trades
                // temperatures with this one, so heat rises without either particle moving. The
                // visit reads up to two rows and columns away and needs that much room from the
                // edge of the field.
                if (MapEntryType(above) == t && sim.particles[MapEntryIndex(above)].temp < p.temp)
                {
                    std::swap(sim.particles[MapEntryIndex(above)].temp, p.temp);
                }
            }
        }
        if (t == PT_HSWC && p.life != 10)
        {
            toConduction = false;
        }
        // A switch that is off skips the draw altogether. The draw is 0 to 249: conductivity 0
        // never wins, 125 wins half the time and 255 always wins.
        if (toConduction && !(e.HeatConduct * f > static_cast<float>(Random() % 250)))
        {
            toConduction = false;
        }
        uint8_t& blocked = sim.air->heatBlocked[y / 4][x / 4];
        if (!toConduction)
        {
            // The count rises to 8 and stops there, since the bit tested is then set. A count of 7
            // becomes 8, while 8 and 9 stay as they are.
            if (!(blocked & 8))
            {
                blocked++;
            }
            // Without conduction the visit ends here, so neither the ambient exchange nor a
            // temperature transition can follow.
            p.temp = Clamp(p.temp);
            return;
        }
        if (sim.ambientHeatEnable && !(e.Properties & ELEM_AMBIENT_HEAT_EXEMPT))
        {
            float& cell = sim.ambientHeat[y / 4][x / 4];
            const float d = std::clamp((cell - p.temp) * 0.04f, -9999.0f, 9999.0f);
            // This comes before the share, so the neighbours receive part of what the cell gives.
            // The same amount is added here and taken off below, which moves heat without creating
            // any.
            p.temp += d;
            cell -= d;
        }
        // The order matters for rounding: left column from top to bottom, above, below, then the
        // right column.
        const int offsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
        std::vector<int> included;
        float sum = 0.0f;
        for (const auto& offset : offsets)
        {
            const int32_t entry = sim.particleMap[y + offset[1]][x + offset[0]];
            const int o = MapEntryType(entry);
            const Particle& n = sim.particles[MapEntryIndex(entry)];
            // An entry of 0 is an empty place. The particle in slot 0 is not mistaken for one,
            // because its entry still carries its type.
            if (entry == 0 || sim.elements[o].HeatConduct == 0 || (o == PT_HSWC && n.life != 10) ||
                Excluded(t, o))
            {
                continue;
            }
            included.push_back(MapEntryIndex(entry));
            sum += n.temp;
        }
        // With no neighbour taken in, this is only the particle's own temperature brought into
        // range. Otherwise the divisor is the number of neighbours that took part, plus one for
        // the particle itself.
        const float T = Clamp((sum + p.temp) / static_cast<float>(included.size() + 1));
        p.temp = T;
        // Only the neighbours that went into the sum are written, so skipped ones keep their heat.
        for (int k : included)
        {
            sim.particles[k].temp = T;
        }
        float hot = T, cold = T;
        const float cellPressure = sim.pressure[y / 4][x / 4];
        // Pressure counts only for a liquid that would become a gas, or a gas that would become a
        // liquid. Salt water and steam are named because their transition is the special value
        // 256, which AvailableWith rejects.
        if (((e.Properties & ELEM_LIQUID) && AvailableWith(e.HighTemperatureTransition, ELEM_GAS)) ||
            t == PT_SLTW || t == PT_LNTG)
        {
            hot = T - 2 * cellPressure;
        }
        else if (((e.Properties & ELEM_GAS) && AvailableWith(e.LowTemperatureTransition, ELEM_LIQUID)) ||
                 t == PT_WTRV)
        {
            cold = T - 2 * cellPressure;
        }
        // This must come before the transitions: High uses the ctype of ice and snow as an index
        // into the element table, and a value such as 300 would read past it.
        if ((t == PT_SNOW || t == PT_ICEI) &&
            (!(p.ctype > 0 && p.ctype < 256 && sim.elements[p.ctype].Available) || p.ctype == PT_ICEI ||
             p.ctype == PT_SNOW))
        {
            p.ctype = PT_WATR;
        }
        // The high side includes its limit and the low side does not: a particle exactly at the
        // high temperature changes, one exactly at the low temperature stays. A negative
        // transition means there is none on that side.
        if (e.HighTemperatureTransition >= 0 && e.HighTemperature <= hot)
        {
            High(i, hot, T);
        }
        else if (e.LowTemperatureTransition >= 0 && e.LowTemperature > cold)
        {
            Low(i, T);
        }
        else if (t == PT_LAVA)
        {
            // Lava that meets neither limit still has its life refreshed. The paths through
            // Nothing and Apply do this themselves, so one visit updates it once.
            LavaUpdate(p);
        }
    }

private:
    static float Clamp(float v) { return std::clamp(v, 0.0f, 9999.0f); }

    // Here t is the visiting type and o the neighbour's. The rule is not the same both ways for
    // each pair: a visiting photon skips the filter, but the filter's list does not name the
    // photon.
    static bool Excluded(int t, int o)
    {
        if (t == PT_PHOT || t == PT_BRAY || t == PT_BIZR || t == PT_BIZRG)
        {
            return o == PT_FILT;
        }
        if (t == PT_FILT)
        {
            return o == PT_BIZR || o == PT_BIZRG || o == PT_BRAY;
        }
        return (t == PT_DEUT && o == PT_ELEC) || (t == PT_ELEC && o == PT_DEUT);
    }

    // The range is tested before the table is read, so the special value 256 and the negative "no
    // transition" both give false.
    bool AvailableWith(int n, uint32_t property) const
    {
        return n > 0 && n < 256 && sim.elements[n].Available && (sim.elements[n].Properties & property);
    }

    // Twice the sum of five samples taken as a cross, never below 0. A pressure of 1 at all five
    // raises the ceramic's melting point by 10. Samples that fall into the same cell are counted
    // each time.
    float CeramicPressure() const
    {
        auto at = [this](int px, int py) { return sim.pressure[py / 4][px / 4]; };
        return std::max(2 * (at(x, y - 2) + at(x, y) + at(x, y + 2) + at(x - 2, y) + at(x + 2, y)), 0.0f);
    }

    void Nothing(Particle& p)
    {
        p.temp = Clamp(p.temp);
        if (p.type == PT_LAVA)
        {
            LavaUpdate(p);
        }
    }

    void High(int i, float hot, float T)
    {
        Particle& p = sim.particles[i];
        const int t = p.type;
        const int n = sim.elements[t].HighTemperatureTransition;
        // A value other than 256 names the new type directly. 256 means that the type's own rule
        // below decides.
        if (n != 256)
        {
            Apply(i, n);
        }
        else if (t == PT_ICEI || t == PT_SNOW)
        {
            const Element& ct = sim.elements[p.ctype];
            const bool freezesHere =
                ct.LowTemperatureTransition == PT_SNOW || ct.LowTemperatureTransition == PT_ICEI;
            // Frozen contents that themselves freeze into snow or ice melt at their own freezing
            // point, others at 273.15. The shared temperature is used here, not the one corrected
            // for pressure.
            if (freezesHere ? ct.LowTemperature <= T : T >= 273.15f)
            {
                // The content is copied before ctype is cleared. Apply leaves ctype alone for most
                // types, so the melted particle would otherwise go on carrying it.
                const int target = p.ctype;
                p.ctype = 0;
                p.life = 0;
                Apply(i, target);
            }
            else
            {
                Nothing(p);
            }
        }
        else if (t == PT_SLTW)
        {
            p.life = 0;
            // One draw decides: one chance in four for salt, otherwise steam.
            Apply(i, (Random() & 3) == 0 ? PT_SALT : PT_WTRV);
        }
        else if (t == PT_BRMT)
        {
            // Broken metal that holds tungsten must also reach tungsten's melting point. Below it
            // nothing changes, although the record's own limit is already met.
            if (p.ctype == PT_TUNG && hot < sim.elements[PT_TUNG].HighTemperature)
            {
                Nothing(p);
                return;
            }
            p.life = 0;
            Apply(i, PT_LAVA, p.ctype == PT_TUNG ? PT_TUNG : PT_BRMT);
        }
        else if (t == PT_CRMC && CeramicPressure() + sim.elements[PT_CRMC].HighTemperature <= hot)
        {
            p.life = 0;
            Apply(i, PT_LAVA);
        }
        else
        {
            Nothing(p);
        }
    }

    void Low(int i, float T)
    {
        Particle& p = sim.particles[i];
        const int t = p.type;
        const int n = sim.elements[t].LowTemperatureTransition;
        if (n != 256)
        {
            Apply(i, n);
            return;
        }
        if (t == PT_WTRV)
        {
            p.life = 0;
            // The shared temperature decides between rime and water, not the pressure-corrected
            // one that led here. Steam at 380 under pressure 10 comes in as 360 but becomes
            // distilled water, as 380 is not below 273.
            Apply(i, T < 273.0f ? PT_RIME : PT_DSTW);
            return;
        }
        if (t != PT_LAVA)
        {
            Nothing(p);
            return;
        }
        const int ct = p.ctype;
        // Lava whose ctype is out of range, unavailable or lava itself has no solid to return to,
        // so it becomes stone below 973 and stays molten above.
        if (!(ct > 0 && ct < 256) || ct == PT_LAVA || !sim.elements[ct].Available)
        {
            if (T < 973.0f)
            {
                p.life = 0;
                Apply(i, PT_STNE);
            }
            else
            {
                Nothing(p);
            }
            return;
        }
        // Set once tungsten or ceramic has passed its own test. It skips the common setting test
        // further down.
        bool rule7 = false;
        if (ct == PT_THRM && T >= sim.elements[PT_BMTL].HighTemperature)
        {
            Nothing(p);
            return;
        }
        // These two need a temperature below 273.15, and after that they still have to pass the
        // common test.
        if ((ct == PT_VIBR || ct == PT_BVBR) && T >= 273.15f)
        {
            Nothing(p);
            return;
        }
        if (ct == PT_TUNG)
        {
            if (T >= sim.elements[PT_TUNG].HighTemperature)
            {
                Nothing(p);
                return;
            }
            // Clearing the field loses nothing, because ct still holds the content that Apply is
            // given at the end.
            p.ctype = 0;
            rule7 = true;
        }
        else if (ct == PT_CRMC)
        {
            if (CeramicPressure() + sim.elements[PT_CRMC].HighTemperature <= T)
            {
                Nothing(p);
                return;
            }
            p.ctype = 0;
            rule7 = true;
        }
        if (!rule7)
        {
            const Element& solid = sim.elements[ct];
            // A solid that melts into lava sets below its own melting point, as glass does at
            // 1900; one that does not sets below 973.
            const bool sets =
                solid.HighTemperatureTransition == PT_LAVA ? T < solid.HighTemperature : T < 973.0f;
            if (!sets)
            {
                Nothing(p);
                return;
            }
            p.ctype = 0;
            if (ct == PT_THRM)
            {
                // With tmp at 0 no heating steps are left over for the metal.
                p.tmp = 0;
                p.life = 0;
                Apply(i, PT_BMTL);
                return;
            }
        }
        if (ct == PT_PLUT)
        {
            // Plutonium does not come back as a solid. It stays lava with lava as its ctype, and
            // with tmp at 0 LavaUpdate does not heat it again.
            p.tmp = 0;
            Apply(i, PT_LAVA, PT_LAVA);
        }
        else
        {
            Apply(i, ct);
        }
    }

    // formerType is the old type, except for molten broken tungsten and burnt-out plutonium.
    void Apply(int i, int n, int formerType = -1)
    {
        Particle& p = sim.particles[i];
        const int old = formerType >= 0 ? formerType : p.type;
        if (n == PT_ICEI)
        {
            // Ice remembers what it froze from, so that High can melt it back. Only FRZW keeps its
            // life.
            p.ctype = old;
            if (old != PT_FRZW)
            {
                p.life = 0;
            }
        }
        else if (n == PT_LAVA || n == PT_SNOW)
        {
            p.ctype = old;
            p.life = 0;
        }
        else
        {
            p.life = 0;
            if (n == PT_FIRE)
            {
                p.tmp = 0;
            }
        }
        // This must come before the type change, while the particle still has its old type. Only a
        // step from something other than a gas into a gas adds pressure; gas to gas adds none.
        if (n > 0 && n < 256 && (sim.elements[n].Properties & ELEM_GAS) &&
            !(sim.elements[p.type].Properties & ELEM_GAS))
        {
            sim.pressure[y / 4][x / 4] += 0.5f;
        }
        if (n == 0)
        {
            sim.RemoveParticle(i);
            return;
        }
        sim.ChangeParticleType(i, x, y, n);
        // The change can leave the slot empty. There is then no particle to give a life or a
        // temperature.
        if (p.type == 0)
        {
            return;
        }
        if (n == PT_FIRE || n == PT_CFLM || n == PT_PLSM)
        {
            // Gives 120 to 169. The draw is taken after the type change, a place it must keep for
            // the random sequences to agree.
            p.life = Random() % 50 + 120;
        }
        if (n != PT_LAVA)
        {
            p.temp = Clamp(p.temp);
            return;
        }
        // Molten material is renamed to what it will set as: broken metal as BMTL, sand and broken
        // glass as glass, PQRT as QRTZ. It therefore does not return to its broken form on
        // cooling.
        if (p.ctype == PT_BRMT)
        {
            p.ctype = PT_BMTL;
        }
        else if (p.ctype == PT_SAND || p.ctype == PT_BGLA)
        {
            p.ctype = PT_GLAS;
        }
        else if (p.ctype == PT_PQRT)
        {
            p.ctype = PT_QRTZ;
        }
        // The clamp comes first because LavaUpdate works out life from the temperature.
        p.temp = Clamp(p.temp);
        LavaUpdate(p);
    }

    static void LavaUpdate(Particle& p)
    {
        // Life is a seventh of the degrees above 700, held between 0 and 400: 980 gives 40, 3500
        // and above give 400. It is taken before the heating below, so a particle raised to 3500
        // or 9999 shows that in its life only after the next update.
        p.life = static_cast<int>(std::clamp((p.temp - 700) * 0.14285715f, 0.0f, 400.0f));
        if (p.ctype == PT_THRM && p.tmp > 0)
        {
            p.temp = 3500;
            p.tmp--;
        }
        else if (p.ctype == PT_PLUT && p.tmp > 0)
        {
            p.temp = 9999;
            p.tmp--;
        }
    }

    Simulation& sim;
    // Set by Visit and valid for that one visit. Calling the helpers without it would use the
    // position of an earlier particle.
    int x = 0, y = 0;
};

// Leaves a visit nothing to do but its heat: no step routines, pressure transitions, diffusion, hot air or
// explosives, no gravity and no air, so that no particle moves.
void KeepOnlyTheHeat(Simulation& field)
{
    SilenceElementRoutines(field);
    field.gravityMode = 1;
}
} // namespace

// Random 5 x 5 neighbourhoods of conductors, liquids, gases, lavas and the pairs that exclude each other,
// at temperatures about their transition points, under random pressures and ambient heat: one visit of
// the centre must leave every particle, the cell and the draws as the rule does. The last rounds put each
// centre inside a body of its own kind, where the share takes a shorter way for most types but not for
// the switch, snow and ice, whose own states count: each of those types in turn.
TEST_F(HeatTransfer, EveryVisitSharesAndTransformsAsTheRuleReads)
{
    const int kinds[] = {PT_WATR, PT_DSTW, PT_SLTW, PT_ICEI, PT_SNOW,  PT_WTRV, PT_LAVA, PT_SAND, PT_GLAS,
                         PT_BGLA, PT_PQRT, PT_QRTZ, PT_METL, PT_BMTL,  PT_BRMT, PT_TUNG, PT_CRMC, PT_THRM,
                         PT_PLUT, PT_FILT, PT_DEUT, PT_BIZR, PT_BIZRG, PT_HSWC, PT_GEL,  PT_STNE, PT_VIBR,
                         PT_LNTG, PT_FRZW, PT_RIME, PT_OIL,  PT_DMND,  PT_NONE, PT_NONE};
    const int centres[] = {PT_PHOT, PT_BRAY, PT_ELEC};
    // 0 and 300 are included because they fall outside the 1 to 255 that the rule accepts as
    // contents.
    const int contents[] = {0,       PT_WATR, PT_SAND, PT_GLAS, PT_BGLA, PT_PQRT, PT_BRMT,
                            PT_TUNG, PT_THRM, PT_PLUT, PT_CRMC, PT_VIBR, PT_BVBR, PT_LAVA,
                            PT_ICEI, PT_SNOW, PT_METL, PT_STNE, 300,     PT_146};
    constexpr int kCentreX = 200, kCentreY = 150;
    auto literal = std::make_unique<Simulation>();
    KeepOnlyTheHeat(*sim);
    KeepOnlyTheHeat(*literal);
    auto pick = [](const auto& list) { return list[Random() % std::size(list)]; };
    // The rounds overwrite the conductivities, so the records' own values are saved first.
    uint8_t conductivity[kElementSlots];
    for (int type = 0; type < kElementSlots; type++)
    {
        conductivity[type] = sim->elements[type].HeatConduct;
    }
    const int bodies[] = {PT_ICEI, PT_SNOW, PT_HSWC, PT_WATR, PT_SLTW, PT_WTRV, PT_LNTG,
                          PT_LAVA, PT_GEL,  PT_OIL,  PT_DMND, PT_BRMT, PT_CRMC};
    constexpr int kMixedRounds = 3000;
    constexpr int kBodyRounds = 1300;
    int transitions = 0;
    for (int round = 0; round < kMixedRounds + kBodyRounds; round++)
    {
        const bool inBodies = round >= kMixedRounds;
        // Each round is seeded from its number, so a failing round builds the same neighbourhood
        // again whichever rounds ran before it. The seed for the two visits is drawn from this
        // sequence.
        SeedRandom(static_cast<unsigned>(round) + 1);
        const unsigned seed = static_cast<unsigned>(Random());
        const bool ambient = Random() % 2 == 0;
        const float ambientTemp = static_cast<float>(Random() % 1000);
        // Most conduct at every visit; the others keep their records' conductivity.
        const bool allConduct = Random() % 3 != 0;
        for (Simulation* field : {sim.get(), literal.get()})
        {
            for (int type = 0; type < kElementSlots; type++)
            {
                // Both fields get the same conductivities. The empty type keeps its own value even
                // when all the others conduct.
                field->elements[type].HeatConduct = allConduct && type != PT_NONE ? 255 : conductivity[type];
            }
        }
        // Temperatures about one transition point of the centre's element, so that the share meets it.
        int centreType = Random() % 6 == 0 ? pick(centres) : pick(kinds);
        // The centre must exist for there to be a visit, so a pick of the empty type becomes
        // water.
        if (centreType == PT_NONE)
        {
            centreType = PT_WATR;
        }
        if (inBodies)
        {
            // The 1300 body rounds go through the thirteen types in turn, which gives each of them
            // 100 rounds.
            centreType = bodies[round % std::size(bodies)];
        }
        const Element& focus = sim->elements[centreType];
        const float points[] = {focus.HighTemperature,
                                focus.LowTemperature,
                                273.15f,
                                973.0f,
                                sim->elements[PT_TUNG].HighTemperature,
                                sim->elements[PT_CRMC].HighTemperature + static_cast<float>(Random() % 40)};
        const float point = pick(points);
        // A third of the centres stand inside a body of their own kind, which shares by a shorter way.
        const bool inBody = Random() % 3 == 0 || inBodies;
        // The neighbourhood is drawn once into this list and then built on both fields, so both
        // receive identical particles.
        std::vector<std::pair<int, Particle>> placed;
        for (int dx = -2; dx <= 2; dx++)
        {
            for (int dy = -2; dy <= 2; dy++)
            {
                const bool centre = dx == 0 && dy == 0;
                const bool ring = std::abs(dx) <= 1 && std::abs(dy) <= 1;
                const int type = centre || (inBody && ring) ? centreType : pick(kinds);
                if (type == PT_NONE)
                {
                    continue;
                }
                Particle p = {};
                p.type = type;
                // One particle in ten gets anything from -200 to 10199, which goes past both ends
                // of the range. The others lie within 30 degrees of the chosen point.
                p.temp = Random() % 10 == 0 ? static_cast<float>(Random() % 10400) - 200.0f
                                            : point + static_cast<float>(Random() % 61) - 30.0f;
                p.ctype = pick(contents);
                p.tmp = Random() % 4 == 0 ? Random() % 101 : Random() % 3;
                // The value 10 is favoured because it is the one that turns the heat switch on.
                p.life = Random() % 3 == 0 ? 10 : Random() % 12;
                placed.push_back({kCentreX + dx, p});
                placed.back().second.x = static_cast<float>(kCentreX + dx);
                placed.back().second.y = static_cast<float>(kCentreY + dy);
            }
        }
        float pressures[3][3];
        uint8_t blockedCounts[3][3];
        for (int cy = 0; cy < 3; cy++)
        {
            for (int cx = 0; cx < 3; cx++)
            {
                // Gives -10 to 10 in steps of a half. The nine cells set here cover all those a
                // visit of the centre reads, as it looks no further than two places away.
                pressures[cy][cx] = static_cast<float>(Random() % 41 - 20) * 0.5f;
                // Counts from 0 to 9 lie on both sides of 8, where the counter stops.
                blockedCounts[cy][cx] = static_cast<uint8_t>(Random() % 10);
            }
        }
        int centreIndex[2] = {-1, -1};
        Simulation* fields[2] = {sim.get(), literal.get()};
        for (int which = 0; which < 2; which++)
        {
            Simulation& field = *fields[which];
            // Cheaper than clearing the whole field, and the same on both fields.
            for (int i = 0; i <= field.highestIndex; i++)
            {
                // Both fields are emptied and refilled in the same order, and the comparison slot
                // by slot depends on this. The check on the two centre indices below notices a
                // difference.
                field.RemoveParticle(i);
            }
            field.ambientHeatEnable = ambient ? 1 : 0;
            for (int cy = 0; cy < 3; cy++)
            {
                for (int cx = 0; cx < 3; cx++)
                {
                    field.pressure[kCentreY / 4 - 1 + cy][kCentreX / 4 - 1 + cx] = pressures[cy][cx];
                    field.ambientHeat[kCentreY / 4 - 1 + cy][kCentreX / 4 - 1 + cx] = ambientTemp;
                    field.air->heatBlocked[kCentreY / 4 - 1 + cy][kCentreX / 4 - 1 + cx] =
                        blockedCounts[cy][cx];
                }
            }
            for (const auto& [px, particle] : placed)
            {
                const int index =
                    field.CreateParticle(-3, px, static_cast<int>(particle.y), particle.type, 0);
                ASSERT_GE(index, 0);
                Particle& made = field.particles[index];
                // These values are written after creation, so whatever the new particle was given
                // at first does not affect the visit.
                made.temp = particle.temp;
                made.ctype = particle.ctype;
                made.tmp = particle.tmp;
                made.life = particle.life;
                made.vx = made.vy = 0.0f;
                if (px == kCentreX && static_cast<int>(particle.y) == kCentreY)
                {
                    centreIndex[which] = index;
                }
            }
        }
        if (centreIndex[0] < 0)
        {
            continue;
        }
        ASSERT_EQ(centreIndex[0], centreIndex[1]);
        const int centre = centreIndex[0];
        // Both visits start from the same seed. If one took a draw more or fewer than the other,
        // the values compared below would no longer come from the same place in the sequence.
        const int afterPass = DrawAfter(seed, [&] { sim->RunParticlePass(centre, centre); });
        const int afterLiteral = DrawAfter(seed, [&] { LiteralHeat(*literal).Visit(centre); });
        transitions += sim->particles[centre].type != centreType;
        SCOPED_TRACE("round " + std::to_string(round) + ", centre " + sim->elements[centreType].Name);
        ASSERT_EQ(afterPass, afterLiteral) << "the draws differ";
        // The larger of the two limits is used, so that a particle present on only one field is
        // found as well.
        for (int i = 0; i <= std::max(sim->highestIndex, literal->highestIndex); i++)
        {
            const Particle& a = sim->particles[i];
            const Particle& b = literal->particles[i];
            ASSERT_EQ(a.type, b.type) << "slot " << i;
            // Empty slots may hold leftovers of removed particles, so only their type is compared.
            if (a.type == 0)
            {
                continue;
            }
            ASSERT_EQ(a.temp, b.temp) << "slot " << i;
            ASSERT_EQ(a.ctype, b.ctype) << "slot " << i;
            ASSERT_EQ(a.life, b.life) << "slot " << i;
            ASSERT_EQ(a.tmp, b.tmp) << "slot " << i;
        }
        // The whole arrays are compared, not just the nine cells, so a stray write elsewhere on
        // the field would show up.
        ASSERT_EQ(std::memcmp(sim->pressure, literal->pressure, sizeof(float) * kCellsWide * kCellsHigh), 0);
        ASSERT_EQ(
            std::memcmp(sim->ambientHeat, literal->ambientHeat, sizeof(float) * kCellsWide * kCellsHigh), 0);
        ASSERT_EQ(std::memcmp(sim->air->heatBlocked, literal->air->heatBlocked, sizeof sim->air->heatBlocked),
                  0);
        ASSERT_EQ(std::memcmp(sim->typeCounts, literal->typeCounts, sizeof sim->typeCounts), 0);
    }
    // Without a minimum the rounds could agree while hardly any centre changed type, and the
    // transition rules would go untested.
    EXPECT_GT(transitions, 300) << "the neighbourhoods reach the transition points";
}
