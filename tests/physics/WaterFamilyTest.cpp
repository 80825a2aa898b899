/*
 * Checks how water and its relatives, from salt and distilled water to ice, fog and carbonated
 * water, react with neighbours, change state and draw random numbers. Water's step is compared on
 * random neighbourhoods with a plain version of its rules written here. A table of reactions
 * covers the family pair by pair, and separate tests pin down countdowns, limits, colour and the
 * order of draws. Most tests step one particle directly, while the boiling and freezing test runs
 * whole frames because the heat step does that work. Results depend on the random sequence, so
 * seeding and the order of calls matter.
 */
#include "ElementStepFixture.h"

#include "physics/tables/RendererState.h"

namespace
{
void SetTemperature(Particle& particle, float temperature)
{
    particle.temp = temperature;
}
} // namespace

class WaterFamily : public ElementStepFixture
{
};

namespace
{
// Water's rules written out from the rule book, with no shortcut for a drop that touches nothing they
// act on.
int ReferenceWaterStep(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // The scan order and the place of each Random() decide which draw goes to which rule, so
    // changing either gives another result from the same seed. The map is read without a bounds
    // check: the drop must stand at least one pixel inside the field.
    for (int rx = -1; rx <= 1; rx++)
    {
        for (int ry = -1; ry <= 1; ry++)
        {
            const int32_t entry = particleMap[y + ry][x + rx];
            if ((rx == 0 && ry == 0) || entry == 0)
            {
                continue;
            }
            const int j = MapEntryIndex(entry);
            switch (MapEntryType(entry))
            {
            case PT_SALT:
                if (Random() % 50 == 0)
                {
                    // This break leaves only the switch. The drop is now SLTW, yet the neighbours
                    // still to come are met with water's rules.
                    sim->ChangeParticleType(index, x, y, PT_SLTW);
                    // Drawn only after the first chance hits, so both particles turn in 1 of 150
                    // tries.
                    if (Random() % 3 == 0)
                    {
                        sim->ChangeParticleType(j, x + rx, y + ry, PT_SLTW);
                    }
                }
                break;
            case PT_RBDM:
            case PT_LRBD:
                // The temperature is tested before the draw, so outside legacy heat a drop at
                // 285.15 K or below uses no random number here.
                if ((sim->legacyEnable || particles[index].temp > 285.15f) && Random() % 100 == 0)
                {
                    sim->ChangeParticleType(index, x, y, PT_FIRE);
                    particles[index].life = 4;
                    // Marks the fire as made from water, which the PT_FIRE case below checks
                    // before putting a fire out.
                    particles[index].ctype = PT_WATR;
                }
                break;
            case PT_FIRE:
                if (particles[j].ctype != PT_WATR)
                {
                    // The fire goes without a draw; only the loss of the drop itself is left to
                    // chance, 1 in 30.
                    sim->RemoveParticle(j);
                    if (Random() % 30 == 0)
                    {
                        sim->RemoveParticle(index);
                        // The drop no longer exists, so neither the other neighbours nor the
                        // shared recipe may use its index.
                        return 1;
                    }
                }
                break;
            case PT_SLTW:
                if (Random() % 2000 == 0)
                {
                    sim->ChangeParticleType(index, x, y, PT_SLTW);
                }
                break;
            default:
                break;
            }
        }
    }
    // Reached by a drop that still exists, even one that changed type in the loop.
    return Element::SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap,
                                   PT_ETRD, PT_DLAY, 0);
}
} // namespace

// The step leaves out drops that touch none of what it acts on: on random neighbourhoods it must do
// exactly what the rules written out do.
TEST_F(WaterFamily, WaterStepMatchesItsRulesWrittenOut)
{
    // The list holds each type that has a case in the reference, and also empty pixels, water,
    // PT_STNE and PT_DUST, which have none.
    ExpectStepMatchesReference(
        PT_WATR, ReferenceWaterStep,
        {0, 0, 0, PT_WATR, PT_WATR, PT_SALT, PT_RBDM, PT_LRBD, PT_FIRE, PT_SLTW, PT_ETRD, PT_STNE, PT_DUST},
        200,
        [](Particle& particle)
        {
            // One value on each side of the 285.15 K limit, so that both outcomes of the rubidium
            // test occur.
            particle.temp = Random() % 2 ? 280.0f : 300.0f;
            // About half the fires are marked as made from water, to try both the fire that is put
            // out and the one left alone.
            if (particle.type == PT_FIRE && Random() % 2)
            {
                particle.ctype = PT_WATR;
            }
        });
}

TEST_F(WaterFamily, ReactionsWithNeighbours)
{
    // A row gives its name, the stepped type and its neighbour (0 for none), a set-up that gets
    // both indices, a number of steps and the two types expected at the end, 0 for gone. The steps
    // are set well above the odds: 20000 for a chance of 1 in 2000 misses about once in 22000
    // runs. The pressure rows write to the cell over pixel 100, 100, so the stepped particle has
    // to stand there.
    const std::vector<ReactionRow> rows = {
        {"water dissolves salt", PT_WATR, PT_SALT, nullptr, 500, PT_SLTW, PT_SALT},
        {"water puts out fire", PT_WATR, PT_FIRE, nullptr, 1, PT_WATR, 0},
        {"fire from water is left alone by water", PT_WATR, PT_FIRE,
         [](Simulation& s, int, int n) { s.particles[n].ctype = PT_WATR; }, 300, PT_WATR, PT_FIRE},
        {"fire from water is left alone by salt water", PT_SLTW, PT_FIRE,
         [](Simulation& s, int, int n) { s.particles[n].ctype = PT_WATR; }, 300, PT_SLTW, PT_FIRE},
        {"distilled water puts out any fire", PT_DSTW, PT_FIRE,
         [](Simulation& s, int, int n) { s.particles[n].ctype = PT_WATR; }, 1, PT_DSTW, 0},
        {"carbon dioxide puts out any fire", PT_CO2, PT_FIRE,
         [](Simulation& s, int, int n) { s.particles[n].ctype = PT_WATR; }, 1, PT_CO2, 0},
        {"warm water burns with rubidium", PT_WATR, PT_RBDM, nullptr, 2000, PT_FIRE, PT_RBDM},
        {"cold water does not", PT_WATR, PT_RBDM,
         [](Simulation& s, int i, int) { SetTemperature(s.particles[i], 280); }, 2000, PT_WATR, PT_RBDM},
        {"warm water burns with molten rubidium", PT_WATR, PT_LRBD, nullptr, 2000, PT_FIRE, PT_LRBD},
        {"cold distilled water does", PT_DSTW, PT_LRBD,
         [](Simulation& s, int i, int) { SetTemperature(s.particles[i], 20); }, 2000, PT_FIRE, PT_LRBD},
        {"water turns salty beside salt water", PT_WATR, PT_SLTW, nullptr, 20000, PT_SLTW, PT_SLTW},
        {"steam burns with rubidium outside legacy heat", PT_WTRV, PT_RBDM, nullptr, 2000, PT_FIRE, PT_RBDM},
        {"but not in legacy heat", PT_WTRV, PT_RBDM, [](Simulation& s, int, int) { s.legacyEnable = 1; },
         2000, PT_WTRV, PT_RBDM},
        {"distilled water mixes into water", PT_DSTW, PT_WATR, nullptr, 2000, PT_WATR, PT_WATR},
        {"salt water kills plants", PT_SLTW, PT_PLNT, nullptr, 2000, PT_SLTW, 0},
        {"salt water with broken coal makes soap on tenth slots", PT_SLTW, PT_BCOL, nullptr, 1, PT_SOAP, 0},
        {"steam over molten salt makes acid", PT_WTRV, PT_LAVA,
         [](Simulation& s, int, int n) { s.particles[n].ctype = PT_SALT; }, 200, PT_ACID, PT_LAVA},
        {"salt melts ice that is not too cold", PT_ICEI, PT_SALT,
         [](Simulation& s, int i, int) { SetTemperature(s.particles[i], 260); }, 3000, PT_SLTW, PT_SLTW},
        {"but not cold ice", PT_ICEI, PT_SALT, nullptr, 3000, PT_ICEI, PT_SALT},
        {"ice freezes freeze powder", PT_ICEI, PT_FRZZ, nullptr, 3000, PT_ICEI, PT_ICEI},
        {"salt melts snow", PT_SNOW, PT_SLTW, nullptr, 3000, PT_SLTW, PT_SLTW},
        {"freeze powder spreads into water", PT_FRZZ, PT_WATR, nullptr, 500, 0, PT_FRZW},
        {"freeze water spreads into water", PT_FRZW, PT_WATR, nullptr, 500, PT_FRZW, PT_FRZW},
        {"fresh freeze water does not freeze", PT_FRZW, 0, nullptr, 3000, PT_FRZW, 0},
        {"spent freeze water freezes", PT_FRZW, 0, [](Simulation& s, int i, int) { s.particles[i].life = 0; },
         3000, PT_ICEI, 0},
        {"fog freezes on solids once spent", PT_FOG, PT_METL,
         [](Simulation& s, int i, int) { s.particles[i].life = 0; }, 500, PT_RIME, PT_METL},
        {"living fog does not", PT_FOG, PT_METL,
         [](Simulation& s, int i, int) { s.particles[i].life = 100000; }, 3000, PT_FOG, PT_METL},
        {"living fog turns rime into fog", PT_RIME, PT_FOG,
         [](Simulation& s, int, int n) { s.particles[n].life = 7; }, 1, PT_FOG, PT_FOG},
        {"carbon dioxide carbonates water", PT_CO2, PT_WATR, nullptr, 1000, 0, PT_CBNW},
        {"carbon dioxide with water in it turns back into water", PT_CO2, PT_DSTW,
         [](Simulation& s, int i, int) { s.particles[i].ctype = 5; }, 1000, PT_WATR, PT_CBNW},
        {"carbonated water fizzes out at low pressure", PT_CBNW, 0,
         [](Simulation& s, int, int) { s.pressure[100 / kCellSize][100 / kCellSize] = -0.5f; }, 1, PT_CO2, 0},
        {"but not at high pressure", PT_CBNW, 0,
         [](Simulation& s, int, int) { s.pressure[100 / kCellSize][100 / kCellSize] = 3.5f; }, 5000, PT_CBNW,
         0},
    };
    RunReactionTable(rows);
}

TEST_F(WaterFamily, WaterReactsWithANeighbourOnEverySide)
{
    // One step is enough, since no chance is drawn before the fire is removed.
    const std::vector<ReactionRow> quench = {
        {"water puts out fire", PT_WATR, PT_FIRE, nullptr, 1, PT_WATR, 0}};
    for (int dx = -1; dx <= 1; dx++)
    {
        for (int dy = -1; dy <= 1; dy++)
        {
            if (dx != 0 || dy != 0)
            {
                // Names the offset in any failure, as the row's own name is the same for all
                // eight.
                SCOPED_TRACE(testing::Message() << "fire at offset " << dx << ", " << dy);
                RunReactionTable(quench, dx, dy);
            }
        }
    }
}

TEST_F(WaterFamily, RuleDetails)
{
    // A rime particle touched by a spark becomes fog that lives 60 to 109 frames.
    const int rime = Place(PT_RIME, 100, 100);
    // The parts of this test share one field without clearing it. They stand 100 pixels apart, and
    // the count of water at the end relies on the earlier parts leaving none.
    const int metal = Place(PT_METL, 101, 100);
    sim->ChangeParticleType(metal, 101, 100, PT_SPRK);
    RunStep(rime);
    EXPECT_EQ(sim->particles[rime].type, PT_FOG);
    EXPECT_GE(sim->particles[rime].life, 60);
    EXPECT_LT(sim->particles[rime].life, 110);

    // Ice of freeze water cools by 1 K a frame, down to 0 K.
    const int ice = PlaceHot(PT_ICEI, 200, 100, 1.5f);
    sim->particles[ice].ctype = PT_FRZW;
    RunStep(ice);
    EXPECT_FLOAT_EQ(sim->particles[ice].temp, 0.5f);
    RunStep(ice);
    // A full 1 K would give -0.5 K, so this step shows the stop at zero.
    EXPECT_FLOAT_EQ(sim->particles[ice].temp, 0.0f);

    // Salt water on a slot that is no multiple of ten ignores broken coal.
    Place(PT_BCOL, 300, 100);
    const int salty = Place(PT_SLTW, 301, 100);
    // The slot follows from what was placed before, so adding or removing a particle above could
    // put this one on a multiple of ten, where it may turn into soap.
    ASSERT_NE(salty % 10, 0);
    RunSteps(salty, 200);
    EXPECT_EQ(sim->particles[salty].type, PT_SLTW);

    // Carbon dioxide carrying water drops it into an empty neighbour and becomes plain.
    const int gas = Place(PT_CO2, 400, 100);
    sim->particles[gas].ctype = 5;
    // Ends as soon as the carried water is gone; the limit only keeps a failing rule from running
    // for ever.
    for (int i = 0; i < 2000 && sim->particles[gas].ctype == 5; i++)
    {
        RunStep(gas);
    }
    EXPECT_EQ(sim->particles[gas].ctype, 0);
    EXPECT_EQ(Count(PT_WATR), 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// The fizz countdown of two touching particles stays in step whichever comes first in the pass.
TEST_F(WaterFamily, FizzSpreadsInStepWhateverTheOrder)
{
    for (bool fizzingFirst : {true, false})
    {
        sim->Clear();
        const int first = Place(PT_CBNW, 100, 100);
        const int second = Place(PT_CBNW, 101, 100);
        // Only one of the two starts with a countdown; the other has to pick it up within the
        // first frame.
        sim->particles[fizzingFirst ? first : second].tmp = 10;
        for (int frame = 0; frame < 5; frame++)
        {
            RunStep(first);
            RunStep(second);
            EXPECT_EQ(sim->particles[first].tmp, sim->particles[second].tmp) << fizzingFirst << " " << frame;
        }
        // Five frames take 10 down to 5, exactly one a frame. Equality alone would also pass if a
        // particle copied its neighbour's value and then counted down once more, or if both stood
        // at 0.
        EXPECT_EQ(sim->particles[first].tmp, 5);
    }
}

TEST_F(WaterFamily, CarbonatedWaterShimmers)
{
    // All other fields are zero, so the change in colour comes from tmp2 alone.
    Particle particle{};
    particle.tmp2 = 25;
    RendererState state;
    int mode = 0, a = 255, r = 0x20, g = 0x30, b = 0xD0, fa = 0, fr = 0, fg = 0, fb = 0;
    EXPECT_EQ(
        sim->elements[PT_CBNW].DrawFunc(&state, &particle, 0, 0, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb),
        0);
    EXPECT_EQ(r, 0x20 + 5);
    EXPECT_EQ(g, 0x30 + 10);
    // 208 + 40 is 248, still below 255, so no limit on the colour comes into play.
    EXPECT_EQ(b, 0xD0 + 40);
}

// Whole frames: the water cycle by the heat step and the element records (steam condenses into
// distilled water).
TEST_F(WaterFamily, WaterBoilsAndFreezesAndSteamAndIceTurnBack)
{
    struct Row
    {
        int type;
        float temp;
        int expected;
    };
    const Row rows[] = {
        {PT_WATR, 400.0f, PT_WTRV}, {PT_WATR, 250.0f, PT_ICEI}, {PT_WTRV, 300.0f, PT_DSTW},
        {PT_ICEI, 300.0f, PT_WATR}, {PT_DSTW, 380.0f, PT_WTRV},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        // Seeded afresh, so a row's result does not depend on the rows before it.
        SeedRandom(kSeed);
        const int index = PlaceHot(row.type, 100, 300, row.temp);
        // Heat is exchanged, and states change, only in the frames in which the particle conducts.
        for (int frame = 0; frame < 100 && sim->particles[index].type == row.type && !HasFatalFailure();
             frame++)
        {
            RunFrames(1);
        }
        EXPECT_EQ(sim->particles[index].type, row.expected) << row.type << " at " << row.temp;
    }
}

// Each chance is a fresh Random() at its test, in the order the rules are written: beside SLTW, distilled
// water first draws its 1 in 2000 for salt water and only when that fails its 1 in 100 for water.
TEST_F(WaterFamily, DistilledWaterDrawsItsChancesInRuleOrder)
{
    struct Case
    {
        bool salty;   // the first draw hits 1 in 2000
        bool watered; // the second draw hits 1 in 100
        int expected;
    };
    const Case cases[] = {{true, false, PT_SLTW}, {false, true, PT_WATR}, {false, false, PT_DSTW}};
    for (const Case& c : cases)
    {
        unsigned seed = 1;
        // Tries seeds until the first two draws fit the case. The salty case needs a hit of 1 in
        // 2000, so it takes some 2000 seeds on average.
        for (;; seed++)
        {
            const std::vector<int> draws = FirstDraws(seed, 2);
            if ((draws[0] % 2000 == 0) == c.salty && (draws[1] % 100 == 0) == c.watered)
            {
                break;
            }
        }
        sim->Clear();
        const int water = Place(PT_DSTW, 100, 100);
        Place(PT_SLTW, 101, 100);
        // Seeds again without drawing, after the particles are placed, so that the step's first
        // Random() is draws[0].
        FirstDraws(seed, 0);
        // 0 means that the particle still exists; the reference step above returns 1 when it is
        // gone.
        EXPECT_EQ(RunStep(water), 0);
        EXPECT_EQ(sim->particles[water].type, c.expected) << "seed " << seed;
        // Exactly the draws of the rules that ran.
        const int used = c.salty ? 1 : 2;
        const int nextDraw = Random(); // before FirstDraws, which seeds again
        // With used at 1 the next number must be the seed's second draw, with 2 its third. A draw
        // made too early or left out would shift the sequence and show here.
        EXPECT_EQ(nextDraw, FirstDraws(seed, used + 1)[used]) << "seed " << seed;
    }
}
