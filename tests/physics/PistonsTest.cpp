/*
 * Strokes a two-section piston and checks how far its arm reaches and what happens to the bricks
 * and frames in front of it. SetUp builds the base, Spark puts a fresh spark above the first
 * section, and Stroke runs one step of that section; PT_PSCN pushes and PT_NSCN pulls back. The
 * first section carries the settings: tmp limits the stack, tmp2 the arm, ctype names a type that
 * is not pushed, and the temperature sets the length of a stroke.
 */
#include "ElementStepFixture.h"

#include <cstdint>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

// A horizontal piston of two base sections at (kX, kY) and (kX + 1, kY) pointing right, sparked from
// above the first.
class Pistons : public ElementStepFixture
{
protected:
    void SetUp() override
    {
        ElementStepFixture::SetUp();
        base = Place(PT_PSTN, kX, kY);
        Place(PT_PSTN, kX + 1, kY);
    }
    void Spark(int conductor)
    {
        // On a second stroke the old spark may still be there, and its pixel has to be free. The
        // conductor's type is saved in ctype because the change to PT_SPRK replaces it, and it is
        // what tells a push from a pull.
        sim->RemoveParticleAt(kX, kY - 1);
        const int spark = Place(conductor, kX, kY - 1);
        sim->particles[spark].ctype = conductor;
        sim->particles[spark].life = 3;
        sim->ChangeParticleType(spark, kX, kY - 1, PT_SPRK);
    }
    // Sparks the base and runs its step.
    void Stroke(int conductor)
    {
        Spark(conductor);
        EXPECT_EQ(RunStep(base), 0);
        EXPECT_FIELD_CONSISTENT(*sim);
    }
    // Arm and base sections share one type, so the two of the base are taken off. With a lone
    // section this would give -1.
    int ArmLength() const { return Count(PT_PSTN) - 2; }
    // Whether pixels from..to of row y hold type.
    bool RowHolds(int type, int from, int to, int y) const
    {
        for (int x = from; x <= to; x++)
        {
            if (TypeAt(x, y) != type)
            {
                return false;
            }
        }
        return true;
    }

    int base = -1;
};

TEST_F(Pistons, EachSparkPushesTheStackByOneUntilTheArmLimit)
{
    PlaceRect(PT_BRCK, kX + 2, kY, kX + 4, kY);
    sim->particles[base].tmp2 = 2;
    Stroke(PT_PSCN);
    EXPECT_EQ(ArmLength(), 1);
    EXPECT_EQ(ParticleAt(kX + 2, kY).life, 1) << "an arm section";
    EXPECT_TRUE(RowHolds(PT_BRCK, kX + 3, kX + 5, kY));
    Stroke(PT_PSCN);
    // This third stroke finds the arm at its limit of 2, so the bricks end two pixels from where
    // they began and not three.
    Stroke(PT_PSCN);
    EXPECT_EQ(ArmLength(), 2);
    EXPECT_TRUE(RowHolds(PT_BRCK, kX + 4, kX + 6, kY));
}

TEST_F(Pistons, AWarmerBasePushesFartherAndTheRetractionPullsBack)
{
    sim->particles[base].temp = 303.15f; // 3 sections, and 1 from the other base, less 1
    PlaceRect(PT_BRCK, kX + 2, kY, kX + 4, kY);
    Stroke(PT_PSCN);
    EXPECT_EQ(ArmLength(), 3);
    EXPECT_TRUE(RowHolds(PT_PSTN, kX + 2, kX + 4, kY));
    EXPECT_TRUE(RowHolds(PT_BRCK, kX + 5, kX + 7, kY));
    Stroke(PT_NSCN);
    EXPECT_EQ(ArmLength(), 0);
    EXPECT_TRUE(RowHolds(PT_BRCK, kX + 2, kX + 4, kY)) << "pulled back along";
    EXPECT_EQ(TypeAt(kX + 5, kY), 0);
}

TEST_F(Pistons, OnlySparksOfLifeThreeAtTwoSectionsInALineCount)
{
    PlaceRect(PT_BRCK, kX + 2, kY, kX + 4, kY);
    Spark(PT_PSCN);
    sim->particles[IndexAt(kX, kY - 1)].life = 2;
    RunStep(base);
    EXPECT_EQ(ArmLength(), 0) << "a spark of life 2";

    sim->Clear();
    // The clear has removed the base from SetUp, so the step must use this new index.
    const int lone = Place(PT_PSTN, kX, kY);
    Place(PT_BRCK, kX + 1, kY);
    Spark(PT_PSCN);
    RunStep(lone);
    EXPECT_EQ(Count(PT_PSTN), 1) << "a lone section has no line";
    EXPECT_EQ(TypeAt(kX + 1, kY), PT_BRCK);
}

TEST_F(Pistons, StacksThatCannotMoveHoldTheArmBack)
{
    struct Row
    {
        const char* name;
        int pushLimit;
        bool wall;
        int block;
    };
    // Each row changes one setting, so only that one can hold the arm back. In the first, four
    // bricks exceed a limit of 2.
    const Row rows[] = {
        {"longer than the push limit", 2, false, 0},
        {"against a wall", 0, true, 0},
        {"holding the block type", 0, false, PT_BRCK},
    };
    for (const Row& row : rows)
    {
        sim->Clear();
        base = Place(PT_PSTN, kX, kY);
        Place(PT_PSTN, kX + 1, kY);
        sim->particles[base].tmp = row.pushLimit;
        sim->particles[base].ctype = row.block;
        PlaceRect(PT_BRCK, kX + 2, kY, kX + 5, kY);
        if (row.wall)
        {
            // 106 / 4 is 26, so the wall covers columns 104 to 107 and with them the pixel the
            // last brick would enter.
            sim->wallMap[kY / kCellSize][(kX + 6) / kCellSize] = WL_WALL;
        }
        Stroke(PT_PSCN);
        EXPECT_EQ(ArmLength(), 0) << row.name;
        EXPECT_TRUE(RowHolds(PT_BRCK, kX + 2, kX + 5, kY)) << row.name;
    }
}

TEST_F(Pistons, AnyPushLimitFromASaveIsHeldToTheStack)
{
    PlaceRect(PT_BRCK, kX + 2, kY, kX + 4, kY);
    // Adding anything to the largest int overflows, so the limit has to be cut down before it is
    // used in sums.
    sim->particles[base].tmp = INT32_MAX;
    Stroke(PT_PSCN);
    EXPECT_EQ(ArmLength(), 1);
    EXPECT_TRUE(RowHolds(PT_BRCK, kX + 3, kX + 5, kY));
}

TEST_F(Pistons, AFrameRowMovesAsOneByItsLeastMovableStack)
{
    PlaceRect(PT_FRME, kX + 2, kY - 2, kX + 2, kY + 2);
    PlaceRect(PT_BRCK, kX + 3, kY - 2, kX + 4, kY - 2);
    PlaceRect(PT_BRCK, kX + 3, kY + 2, kX + 8, kY + 2);
    sim->particles[base].temp = 293.15f; // two sections a stroke
    Stroke(PT_PSCN);
    EXPECT_EQ(ArmLength(), 2);
    EXPECT_TRUE(RowHolds(PT_FRME, kX + 4, kX + 4, kY - 2));
    EXPECT_TRUE(RowHolds(PT_FRME, kX + 4, kX + 4, kY + 2));
    EXPECT_TRUE(RowHolds(PT_BRCK, kX + 5, kX + 6, kY - 2));
    EXPECT_TRUE(RowHolds(PT_BRCK, kX + 5, kX + 10, kY + 2));

    // A wall one pixel beyond the lowest stack leaves the whole row one pixel to go.
    static_assert((kX + 12) % kCellSize == 0, "the wall cell starts at kX + 12");
    // After the first stroke the lower stack ends at column 110 and the wall starts at 112, so
    // only 111 is free. That cuts the stroke from two to one for the whole frame, and the arm
    // grows from 2 to 3.
    sim->wallMap[(kY + 2) / kCellSize][(kX + 12) / kCellSize] = WL_WALL;
    Stroke(PT_PSCN);
    EXPECT_EQ(ArmLength(), 3);
    for (int y = kY - 2; y <= kY + 2; y++)
    {
        EXPECT_EQ(TypeAt(kX + 5, y), PT_FRME) << y;
    }
}

TEST_F(Pistons, OnlyAStickyFramePullsWhatLiesInFrontOfIt)
{
    // With tmp 0 the frame brings the brick back with it. With 1 it returns alone, and the pixel
    // in front of it is empty.
    for (int frameTmp : {0, 1})
    {
        sim->Clear();
        base = Place(PT_PSTN, kX, kY);
        Place(PT_PSTN, kX + 1, kY);
        const int frame = Place(PT_FRME, kX + 2, kY);
        sim->particles[frame].tmp = frameTmp;
        Place(PT_BRCK, kX + 3, kY);
        Stroke(PT_PSCN);
        ASSERT_EQ(TypeAt(kX + 3, kY), PT_FRME);
        Stroke(PT_NSCN);
        EXPECT_EQ(TypeAt(kX + 2, kY), PT_FRME) << frameTmp;
        EXPECT_EQ(TypeAt(kX + 3, kY), frameTmp == 0 ? PT_BRCK : 0) << frameTmp;
    }
}

TEST_F(Pistons, ArmsAreDarkerAndFramesThatPullOnlyFramesLighter)
{
    Particle arm{};
    arm.type = PT_PSTN;
    arm.life = 1;
    DrawnLook look = Draw(arm);
    EXPECT_EQ(look.r, 0xAA - 60);
    EXPECT_EQ(look.g, 0x99 - 60);
    EXPECT_EQ(look.b, 0x99);
    Particle frame{};
    frame.type = PT_FRME;
    frame.tmp = 1;
    look = Draw(frame);
    EXPECT_EQ(look.r, 0x99 + 30);
    EXPECT_EQ(look.b, 0x88 + 30);
}

TEST_F(Pistons, NewArmSectionsTakeTheBaseDecorationDarkened)
{
    sim->particles[base].dcolour = 0xFF50A020;
    Stroke(PT_PSCN);
    // Each colour byte loses 60 and stops at 0: 0x50 becomes 0x14, 0xA0 becomes 0x64, and 0x20
    // would fall below zero. The top byte stays 0xFF.
    EXPECT_EQ(ParticleAt(kX + 2, kY).dcolour, 0xFF146400u);
}
} // namespace
