/*
 * Checks wall painting by point, stamp, line, box and fill, and the lookup of gravity at a pixel.
 * Positions go in as pixels while walls are kept per cell of 4 x 4 pixels, so expected cells are
 * pixel positions divided by four, in maps indexed [row][column]. Most tests paint, then count one
 * wall type or compare a picture of the cells. Fan velocities and gravityWallsChanged are side
 * effects of painting and are checked beside the map.
 */
#include "FieldPictures.h"
#include "SimulationFixture.h"
#include "physics/painting/Brush.h"
#include "physics/tables/ElementIds.h"

#include <gtest/gtest.h>

namespace
{
class WallPaintingTest : public SimulationFixture
{
protected:
    Brush& SquareBrush(int rx, int ry)
    {
        square.SetRadius(ui::Vec2i(rx, ry));
        return square;
    }

    Brush square;
};
} // namespace

TEST_F(WallPaintingTest, PointPaintsTheCellUnderThePixel)
{
    // A point off the field also returns 1 but paints nothing: x = 612 and y = 400 lie outside, so
    // three calls leave one wall.
    EXPECT_EQ(sim->PaintWallPoint(0, 0, WL_WALL), 1);
    EXPECT_EQ(sim->PaintWallPoint(612, 0, WL_WALL), 1);
    EXPECT_EQ(sim->PaintWallPoint(100, 400, WL_WALL), 1);
    EXPECT_EQ(sim->wallMap[0][0], WL_WALL);
    EXPECT_EQ(CountWalls(*sim, WL_WALL), 1);
    sim->PaintWallPoint(42, 43, 255);
    EXPECT_EQ(sim->wallMap[10][10], 255);
}

TEST_F(WallPaintingTest, StampCoversAQuarterOfTheRadiusInCells)
{
    struct Case
    {
        int rx, ry, cells;
    };
    // Each side is 2 * (r / 4) + 1 cells with the remainder dropped: 3 gives 1, 4 gives 3, 8 gives
    // 5 and 12 gives 7. The brush's radius decides the size, not the 1, 1 passed beside it.
    for (const Case& c : {Case{3, 3, 1}, Case{4, 4, 9}, Case{8, 0, 5}, Case{0, 12, 7}})
    {
        sim->Clear();
        EXPECT_EQ(sim->PaintWallStamp(200, 200, 1, 1, WL_WALL, &SquareBrush(c.rx, c.ry)), 1);
        EXPECT_EQ(CountWalls(*sim, WL_WALL), c.cells) << c.rx << "," << c.ry;
    }
    sim->Clear();
    // With no brush the radius arguments apply. The stamp covers cells -1 to 1 each way, and
    // dropping those off the field leaves 2 x 2.
    sim->PaintWallStamp(1, 1, 4, 4, WL_WALL, nullptr);
    EXPECT_EQ(WallPicture(*sim, 0, 0, 2, 2), "##.\n"
                                             "##.\n"
                                             "...\n");
}

TEST_F(WallPaintingTest, StreamlinesKeepOneCellApart)
{
    // A radius of 20 would span 11 x 11 cells, but a streamline goes into the centre cell alone.
    sim->PaintWallStamp(200, 200, 20, 20, WL_STRM, nullptr);
    EXPECT_EQ(CountWalls(*sim, WL_STRM), 1);
    EXPECT_EQ(sim->wallMap[50][50], WL_STRM);
    // Cell (51, 51) touches the streamline at (50, 50) by a corner and cell (49, 50) by a side, so
    // both are refused. Cell (52, 50) leaves one cell free between them and is accepted.
    sim->PaintWallStamp(204, 204, 0, 0, WL_STRM, nullptr);
    sim->PaintWallStamp(196, 200, 0, 0, WL_STRM, nullptr);
    EXPECT_EQ(CountWalls(*sim, WL_STRM), 1);
    sim->PaintWallStamp(208, 200, 0, 0, WL_STRM, nullptr);
    EXPECT_EQ(sim->wallMap[50][52], WL_STRM);
    EXPECT_EQ(CountWalls(*sim, WL_STRM), 2);
}

TEST_F(WallPaintingTest, FanResetsVelocityAndGravityWallsMarkTheMask)
{
    sim->fanVelocityX[3][3] = 2.0f;
    sim->fanVelocityY[3][3] = -2.0f;
    sim->PaintWallPoint(12, 12, WL_FAN);
    EXPECT_EQ(sim->fanVelocityX[3][3], 0.0f);
    EXPECT_EQ(sim->fanVelocityY[3][3], 0.0f);
    EXPECT_EQ(sim->gravityWallsChanged, 0);

    sim->PaintWallPoint(12, 12, WL_GRVTY);
    EXPECT_EQ(sim->gravityWallsChanged, 1);
    // Clearing the flag by hand makes the next call alone answer for it. Replacing a gravity wall
    // sets it just as painting one does; erasing the plain wall afterwards does not.
    sim->gravityWallsChanged = 0;
    sim->PaintWallPoint(12, 12, WL_WALL);
    EXPECT_EQ(sim->gravityWallsChanged, 1);
    sim->gravityWallsChanged = 0;
    sim->PaintWallPoint(12, 12, WL_ERASE);
    EXPECT_EQ(sim->gravityWallsChanged, 0);
}

// A stamp puts its streamline into its centre cell, whichever of its cells it is painting; a gravity
// wall replaced there must have the mask rebuilt, even when the cell being painted holds none.
TEST_F(WallPaintingTest, AStreamlineOverAGravityWallAtTheStampsCentreMarksTheMask)
{
    sim->wallMap[50][50] = WL_GRVTY;
    sim->PaintWallStamp(200, 200, 4, 4, WL_STRM, nullptr);
    EXPECT_EQ(sim->wallMap[50][50], WL_STRM);
    EXPECT_EQ(sim->wallMap[49][49], WL_ERASE);
    EXPECT_EQ(sim->gravityWallsChanged, 1);
}

TEST_F(WallPaintingTest, EraseAllClearsTheCellsParticlesAndSigns)
{
    PlaceRect(PT_DUST, 7, 7, 12, 12);
    Place(PT_PHOT, 9, 9);
    // The cell erased covers pixels 8 to 11, yet the sign at (12, 12) goes as well, while the dust
    // on that pixel stays. Signs are therefore matched one pixel further than particles.
    sim->signs.emplace_back("corner", 12, 12, 0);
    sim->signs.emplace_back("beside", 13, 12, 0);
    sim->signs.emplace_back("inside", 8, 8, 0);
    sim->wallMap[2][2] = WL_WALL;
    sim->PaintWallPoint(9, 10, WL_ERASEA);
    // One particle goes per pixel, the photon first: the dust under it stays.
    EXPECT_EQ(ParticlePicture(*sim, 7, 7, 12, 12), "######\n"
                                                   "#....#\n"
                                                   "#.#..#\n"
                                                   "#....#\n"
                                                   "#....#\n"
                                                   "######\n");
    EXPECT_EQ(sim->wallMap[2][2], WL_ERASE);
    ASSERT_EQ(sim->signs.size(), 1u);
    EXPECT_EQ(sim->signs[0].text, "beside");
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(WallPaintingTest, LineStampsAtEveryStepWhateverTheRadius)
{
    // The step from (3, 3) to (3, 4) crosses into the next cell row before the line reaches (4, 4).
    sim->PaintWallLine(3, 3, 4, 4, 3, 3, WL_WALL, nullptr);
    EXPECT_EQ(WallPicture(*sim, 0, 0, 2, 2), "#..\n"
                                             "##.\n"
                                             "...\n");
    sim->Clear();
    // Steps of a pixel within one cell paint that cell again; a radius of 4 stamps 3 x 3 cells.
    sim->PaintWallLine(100, 100, 108, 100, 4, 4, WL_WALL, nullptr);
    // The centres pass through cell columns 25 to 27, and one more cell on each side makes columns
    // 24 to 28, over three rows.
    EXPECT_EQ(CountWalls(*sim, WL_WALL), 5 * 3);
}

TEST_F(WallPaintingTest, BoxPaintsEveryCellItTouches)
{
    // The corners are reversed. Pixels 4 to 13 touch cell columns 1 to 3, and the last of these is
    // painted whole although the box reaches only two pixels into it.
    sim->PaintWallBox(13, 9, 4, 4, WL_WALL);
    EXPECT_EQ(WallPicture(*sim, 0, 0, 4, 3), ".....\n"
                                             ".###.\n"
                                             ".###.\n"
                                             ".....\n");
}

TEST_F(WallPaintingTest, FillPaintsTheConnectedEmptyCellsUpToAnyWall)
{
    // A ring of walls with a stub inside; the fill must go round the stub and stop at the ring.
    sim->PaintWallBox(40, 40, 63, 63, WL_WALL);
    sim->PaintWallBox(44, 44, 59, 59, WL_ERASE);
    sim->PaintWallPoint(48, 48, WL_FAN);
    EXPECT_EQ(sim->PaintWallFill(52, 56, WL_DTECT, -1), 1);
    // The picture draws every kind of wall alike, so the count below is what tells the 15 new
    // walls from the ring and the fan.
    EXPECT_EQ(WallPicture(*sim, 9, 9, 16, 16), "........\n"
                                               ".######.\n"
                                               ".######.\n"
                                               ".######.\n"
                                               ".######.\n"
                                               ".######.\n"
                                               ".######.\n"
                                               "........\n");
    EXPECT_EQ(CountWalls(*sim, WL_DTECT), 16 - 1);
    EXPECT_EQ(sim->wallMap[12][12], WL_FAN);
    // Started on a wall, a fill meant for empty cells changes nothing and still returns 1.
    EXPECT_EQ(sim->PaintWallFill(48, 48, WL_WALL, -1), 1);
    EXPECT_EQ(sim->wallMap[12][12], WL_FAN);
}

TEST_F(WallPaintingTest, EraseFillClearsOneWallRegionAndKeepsFanVelocities)
{
    EXPECT_EQ(sim->PaintWallFill(100, 100, WL_ERASE, -1), 0);
    sim->PaintWallBox(100, 100, 115, 103, WL_FAN);
    sim->PaintWallBox(116, 100, 119, 103, WL_WALL);
    sim->fanVelocityX[25][26] = 1.5f;
    // When erasing, -1 means the wall type under the start pixel, so the plain wall beside the
    // fans stays. Unlike painting a fan, erasing one leaves its velocity in place.
    EXPECT_EQ(sim->PaintWallFill(101, 101, WL_ERASE, -1), 1);
    EXPECT_EQ(CountWalls(*sim, WL_FAN), 0);
    EXPECT_EQ(CountWalls(*sim, WL_WALL), 1);
    EXPECT_EQ(sim->fanVelocityX[25][26], 1.5f);
}

TEST_F(WallPaintingTest, FillsThatLeaveTheFilledTypeBehindStillEnd)
{
    sim->PaintWallBox(100, 100, 199, 199, WL_WALL);
    // Painted cells still match the type being filled, so the fill cannot tell from the type where
    // it has already been.
    EXPECT_EQ(sim->PaintWallFill(150, 150, WL_WALL, WL_WALL), 1);
    EXPECT_EQ(CountWalls(*sim, WL_WALL), 25 * 25);
    // Streamlines are refused next to each other, so most empty cells stay empty.
    EXPECT_EQ(sim->PaintWallFill(300, 300, WL_STRM, -1), 1);
    EXPECT_GT(CountWalls(*sim, WL_STRM), 100);
    EXPECT_EQ(sim->PaintWallFill(300, 10, WL_ERASE, WL_ERASE), 1);
    // A marked fan area is found through the fan type given.
    sim->PaintWallBox(20, 300, 39, 303, WL_FAN);
    EXPECT_EQ(sim->PaintWallFill(21, 301, 255, WL_FAN), 1);
    EXPECT_EQ(CountWalls(*sim, 255), 5);
    EXPECT_EQ(sim->PaintWallFill(21, 301, WL_WALL, WL_FAN), 1);
    EXPECT_EQ(CountWalls(*sim, 255), 5);
}

TEST_F(WallPaintingTest, GravityAtFollowsTheGravityMode)
{
    struct Case
    {
        int mode, x, y;
        float gx, gy;
    };
    // Mode 0 pulls down, mode 1 adds no pull of its own, and mode 2 pulls towards (306, 192). On
    // that very point the distance is zero and the result must be 0.
    const Case cases[] = {
        {0, 10, 10, 0.0f, 0.1f},   {1, 10, 10, 0.0f, 0.0f},    {2, 306, 100, 0.0f, 0.1f},
        {2, 306, 192, 0.0f, 0.0f}, {2, 406, 192, -0.1f, 0.0f},
    };
    for (const Case& c : cases)
    {
        sim->gravityMode = c.mode;
        // Starting from 1 shows that the results are overwritten, not added to.
        float gx = 1.0f, gy = 1.0f;
        sim->GravityAt(c.x, c.y, 0.1f, 0.0f, &gx, &gy);
        EXPECT_FLOAT_EQ(gx, c.gx) << c.mode << " at " << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(gy, c.gy) << c.mode << " at " << c.x << "," << c.y;
    }
    sim->gravityMode = 1;
    sim->gravityX[2][3] = 2.0f;
    sim->gravityY[2][3] = -4.0f;
    float gx = 0.0f, gy = 0.0f;
    // Pixel (13, 9) reads row 2, column 3, and the factor 0.5 scales what is stored there: 2
    // becomes 1 and -4 becomes -2.
    sim->GravityAt(13, 9, 0.1f, 0.5f, &gx, &gy);
    EXPECT_FLOAT_EQ(gx, 1.0f);
    EXPECT_FLOAT_EQ(gy, -2.0f);
}
