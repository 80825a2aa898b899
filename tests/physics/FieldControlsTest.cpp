/*
 * Exercises the calls that change a field directly, without running a frame: clearing sparks and
 * air, editing signs, painting walls, pushing air, changing settings, linking soap and adopting
 * particles. Each test sets up its state through the fixture's sim, makes the calls and reads the
 * public arrays back. Many of the calls are given values just past a limit, and those must leave
 * the state as it was. Tests that add, remove or link particles end with a consistency check of
 * the whole field.
 */
#include "SimulationFixture.h"
#include "physics/Simulation.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
class FieldControlsTest : public SimulationFixture
{
protected:
    // A spark on metal, its ctype then set to conductor.
    int PlaceSpark(int conductor, int x, int y)
    {
        // The metal goes down first, because the spark is created on the pixel that it holds.
        Place(PT_METL, x, y);
        const int spark = sim->CreateParticle(-1, x, y, PT_SPRK, -1);
        EXPECT_GE(spark, 0);
        // Written straight into the particle, so that the spark can name a conductor other than
        // the metal it was made on.
        sim->particles[spark].ctype = conductor;
        return spark;
    }
};

// A spark whose conductor cannot come back (a second player figure, nothing, an id past the table) is
// removed; its freed slot must stay a sound link of the free list, so that the next creations take free
// slots only, also while paused, before any frame rebuilds the list.
TEST_F(FieldControlsTest, ClearingSparksRestoresConductorsAndKeepsTheFreeListSound)
{
    sim->SetPaused(true);
    // This figure is already live when the sparks are cleared, which is why the spark naming
    // PT_STKM cannot turn back into one.
    Place(PT_STKM, 100, 100);
    const int metal = PlaceSpark(PT_METL, 200, 200);
    const int figureSpark = PlaceSpark(PT_STKM, 210, 200);
    const int emptySpark = PlaceSpark(PT_NONE, 220, 200);
    const int strangeSpark = PlaceSpark(300, 230, 200);
    // A channel left on, to show that the clearing resets the wireless state together with the
    // sparks.
    sim->wirelessChannels[5][0] = 1;

    sim->ClearSparks();

    EXPECT_EQ(sim->particles[metal].type, PT_METL);
    EXPECT_EQ(sim->particles[metal].life, 0);
    EXPECT_EQ(sim->particles[metal].ctype, 0);
    for (int removed : {figureSpark, emptySpark, strangeSpark})
    {
        EXPECT_EQ(sim->particles[removed].type, 0) << removed;
    }
    EXPECT_EQ(sim->typeCounts[PT_SPRK], 0);
    EXPECT_EQ(sim->wirelessChannels[5][0], 0);
    EXPECT_FIELD_CONSISTENT(*sim);
    // Three slots were freed above, so four creations use more than those. A bad link would show
    // as a failed creation, as a live slot overwritten or in the check that follows.
    for (int i = 0; i < 4; i++)
    {
        EXPECT_GE(sim->CreateParticle(-1, 300 + i, 300, PT_DUST, -1), 0);
    }
    EXPECT_EQ(sim->particles[metal].type, PT_METL) << "a creation took a live slot";
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(FieldControlsTest, ClearingAirForgetsThePressureGlassRemembers)
{
    const int glass = Place(PT_GLAS, 100, 100);
    const int stone = Place(PT_STNE, 110, 100);
    sim->particles[glass].pavg0 = sim->particles[glass].pavg1 = 3.0f;
    sim->particles[stone].pavg0 = 3.0f;
    // Pixel 100 lies in cell 100 / 4 = 25, so this is the air around the glass.
    sim->pressure[25][25] = 4.0f;
    sim->airVelocityY[25][25] = 2.0f;
    sim->ClearAir();
    EXPECT_EQ(sim->particles[glass].pavg0, 0.0f);
    EXPECT_EQ(sim->particles[glass].pavg1, 0.0f);
    // The clearing goes by type: stone keeps its pavg0 although it held the same value as the
    // glass.
    EXPECT_EQ(sim->particles[stone].pavg0, 3.0f);
    EXPECT_EQ(sim->pressure[25][25], 0.0f);
    EXPECT_EQ(sim->airVelocityY[25][25], 0.0f);
}

TEST_F(FieldControlsTest, SignsEnterOnlyWithTextOnTheFieldAndWithinTheLimit)
{
    // The refusals come first, while the list is empty, so the limit cannot be what causes them.
    EXPECT_FALSE(sim->AddSign(Sign("", 10, 10, 0)));
    EXPECT_FALSE(sim->AddSign(Sign("off", -1, 10, 0)));
    EXPECT_FALSE(sim->AddSign(Sign("off", 10, kFieldHeight, 0)));
    for (int i = 0; i < kMaxFieldSigns; i++)
    {
        // Sign i stands at x = 10 + i, which lets a later check tell by position which sign sits
        // at an index.
        EXPECT_TRUE(sim->AddSign(Sign("sign", 10 + i, 10, 0)));
    }
    // Text and position are both valid here, so only the full list can refuse it.
    EXPECT_FALSE(sim->AddSign(Sign("one more", 10, 20, 0)));
    ASSERT_EQ(sim->signs.size(), static_cast<size_t>(kMaxFieldSigns));

    EXPECT_TRUE(sim->ReplaceSign(3, Sign("", 50, 60, 2))) << "an edited text may be empty for a while";
    EXPECT_EQ(sim->signs[3].x, 50);
    EXPECT_EQ(sim->signs[3].justification, 2);
    // kFieldWidth is the first column off the field. A refused replacement must leave the old sign
    // whole, so x is still 50 below.
    EXPECT_FALSE(sim->ReplaceSign(3, Sign("moved", kFieldWidth, 60, 0)));
    EXPECT_FALSE(sim->ReplaceSign(-1, Sign("x", 1, 1, 0)));
    EXPECT_FALSE(sim->ReplaceSign(kMaxFieldSigns, Sign("x", 1, 1, 0)));
    EXPECT_EQ(sim->signs[3].x, 50);

    // The first index past the list and a negative one are both ignored, and the size shows it.
    sim->RemoveSign(kMaxFieldSigns);
    sim->RemoveSign(-1);
    EXPECT_EQ(sim->signs.size(), static_cast<size_t>(kMaxFieldSigns));
    sim->RemoveSign(3);
    EXPECT_EQ(sim->signs.size(), static_cast<size_t>(kMaxFieldSigns - 1));
    // Removal keeps the order and shifts later signs down by one: the sign made with i = 4, at x =
    // 10 + 4 = 14, is now at index 3.
    EXPECT_EQ(sim->signs[3].x, 14);
}

TEST_F(FieldControlsTest, WallCellsAndAirPushesOffTheFieldAreIgnored)
{
    sim->SetWallCell(3, 4, WL_FAN, 0.5f, -0.5f);
    // The call takes x before y, but the maps are indexed row first.
    EXPECT_EQ(sim->wallMap[4][3], WL_FAN);
    EXPECT_EQ(sim->fanVelocityX[4][3], 0.5f);
    EXPECT_EQ(sim->fanVelocityY[4][3], -0.5f);
    // The first three rows name a cell off the grid with a valid wall; the last two name a valid
    // cell with a wall id just outside 0 to kWallTypeCount - 1.
    const struct
    {
        int cellX, cellY, wall;
    } refused[] = {{-1, 0, WL_WALL},
                   {kCellsWide, 0, WL_WALL},
                   {0, kCellsHigh, WL_WALL},
                   {5, 5, kWallTypeCount},
                   {5, 5, -1}};
    for (const auto& cell : refused)
    {
        sim->SetWallCell(cell.cellX, cell.cellY, cell.wall, 1.0f, 1.0f);
    }
    EXPECT_EQ(sim->wallMap[5][5], 0);
    EXPECT_EQ(sim->wallMap[0][0], 0);

    // Pushes take pixels, not cells, and add up: two pushes of (1, 2) leave (2, 4) in the cell.
    sim->PushAir(9, 13, 1.0f, 2.0f);
    sim->PushAir(9, 13, 1.0f, 2.0f);
    EXPECT_EQ(sim->airVelocityX[13 / kCellSize][9 / kCellSize], 2.0f);
    EXPECT_EQ(sim->airVelocityY[13 / kCellSize][9 / kCellSize], 4.0f);
    // Both values are off the field on either axis, since the field is wider than it is high.
    for (int x : {-1, kFieldWidth})
    {
        sim->PushAir(x, 0, 1.0f, 1.0f);
        sim->PushAir(0, x, 1.0f, 1.0f);
    }
    // Integer division rounds toward zero, so -1 / kCellSize is 0. A push at -1 would land in this
    // cell unless the pixel is checked before it is divided.
    EXPECT_EQ(sim->airVelocityX[0][0], 0.0f);
}

TEST_F(FieldControlsTest, SettingsTakeOnlyValuesTheyCanHold)
{
    sim->SetReplaceElement(PT_WATR);
    // Neither refused id may replace or reset the element chosen before it.
    sim->SetReplaceElement(kElementSlots);
    sim->SetReplaceElement(-1);
    EXPECT_EQ(sim->replaceElement, PT_WATR);

    sim->SetDiscovered(PT_URAN, true);
    sim->SetDiscovered(kElementSlots, true);
    EXPECT_TRUE(sim->elementsAcquired[PT_URAN]);
    sim->ShowInMenu(PT_URAN, true);
    sim->ShowInMenu(-1, true);
    EXPECT_EQ(sim->elements[PT_URAN].MenuVisible, 1);
    sim->ShowMenuSection(kMenuSectionCount, true);
    sim->ShowMenuSection(2, false);
    EXPECT_EQ(sim->menuSections[2].visible, 0);

    sim->StepFrames(0);
    sim->StepFrames(-5);
    EXPECT_EQ(sim->singleFrame, 0);
    // Requests add up, so the 2 already waiting would make the next sum overflow.
    sim->StepFrames(2);
    sim->StepFrames(std::numeric_limits<int>::max());
    EXPECT_EQ(sim->singleFrame, std::numeric_limits<int32_t>::max()) << "the frames asked for saturate";
}

TEST_F(FieldControlsTest, SoapLinksOnlySoap)
{
    const int first = Place(PT_SOAP, 100, 100);
    const int second = Place(PT_SOAP, 101, 100);
    const int stone = Place(PT_STNE, 102, 100);
    EXPECT_FALSE(sim->LinkSoap(first, stone));
    EXPECT_FALSE(sim->LinkSoap(-1, first));
    EXPECT_FALSE(sim->LinkSoap(first, kMaxParticles));
    // The refused links must not have marked the valid end either.
    EXPECT_EQ(sim->particles[first].ctype, 0);
    EXPECT_TRUE(sim->LinkSoap(first, second));
    // A link is stored at both ends: tmp of the first holds the index of the second, and tmp2 of
    // the second holds the index of the first.
    EXPECT_EQ(sim->particles[first].tmp, second);
    EXPECT_EQ(sim->particles[second].tmp2, first);
    // Linking back closes a ring of two, so each is linked to by the other before the check.
    EXPECT_TRUE(sim->LinkSoap(second, first));
    InvariantOptions linked;
    linked.soapLinksAnswered = true;
    EXPECT_FIELD_CONSISTENT(*sim, linked);
}

// The save import adopts figures as they were saved: each takes its record through the adoption.
TEST_F(FieldControlsTest, AdoptedFiguresTakeTheirRecords)
{
    Particle figure{};
    figure.x = 100.0f;
    figure.y = 100.0f;
    figure.temp = 300.0f;
    figure.type = PT_STKM;
    const int player = sim->AdoptParticle(figure);
    // The same struct is adopted again with only its type changed, so the spawn point shares the
    // player's pixel.
    figure.type = PT_SPAWN2;
    const int spawn = sim->AdoptParticle(figure);
    figure.type = PT_FIGH;
    figure.x = 150.0f;
    const int fighter = sim->AdoptParticle(figure);
    ASSERT_GE(player, 0);
    ASSERT_GE(fighter, 0);
    EXPECT_EQ(sim->stickman1.present, 1);
    EXPECT_EQ(sim->stickman2.spawnIndex, spawn);
    // A fighter's tmp is the index of its record, and the first fighter gets record 0.
    EXPECT_EQ(sim->particles[fighter].tmp, 0);
    EXPECT_EQ(sim->fighterRecords[0].present, 1);
    EXPECT_EQ(sim->fighterRecords[0].element, PT_DUST);
    EXPECT_EQ(sim->fighterCount, 1);
    sim->RebuildBookkeeping();
    // The player and the spawn point both stand at (100, 100), hence the stacking allowed in this
    // check.
    InvariantOptions shared;
    shared.stackingAllowed = true;
    EXPECT_FIELD_CONSISTENT(*sim, shared);
}
} // namespace
