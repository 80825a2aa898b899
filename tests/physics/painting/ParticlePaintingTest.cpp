/*
 * Checks how stamps, lines, boxes, radii, fills and erasing change the field, comparing exact
 * pixels, particle counts and return values with figures worked out by hand. The tests act on the
 * fixture's simulation, where paintFlags, replaceElement and tickCount stay set for the calls that
 * follow, so the order of steps within a test matters. Small scenes are compared as text pictures,
 * in which # marks a particle of whatever element; type counts and map lookups tell the elements
 * apart. A consistency check of the whole field ends the tests that change it.
 */
#include "FieldPictures.h"
#include "SimulationFixture.h"
#include "physics/painting/Brush.h"
#include "physics/painting/PaintValue.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

namespace
{
// A brush of the centre row and column only, built lazily by the painting calls.
class PlusBrush : public Brush
{
public:
    explicit PlusBrush(ui::Vec2i radius) : Brush(radius) {}
    void BuildMask() override
    {
        uint8_t* shape = NewShapeBitmap();
        for (int y = 0; y < size.Y; y++)
        {
            for (int x = 0; x < size.X; x++)
            {
                // The mask is stored row by row: at 5 by 3 pixels with radius (2, 1), the centre
                // is element 2 + 1 * 5 = 7. Nonzero bytes are the pixels to paint.
                shape[x + y * size.X] = (x == radius.X || y == radius.Y) ? 255 : 0;
            }
        }
    }
};

class ParticlePaintingTest : public SimulationFixture
{
protected:
    // Resizes the one shared brush and returns a reference to it, so a later call also changes the
    // size seen through an earlier reference. Radii count outward from the centre pixel: (0, 0)
    // paints one pixel and (1, 1) a 3 by 3 square.
    Brush& SquareBrush(int rx, int ry)
    {
        square.SetRadius(ui::Vec2i(rx, ry));
        return square;
    }
    int Count(int type) const { return sim->typeCounts[type]; }

    Brush square;
};
} // namespace

TEST_F(ParticlePaintingTest, StampPaintsTheBrushShapeInsideTheFieldOnly)
{
    // Centred on (1, 1), the plus spans columns -1 to 3 and rows 0 to 2. Column -1 is cut off,
    // which leaves four pixels in row 1 and one each above and below: the 6 in the count further
    // down. The two later stamps add one more between them.
    PlusBrush plus(ui::Vec2i(2, 1));
    EXPECT_EQ(sim->PaintStamp(1, 1, PT_DUST, &plus, 0), 0);
    EXPECT_NE(plus.Bitmap(), nullptr);
    EXPECT_EQ(ParticlePicture(*sim, 0, 0, 4, 3), ".#...\n"
                                                 "####.\n"
                                                 ".#...\n"
                                                 ".....\n");
    EXPECT_EQ(sim->PaintStamp(300, 200, PT_DUST, nullptr, 0), 0);
    EXPECT_EQ(sim->PaintStamp(611, 383, PT_DUST, &SquareBrush(0, 0), 0), 0);
    EXPECT_EQ(Count(PT_DUST), 6 + 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, ThinLinesStayFourConnectedAndWideOnesStampOncePerStep)
{
    sim->PaintLine(100, 100, 103, 101, PT_DUST, &SquareBrush(0, 0), 0);
    EXPECT_EQ(ParticlePicture(*sim, 100, 100, 103, 101), "##..\n"
                                                         ".###\n");
    // Drawn from right to left. A stamp centred on (101, 111) would also fill (100, 112), which
    // the picture shows empty.
    sim->PaintLine(103, 111, 100, 110, PT_DUST, &SquareBrush(1, 1), 0);
    // Stamps at (100, 110), (101, 110), (102, 111) and (103, 111) only: no stamp at (101, 111).
    EXPECT_EQ(ParticlePicture(*sim, 99, 109, 104, 112), "####..\n"
                                                        "######\n"
                                                        "######\n"
                                                        "..####\n");
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, BoxAndRadiusCoverWholeRectangles)
{
    // The corners come in reverse order and both are included: columns 10 to 12 by rows 10 to 11
    // make 6 pixels.
    sim->PaintBox(12, 11, 10, 10, PT_DUST, 0);
    EXPECT_EQ(ParticlePicture(*sim, 9, 9, 13, 12), ".....\n"
                                                   ".###.\n"
                                                   ".###.\n"
                                                   ".....\n");
    EXPECT_EQ(sim->PaintRadius(50, 50, 2, 1, PT_DUST, 0), 1);
    EXPECT_EQ(ParticlePicture(*sim, 47, 48, 53, 52), ".......\n"
                                                     ".#####.\n"
                                                     ".#####.\n"
                                                     ".#####.\n"
                                                     ".......\n");
    // A negative radius leaves no rows to paint, so nothing is created and nothing fails, and the
    // result is still 1.
    EXPECT_EQ(sim->PaintRadius(60, 60, 1, -1, PT_DUST, 0), 1);
    // Over the edge the creations outside the field fail; painting over particles fails too.
    EXPECT_EQ(sim->PaintRadius(0, 100, 1, 0, PT_DUST, 0), 0);
    // 6 from the box, 5 * 3 = 15 from the radius, and 2 from columns 0 and 1 of the call that
    // overlaps the edge.
    EXPECT_EQ(Count(PT_DUST), 6 + 15 + 2);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, ReplaceModeOnlyReplacesParticlesOfTheChosenElement)
{
    Place(PT_SAND, 20, 20);
    Place(PT_STNE, 21, 20);
    Place(PT_PHOT, 22, 20);
    sim->paintFlags = PAINT_REPLACE;
    // The final -1 leaves the mode to paintFlags. Pixels 19 and 23 are empty, so there is nothing
    // to replace and they stay empty.
    sim->PaintLine(19, 20, 23, 20, PT_WATR, &SquareBrush(0, 0), -1);
    EXPECT_EQ(Count(PT_WATR), 2);
    EXPECT_EQ(Count(PT_PHOT), 1); // a pixel holding only a photon is not replaced
    EXPECT_EQ(ParticlePicture(*sim, 19, 20, 23, 20), ".###.\n");

    Place(PT_SAND, 30, 20);
    Place(PT_STNE, 31, 20);
    sim->replaceElement = PT_SAND;
    sim->PaintBox(30, 20, 31, 20, PT_DUST, -1);
    EXPECT_EQ(MapEntryType(sim->particleMap[20][30]), PT_DUST);
    EXPECT_EQ(MapEntryType(sim->particleMap[20][31]), PT_STNE);

    // The eraser in replace mode removes only what it replaces.
    sim->PaintStamp(31, 20, PT_NONE, &SquareBrush(1, 1), -1);
    EXPECT_EQ(MapEntryType(sim->particleMap[20][31]), PT_STNE);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, SpecificDeleteRemovesOnlyTheChosenElement)
{
    Place(PT_SAND, 20, 20);
    Place(PT_STNE, 21, 20);
    Place(PT_PHOT, 22, 20);
    sim->replaceElement = PT_SAND;
    // Here the mode is passed in the call instead of through paintFlags. The value to paint is
    // water, yet none appears: the sand at 20 goes and its pixel is left empty.
    sim->PaintLine(19, 20, 23, 20, PT_WATR, &SquareBrush(0, 0), PAINT_SPECIFIC_DELETE);
    EXPECT_EQ(ParticlePicture(*sim, 19, 20, 23, 20), "..##.\n");
    sim->replaceElement = PT_PHOT;
    sim->PaintStamp(22, 20, PT_WATR, &SquareBrush(0, 0), PAINT_SPECIFIC_DELETE);
    EXPECT_EQ(Count(PT_PHOT), 0);
    // The eraser with these flags ignores the chosen element.
    sim->PaintStamp(21, 20, PT_NONE, &SquareBrush(0, 0), PAINT_SPECIFIC_DELETE);
    EXPECT_EQ(CountLiveParticles(*sim), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, LightningWaitsAfterEachBoltByItsPower)
{
    EXPECT_EQ(sim->PaintStamp(100, 100, PT_LIGH, &SquareBrush(10, 10), 0), 0);
    // This bolt is refused because the first one is still being waited for. A result of 1 comes
    // both from refused calls and from the PaintRadius below that does make a bolt, so the counts
    // are what tell them apart.
    EXPECT_EQ(sim->PaintStamp(200, 100, PT_LIGH, &SquareBrush(10, 10), 0), 1);
    EXPECT_EQ(Count(PT_LIGH), 1);
    // The life is the sum of the brush radii, 10 + 10. The later bolt with radii of 40 gets 55,
    // not 80.
    EXPECT_EQ(sim->particles[IndexAt(100, 100)].life, 20);
    sim->tickCount = 4;
    EXPECT_EQ(sim->PaintPoint(200, 100, PT_LIGH, 0), 1);
    EXPECT_EQ(Count(PT_LIGH), 1);
    sim->tickCount = 5;
    EXPECT_EQ(sim->PaintRadius(200, 150, 40, 40, PT_LIGH, 0), 1);
    EXPECT_EQ(sim->particles[IndexAt(200, 150)].life, 55);
    // The wait is a quarter of the bolt's life, rounded down: 55 / 4 gives 13, and 20 / 4 gives
    // the 5 that held back the call at tick 4 and let the one at tick 5 through.
    EXPECT_EQ(sim->nextLightningTick, 5 + 13);
    EXPECT_EQ(Count(PT_LIGH), 2);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, TeslaCoilPowerComesFromTheBrushUnlessGiven)
{
    sim->PaintStamp(100, 100, PT_TESC, &SquareBrush(100, 100), 0);
    EXPECT_EQ(sim->particles[IndexAt(100, 100)].tmp, 300);
    sim->PaintStamp(300, 250, PT_TESC, &SquareBrush(1, 0), 0);
    EXPECT_EQ(sim->particles[IndexAt(300, 250)].tmp, 11);
    // A box has no brush to take power from and gives 7, where radii of 1 and 0 gave 11.
    sim->PaintBox(400, 300, 400, 300, PT_TESC, 0);
    EXPECT_EQ(sim->particles[IndexAt(400, 300)].tmp, 7);
    sim->PaintBox(410, 300, 410, 300, MakePaintValue(PT_TESC, 47), 0);
    // The 47 packed into the value wins over the brush, whose radii of 3 would otherwise set the
    // power.
    sim->PaintStamp(420, 300, MakePaintValue(PT_TESC, 47), &SquareBrush(3, 3), 0);
    EXPECT_EQ(sim->particles[IndexAt(410, 300)].tmp, 47);
    EXPECT_EQ(sim->particles[IndexAt(420, 300)].tmp, 47);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, FillStopsAtOtherElements)
{
    // A ring of stone with a gap-free border; the water fills the inside and nothing else.
    PlaceRect(PT_STNE, 20, 20, 27, 20);
    PlaceRect(PT_STNE, 20, 25, 27, 25);
    PlaceRect(PT_STNE, 20, 21, 20, 24);
    PlaceRect(PT_STNE, 27, 21, 27, 24);
    Place(PT_SAND, 23, 22);
    EXPECT_EQ(sim->PaintFill(22, 23, PT_WATR, -1, -1), 1);
    // The inside is columns 21 to 26 by rows 21 to 24, less the grain of sand that the water flows
    // round.
    EXPECT_EQ(Count(PT_WATR), 6 * 4 - 1);
    EXPECT_EQ(ParticlePicture(*sim, 19, 19, 28, 26), "..........\n"
                                                     ".########.\n"
                                                     ".########.\n"
                                                     ".########.\n"
                                                     ".########.\n"
                                                     ".########.\n"
                                                     ".########.\n"
                                                     "..........\n");
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, FillStopsAtWallsThatBlockTheElement)
{
    // WALL cells round the block of cells 10..12 x 10..11, a LIQUID WALL cell inside it.
    sim->PaintWallBox(9 * 4, 9 * 4, 13 * 4 + 3, 12 * 4 + 3, WL_WALL);
    // Wall cells are 4 pixels wide, so erasing cells 10 to 12 by 10 to 11 leaves a closed room of
    // 6 cells, or 96 pixels.
    sim->PaintWallBox(10 * 4, 10 * 4, 12 * 4 + 3, 11 * 4 + 3, WL_ERASE);
    sim->PaintWallPoint(12 * 4, 11 * 4, WL_LIQD);
    EXPECT_EQ(sim->PaintFill(41, 41, PT_DUST, -1, -1), 1);
    // Five open cells of 4 * 4 pixels; the liquid wall's cell stays empty.
    EXPECT_EQ(Count(PT_DUST), 5 * 16);
    EXPECT_EQ(sim->particleMap[11 * 4][12 * 4], 0);
    // Water passes the liquid wall, so its fill takes that cell too.
    sim->Clear();
    sim->PaintWallBox(9 * 4, 9 * 4, 13 * 4 + 3, 12 * 4 + 3, WL_WALL);
    sim->PaintWallBox(10 * 4, 10 * 4, 12 * 4 + 3, 11 * 4 + 3, WL_ERASE);
    sim->PaintWallPoint(12 * 4, 11 * 4, WL_LIQD);
    EXPECT_EQ(sim->PaintFill(41, 41, PT_WATR, -1, -1), 1);
    EXPECT_EQ(Count(PT_WATR), 6 * 16);
    // Starting on a wall that blocks the element is refused.
    EXPECT_EQ(sim->PaintFill(9 * 4 + 1, 9 * 4 + 1, PT_DUST, -1, -1), 1);
    EXPECT_EQ(Count(PT_DUST), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, FillRefusesSparksAndStartsNearTheEdge)
{
    struct Case
    {
        int x, y, value;
    };
    // Row 380 is the first one below the area that a fill may paint, and column 3 the last one
    // left of it. The eraser cases start outside the field altogether.
    for (const Case& c : {Case{100, 100, PT_SPRK}, Case{3, 100, PT_DUST}, Case{100, 380, PT_DUST},
                          Case{612, 100, PT_NONE}, Case{-1, 100, PT_NONE}})
    {
        EXPECT_EQ(sim->PaintFill(c.x, c.y, c.value, -1, -1), 1) << c.x << "," << c.y;
    }
    EXPECT_EQ(CountLiveParticles(*sim), 0);
}

TEST_F(ParticlePaintingTest, FillOfTheWholeFieldKeepsClearOfTheEdge)
{
    EXPECT_EQ(sim->PaintFill(300, 200, PT_DUST, -1, -1), 1);
    // The filled area is columns 4 to 607 by rows 4 to 379.
    EXPECT_EQ(Count(PT_DUST), (608 - 4) * (380 - 4));
    EXPECT_EQ(sim->particleMap[4][4] != 0, true);
    EXPECT_EQ(sim->particleMap[3][300], 0);
    EXPECT_EQ(sim->particleMap[200][608], 0);
    EXPECT_FIELD_CONSISTENT(*sim);
    // The eraser fill reaches the edge.
    Place(PT_DUST, 0, 0);
    EXPECT_EQ(sim->PaintFill(300, 200, PT_NONE, -1, -1), 1);
    // The survivor is the grain at (0, 0): empty pixels separate it from the block, and a fill
    // erases one connected region.
    EXPECT_EQ(CountLiveParticles(*sim), 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, FillEndsWhereNothingCanBeCreated)
{
    // Replace mode leaves the empty region empty, so every pixel of it keeps matching.
    sim->paintFlags = PAINT_REPLACE;
    // A fill that kept going until no pixel matched would never return here, so a mistake may show
    // up as a hang instead of a failed check.
    EXPECT_EQ(sim->PaintFill(300, 200, PT_DUST, -1, -1), 1);
    EXPECT_EQ(CountLiveParticles(*sim), 0);
    sim->paintFlags = 0;
    // Only one stick figure can exist: the rest of the region stays empty and the fill ends.
    EXPECT_EQ(sim->PaintFill(300, 200, PT_STKM, -1, -1), 1);
    EXPECT_EQ(CountLiveParticles(*sim), 2); // the figure and its spawn point
    sim->elements[PT_DUST].Available = 0;
    // An element that is not available gives 0, unlike the other refusals, which give 1.
    EXPECT_EQ(sim->PaintFill(300, 200, PT_DUST, -1, -1), 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, EraserFillRemovesTheConnectedElementOrWall)
{
    PlaceRect(PT_SAND, 20, 20, 29, 20);
    PlaceRect(PT_SAND, 29, 21, 29, 25);
    Place(PT_SAND, 40, 40);
    Place(PT_STNE, 30, 20);
    // The row and the column meet at (29, 20), so all of this sand is one region. The stone
    // touching it and the separate grain at (40, 40) stay.
    EXPECT_EQ(sim->PaintFill(20, 20, PT_NONE, -1, -1), 1);
    EXPECT_EQ(Count(PT_SAND), 1);
    EXPECT_EQ(Count(PT_STNE), 1);

    sim->PaintWallBox(100, 100, 111, 103, WL_FAN);
    sim->PaintWallPoint(120, 100, WL_FAN);
    EXPECT_EQ(sim->PaintFill(105, 101, PT_NONE, -1, -1), 1);
    EXPECT_EQ(CountWalls(*sim, WL_FAN), 1);
    // The first fill took the three connected fan cells, so nothing is left at this point to
    // erase, and that is reported as -1.
    EXPECT_EQ(sim->PaintFill(105, 101, PT_NONE, -1, -1), -1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, EraseRectRemovesParticlesWallsAndSignsWithText)
{
    int inside = Place(PT_DUST, 10, 10);
    // Moves the grain off its pixel's centre, though its position still rounds to (10, 10), so
    // erasing that pixel must find it.
    sim->particles[inside].x = 10.4f;
    sim->particles[inside].y = 9.6f;
    Place(PT_DUST, 12, 10);
    sim->wallMap[2][2] = WL_GRVTY;
    sim->electricMap[2][2] = 5;
    sim->wallMap[2][3] = WL_WALL;
    sim->signs.emplace_back("", 10, 10, 0);
    sim->signs.emplace_back("cut", 10, 10, 0);
    sim->signs.emplace_back("kept", 11, 10, 0);
    // Zero extents cover the single pixel (10, 10). It lies in wall cell (2, 2), which is erased
    // whole along with its electric charge; cell (3, 2) begins at column 12 and is not touched.
    sim->EraseRect(10, 10, 0, 0);
    EXPECT_EQ(CountLiveParticles(*sim), 1);
    EXPECT_EQ(sim->wallMap[2][2], WL_ERASE);
    EXPECT_EQ(sim->electricMap[2][2], 0);
    EXPECT_EQ(sim->gravityWallsChanged, 1);
    EXPECT_EQ(sim->wallMap[2][3], WL_WALL);
    // Stops the test on a wrong size, before the lines below index the list.
    ASSERT_EQ(sim->signs.size(), 2u);
    EXPECT_EQ(sim->signs[0].text, "");
    EXPECT_EQ(sim->signs[1].text, "kept");
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(ParticlePaintingTest, ParticleLinesAndZigzagsMakeNewParticlesOnly)
{
    Place(PT_STNE, 102, 101);
    sim->CreateParticleLine(100, 100, 103, 101, PT_DUST);
    EXPECT_EQ(ParticlePicture(*sim, 100, 100, 103, 101), "##..\n"
                                                         ".###\n");
    // The line covers five pixels and the stone already holds one of them, which the picture
    // cannot show.
    EXPECT_EQ(Count(PT_DUST), 4);
    sim->CreateZigzagLine(100, 200, 200, 200, 4, 6, PT_DUST);
    // A lower bound: a path from column 100 to column 200 crosses 101 columns, and its bends may
    // add more pixels.
    EXPECT_GE(Count(PT_DUST), 4 + 101);
    EXPECT_NE(sim->particleMap[200][100], 0);
    EXPECT_NE(sim->particleMap[200][200], 0);
    EXPECT_FIELD_CONSISTENT(*sim);
}
