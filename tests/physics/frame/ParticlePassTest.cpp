#include "FieldHash.h"
#include "FrameStepping.h"
#include "SimulationFixture.h"

#include "physics/RandomGenerator.h"
#include "physics/tables/ElementIds.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
class ParticlePass : public SimulationFixture
{
protected:
    void Pass() { sim->RunParticlePass(0, kMaxParticles); }
    float& CellPressure(int x, int y) { return sim->pressure[y / kCellSize][x / kCellSize]; }
};

struct NeighbourCounts
{
    int empty, other;
};
NeighbourCounts toldCounts;

int RecordNeighbourCounts(Simulation*, int, int, int, int emptyNeighbours, int otherNeighbours, Particle*,
                          int32_t (*)[kFieldWidth])
{
    toldCounts = {emptyNeighbours, otherNeighbours};
    return 0;
}

struct NeighbourhoodCase
{
    // Rows y - 1 to y + 1 and columns x - 2 to x + 2 around a diamond at the middle: D diamond, G glass,
    // '.' empty. The outer columns are no neighbours and must not count.
    const char* rows[3];
    NeighbourCounts counts;
};

TEST_F(ParticlePass, StepsAreToldTheEmptyAndOtherNeighbours)
{
    const NeighbourhoodCase cases[] = {
        {{"D...D", "D.D.D", "D...D"}, {8, 8}},
        {{"GDDDG", "GDDDG", "GDDDG"}, {0, 0}},
        {{".GD..", "GDDGD", ".D.DG"}, {2, 4}},
        {{"DGGGD", "DGDGD", "DGGGD"}, {0, 8}},
    };
    constexpr int kX = 300;
    constexpr int kY = 200;
    sim->elements[PT_DMND].StepFunc = RecordNeighbourCounts;
    sim->elements[PT_DMND].StepIdleAmongOwnKind = false;
    for (const NeighbourhoodCase& neighbourhood : cases)
    {
        SCOPED_TRACE(std::string(neighbourhood.rows[0]) + "/" + neighbourhood.rows[1] + "/" +
                     neighbourhood.rows[2]);
        sim->Clear();
        int centre = -1;
        for (int row = 0; row < 3; row++)
        {
            for (int column = 0; column < 5; column++)
            {
                const char kind = neighbourhood.rows[row][column];
                if (kind != '.')
                {
                    const int index = Place(kind == 'D' ? PT_DMND : PT_GLAS, kX + column - 2, kY + row - 1);
                    if (row == 1 && column == 2)
                    {
                        centre = index;
                    }
                }
            }
        }
        toldCounts = {-1, -1};
        sim->RunParticlePass(centre, centre);
        EXPECT_EQ(toldCounts.empty, neighbourhood.counts.empty);
        EXPECT_EQ(toldCounts.other, neighbourhood.counts.other);
    }
}

// The counts come from the neighbours' type bytes compared all at once, and they decide whether a step
// that is left out among its own kind runs. Random neighbourhoods of a few types, with types above 127
// and the columns beyond the neighbours filled too, around a centre of any of them: each step must be
// told the counts of the eight neighbours read one by one, and a step left out among its own kind must be
// left out exactly where those neighbours are all of its kind or empty.
TEST_F(ParticlePass, StepsAreToldTheCountsOfRandomNeighbourhoods)
{
    const int kinds[] = {0, 0, 0, PT_DMND, PT_DMND, PT_DMND, PT_GLAS, PT_QRTZ, PT_TTAN, PT_GOLD, PT_BRCK};
    constexpr int kX = 300;
    constexpr int kY = 200;
    SilenceElementRoutines(*sim);
    for (int type : kinds)
    {
        sim->elements[type].StepFunc = RecordNeighbourCounts;
    }
    auto pick = [&kinds] { return kinds[Random() % std::size(kinds)]; };
    for (int round = 0; round < 3000; round++)
    {
        int types[3][5];
        std::vector<int> placed;
        int centre = -1;
        for (int row = 0; row < 3; row++)
        {
            for (int column = 0; column < 5; column++)
            {
                const bool isCentre = row == 1 && column == 2;
                int& type = types[row][column];
                type = pick();
                if (isCentre && type == 0)
                {
                    type = PT_DMND;
                }
                if (type != 0)
                {
                    placed.push_back(Place(type, kX + column - 2, kY + row - 1));
                    centre = isCentre ? placed.back() : centre;
                }
            }
        }
        const int own = types[1][2];
        NeighbourCounts expected = {0, 0};
        for (int row = 0; row < 3; row++)
        {
            for (int column = 1; column <= 3; column++)
            {
                if (row != 1 || column != 2)
                {
                    expected.empty += types[row][column] == 0;
                    expected.other += types[row][column] != own;
                }
            }
        }
        const bool leftOutAmongOwnKind = Random() % 2 == 0;
        sim->elements[own].StepIdleAmongOwnKind = leftOutAmongOwnKind;
        const bool leftOut = leftOutAmongOwnKind && expected.other == expected.empty;
        toldCounts = {-1, -1};
        sim->RunParticlePass(centre, centre);
        const NeighbourCounts told = leftOut ? NeighbourCounts{-1, -1} : expected;
        ASSERT_TRUE(toldCounts.empty == told.empty && toldCounts.other == told.other)
            << "round " << round << ": told " << toldCounts.empty << " empty, " << toldCounts.other
            << " other; the neighbours give " << told.empty << ", " << told.other;
        for (int index : placed)
        {
            sim->RemoveParticle(index);
        }
    }
}

// Ice that melts in its visit goes on as water, its neighbours counted for the ice: a step of water left
// out among its own kind must still be left out exactly where the neighbours are all water or empty.
TEST_F(ParticlePass, AStepLeftOutAmongItsOwnKindAsksForTheTypeTheHeatLeaves)
{
    const int kinds[] = {0, PT_WATR, PT_WATR, PT_WATR, PT_ICEI, PT_GLAS};
    constexpr int kX = 300;
    constexpr int kY = 200;
    SilenceElementRoutines(*sim);
    sim->elements[PT_WATR].StepFunc = RecordNeighbourCounts;
    sim->elements[PT_WATR].StepIdleAmongOwnKind = true;
    sim->elements[PT_ICEI].HeatConduct = 255;
    for (int round = 0; round < 1000; round++)
    {
        std::vector<int> placed;
        int centre = -1;
        bool ownKindAround = true;
        for (int dx = -1; dx <= 1; dx++)
        {
            for (int dy = -1; dy <= 1; dy++)
            {
                const bool isCentre = dx == 0 && dy == 0;
                const int type = isCentre ? PT_ICEI : kinds[Random() % std::size(kinds)];
                if (type == 0)
                {
                    continue;
                }
                placed.push_back(Place(type, kX + dx, kY + dy));
                Particle& made = sim->particles[placed.back()];
                made.temp = 5000.0f;
                made.ctype = PT_WATR;
                centre = isCentre ? placed.back() : centre;
                ownKindAround &= isCentre || type == PT_WATR;
            }
        }
        toldCounts = {-1, -1};
        sim->RunParticlePass(centre, centre);
        ASSERT_EQ(sim->particles[centre].type, PT_WATR) << "round " << round << ": the ice melts";
        ASSERT_EQ(toldCounts.empty == -1, ownKindAround) << "round " << round;
        for (int index : placed)
        {
            sim->RemoveParticle(index);
        }
    }
}

TEST_F(ParticlePass, ParticlesOutsideTheInteriorAreRemovedFirst)
{
    int outside = Place(PT_DMND, 3, 100);
    int inside = Place(PT_DMND, 4, 100);
    int below = Place(PT_DMND, 100, 380);
    Pass();
    EXPECT_EQ(sim->particles[outside].type, 0);
    EXPECT_EQ(sim->particles[inside].type, PT_DMND);
    EXPECT_EQ(sim->particles[below].type, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

struct WallCase
{
    int wall;
    int type;
    bool removed;
};

TEST_F(ParticlePass, WallsRemoveWhatTheyDoNotAdmit)
{
    const WallCase cases[] = {
        {WL_WALL, PT_SAND, true},   {WL_WALL, PT_STKM, false}, {WL_ABSRB, PT_DMND, true},
        {WL_EWALL, PT_DMND, true},  {WL_DTECT, PT_METL, true}, {WL_DTECT, PT_DMND, false},
        {WL_LIQD, PT_WATR, false},  {WL_LIQD, PT_SAND, true},  {WL_POWDR, PT_SAND, false},
        {WL_POWDR, PT_WATR, true},  {WL_GAS, PT_GAS, false},   {WL_GAS, PT_DMND, true},
        {WL_ENRGY, PT_PHOT, false}, {WL_ENRGY, PT_DMND, true}, {WL_STRM, PT_DMND, false},
    };
    int cellX = 5;
    std::vector<int> indices;
    for (const WallCase& c : cases)
    {
        sim->wallMap[20][cellX] = static_cast<uint8_t>(c.wall);
        indices.push_back(Place(c.type, cellX * kCellSize + 1, 20 * kCellSize + 1));
        cellX += 3;
    }
    sim->elements[PT_STKM].Gravity = 0.0f;
    Pass();
    for (size_t k = 0; k < std::size(cases); k++)
    {
        EXPECT_EQ(sim->particles[indices[k]].type == 0, cases[k].removed)
            << "type " << cases[k].type << " in wall " << cases[k].wall;
    }
}

TEST_F(ParticlePass, GravityModesPullAsTheyShould)
{
    const float weight = sim->elements[PT_SAND].Gravity;
    struct
    {
        int mode;
        int x, y;
        float vx, vy;
    } cases[] = {
        {0, 100, 100, 0.0f, weight},
        {1, 100, 100, 0.0f, 0.0f},
        {2, 306, 100, 0.0f, weight},
    };
    for (const auto& c : cases)
    {
        SetUp();
        sim->gravityMode = c.mode;
        int sand = Place(PT_SAND, c.x, c.y);
        Pass();
        EXPECT_NEAR(sim->particles[sand].vx, c.vx, 1e-3f) << "mode " << c.mode;
        EXPECT_NEAR(sim->particles[sand].vy, c.vy, 1e-3f) << "mode " << c.mode;
    }
}

// With the gravity mode off only the Newtonian field pulls: powders with it, anti-air against it, and a
// weightless solid not at all.
TEST_F(ParticlePass, TheGravityFieldPullsEachKindItsOwnWay)
{
    constexpr float kFieldX = 0.5f;
    constexpr float kFieldY = -0.25f;
    const struct
    {
        int type;
        float pull;
    } cases[] = {{PT_SAND, 1.0f}, {PT_ANAR, -1.0f}, {PT_DMND, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(sim->elements[c.type].Name);
        sim->Clear();
        sim->gravityMode = 1;
        int index = Place(c.type, 100, 100);
        sim->gravityX[100 / kCellSize][100 / kCellSize] = kFieldX;
        sim->gravityY[100 / kCellSize][100 / kCellSize] = kFieldY;
        Pass();
        EXPECT_FLOAT_EQ(sim->particles[index].vx, c.pull * kFieldX);
        EXPECT_FLOAT_EQ(sim->particles[index].vy, c.pull * kFieldY);
    }
}

TEST_F(ParticlePass, HotGasRaisesLowPressureTowardItsLimitOnly)
{
    const float hotAir = sim->elements[PT_GAS].HotAir;
    sim->elements[PT_GAS].Diffusion = 0.0f;
    Place(PT_GAS, 101, 101);
    CellPressure(101, 101) = 3.4f;
    CellPressure(105, 101) = 3.6f;
    Pass();
    EXPECT_FLOAT_EQ(CellPressure(101, 101), 3.4f + (3.5f - 3.4f) * hotAir);
    EXPECT_FLOAT_EQ(CellPressure(105, 101), 3.6f);
}

TEST_F(ParticlePass, BrassBreaksUnderPressureOrWhenAlreadyStrained)
{
    struct
    {
        float pressure;
        int tmp;
        int expected;
    } cases[] = {
        {3.0f, 0, PT_BRMT},
        {2.0f, 0, PT_BMTL},
        {2.0f, 1, PT_BRMT},
        {0.5f, 1, PT_BMTL},
    };
    std::vector<int> indices;
    int x = 20;
    for (const auto& c : cases)
    {
        indices.push_back(Place(PT_BMTL, x, 100));
        sim->particles[indices.back()].tmp = c.tmp;
        CellPressure(x, 100) = c.pressure;
        x += 20;
    }
    Pass();
    for (size_t k = 0; k < std::size(cases); k++)
    {
        EXPECT_EQ(sim->particles[indices[k]].type, cases[k].expected)
            << "pressure " << cases[k].pressure << " tmp " << cases[k].tmp;
    }
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePass, PressureIgnitesExplosivesWhichStillMove)
{
    int nitro = Place(PT_NITR, 100, 100);
    CellPressure(100, 100) = 3.0f;
    const float y = sim->particles[nitro].y;
    Pass();
    ASSERT_EQ(sim->particles[nitro].type, PT_FIRE);
    EXPECT_GE(sim->particles[nitro].life, 180);
    EXPECT_NE(sim->particles[nitro].y, y) << "ignition is no transition: the fire moves at once";
}

TEST_F(ParticlePass, ParticlesCreatedAboveTheCurrentIndexAreVisitedInTheSamePass)
{
    int first = Place(PT_DMND, 100, 100);
    int second = Place(PT_SAND, 200, 100);
    sim->RunParticlePass(first, first);
    EXPECT_EQ(sim->particles[second].vy, 0.0f) << "a range stops at its last index";
    sim->RunParticlePass(second, kMaxParticles);
    EXPECT_GT(sim->particles[second].vy, 0.0f);
}

TEST_F(ParticlePass, SolidsBounceOffWallsLosingSpeed)
{
    sim->wallMap[25][30] = WL_WALL;
    sim->wallMap[26][30] = WL_WALL;
    sim->wallMap[24][30] = WL_WALL;
    sim->elements[PT_DMND].Collision = -0.5f;
    sim->elements[PT_DMND].Loss = 1.0f;
    int block = Place(PT_DMND, 118, 101);
    sim->particles[block].vx = 1.5f;
    sim->particles[block].vy = 0.5f;
    Pass();
    EXPECT_FLOAT_EQ(sim->particles[block].vx, -0.75f) << "reversed and halved";
    EXPECT_FLOAT_EQ(sim->particles[block].vy, 0.5f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePass, FastParticlesStopBeforeTheFirstObstacle)
{
    for (int y = 90; y <= 110; y++)
    {
        Place(PT_DMND, 130, y);
    }
    // A weightless powder that keeps its speed.
    sim->elements[PT_SAND].Gravity = 0.0f;
    sim->elements[PT_SAND].Loss = 1.0f;
    sim->elements[PT_DMND].Loss = 1.0f;
    int block = Place(PT_SAND, 100, 100);
    sim->particles[block].vx = 50.0f;
    int fast = Place(PT_DMND, 100, 200);
    sim->particles[fast].vx = 20000.0f;
    Pass();
    EXPECT_LT(sim->particles[block].x, 129.5f);
    EXPECT_GE(sim->particles[block].x, 126.0f);
    EXPECT_EQ(sim->particles[fast].type, 0) << "it left the field";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePass, HugeSpeedsAreScaledDownAndStaySo)
{
    sim->wallMap[200 / kCellSize][108 / kCellSize] = WL_WALL;
    sim->elements[PT_DMND].Loss = 1.0f;
    sim->elements[PT_DMND].Collision = 1.0f;
    int block = Place(PT_DMND, 100, 200);
    sim->particles[block].vx = 20000.0f;
    Pass();
    EXPECT_EQ(sim->particles[block].type, PT_DMND);
    EXPECT_FLOAT_EQ(sim->particles[block].vx, 10000.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePass, FigureWalkingOffOneEdgeInLoopModeComesBackAtTheOther)
{
    sim->ApplyEdgeMode(2);
    sim->elements[PT_STKM].Gravity = 0.0f;
    sim->elements[PT_STKM].Loss = 1.0f;
    // Only the pass's wrapping moves the legs here, not the figure's own step.
    sim->elements[PT_STKM].StepFunc = nullptr;
    int figure = Place(PT_STKM, 607, 200);
    ASSERT_TRUE(sim->stickman1.present);
    sim->particles[figure].vx = 1.0f;
    sim->particles[figure].vy = 0.0f;
    const float legX = sim->stickman1.legPoints[0];
    Pass();
    ASSERT_EQ(sim->particles[figure].type, PT_STKM);
    EXPECT_NEAR(sim->particles[figure].x, 4.0f, 0.01f);
    EXPECT_EQ(IndexAt(4, 200), figure);
    EXPECT_NE(IndexAt(607, 200), figure);
    EXPECT_NEAR(sim->stickman1.legPoints[0], legX + (4 - 607) + 0.5f, 0.01f) << "the legs come along";
    EXPECT_FLOAT_EQ(sim->particles[figure].vx, 0.95f);
}

// A conductor on the first or last pixel of its cell takes electricity from the cell beyond that edge,
// elsewhere from its own; the same along both axes.
TEST_F(ParticlePass, ConductorsTakeElectricityFromTheCellTheirPixelFaces)
{
    constexpr int kCellX = 50;
    constexpr int kCellY = 40;
    for (int offset = 0; offset < kCellSize; offset++)
    {
        const int facedShift = offset == 0 ? -1 : offset == kCellSize - 1 ? 1 : 0;
        for (int shift = -1; shift <= 1; shift++)
        {
            for (const bool alongX : {true, false})
            {
                SCOPED_TRACE("pixel " + std::to_string(offset) + " of the cell, powered cell " +
                             std::to_string(shift) + (alongX ? " across" : " down"));
                sim->Clear();
                const int x = kCellX * kCellSize + (alongX ? offset : 1);
                const int y = kCellY * kCellSize + (alongX ? 1 : offset);
                sim->electricMap[kCellY + (alongX ? 0 : shift)][kCellX + (alongX ? shift : 0)] = 12;
                const int metal = Place(PT_METL, x, y);
                sim->RunParticlePass(metal, metal);
                EXPECT_EQ(sim->particles[metal].type, shift == facedShift ? PT_SPRK : PT_METL);
            }
        }
    }
}

// A pass asks conductors to pick up electricity only when it starts with a cell at the pick-up level, as
// cells are only ever powered fully during a pass. Wires of conductors with batteries and sparks over
// conductive walls, run for many frames, must go as on the same field where a cell far from every
// conductor stands at that level at the start of every pass, which makes each pass ask every conductor.
TEST_F(ParticlePass, ConductorsPickUpAsIfEveryPassAsked)
{
    const int wires[] = {PT_METL, PT_METL, PT_PSCN, PT_NSCN, PT_IRON, PT_TTAN};
    const int walls[] = {WL_CNDTR, WL_CNDTR, WL_CNDTW, WL_EHOLE, WL_DTECT, WL_LIQD, WL_EWALL};
    constexpr int kHeldCellX = 2, kHeldCellY = 2;
    constexpr uint8_t kPickUpLevel = 12;
    auto asking = std::make_unique<Simulation>();
    for (unsigned seed : {1u, 2u})
    {
        std::vector<uint32_t> hashes[2];
        for (Simulation* field : {sim.get(), asking.get()})
        {
            const bool held = field == asking.get();
            field->Clear();
            SeedRandom(seed);
            for (int cy = 30; cy < 60; cy++)
            {
                for (int cx = 40; cx < 90; cx++)
                {
                    if (Random() % 3 == 0)
                    {
                        field->wallMap[cy][cx] = static_cast<uint8_t>(walls[Random() % std::size(walls)]);
                    }
                }
            }
            for (int line = 0; line < 12; line++)
            {
                const int type = wires[Random() % std::size(wires)];
                const int y = 120 + Random() % 120;
                const int left = 160 + Random() % 120;
                for (int x = left; x < left + 80; x++)
                {
                    field->CreateParticle(-3, x, y, x == left ? PT_BTRY : type, -1);
                }
                field->CreateParticle(-3, left + Random() % 80, y + 1, PT_SPRK, -1);
            }
            for (int frame = 0; frame < 40; frame++)
            {
                field->PreUpdate();
                if (held)
                {
                    field->electricMap[kHeldCellY][kHeldCellX] = kPickUpLevel;
                }
                field->RunParticlePass(0, kMaxParticles);
                field->PostUpdate();
                field->electricMap[kHeldCellY][kHeldCellX] = 0;
                if (frame % 10 == 9)
                {
                    hashes[held].push_back(HashOfField(*field));
                }
            }
        }
        EXPECT_EQ(hashes[0], hashes[1]) << "seed " << seed;
    }
}

TEST_F(ParticlePass, SingleFrameCounterIsLoweredByEachPass)
{
    sim->singleFrame = 1;
    Pass();
    EXPECT_EQ(sim->singleFrame, 0);
    Pass();
    EXPECT_EQ(sim->singleFrame, 0);
}
// The pass leaves out the steps of water and sand among their own kind: a field run with that shortcut
// and the same field run with every step taken must stay identical, frame by frame. The mixtures put
// what those steps act on (salt, dust, fire, electrodes, exotic matter) beside them now and then.
TEST_F(ParticlePass, LeavingOutIdleStepsChangesNothing)
{
    static constexpr int kMixture[] = {PT_WATR, PT_WATR, PT_WATR, PT_SAND, PT_SAND, PT_SAND, PT_SALT,
                                       PT_DUST, PT_SLTW, PT_ETRD, PT_EXOT, PT_FIRE, PT_STNE, 0};
    const auto build = [this](unsigned seed)
    {
        sim->Clear();
        uint32_t state = seed;
        for (int y = 150; y < 230; y++)
        {
            for (int x = 200; x < 330; x++)
            {
                state = state * 1103515245u + 12345u;
                const int type = kMixture[(state >> 16) % std::size(kMixture)];
                if (type != 0)
                {
                    Place(type, x, y);
                }
            }
        }
    };
    for (unsigned seed : {1u, 2u})
    {
        std::vector<uint32_t> hashes[2];
        for (bool shortcut : {true, false})
        {
            SeedRandom(seed);
            build(seed);
            sim->elements[PT_WATR].StepIdleAmongOwnKind = shortcut;
            sim->elements[PT_SAND].StepIdleAmongOwnKind = shortcut;
            SeedRandom(seed);
            for (int frame = 0; frame < 30; frame++)
            {
                RunFrame(*sim);
                hashes[shortcut].push_back(HashOfField(*sim));
            }
        }
        EXPECT_EQ(hashes[0], hashes[1]) << seed;
    }
}
} // namespace
