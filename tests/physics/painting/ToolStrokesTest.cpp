/*
 * Exercises tools applied by stamp, line and box, property writes by fill and to single particles,
 * and the overflow of the coordinate stack. Pressure serves as a counter: each covered pixel adds
 * one air step to the cell it lies in, so the sum tells how many pixels a stroke touched. A
 * property write takes a byte offset into Particle, an int value and a field kind, and a
 * combination that does not fit must leave the particle as it was.
 */
#include "FieldPictures.h"
#include "SimulationFixture.h"
#include "physics/painting/Brush.h"
#include "physics/painting/CoordStackOverflowException.h"
#include "physics/painting/CoordinateStack.h"
#include "physics/sim_tools/SimTool.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace
{
// These index sim->tools, so they must match the order of that table.
enum ToolId
{
    HeatTool = 0,
    AirTool = 2,
};

constexpr float kAirStep = 0.05f; // the air tool's pressure change at strength 1

class ToolStrokesTest : public SimulationFixture
{
protected:
    // Resizes and returns the one brush of the fixture, so a reference kept from an earlier call
    // sees the new radius too.
    Brush& SquareBrush(int rx, int ry)
    {
        square.SetRadius(ui::Vec2i(rx, ry));
        return square;
    }
    // Property values travel as an int, so a float has to be passed as its bit pattern; a cast
    // would turn 1000.0f into the integer 1000 instead.
    int FloatBits(float value)
    {
        int bits;
        std::memcpy(&bits, &value, sizeof(bits));
        return bits;
    }

    Brush square;
};
} // namespace

TEST_F(ToolStrokesTest, StampAppliesTheToolOncePerPixelUnderTheBrush)
{
    Place(PT_DUST, 101, 101);
    float before = ParticleAt(101, 101).temp;
    // The heat tool over empty pixels gets no particle and changes nothing.
    EXPECT_EQ(sim->ApplyToolStamp(101, 101, HeatTool, &SquareBrush(1, 1), 1.0f), 0);
    EXPECT_GT(ParticleAt(101, 101).temp, before);
    EXPECT_EQ(CountLiveParticles(*sim), 1);

    // Nine pixels of cell (1, 1) under the brush: nine pressure steps for that one cell.
    sim->ApplyToolStamp(5, 5, AirTool, &SquareBrush(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(sim->pressure[1][1], 9 * kAirStep);
    EXPECT_EQ(sim->pressure[1][2], 0.0f);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ToolStrokesTest, LinesAndBoxesApplyOnTheFieldOnly)
{
    // The corners come in reverse and reach past the last column, 611. Columns 610 and 611 over
    // rows 0 to 2 leave six pixels, all in cell column 610 / 4 = 152.
    sim->ApplyToolBox(615, 2, 610, 0, AirTool, 1.0f);
    EXPECT_FLOAT_EQ(sim->pressure[0][152], 6 * kAirStep);
    EXPECT_EQ(sim->pressure[0][151], 0.0f);

    // A thin line from (20, 20) to (23, 21) covers five pixels of cell (5, 5).
    sim->ApplyToolLine(20, 20, 23, 21, AirTool, 1.0f, &SquareBrush(0, 0));
    EXPECT_FLOAT_EQ(sim->pressure[5][5], 5 * kAirStep);
    EXPECT_EQ(sim->ApplyToolAt(AirTool, -1, 5, 1.0f), 0);
}

TEST_F(ToolStrokesTest, MissingToolsAndBrushesDoNothing)
{
    sim->ApplyToolLine(20, 20, 40, 20, AirTool, 1.0f, nullptr);
    EXPECT_EQ(sim->ApplyToolStamp(20, 20, AirTool, nullptr, 1.0f), 0);
    EXPECT_EQ(sim->ApplyToolAt(99, 20, 20, 1.0f), 0);
    EXPECT_EQ(sim->ApplyToolAt(-1, 20, 20, 1.0f), 0);
    delete sim->tools[AirTool];
    // Without this the slot would keep a dangling pointer, and the box below would test a deleted
    // tool instead of a missing one.
    sim->tools[AirTool] = nullptr;
    sim->ApplyToolBox(20, 20, 21, 21, AirTool, 1.0f);
    EXPECT_EQ(sim->pressure[5][5], 0.0f);
}

TEST_F(ToolStrokesTest, PropertyFillWritesTheConnectedParticlesOfOneElement)
{
    PlaceRect(PT_DUST, 20, 20, 30, 20);
    PlaceRect(PT_DUST, 30, 21, 30, 25);
    PlaceRect(PT_DUST, 40, 20, 45, 20);
    Place(PT_SAND, 31, 20);
    // The first two rectangles meet at (30, 20) and form one bent region. The sand touches it but
    // is another element, and the dust from column 40 on is not connected, so both keep tmp 0.
    EXPECT_EQ(sim->FillProperty(20, 20, offsetof(Particle, tmp), 2, FieldSignedInteger), 1);
    EXPECT_EQ(ParticleAt(25, 20).tmp, 2);
    EXPECT_EQ(ParticleAt(30, 25).tmp, 2);
    EXPECT_EQ(ParticleAt(40, 20).tmp, 0);
    EXPECT_EQ(ParticleAt(31, 20).tmp, 0);

    EXPECT_EQ(sim->FillProperty(40, 20, offsetof(Particle, temp), FloatBits(1000.0f), FieldFloat), 1);
    EXPECT_EQ(ParticleAt(45, 20).temp, 1000.0f);
    EXPECT_EQ(sim->FillProperty(100, 100, offsetof(Particle, tmp), 2, FieldSignedInteger), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ToolStrokesTest, PropertyFillReachesColumnsThreeTo608)
{
    PlaceRect(PT_DUST, 0, 100, 611, 100);
    // The dust spans the whole width, so it is the fill's own limits that stop it at columns 3 and
    // 608.
    EXPECT_EQ(sim->FillProperty(300, 100, offsetof(Particle, tmp2), 5, FieldSignedInteger), 1);
    EXPECT_EQ(ParticleAt(2, 100).tmp2, 0);
    EXPECT_EQ(ParticleAt(3, 100).tmp2, 5);
    EXPECT_EQ(ParticleAt(608, 100).tmp2, 5);
    EXPECT_EQ(ParticleAt(609, 100).tmp2, 0);
}

TEST_F(ToolStrokesTest, PropertyFillWritesNothingThatIsNotAListedFieldOfThatKind)
{
    Place(PT_DUST, 50, 50);
    const Particle before = ParticleAt(50, 50);
    struct Case
    {
        size_t offset;
        int value;
        int kind;
    };
    // An offset must be the start of a field: tmp + 1 falls inside one, and sizeof(Particle) lies
    // past the last.
    const Case cases[] = {
        {offsetof(Particle, type), 256, FieldElementOrInteger},
        {offsetof(Particle, type), -1, FieldElementOrInteger},
        {offsetof(Particle, tmp), 7, FieldFloat},
        {offsetof(Particle, temp), FloatBits(1.0f), FieldSignedInteger},
        {offsetof(Particle, temp), 0x7FC00000, FieldFloat}, // not a number
        {offsetof(Particle, tmp) + 1, 7, FieldSignedInteger},
        {sizeof(Particle), 7, FieldSignedInteger},
        {offsetof(Particle, tmp), 7, FieldText},
    };
    for (const Case& c : cases)
    {
        // The fill returns 1 although nothing is written, so only the byte comparison below shows
        // that the value was refused.
        EXPECT_EQ(sim->FillProperty(50, 50, static_cast<int>(c.offset), c.value, c.kind), 1) << c.offset;
        EXPECT_EQ(std::memcmp(&ParticleAt(50, 50), &before, sizeof(Particle)), 0)
            << c.offset << " " << c.kind;
    }
    EXPECT_EQ(sim->FillProperty(50, 50, offsetof(Particle, flags), 9, FieldUnsignedInteger), 1);
    EXPECT_EQ(ParticleAt(50, 50).flags, 9u);
}

// A fighter's tmp is its record number: the tool leaves it, and a fighter made with the type field
// takes a record of its own.
TEST_F(ToolStrokesTest, PropertyWritesKeepEachFighterWithItsOwnRecord)
{
    const int first = sim->CreateParticle(kCreateForced, 50, 50, PT_FIGH, -1);
    const int second = sim->CreateParticle(kCreateForced, 60, 50, PT_FIGH, -1);
    ASSERT_EQ(sim->particles[second].tmp, 1);
    EXPECT_FALSE(sim->SetParticleProperty(second, offsetof(Particle, tmp), 0, FieldSignedInteger));
    EXPECT_EQ(sim->particles[second].tmp, 1);
    const int sand = Place(PT_SAND, 70, 50);
    EXPECT_TRUE(sim->SetParticleProperty(sand, offsetof(Particle, tmp), 0, FieldSignedInteger));
    // The sand's tmp of 0 is already the first fighter's record number. Keeping it would make two
    // fighters share a record, so the type write replaces it with the next free number, 2.
    EXPECT_TRUE(sim->SetParticleProperty(sand, offsetof(Particle, type), PT_FIGH, FieldElementOrInteger));
    EXPECT_EQ(sim->particles[sand].tmp, 2);
    EXPECT_EQ(sim->fighterCount, 3);
    sim->RemoveParticle(first);
    EXPECT_EQ(sim->fighterCount, 2);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST(CoordinateStackTest, OverflowIsThrownWithItsMessage)
{
    CoordinateStack stack(2);
    stack.Reset();
    stack.Push(1, 2);
    stack.Push(3, 4);
    EXPECT_TRUE(stack.Full());
    try
    {
        stack.Push(5, 6);
        FAIL() << "no overflow";
    }
    catch (const CoordStackOverflowException& overflow)
    {
        EXPECT_STREQ(overflow.what(), "Maximum number of entries in the coordinate stack was exceeded");
    }
    // The refused push must leave the stack untouched, with (3, 4) still on top.
    PixelCoordinate top = stack.Pop();
    EXPECT_EQ(top.x, 3);
    EXPECT_EQ(top.y, 4);
    EXPECT_THROW(Simulation::ThrowCoordStackOverflow(), CoordStackOverflowException);
}
