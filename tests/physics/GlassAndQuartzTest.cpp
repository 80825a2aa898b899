/*
 * Checks how filter, invisible wall, glass and quartz react to pressure, heat and salt, and how
 * they look. Pressure tests write the cell under the particle and then step it, in that order,
 * because glass and quartz react to the change since their previous step. Salt tests use tmp as
 * the amount a crystal holds and life as what delays its growth. The colour tests draw a bare
 * Particle, with no field involved.
 */
#include "ElementStepFixture.h"

#include "physics/tables/PixelMode.h"

#include <cstdint>

namespace
{
constexpr int kX = 100;
constexpr int kY = 100;

class Optics : public ElementStepFixture
{
protected:
    void SetPressure(float pressure) { sim->pressure[kY / kCellSize][kX / kCellSize] = pressure; }
};

TEST_F(Optics, FilterShowsTheColourOfItsBandAndFlashes)
{
    struct Row
    {
        int ctype;
        float temp;
        int life;
        int r, g, b, a;
    };
    // Each channel is its count of set bits times 624 / (sum of the counts + 1), in whole numbers.
    // Five blue bits give 624 / 6 = 104, so 5 * 104 = 520: the look is not cut to 255. A life of 2
    // or 4 adds 60 or 120 to the alpha of 127, while 0 and 5 add nothing.
    const Row rows[] = {
        {0, 295.15f, 0, 0, 0, 5 * 104, 127},                      // band 0x1F from the temperature
        {0x3FFFFFFF, 295.15f, 2, 12 * 16, 12 * 16, 12 * 16, 187}, // 36 counts: 624 / 37 = 16
        {0x3E000000, 295.15f, 5, 5 * 104, 0, 0, 127},
        {0x00000E00, 295.15f, 4, 0, 3 * 89, 3 * 89, 247}, // bits 9-11 count for green and blue
    };
    for (const Row& row : rows)
    {
        Particle filter{};
        filter.type = PT_FILT;
        filter.ctype = row.ctype;
        filter.temp = row.temp;
        filter.life = row.life;
        const DrawnLook look = Draw(filter);
        EXPECT_EQ(look.r, row.r) << std::hex << row.ctype;
        EXPECT_EQ(look.g, row.g) << std::hex << row.ctype;
        EXPECT_EQ(look.b, row.b) << std::hex << row.ctype;
        EXPECT_EQ(look.a, row.a) << std::hex << row.ctype;
        // The mask compares only the low twelve bits, so flags above them do not matter here.
        EXPECT_EQ(look.mode & 0xFFF, PixelMode::Blend);
    }
}

TEST_F(Optics, InvisibleWallShowsWhenThePressureOpensIt)
{
    const int wall = Place(PT_INVIS, kX, kY);
    const DrawnLook closedLook = Draw(sim->particles[wall]);
    // Exactly 4 in either direction keeps the wall closed; just past it opens. The closed look was
    // taken before any step, as the reference for the first two values.
    for (float pressure : {4.0f, -4.0f, 4.01f, -4.01f})
    {
        SetPressure(pressure);
        RunStep(wall);
        const bool open = pressure > 4.0f || pressure < -4.0f;
        EXPECT_EQ(sim->particles[wall].tmp, open ? 1 : 0) << pressure;
        const DrawnLook look = Draw(sim->particles[wall]);
        if (open)
        {
            EXPECT_EQ(look.a, 100);
            EXPECT_EQ(look.r, 15);
            EXPECT_EQ(look.b, 150);
            EXPECT_EQ(look.mode, PixelMode::Blend);
        }
        else
        {
            EXPECT_EQ(look.mode, closedLook.mode);
            EXPECT_EQ(look.r, closedLook.r);
        }
    }
}

TEST_F(Optics, GlassShattersOnlyOnASuddenJump)
{
    const int glass = Place(PT_GLAS, kX, kY);
    for (int frame = 1; frame <= 10; frame++)
    {
        // Ten rises of 0.2 reach 2.0 without harm, then one of 0.26 breaks the glass. The limit is
        // thus on the change per step, between those two values, not on the pressure reached.
        SetPressure(0.2f * frame);
        RunStep(glass);
    }
    EXPECT_EQ(sim->particles[glass].type, PT_GLAS) << "a slow rise of 0.2 a frame";
    SetPressure(2.0f + 0.26f);
    RunStep(glass);
    EXPECT_EQ(sim->particles[glass].type, PT_BGLA);
    EXPECT_FIELD_CONSISTENT(*sim);
}

class Quartz : public ElementStepFixture
{
protected:
    void SetPressure(float pressure) { sim->pressure[kY / kCellSize][kX / kCellSize] = pressure; }
};

TEST_F(Quartz, HotterQuartzIsTougher)
{
    struct Row
    {
        float temp;
        float jump;
        bool breaks;
    };
    // At 300 K the limit lies between 4.9 and 5.1, for drops as for rises; at 3000 K even a jump
    // of 10 is withstood.
    const Row rows[] = {
        {300.0f, 5.1f, true}, {300.0f, 4.9f, false}, {300.0f, -5.1f, true}, {3000.0f, 10.0f, false}};
    for (const Row& row : rows)
    {
        sim->Clear();
        SetPressure(0.0f);
        const int quartz = PlaceHot(PT_QRTZ, kX, kY, row.temp);
        sim->particles[quartz].tmp = -1;
        // A step at zero pressure comes first, so that the jump in the next step is measured from
        // 0.
        RunStep(quartz);
        SetPressure(row.jump);
        RunStep(quartz);
        EXPECT_EQ(sim->particles[quartz].type == PT_PQRT, row.breaks) << row.temp << " " << row.jump;
        if (row.breaks)
        {
            // This life is the wait that holds back the growth of broken quartz.
            EXPECT_EQ(sim->particles[quartz].life, 5);
        }
    }
}

TEST_F(Quartz, TakesUpSaltAndGrowsCrystalsWithIt)
{
    const int quartz = Place(PT_QRTZ, kX, kY);
    sim->particles[quartz].tmp = 0;
    sim->particles[quartz].tmp2 = 7;
    PlaceRing(PT_SLTW, kX, kY);
    RunSteps(quartz, 400);
    EXPECT_LT(Count(PT_SLTW), 8);
    EXPECT_GT(Count(PT_QRTZ), 1) << "salt taken up grows into the pixels the salt water left";
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        if (sim->particles[i].type == PT_QRTZ)
        {
            EXPECT_EQ(sim->particles[i].tmp2, 7) << "crystals keep the shade";
        }
    }
    EXPECT_FIELD_CONSISTENT(*sim);
}

// The property tool may set any salt count: one taken up at the end of the int range is held there.
TEST_F(Quartz, SaltTakenUpAtTheEndOfTheRangeIsHeldThere)
{
    const int quartz = Place(PT_QRTZ, kX, kY);
    sim->particles[quartz].tmp = INT32_MAX;
    sim->particles[quartz].life = 5;
    PlaceRing(PT_SLTW, kX, kY);
    for (int i = 0; i < 2000 && Count(PT_SLTW) == 8; i++)
    {
        // Life is renewed before each step to hold off growth, which would spend salt and pull tmp
        // below the limit being checked.
        sim->particles[quartz].life = 5;
        RunStep(quartz);
    }
    EXPECT_LT(Count(PT_SLTW), 8);
    EXPECT_EQ(sim->particles[quartz].tmp, INT32_MAX);
}

TEST_F(Quartz, EvensOutSaltWithNeighbouringCrystals)
{
    PlaceRect(PT_QRTZ, kX - 2, kY - 2, kX + 2, kY + 2);
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        // Salt starts at a known total, and with life at 0 no wait holds the centre back, so the
        // lack of growth comes from the full block around it.
        sim->particles[i].tmp = 0;
        sim->particles[i].life = 0;
    }
    Particle& centre = ParticleAt(kX, kY);
    centre.tmp = 8;
    RunStep(IndexAt(kX, kY));
    int total = 0;
    for (int i = 0; i <= sim->highestIndex; i++)
    {
        total += sim->particles[i].tmp;
    }
    EXPECT_EQ(total, 8) << "salt is moved, never made";
    // The centre gives away half of its 8 in one step; the total shows that the other 4 went to
    // neighbours.
    EXPECT_EQ(centre.tmp, 4);
    EXPECT_EQ(Count(PT_QRTZ), 25) << "no room to grow";
}

TEST_F(Quartz, BrokenQuartzWaitsBeforeItGrows)
{
    const int powder = Place(PT_PQRT, kX, kY);
    sim->particles[powder].tmp = 5;
    sim->particles[powder].life = 5;
    // Twenty steps would outlast a life of 5 if stepping the powder counted it down. Only the
    // reset to 0 below lets it grow.
    RunSteps(powder, 20);
    EXPECT_EQ(Count(PT_QRTZ), 0) << "powder has no countdown";
    sim->particles[powder].life = 0;
    for (int step = 0; step < 20 && sim->particles[powder].type == PT_PQRT; step++)
    {
        RunStep(powder);
    }
    EXPECT_EQ(sim->particles[powder].type, PT_QRTZ) << "growing turns it back into quartz";
    // At least two: the powder that turned back and a newly grown crystal.
    EXPECT_GE(Count(PT_QRTZ), 2);
}

TEST_F(Quartz, ShadeLightensOrDarkens)
{
    for (int shade : {0, 5, 10})
    {
        Particle quartz{};
        quartz.type = PT_QRTZ;
        quartz.tmp2 = shade;
        // Shade 5 is the plain colour and each step away shifts it by 16, so red runs from 90 at
        // shade 0 to 250 at 10. The powder's blue reaches 187 + 80 = 267, again not cut to 255.
        EXPECT_EQ(Draw(quartz).r, 0xAA + (shade - 5) * 16) << shade;
        quartz.type = PT_PQRT;
        EXPECT_EQ(Draw(quartz).b, 0xBB + (shade - 5) * 16) << shade;
    }
}
} // namespace
