/*
 * Puts stick figures into a walled box and checks how they move, fight, feed, get hurt and die. A
 * figure's state is split between its head particle, with position, life and ctype, and a
 * StickmanRecord, with command bits and the element in hand; tests write one side and often read
 * the other. Stand creates the figure in each of these tests. Movement is watched over whole
 * frames, while single rules are checked with one RunStep of the head or a direct call of
 * InteractAt.
 */
#include "ElementStepFixture.h"

#include "physics/element_types/Element_STKM.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/SimulationTables.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The box spans x 60 to 260, and y 200 is the top row of the floor. Heights in the tests are
// counted from kFloor.
constexpr int kLeft = 60;
constexpr int kRight = 260;
constexpr int kFloor = 200;

// A walled box with a brick floor; figures stand on it.
class StickFigures : public ElementStepFixture
{
protected:
    void SetUp() override
    {
        ElementStepFixture::SetUp();
        WallIn(kLeft, 100, kRight, kFloor + 3);
        PlaceRect(PT_BRCK, kLeft, kFloor, kRight, kFloor + 3);
    }
    // Creates a figure of type standing on the floor at x and returns its index. A player figure's spawn
    // point is taken away again: a head coming back over it would leave it unnamed in the particle map
    // until the next frame rebuilds the map, which the checker cannot tell from a fault.
    int Stand(int type, int x)
    {
        // The head starts 13 pixels above the floor, at y 187. Tests that put food, pressure or
        // walls near the head use the same kFloor - 13 and must change along with it.
        const int index = sim->CreateParticle(kCreateWherePossible, x, kFloor - 13, type, -1);
        // A fatal ASSERT is not possible in a function that returns a value, so a failed creation
        // is reported and the test runs on.
        EXPECT_GE(index, 0) << type;
        for (const StickmanRecord* figure : {&sim->stickman1, &sim->stickman2})
        {
            // A negative index means that the record has no spawn point. Both player records are
            // looked at whatever type was created.
            if (figure->spawnIndex >= 0)
            {
                sim->RemoveParticle(figure->spawnIndex);
            }
        }
        return index;
    }
    // Runs frames and returns the lowest y the head reached.
    float HighestHead(int index, int frames)
    {
        float highest = sim->particles[index].y;
        for (int i = 0; i < frames; i++)
        {
            RunFrames(1);
            highest = std::min(highest, sim->particles[index].y);
        }
        return highest;
    }
};

TEST_F(StickFigures, AFigureWalksBothWaysByTheCommandBits)
{
    const int head = Stand(PT_STKM, 160);
    // Lets the figure settle on its legs first, so that the later distances measure walking only.
    RunFrames(20);
    const float start = sim->particles[head].x;
    EXPECT_NEAR(start, 160.0f, 2.0f) << "stands still without commands";
    // Bit 2 walks right and bit 1 left. The command stays set until the test changes it, so it
    // acts in all 40 frames.
    sim->stickman1.command = 2;
    RunFrames(40);
    const float walkedRight = sim->particles[head].x;
    EXPECT_GT(walkedRight, start + 10.0f);
    sim->stickman1.command = 1;
    RunFrames(60);
    EXPECT_LT(sim->particles[head].x, walkedRight - 10.0f);
    EXPECT_LT(sim->particles[head].y, kFloor);
}

TEST_F(StickFigures, AFigureOnTheGroundJumpsAndLandsAgain)
{
    const int head = Stand(PT_STKM2, 160);
    RunFrames(20);
    const float resting = sim->particles[head].y;
    // Bit 4 jumps. It is given for one frame only, so that the figure comes down and stays down
    // for the landing check.
    sim->stickman2.command = 4;
    RunFrames(1);
    sim->stickman2.command = 0;
    EXPECT_LT(HighestHead(head, 30), resting - 3.0f);
    RunFrames(60);
    EXPECT_NEAR(sim->particles[head].y, resting, 2.0f);
}

TEST_F(StickFigures, AFighterWalksTowardsTheNearestFigureAndStandsStillWithoutOne)
{
    const int fighter = Stand(PT_FIGH, 200);
    RunFrames(30);
    EXPECT_NEAR(sim->particles[fighter].x, 200.0f, 2.0f);
    // tmp2 is 0 while the fighter has no target and 1 once the player figure is found.
    EXPECT_EQ(sim->particles[fighter].tmp2, 0);

    Stand(PT_STKM, 100);
    RunFrames(80);
    EXPECT_EQ(sim->particles[fighter].tmp2, 1);
    EXPECT_LT(sim->particles[fighter].x, 180.0f);
}

TEST_F(StickFigures, AFighterAttacksOnlyWithSomethingDeadlyInHand)
{
    const int fighter = Stand(PT_FIGH, 170);
    Stand(PT_STKM, 160);
    // A fighter's tmp is its index into fighterRecords. The reference lets the test see the
    // command bits that the step writes.
    StickmanRecord& record = sim->fighterRecords[sim->particles[fighter].tmp];
    EXPECT_EQ(record.element, PT_DUST);
    RunStep(fighter);
    EXPECT_EQ(record.command & 8, 0) << "dust is harmless";
    record.element = PT_ACID;
    // ctype is set along with the record's element, so that head and record agree when the step
    // begins.
    sim->particles[fighter].ctype = PT_ACID;
    RunStep(fighter);
    EXPECT_NE(record.command & 8, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(StickFigures, AFighterWithAnInvalidRecordIsRemoved)
{
    const int fighter = Stand(PT_FIGH, 170);
    // As a save might bring it: a fighter whose number names no record.
    sim->fighterRecords[sim->particles[fighter].tmp].present = 0;
    sim->fighterCount = 0;
    sim->particles[fighter].tmp = 100;
    EXPECT_EQ(RunStep(fighter), 1);
    EXPECT_EQ(Count(PT_FIGH), 0);
    // The count was already 0, so removing a fighter without a record must not take it to -1.
    EXPECT_EQ(sim->fighterCount, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(StickFigures, PressureKillsAFigureUnlessItEmitsWind)
{
    // The cast gives both entries the type int, which the braced list needs to form one range.
    for (int element : {static_cast<int>(PT_DUST), kWindType})
    {
        sim->Clear();
        const int head = Stand(PT_STKM, 160);
        sim->stickman1.element = element;
        sim->particles[head].ctype = 0;
        // The cell around the head, at (160, 187). The same 4.5 must kill the figure holding dust
        // and spare the one with wind.
        sim->pressure[(kFloor - 13) / kCellSize][160 / kCellSize] = 4.5f;
        RunStep(head);
        EXPECT_EQ(sim->particles[head].type == PT_STKM, element == kWindType) << element;
        if (element == PT_DUST)
        {
            EXPECT_GT(Count(PT_DUST), 8) << "the body scatters its element";
            EXPECT_FALSE(sim->stickman1.present);
        }
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(StickFigures, PlantsHealAndNeutronsHurt)
{
    struct Row
    {
        int food;
        int life;
        int lifeAfter;
    };
    // A plant gives 5 life but never beyond 100, so 98 ends at 100 and not 103. A neutron takes 15
    // from a life of 150 but 26 from a life of 50.
    const Row rows[] = {
        {PT_PLNT, 50, 55}, {PT_PLNT, 98, 100}, {PT_PLNT, 100, 100}, {PT_NEUT, 150, 135}, {PT_NEUT, 50, 24},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        const int head = Stand(PT_STKM, 160);
        sim->particles[head].life = row.life;
        Place(row.food, 162, kFloor - 13);
        RunStep(head);
        EXPECT_EQ(sim->particles[head].life, row.lifeAfter) << row.food << " " << row.life;
        // Food that had an effect is used up. Only the plant beside a figure with full life is
        // left standing.
        EXPECT_EQ(Count(row.food), row.life == 100 && row.food == PT_PLNT ? 1 : 0);
    }
}

// A figure that took up plasma on foot and then reached a gravity wall carries PLSM in its ctype while it
// flies: the plasma is not taken up, but the figure goes on living, moving and dying.
TEST_F(StickFigures, AFlyingFigureWithPlasmaInItsCtypeStillSteps)
{
    const int head = Stand(PT_STKM, 160);
    sim->stickman1.canFly = 1;
    sim->stickman1.element = PT_DUST;
    sim->particles[head].ctype = PT_PLSM;
    // Kept to show that the step ran on past the plasma: the counter must have risen by exactly
    // one.
    const int emitted = sim->stickman1.framesSinceEmit;
    RunStep(head);
    EXPECT_EQ(sim->stickman1.element, PT_DUST);
    EXPECT_EQ(sim->stickman1.framesSinceEmit, emitted + 1);
    // The step writes the element in hand back over the plasma, so the test has to set PLSM again
    // before it tries the death.
    EXPECT_EQ(sim->particles[head].ctype, PT_DUST);

    sim->particles[head].ctype = PT_PLSM;
    sim->particles[head].life = 0;
    RunStep(head);
    EXPECT_NE(sim->particles[head].type, PT_STKM);
    EXPECT_FALSE(sim->stickman1.present);
    EXPECT_FIELD_CONSISTENT(*sim);
}

// A frozen figure whose life the property tool set at the bottom of the int range dies without the
// cold's loss overflowing.
TEST_F(StickFigures, AFrozenFigureAtTheBottomOfTheRangeDies)
{
    const int head = Stand(PT_STKM, 160);
    sim->particles[head].temp = 200.0f;
    // Taking anything from this value is signed overflow, which is undefined in C++.
    sim->particles[head].life = INT32_MIN;
    RunStep(head);
    EXPECT_NE(sim->particles[head].type, PT_STKM);
}

TEST_F(StickFigures, WallsBesideTheFigureChangeWhatItCanDo)
{
    const int head = Stand(PT_STKM, 160);
    // The cell holding (162, 187), just right of the head. The same cell is changed three times,
    // and the middle check means something only because the gravity wall has set canFly before.
    const int cellX = 162 / kCellSize;
    const int cellY = (kFloor - 13) / kCellSize;
    sim->wallMap[cellY][cellX] = WL_GRVTY;
    RunStep(head);
    EXPECT_EQ(sim->stickman1.canFly, 1);
    sim->wallMap[cellY][cellX] = WL_EHOLE;
    RunStep(head);
    EXPECT_EQ(sim->stickman1.canFly, 0);
    sim->wallMap[cellY][cellX] = WL_FAN;
    RunStep(head);
    EXPECT_EQ(sim->stickman1.element, kWindType);
    EXPECT_EQ(sim->particles[head].ctype, kWindType) << "kept for saves";
}

TEST_F(StickFigures, LightningIsThrownAtMostOnceIn30Steps)
{
    const int head = Stand(PT_STKM, 160);
    sim->stickman1.element = PT_LIGH;
    sim->stickman1.command = 8;
    sim->stickman1.previousCommand = 2;
    int thrown = 0;
    // Two full waits of 30 steps and one step more.
    for (int i = 0; i < 61; i++)
    {
        const int before = Count(PT_LIGH);
        RunStep(head);
        // Adds at most 1 per step, however many particles a throw leaves behind.
        thrown += Count(PT_LIGH) > before;
        // Clear the bolts so that each throw finds a free pixel.
        for (int index = 0; index <= sim->highestIndex; index++)
        {
            if (sim->particles[index].type == PT_LIGH)
            {
                sim->RemoveParticle(index);
            }
        }
    }
    EXPECT_EQ(thrown, 2);
}

TEST_F(StickFigures, SparksHurtAndHolesSwallowAFigure)
{
    const int head = Stand(PT_STKM, 160);
    const int metal = Place(PT_METL, 150, 150);
    // The spark is made by hand: ctype and life go in first, then the type change turns the metal
    // into a spark that carries them.
    sim->particles[metal].ctype = PT_METL;
    sim->particles[metal].life = 4;
    sim->ChangeParticleType(metal, 150, 150, PT_SPRK);
    // Called directly, as the spark at (150, 150) is far from the figure, whose own step might not
    // look there.
    Element_STKM::InteractAt(sim.get(), sim->stickman1, head, 150, 150);
    EXPECT_EQ(sim->particles[head].life, 100 - 32);
    sim->stickman1.element = PT_LIGH;
    Element_STKM::InteractAt(sim.get(), sim->stickman1, head, 150, 150);
    EXPECT_EQ(sim->particles[head].life, 100 - 32) << "a figure that throws lightning is not hurt by sparks";

    // The index is that of the black hole, named after where it is placed. Adding 0.5 before the
    // cast rounds to the nearest pixel, and the call below must use the same expression to hit it.
    const int foot = sim->CreateParticle(kCreateForced, 163,
                                         static_cast<int>(sim->stickman1.legPoints[13] + 0.5f), PT_BHOL, -1);
    ASSERT_GE(foot, 0);
    Element_STKM::InteractAt(sim.get(), sim->stickman1, head, 163,
                             static_cast<int>(sim->stickman1.legPoints[13] + 0.5f));
    EXPECT_EQ(Count(PT_STKM), 0);
    EXPECT_GT(sim->particles[foot].temp, 365.15f) << "the hole takes the body's heat";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(StickFigures, FiguresAreDrawnFromTheirRecords)
{
    // The braces set the other members to zero, so the look is drawn from the type alone.
    Particle figure{};
    figure.type = PT_FIGH;
    const DrawnLook look = Draw(figure);
    EXPECT_EQ(look.mode, static_cast<int>(PixelMode::StickFigure));
    EXPECT_EQ(look.a, 0);
    EXPECT_EQ(look.result, 1);
}
} // namespace
