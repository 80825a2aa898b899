/*
 * Checks the two bitmaps a Brush derives from its radius: the shape it paints and the outline of
 * that shape. Setting the radius fixes the size at twice the radius plus one on each axis and
 * makes both bitmaps available, while a brush that was only constructed builds them when
 * ShapeForPainting asks. A subclass supplies its own shape through BuildMask, and the outline
 * follows from it.
 */
#include "physics/painting/Brush.h"
#include "FieldPictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
int CountSet(const uint8_t* bitmap, ui::Vec2i size)
{
    return static_cast<int>(
        std::count_if(bitmap, bitmap + size.X * size.Y, [](uint8_t b) { return b != 0; }));
}

// A brush of another shape: the centre row and column only.
class CrossBrush : public Brush
{
public:
    // The bitmap is stored row by row, size.X cells to a row, and the radius doubles as the
    // position of the centre cell. Each cell is written, so nothing depends on what the new bitmap
    // held.
    void BuildMask() override
    {
        uint8_t* shape = NewShapeBitmap();
        for (int y = 0; y < size.Y; y++)
        {
            for (int x = 0; x < size.X; x++)
            {
                shape[x + y * size.X] = (x == radius.X || y == radius.Y) ? 255 : 0;
            }
        }
    }
};
} // namespace

TEST(BrushTest, NothingIsBuiltBeforeTheRadiusIsSet)
{
    Brush brush(ui::Vec2i(2, 1));
    EXPECT_EQ(brush.size, ui::Vec2i(5, 3));
    EXPECT_EQ(brush.Bitmap(), nullptr);
    EXPECT_EQ(brush.Outline(), nullptr);
    ASSERT_NE(brush.ShapeForPainting(), nullptr);
    // A radius of 2 by 1 gives 5 x 3 = 15 cells, all set in the plain brush.
    EXPECT_EQ(CountSet(brush.Bitmap(), brush.size), 15);
}

TEST(BrushTest, ZeroRadiusIsOneCellThatIsItsOwnOutline)
{
    Brush brush;
    brush.SetRadius(ui::Vec2i(0, 0));
    EXPECT_EQ(brush.size, ui::Vec2i(1, 1));
    EXPECT_EQ(brush.Bitmap()[0], 255);
    EXPECT_EQ(brush.Outline()[0], 255);
}

TEST(BrushTest, SquareOutlineIsTheBorderRing)
{
    Brush brush;
    brush.SetRadius(ui::Vec2i(4, 4));
    EXPECT_EQ(CountSet(brush.Bitmap(), brush.size), 81);
    // The ring is the 9 x 9 square less its 7 x 7 interior: 81 - 49 = 32.
    EXPECT_EQ(CountSet(brush.Outline(), brush.size), 32);
    EXPECT_EQ(brush.Outline()[4 + 4 * 9], 0);
}

TEST(BrushTest, RadiusChangeOnOneAxisRebuildsBothBitmaps)
{
    Brush brush;
    brush.SetRadius(ui::Vec2i(4, 4));
    brush.SetRadius(ui::Vec2i(4, 1));
    EXPECT_EQ(brush.size, ui::Vec2i(9, 3));
    EXPECT_EQ(CountSet(brush.Bitmap(), brush.size), 27);
    // Only the seven inner cells of the middle row are not on the border: 27 - 7 = 20.
    EXPECT_EQ(CountSet(brush.Outline(), brush.size), 9 + 9 + 2);
}

TEST(BrushTest, OutlineFollowsTheSubclassShapeWithoutDiagonals)
{
    CrossBrush brush;
    brush.SetRadius(ui::Vec2i(2, 2));
    EXPECT_EQ(BitmapPicture(brush.Bitmap(), brush.size), "..#..\n"
                                                         "..#..\n"
                                                         "#####\n"
                                                         "..#..\n"
                                                         "..#..\n");
    // The centre has four set neighbours; the arms touch the outside beside them.
    EXPECT_EQ(BitmapPicture(brush.Outline(), brush.size), "..#..\n"
                                                          "..#..\n"
                                                          "##.##\n"
                                                          "..#..\n"
                                                          "..#..\n");
}

TEST(BrushTest, NegativeRadiusIsTakenAsZero)
{
    Brush brush;
    brush.SetRadius(ui::Vec2i(-3, 2));
    // The axes are limited separately: -3 becomes 0 while the valid 2 is kept.
    EXPECT_EQ(brush.radius, ui::Vec2i(0, 2));
    EXPECT_EQ(brush.size, ui::Vec2i(1, 5));
}
