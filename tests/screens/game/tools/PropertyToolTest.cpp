/*
 * Writes single particle fields through the property tool and checks that the field's maps and
 * counts stay in step with them. A test first picks a field by offset, kind and raw value, then
 * applies a stroke or SetPropertyAt; the choice stays in the tool until the next one replaces it.
 * Type and position writes get the closest look, since they also change which map or pixel holds
 * the particle.
 */
#include "screens/game/tools/PropertyTool.h"

#include "physics/SimulationFixture.h"
#include "physics/painting/Brush.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace
{
class PropertyToolTest : public SimulationFixture
{
protected:
    void SetUp() override
    {
        SimulationFixture::SetUp();
        square.SetRadius(ui::Vec2i(1, 1));
    }
    // The three values belong together: the offset says where to write, and the kind says how the
    // 32 raw bits of the value are to be read.
    void Choose(size_t offset, int kind, int32_t value)
    {
        tool.propertyOffset = offset;
        tool.propertyKind = kind;
        tool.propertyValue = value;
    }
    // Copies the float's bit pattern instead of converting the number: 50.0f becomes 0x42480000,
    // not 50. Passing the float straight to Choose would convert it to an integer.
    void ChooseFloat(size_t offset, float value)
    {
        int32_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        Choose(offset, FieldFloat, bits);
    }

    PropertyTool tool;
    Brush square;
};
} // namespace

TEST_F(PropertyToolTest, TypeWritesGoThroughTheFieldsBookkeeping)
{
    // 11 x 3 = 33 particles. Writing type 0 under the 3 x 3 brush removes nine of them and empties
    // their pixels.
    PlaceRect(PT_DUST, 10, 10, 20, 12);
    Choose(offsetof(Particle, type), FieldElementOrInteger, 0);
    tool.ApplyPoint(sim.get(), &square, {11, 11});
    EXPECT_EQ(IndexAt(11, 11), -1);
    EXPECT_EQ(sim->typeCounts[PT_DUST], 33 - 9);
    EXPECT_FIELD_CONSISTENT(*sim);

    Choose(offsetof(Particle, type), FieldElementOrInteger, PT_PHOT);
    // The reversed corners cover x 18 to 20, still dust, and turn nine particles into photons,
    // which are found through the photon map and no longer through the ordinary one.
    tool.ApplyRect(sim.get(), &square, {20, 12}, {18, 10});
    EXPECT_EQ(IndexAt(19, 11), -1);
    ASSERT_GE(PhotonIndexAt(19, 11), 0);
    EXPECT_EQ(sim->typeCounts[PT_PHOT], 9);
    EXPECT_FIELD_CONSISTENT(*sim);

    // A second stick figure cannot exist: the particle that would become it goes.
    Place(PT_STKM, 100, 100);
    Choose(offsetof(Particle, type), FieldElementOrInteger, PT_STKM);
    tool.SetPropertyAt(sim.get(), {15, 10});
    EXPECT_EQ(IndexAt(15, 10), -1);
    EXPECT_EQ(sim->typeCounts[PT_STKM], 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(PropertyToolTest, PositionWritesMoveTheParticleInItsMapAndStayOnTheField)
{
    int index = Place(PT_DUST, 10, 10);
    // The rows run in order on one particle, each starting where the last left it. The field is
    // 612 x 384, so 611 and 383 are the last valid positions; 612, -3, NaN and infinity are
    // refused and leave the particle in place.
    const struct
    {
        size_t offset;
        float value;
        int expectedX, expectedY; // where the particle stands afterwards
    } cases[] = {
        {offsetof(Particle, x), 50.0f, 50, 10},
        {offsetof(Particle, y), 383.0f, 50, 383},
        {offsetof(Particle, x), 612.0f, 50, 383},
        {offsetof(Particle, y), -3.0f, 50, 383},
        {offsetof(Particle, x), std::numeric_limits<float>::quiet_NaN(), 50, 383},
        {offsetof(Particle, x), std::numeric_limits<float>::infinity(), 50, 383},
        {offsetof(Particle, x), 611.0f, 611, 383},
    };
    for (const auto& c : cases)
    {
        // Adding 0.5 and truncating gives the pixel the particle stands on now, which is where the
        // tool must be aimed after earlier rows moved it.
        int x = static_cast<int>(sim->particles[index].x + 0.5f);
        int y = static_cast<int>(sim->particles[index].y + 0.5f);
        ChooseFloat(c.offset, c.value);
        tool.SetPropertyAt(sim.get(), {x, y});
        EXPECT_EQ(IndexAt(c.expectedX, c.expectedY), index) << c.value;
        EXPECT_FIELD_CONSISTENT(*sim);
    }
}

TEST_F(PropertyToolTest, TemperatureIsHeldInItsRangeAndOtherFieldsAreStoredAsGiven)
{
    Place(PT_DUST, 30, 30);
    ChooseFloat(offsetof(Particle, temp), 1e6f);
    tool.SetPropertyAt(sim.get(), {30, 30});
    EXPECT_EQ(ParticleAt(30, 30).temp, 9999.0f);
    // The value travels as a signed integer, so all 32 bits set is -1 on the way and must come
    // back as 0xFFFFFFFF.
    Choose(offsetof(Particle, dcolour), FieldUnsignedInteger, static_cast<int32_t>(0xFFFFFFFFu));
    tool.SetPropertyAt(sim.get(), {30, 30});
    EXPECT_EQ(ParticleAt(30, 30).dcolour, 0xFFFFFFFFu);
    Choose(offsetof(Particle, tmp), FieldSignedInteger, -5);
    tool.SetPropertyAt(sim.get(), {30, 30});
    // These two positions lie one pixel outside the field on either side and must be ignored.
    tool.SetPropertyAt(sim.get(), {-1, 30});
    tool.SetPropertyAt(sim.get(), {612, 30});
    EXPECT_EQ(ParticleAt(30, 30).tmp, -5);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(PropertyToolTest, ARectangleAtTheFieldsEdgesWritesUpToThemAndNoFurther)
{
    PlaceRect(PT_DUST, 600, 372, 611, 383);
    Choose(offsetof(Particle, tmp), FieldSignedInteger, 7);
    tool.ApplyRect(sim.get(), &square, {605, 378}, {700, 500});
    EXPECT_EQ(ParticleAt(611, 383).tmp, 7);
    EXPECT_EQ(ParticleAt(605, 378).tmp, 7);
    EXPECT_EQ(ParticleAt(604, 383).tmp, 0);
    EXPECT_EQ(ParticleAt(611, 377).tmp, 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(PropertyToolTest, ALineOfAZeroRadiusBrushStaysConnected)
{
    Brush dot;
    dot.SetRadius(ui::Vec2i(0, 0));
    // Dust stands under the whole searched area, so ParticleAt finds a particle at each pixel.
    // Untouched ones have tmp 0 and written ones 1, which makes the sum of tmp the number of
    // written pixels.
    PlaceRect(PT_DUST, 10, 10, 20, 13);
    Choose(offsetof(Particle, tmp), FieldSignedInteger, 1);
    tool.ApplyLine(sim.get(), &dot, {10, 10}, {16, 13}, true);
    // The written pixels form one edge-connected run from end to end.
    int written = 0;
    for (int y = 10; y <= 13; y++)
    {
        for (int x = 10; x <= 20; x++)
        {
            written += ParticleAt(x, y).tmp;
        }
    }
    int reached = 0;
    std::vector<std::pair<int, int>> open = {{10, 10}};
    // A pixel is marked 2 when it is put on the list, not when it is taken off, so it cannot be
    // listed and counted twice.
    ParticleAt(10, 10).tmp = 2;
    while (!open.empty())
    {
        auto [x, y] = open.back();
        open.pop_back();
        reached++;
        // Only the four edge neighbours count; a diagonal step in the line would split the run and
        // leave reached below written.
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        {
            if (x + dx >= 10 && x + dx <= 20 && y + dy >= 10 && y + dy <= 13 &&
                ParticleAt(x + dx, y + dy).tmp == 1)
            {
                ParticleAt(x + dx, y + dy).tmp = 2;
                open.push_back({x + dx, y + dy});
            }
        }
    }
    EXPECT_EQ(reached, written);
    EXPECT_EQ(ParticleAt(16, 13).tmp, 2);
    tool.ApplyLine(sim.get(), nullptr, {10, 10}, {16, 13}, true);
    tool.ApplyPoint(sim.get(), nullptr, {10, 10});
}

TEST_F(PropertyToolTest, AFillOverAFullFieldWritesItsRegionAndATypeChangeCannotSteerIt)
{
    PlaceRect(PT_DUST, 0, 0, 611, 383);
    Choose(offsetof(Particle, tmp), FieldSignedInteger, 3);
    // The fill keeps 3 columns clear at the left and right and 4 rows at the top and bottom, so it
    // writes x 3 to 608 and y 4 to 379.
    tool.ApplyFill(sim.get(), &square, {300, 200});
    EXPECT_EQ(ParticleAt(3, 4).tmp, 3);
    EXPECT_EQ(ParticleAt(608, 379).tmp, 3);
    EXPECT_EQ(ParticleAt(2, 4).tmp, 0);
    EXPECT_FIELD_CONSISTENT(*sim);

    // Turning the body into photons moves it to the other map while the fill would still be reading.
    Choose(offsetof(Particle, type), FieldElementOrInteger, PT_PHOT);
    tool.ApplyFill(sim.get(), &square, {300, 200});
    // 606 * 376 = 227856 photons, leaving 7152 dust. The exact counts would expose a fill that
    // lost its way once converted pixels no longer read as dust.
    EXPECT_EQ(sim->typeCounts[PT_PHOT], (608 - 3 + 1) * (379 - 4 + 1));
    EXPECT_EQ(sim->typeCounts[PT_DUST], 612 * 384 - (608 - 3 + 1) * (379 - 4 + 1));
    EXPECT_FIELD_CONSISTENT(*sim);
}
