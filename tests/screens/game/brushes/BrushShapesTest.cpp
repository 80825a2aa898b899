/*
 * Compares brush masks and outlines with pictures drawn in text, for the ellipse, the triangle and
 * bitmaps loaded from brush files. The shape tests run tables of radii through one template, while
 * the bitmap tests read files from the test source folder, set radii and compare the result. A
 * brush always measures 2 * radius + 1 cells each way in these checks, so its centre is a whole
 * cell.
 */
#include "physics/FieldPictures.h"
#include "screens/game/brushes/BitmapBrush.h"
#include "screens/game/brushes/EllipseBrush.h"
#include "screens/game/brushes/TriangleBrush.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
struct ShapeCase
{
    const char* label;
    ui::Vec2i radius;
    // One line of text per row, '#' for a set cell and '.' for a clear one, each row ending in a
    // newline.
    const char* mask;
    const char* outline; // null: not checked for this case
};

template <typename Shape> void ExpectShapes(const ShapeCase& shape)
{
    SCOPED_TRACE(shape.label);
    Shape brush;
    brush.SetRadius(shape.radius);
    // A radius of {4, 1} must give 9 by 3 cells. The pictures are cut into rows by this size, so a
    // wrong size ends the case here.
    ASSERT_EQ(brush.size, ui::Vec2i(2 * shape.radius.X + 1, 2 * shape.radius.Y + 1));
    EXPECT_EQ(BitmapPicture(brush.Bitmap(), brush.size), shape.mask);
    if (shape.outline)
    {
        EXPECT_EQ(BitmapPicture(brush.Outline(), brush.size), shape.outline);
    }
}

std::vector<unsigned char> BrushFile(const std::string& name)
{
    return testing_support::ReadFile(std::string(GRITBOX_TEST_SOURCE_DIR) + "/screens/game/brushes/" + name);
}

std::unique_ptr<BitmapBrush> LoadBrushFile(const std::string& name)
{
    std::string problem;
    std::unique_ptr<BitmapBrush> brush = BitmapBrush::FromFileBytes(BrushFile(name), problem);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. Callers
    // assert on the returned pointer before using it.
    EXPECT_TRUE(brush) << name << ": " << problem;
    return brush;
}
} // namespace

// A zero radius on one axis gives a full line. The outline leaves out the cells enclosed by the
// shape: the plus loses just its centre.
TEST(BrushShapesTest, EllipseMasksAndOutlines)
{
    const ShapeCase cases[] = {
        {"vertical line", {0, 3}, "#\n#\n#\n#\n#\n#\n#\n", "#\n#\n#\n#\n#\n#\n#\n"},
        {"horizontal line", {3, 0}, "#######\n", "#######\n"},
        {"plus", {1, 1}, ".#.\n###\n.#.\n", ".#.\n#.#\n.#.\n"},
        {"radius 2", {2, 2}, "..#..\n.###.\n#####\n.###.\n..#..\n", "..#..\n.#.#.\n#...#\n.#.#.\n..#..\n"},
        {"radius 4",
         {4, 4},
         "....#....\n"
         "..#####..\n"
         ".#######.\n"
         ".#######.\n"
         "#########\n"
         ".#######.\n"
         ".#######.\n"
         "..#####..\n"
         "....#....\n",
         nullptr},
        {"wide and flat", {4, 1}, "....#....\n#########\n....#....\n", nullptr},
    };
    for (const ShapeCase& shape : cases)
    {
        ExpectShapes<EllipseBrush>(shape);
    }
}

// At radius 4 the triangle widens by two cells every second row: 1, 1, 3, 3, 5, 5, 7, 7, 9. The
// outline keeps the whole bottom row.
TEST(BrushShapesTest, TriangleMasksAndOutlines)
{
    const ShapeCase cases[] = {
        {"zero width is full", {0, 2}, "#\n#\n#\n#\n#\n", nullptr},
        {"zero height is full", {2, 0}, "#####\n", nullptr},
        {"flat", {2, 1}, "..#..\n.###.\n#####\n", "..#..\n.#.#.\n#####\n"},
        {"radius 4",
         {4, 4},
         "....#....\n"
         "....#....\n"
         "...###...\n"
         "...###...\n"
         "..#####..\n"
         "..#####..\n"
         ".#######.\n"
         ".#######.\n"
         "#########\n",
         "....#....\n"
         "....#....\n"
         "...#.#...\n"
         "...#.#...\n"
         "..#...#..\n"
         "..#...#..\n"
         ".#.....#.\n"
         ".#.....#.\n"
         "#########\n"},
    };
    for (const ShapeCase& shape : cases)
    {
        ExpectShapes<TriangleBrush>(shape);
    }
}

TEST(BrushShapesTest, ShapesFollowRadiusChanges)
{
    EllipseBrush brush;
    brush.SetRadius(ui::Vec2i(1, 1));
    // Goes from 3 by 3 to 1 by 5, so both the mask and the outline have to be made anew.
    brush.SetRadius(ui::Vec2i(0, 2));
    EXPECT_EQ(BitmapPicture(brush.Bitmap(), brush.size), "#\n#\n#\n#\n#\n");
    EXPECT_EQ(BitmapPicture(brush.Outline(), brush.size), "#\n#\n#\n#\n#\n");
}

TEST(BrushShapesTest, BitmapFileOfOddSideIsCopiedAtItsOwnSize)
{
    std::unique_ptr<BitmapBrush> brush = LoadBrushFile("cross.gbb");
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->radius, ui::Vec2i(1, 1));
    EXPECT_EQ(brush->bitmapSize, ui::Vec2i(3, 3));
    // Bytes below 128 are dropped; the others are kept as they are, 128 included.
    EXPECT_EQ(BitmapPicture(brush->Bitmap(), brush->size), "#.#\n.#.\n#.#\n");
    // Cells are stored row by row: index 2 is the last cell of the first row, and index 4 = 1 * 3
    // + 1 is the centre.
    EXPECT_EQ(brush->Bitmap()[2], 200);
    EXPECT_EQ(brush->Bitmap()[4], 128);
    EXPECT_EQ(BitmapPicture(brush->Outline(), brush->size), "#.#\n.#.\n#.#\n");
}

TEST(BrushShapesTest, BitmapFileOfEvenSideGetsAnEmptyLastRowAndColumn)
{
    std::unique_ptr<BitmapBrush> brush = LoadBrushFile("even.gbb");
    ASSERT_TRUE(brush);
    // A side of 4 gives radius 2 and so 5 cells each way, one more than the file fills.
    EXPECT_EQ(brush->radius, ui::Vec2i(2, 2));
    EXPECT_EQ(BitmapPicture(brush->Bitmap(), brush->size), "####.\n####.\n####.\n####.\n.....\n");
}

TEST(BrushShapesTest, BitmapIsStretchedBilinearlyWithTheThresholdAt128)
{
    std::unique_ptr<BitmapBrush> brush = LoadBrushFile("left-bar.gbb");
    ASSERT_TRUE(brush);
    brush->SetRadius(ui::Vec2i(2, 2));
    EXPECT_EQ(BitmapPicture(brush->Bitmap(), brush->size), "###..\n###..\n###..\n###..\n###..\n");
    brush->SetRadius(ui::Vec2i(4, 4));
    // Column 4 samples 2/9 of the way into the edge (about 198), column 5 7/9 of the way (about 57).
    std::string row = "#####....\n";
    // Of the two edge columns, 198 reaches the threshold of 128 and 57 does not, so five of the
    // nine columns are set. The row repeats 2 * 4 + 1 = 9 times.
    EXPECT_EQ(BitmapPicture(brush->Bitmap(), brush->size),
              row + row + row + row + row + row + row + row + row);
    // Shrinks the brush after it was enlarged, down to three columns of which two stay set.
    brush->SetRadius(ui::Vec2i(1, 1));
    EXPECT_EQ(BitmapPicture(brush->Bitmap(), brush->size), "##.\n##.\n##.\n");
}

TEST(BrushShapesTest, UnusableBrushFilesAreRefusedWithTheirReason)
{
    const struct
    {
        const char* file;
        const char* problem;
    } cases[] = {
        {"empty.gbb", "Could not open"},
        {"ragged.gbb", "Invalid bitmap size"},
    };
    for (const auto& refused : cases)
    {
        // A fresh string for each file, so that the reason left by one cannot satisfy the check of
        // the next.
        std::string problem;
        EXPECT_EQ(BitmapBrush::FromFileBytes(BrushFile(refused.file), problem), nullptr) << refused.file;
        EXPECT_EQ(problem, refused.problem) << refused.file;
    }
}
