/*
 * Steps single particles and whole frames to check the WireWorld wire, the two kinds of switch and
 * the temperature-dependent semiconductors. For WireWorld, a text picture is laid out as
 * particles, then the field and a separate automaton advance together and are compared after each
 * frame. The other tests set life, tmp, ctype or temp by hand, step one chosen particle with
 * RunStep and read the fields back. That makes the order of set-up and step matter, since state
 * left by one step is the input of the next.
 */
#include "ElectronicsFixture.h"

#include <string>
#include <vector>

namespace
{
// Top left corner of the laid out pictures, and the pixel around which the other tests place their
// particles.
constexpr int kX = 100;
constexpr int kY = 100;

class SwitchesAndWires : public ElectronicsFixture
{
};

// An independent WireWorld: '.' empty, '#' wire, 'H' electron head, 't' tail.
std::vector<std::string> NextGeneration(const std::vector<std::string>& grid)
{
    // Neighbours are counted in grid while results go to next. Written in place, a new head would
    // be counted by the cells after it in the same generation. The copy also carries the empty
    // cells over.
    std::vector<std::string> next = grid;
    const int height = static_cast<int>(grid.size());
    for (int y = 0; y < height; y++)
    {
        const int width = static_cast<int>(grid[y].size());
        for (int x = 0; x < width; x++)
        {
            const char cell = grid[y][x];
            if (cell == 'H')
            {
                next[y][x] = 't';
            }
            else if (cell == 't')
            {
                next[y][x] = '#';
            }
            else if (cell == '#')
            {
                int heads = 0;
                for (int dy = -1; dy <= 1; dy++)
                {
                    for (int dx = -1; dx <= 1; dx++)
                    {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        // The cell itself is left out. The test of ny must stay before grid[ny],
                        // and the width is taken from the neighbour's own row, so rows may differ
                        // in length.
                        if ((dx || dy) && ny >= 0 && ny < height && nx >= 0 &&
                            nx < static_cast<int>(grid[ny].size()) && grid[ny][nx] == 'H')
                        {
                            heads++;
                        }
                    }
                }
                // A wire with three or more heads around it stays a wire, which is what the diode
                // below depends on.
                next[y][x] = heads == 1 || heads == 2 ? 'H' : '#';
            }
        }
    }
    return next;
}

// The WireWorld states of the WWLD particles laid out as the picture.
class WireWorld : public SwitchesAndWires
{
protected:
    void Lay(const std::vector<std::string>& grid)
    {
        for (int y = 0; y < static_cast<int>(grid.size()); y++)
        {
            for (int x = 0; x < static_cast<int>(grid[y].size()); x++)
            {
                const char cell = grid[y][x];
                if (cell != '.')
                {
                    const int wire = Place(PT_WIRE, kX + x, kY + y);
                    // The state goes into both fields: HeadRules sets a head through tmp and reads
                    // the result of the step from ctype.
                    const int state = cell == 'H' ? 1 : cell == 't' ? 2 : 0;
                    sim->particles[wire].ctype = state;
                    sim->particles[wire].tmp = state;
                }
            }
        }
    }
    std::vector<std::string> Read(const std::vector<std::string>& shape)
    {
        // The shape supplies the size and the empty cells; only its other cells are looked up in
        // the field.
        std::vector<std::string> grid = shape;
        for (int y = 0; y < static_cast<int>(grid.size()); y++)
        {
            for (int x = 0; x < static_cast<int>(grid[y].size()); x++)
            {
                if (grid[y][x] != '.')
                {
                    const int state = ParticleAt(kX + x, kY + y).ctype;
                    // The automaton never yields '?', so a state outside 0 to 2 always fails the
                    // comparison.
                    grid[y][x] = state == 1 ? 'H' : state == 2 ? 't' : state == 0 ? '#' : '?';
                }
            }
        }
        return grid;
    }
    // Runs the field and the independent automaton side by side, comparing every frame; returns how
    // often a head reached the probe cell.
    int RunAndCompare(const std::vector<std::string>& start, int frames, int probeX, int probeY)
    {
        // Lay only adds particles, so a caller with a second picture has to clear the field first.
        Lay(start);
        std::vector<std::string> expected = start;
        int arrivals = 0;
        // A mismatch found by EXPECT_EQ does not end the run; only a fatal failure does.
        for (int frame = 0; frame < frames && !HasFatalFailure(); frame++)
        {
            RunFrames(1);
            expected = NextGeneration(expected);
            const std::vector<std::string> actual = Read(start);
            EXPECT_EQ(actual, expected) << "frame " << frame;
            // Counted in the automaton's grid, which the comparison ties to the field. The start
            // picture is not counted, and the probe must lie inside it.
            arrivals += expected[probeY][probeX] == 'H';
        }
        return arrivals;
    }
};

TEST_F(WireWorld, DiodePassesElectronsOneWayOnly)
{
    const std::vector<std::string> forward = {
        ".....##.....",
        "tH####.#####",
        ".....##.....",
    };
    // The head reaches column 5 in generation 4 and lights all three cells there. Column 6 then
    // sees two heads per cell, column 7 sees two, and the probe at column 11 is reached once, in
    // generation 10.
    EXPECT_EQ(RunAndCompare(forward, 20, 11, 1), 1);

    sim->Clear();
    const std::vector<std::string> backward = {
        ".....##.....",
        "######.###Ht",
        ".....##.....",
    };
    // From this side both cells of column 6 light in generation 4 and all three of column 5 in
    // generation 5. The wire at column 4 then has three heads beside it and stays a wire, so the
    // electron dies there.
    EXPECT_EQ(RunAndCompare(backward, 20, 0, 1), 0);
}

TEST_F(WireWorld, ClockSendsElectronsDownItsWire)
{
    const std::vector<std::string> clock = {
        "tH####........",
        "#....#........",
        "##############",
    };
    // The first head cuts the corner at column 5 and reaches the probe in generation 12. A second
    // arrival within 40 shows that the loop goes on sending; the exact number is left open.
    EXPECT_GE(RunAndCompare(clock, 40, 13, 2), 2);
}

TEST_F(WireWorld, HeadRules)
{
    struct Row
    {
        int heads;
        int after;
    };
    const Row rows[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    const int around[3][2] = {{-1, -1}, {0, -1}, {1, -1}};
    for (const Row& row : rows)
    {
        sim->Clear();
        const int wire = Place(PT_WIRE, kX, kY);
        for (int h = 0; h < row.heads; h++)
        {
            // Only the wire in the middle is stepped, so these stay heads while it counts them.
            sim->particles[Place(PT_WIRE, kX + around[h][0], kY + around[h][1])].tmp = 1;
        }
        RunStep(wire);
        EXPECT_EQ(sim->particles[wire].ctype, row.after) << row.heads << " heads";
    }
}

// PSCN sparks make heads; a head sparks the idle NSCN beside it.
TEST_F(SwitchesAndWires, WireWorldTalksToSemiconductors)
{
    const int wire = Place(PT_WIRE, kX, kY);
    const int spark = PlaceSpark(PT_PSCN, kX - 1, kY, 3);
    RunStep(wire);
    EXPECT_EQ(sim->particles[wire].ctype, 1);
    sim->particles[spark].life = 2;
    RunStep(wire);
    // Had the step started from the head it just left in ctype, the wire would now be a tail, 2.
    EXPECT_EQ(sim->particles[wire].ctype, 0) << "only a spark at life 3 makes a head";

    const int nscn = Place(PT_NSCN, kX + 1, kY);
    // Makes the wire a head for the coming step, which sparks the NSCN and turns the wire into a
    // tail.
    sim->particles[wire].tmp = 1;
    RunStep(wire);
    EXPECT_TRUE(IsSparkOf(nscn, PT_NSCN));
    EXPECT_EQ(sim->particles[wire].ctype, 2);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(SwitchesAndWires, SwitchRules)
{
    // An insulator midway keeps an on switch from a spark.
    const int guarded = Place(PT_SWCH, kX, kY);
    // Life 10 is a switch that is on; from 9 down it is switching off, as the end of this test
    // shows.
    sim->particles[guarded].life = 10;
    PlaceSpark(PT_METL, kX + 2, kY, 2);
    Place(PT_INSL, kX + 1, kY);
    RunStep(guarded);
    EXPECT_EQ(sim->particles[guarded].type, PT_SWCH);

    // Without it the switch becomes a spark; a spark from PSCN does not do that.
    sim->Clear();
    const int open = Place(PT_SWCH, kX, kY);
    sim->particles[open].life = 10;
    const int metalSpark = PlaceSpark(PT_METL, kX + 2, kY, 2);
    // A spark keeps the type it came from in ctype, so changing that alone turns the same layout
    // from refused to accepted.
    sim->particles[metalSpark].ctype = PT_PSCN;
    RunStep(open);
    EXPECT_EQ(sim->particles[open].type, PT_SWCH);
    sim->particles[metalSpark].ctype = PT_METL;
    RunStep(open);
    EXPECT_TRUE(IsSparkOf(open, PT_SWCH));
    EXPECT_EQ(sim->particles[open].life, 4);
    EXPECT_FIELD_CONSISTENT(*sim);

    // Two switches two apart share the on state, and then the off state.
    sim->Clear();
    const int first = Place(PT_SWCH, kX, kY);
    const int second = Place(PT_SWCH, kX + 2, kY);
    sim->particles[first].life = 10;
    RunStep(second);
    EXPECT_EQ(sim->particles[second].life, 10);
    sim->particles[first].life = 9;
    RunStep(second);
    EXPECT_EQ(sim->particles[second].life, 9);
    // The first switch still stands at 9, so this step is the second one's own countdown and not
    // another copy.
    RunStep(second);
    EXPECT_EQ(sim->particles[second].life, 8) << "switching off counts down";
}

TEST_F(SwitchesAndWires, ACrossOfActiveRaysTogglesASwitch)
{
    const int lever = Place(PT_SWCH, kX, kY);
    // One ray stands in the switch's column and one in its row, both with tmp at 2.
    sim->particles[Place(PT_BRAY, kX, kY + 1)].tmp = 2;
    sim->particles[Place(PT_BRAY, kX + 1, kY)].tmp = 2;
    RunStep(lever);
    EXPECT_EQ(sim->particles[lever].life, 14);
    sim->particles[lever].life = 10;
    RunStep(lever);
    EXPECT_EQ(sim->particles[lever].life, 9);
}

TEST_F(SwitchesAndWires, SparkEndingInASwitchLeavesItOn)
{
    const int spark = PlaceSpark(PT_SWCH, kX, kY, 0);
    RunStep(spark);
    // Fatal, because the checks below read life as that of a switch. Its value right after the
    // change is left open, with four steps to settle at 10.
    ASSERT_EQ(sim->particles[spark].type, PT_SWCH);
    for (int i = 0; i < 4; i++)
    {
        RunStep(spark);
    }
    EXPECT_EQ(sim->particles[spark].life, 10);
    RunStep(spark);
    EXPECT_EQ(sim->particles[spark].life, 10) << "on stays on";
}

TEST_F(SwitchesAndWires, HeatSwitchesShareTheirState)
{
    const int on = Place(PT_HSWC, kX, kY);
    const int off = Place(PT_HSWC, kX + 2, kY);
    sim->particles[on].life = 10;
    // Here the stepped particle writes its state to its neighbour, two pixels away.
    RunStep(on);
    EXPECT_EQ(sim->particles[off].life, 10);
    sim->particles[off].life = 5;
    RunStep(on);
    // The neighbour's 5 is not copied: it only starts this switch's own countdown, from 10 to 9.
    EXPECT_EQ(sim->particles[on].life, 9);
    RunStep(on);
    EXPECT_EQ(sim->particles[on].life, 8);
}

TEST_F(SwitchesAndWires, ThermalSemiconductorsCool)
{
    const int hot = PlaceHot(PT_NTCT, kX, kY, 400.0f);
    RunSteps(hot, 10);
    // Ten steps take off 25 K, so each cools by 2.5 K.
    EXPECT_FLOAT_EQ(sim->particles[hot].temp, 375.0f);
    RunSteps(hot, 100);
    // From 375 K, 32 more steps reach 295 K, well within the 100. The range allows for one last
    // step of less than 2.5 K below that.
    EXPECT_GT(sim->particles[hot].temp, 292.5f);
    EXPECT_LE(sim->particles[hot].temp, 295.0f);
    // Already under 295 K, so it must not change at all.
    const int cold = PlaceHot(PT_PTCT, 200, kY, 290.0f);
    RunSteps(cold, 5);
    EXPECT_FLOAT_EQ(sim->particles[cold].temp, 290.0f);
}

// A sparked NTCT heated above 373 K passes PSCN's charge on to NSCN, frame by frame.
TEST_F(SwitchesAndWires, HotNtctPassesChargeFromPscnToNscn)
{
    for (float temperature : {300.0f, 450.0f})
    {
        sim->Clear();
        SeedRandom(kSeed);
        WallIn(kX - 4, kY - 4, kX + 8, kY + 4);
        PlaceSpark(PT_PSCN, kX, kY, 4);
        const int ntct = PlaceHot(PT_NTCT, kX + 1, kY, temperature);
        // Two pixels from the NTCT but three from the PSCN.
        const int nscn = Place(PT_NSCN, kX + 3, kY);
        bool reached = false;
        for (int frame = 0; frame < 8 && !reached; frame++)
        {
            RunFrames(1);
            // Keep it hot against its own cooling.
            sim->particles[ntct].temp = temperature;
            reached = IsSparkOf(nscn, PT_NSCN);
        }
        EXPECT_EQ(reached, temperature > 373.0f) << temperature;
    }
}
} // namespace
