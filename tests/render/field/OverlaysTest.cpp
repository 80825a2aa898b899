/*
 * Checks what is drawn over the field or beside it: signs, the magnifier, blobs and lines, wall
 * previews, and the drawing calls the renderer shares with Canvas. Most tests fill the target with
 * a known colour, draw one thing and read pixels on both sides of its edges, so a shape one pixel
 * too large or too small fails. Drawing and reading both go through the renderer's target, which
 * is the canvas unless a test points it elsewhere. Expected blend results are worked out with the
 * same integer shifts, so rounding counts.
 */
#include "FieldScene.h"

#include "physics/painting/Sign.h"
#include "physics/tables/SimulationTables.h"
#include "render/PixelBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace field_scene;

namespace
{
// Expected for sign boxes, their pointers and the magnifier's frame, and also for contrast marks
// laid over black.
constexpr uint32_t kFrame = 0xC0C0C0;
constexpr uint32_t kWhite = 0xFFFFFF;

void FillTarget(Renderer& renderer, uint32_t colour)
{
    std::fill_n(renderer.target, kScreenWidth * kScreenHeight, colour);
}

// True when some pixel of the rectangle has exactly the colour.
bool RegionHolds(const Scene& scene, int x, int y, int w, int h, uint32_t colour)
{
    // The right and bottom edges are excluded: x 103 with width 12 searches columns 103 to 114.
    // Reads outside the screen give 0, so a search for black would succeed there.
    for (int row = y; row < y + h; row++)
        for (int column = x; column < x + w; column++)
            if (scene.Pixel(column, row) == colour)
                return true;
    return false;
}

uint32_t PreviewPixel(const PixelBuffer& preview, int x, int y)
{
    return preview.pixels[y * preview.width + x];
}
} // namespace

TEST(RendererSigns, BoxIsClearedOutlinedAndLabelled)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    // White ground tells a cleared inside from an untouched one; white text found in the box
    // afterwards must have been drawn after the clearing.
    FillTarget(renderer, kWhite);
    Sign sign("Hi", 100, 50, Sign::Left);
    renderer.PaintSign(sign, "Hi", 0, 100, 32, 20, 15);
    EXPECT_EQ(scene.Pixel(100, 32), kFrame);
    // Width and height are counted differently: width 20 puts the right edge at 100 + 20 = 120,
    // while height 15 puts the bottom edge at 32 + 15 - 1 = 46.
    EXPECT_EQ(scene.Pixel(120, 32), kFrame);
    EXPECT_EQ(scene.Pixel(120, 46), kFrame);
    EXPECT_EQ(scene.Pixel(100, 40), kFrame);
    EXPECT_EQ(scene.Pixel(119, 45), 0u) << "inside is cleared";
    EXPECT_EQ(scene.Pixel(121, 40), kWhite);
    // The pointer climbs from the anchor (100, 50) to (103, 47), so this pixel in the same row
    // stays clear of it.
    EXPECT_EQ(scene.Pixel(110, 47), kWhite);
    EXPECT_TRUE(RegionHolds(scene, 103, 35, 12, 10, kWhite)) << "the text is white";
}

TEST(RendererSigns, SignsOfTheFieldAreDrawnWithTheirShownTextAndLinkColour)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    FillTarget(renderer, kWhite);
    scene.sim->signs.emplace_back("{b|Go}", 100, 50, Sign::Left);
    scene.sim->signs.emplace_back("", 300, 50, Sign::Left);
    renderer.PaintSigns();
    int x, y, w, h;
    // The bounds depend on the text, so they are asked for with the shown "Go" and not the raw
    // link markup.
    scene.sim->signs[0].Bounds("Go", &x, &y, &w, &h);
    EXPECT_EQ(scene.Pixel(x, y), kFrame);
    EXPECT_EQ(scene.Pixel(x + w, y + h - 1), kFrame);
    EXPECT_TRUE(RegionHolds(scene, x + 3, y + 3, w - 3, h - 4, 0xD3D328)) << "a button link is yellow";
    EXPECT_FALSE(RegionHolds(scene, 290, 20, 40, 40, kFrame)) << "a sign without text is not drawn";
}

// Follows the pointer pixel by pixel: four pixels from the anchor, then nothing. It runs upwards
// for an anchor at y 19 or 50 and downwards at 18, so the turn lies between 18 and 19. Left at y
// 50 gives (200, 50), (201, 49), (202, 48) and (203, 47), with (204, 46) still black.
TEST(RendererSigns, PointerRunsFromTheAnchorByJustification)
{
    struct Case
    {
        int y, justification, dx, dy;
    };
    const Case cases[] = {{50, Sign::Left, 1, -1},
                          {50, Sign::Centre, 0, -1},
                          {50, Sign::Right, -1, -1},
                          {18, Sign::Left, 1, 1},
                          {19, Sign::Left, 1, -1}};
    for (const Case& c : cases)
    {
        Scene scene;
        Sign sign("x", 200, c.y, c.justification);
        // The box is placed far from the anchor so that its frame cannot be mistaken for the
        // pointer.
        scene.renderer->PaintSign(sign, "x", 0, 300, 300, 10, 15);
        for (int k = 0; k <= 3; k++)
            EXPECT_EQ(scene.Pixel(200 + k * c.dx, c.y + k * c.dy), kFrame) << c.y << " " << c.justification;
        EXPECT_EQ(scene.Pixel(200 + 4 * c.dx, c.y + 4 * c.dy), 0u);
    }
    Scene scene;
    scene.renderer->PaintSign(Sign("x", 200, 50, 3), "x", 0, 300, 300, 10, 15);
    EXPECT_EQ(scene.Pixel(200, 50), 0u) << "justification 3 draws no pointer";
}

// The sign's own markup says "b" in every case, yet the colour changes with the kind passed in.
// PaintSign thus goes by its argument and leaves the parsing to its caller.
TEST(RendererSigns, LinkKindsColourTheText)
{
    struct Case
    {
        char kind;
        uint32_t colour;
    };
    for (const Case& c : {Case{'b', Rgb(211, 211, 40)}, Case{'c', Rgb(0, 191, 255)},
                          Case{'s', Rgb(0, 191, 255)}, Case{0, kWhite}})
    {
        Scene scene;
        // The canvas starts black and the searched area lies inside the frame, so a match can come
        // only from the text.
        scene.renderer->PaintSign(Sign("{b|Press}", 100, 50, 0), "Press", c.kind, 100, 32, 30, 15);
        EXPECT_TRUE(RegionHolds(scene, 103, 35, 27, 10, c.colour)) << c.kind;
    }
}

TEST(RendererMagnifier, EnlargesTheSourceWithAGridAndMarksIt)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    // Each source pixel gets a colour made from its column and row, so a swapped or shifted block
    // shows up as a wrong value. The largest part is 31 * 8 = 248.
    for (int j = 0; j < 32; j++)
        for (int i = 0; i < 32; i++)
            renderer.target[(10 + j) * kScreenWidth + 10 + i] = Rgb(i * 8, j * 8, 100);
    // Source size 32 and magnification 8 are the renderer's starting values, and the numbers below
    // depend on them.
    renderer.zoomSourceX = 10;
    renderer.zoomSourceY = 10;
    renderer.magnifierX = 300;
    renderer.magnifierY = 50;
    renderer.FinishFrame();
    EXPECT_EQ(scene.Pixel(400, 100), 0u) << "nothing while the magnifier is off";

    renderer.zoomShown = true;
    renderer.FinishFrame();
    for (int j : {0, 5, 31})
        for (int i : {0, 17, 31})
        {
            // A source pixel becomes an 8 by 8 block whose last column and row are grid, leaving 7
            // by 7 in colour. Pixel (17, 5) starts at 300 + 136 = 436, 50 + 40 = 90.
            int blockX = 300 + i * 8, blockY = 50 + j * 8;
            EXPECT_EQ(scene.Pixel(blockX, blockY), Rgb(i * 8, j * 8, 100));
            EXPECT_EQ(scene.Pixel(blockX + 6, blockY + 6), Rgb(i * 8, j * 8, 100));
            EXPECT_EQ(scene.Pixel(blockX + 7, blockY + 3), 0u) << "grid column";
            EXPECT_EQ(scene.Pixel(blockX + 3, blockY + 7), 0u) << "grid row";
        }
    // The enlarged picture spans x 300 to 555. The frame lies two pixels out on the left, at 298,
    // and one on the right, at 556, with a black line at 299 between frame and picture.
    EXPECT_EQ(scene.Pixel(298, 48), kFrame);
    EXPECT_EQ(scene.Pixel(298 + 258, 48 + 258), kFrame) << "the outer frame is 259 wide";
    EXPECT_EQ(scene.Pixel(299, 49), 0u);
    EXPECT_EQ(scene.Pixel(557, 100), 0u);
    // Contrast marks around the source, from the pixels under them.
    EXPECT_EQ(scene.Pixel(9, 9), kFrame);
    // The marks run just outside the source: 10 - 1 = 9 on one side and 10 + 32 = 42 on the other.
    EXPECT_EQ(scene.Pixel(42, 42), kFrame);
    EXPECT_EQ(scene.Pixel(9, 20), kFrame);
    EXPECT_EQ(scene.Pixel(42, 20), kFrame);
    EXPECT_EQ(scene.Pixel(8, 8), 0u);
}

TEST(RendererMagnifier, MarksStayInsideTheField)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    FillTarget(renderer, 0);
    renderer.zoomShown = true;
    // The right mark would fall on column 600 + 12 = 612. That is still on the screen but one past
    // the field, whose last column is 611, so it must be left out. The lower mark at 370 + 12 =
    // 382 still fits.
    renderer.zoomSourceX = 600;
    renderer.zoomSourceY = 370;
    renderer.zoomSourceSize = 12;
    renderer.magnification = 4;
    renderer.magnifierX = 10;
    renderer.magnifierY = 10;
    renderer.FinishFrame();
    EXPECT_EQ(scene.Pixel(599, 369), kFrame);
    EXPECT_EQ(scene.Pixel(612, 369), 0u);
    EXPECT_EQ(scene.Pixel(599, 382), kFrame);
    EXPECT_EQ(scene.Pixel(599, 384), 0u);
}

// A blob blends the eight neighbours and leaves the centre alone. Side neighbours take the colour
// at weight 112, diagonal ones at 64, and the old pixel keeps 255 minus that weight before the
// shift by 8.
TEST(RendererPrimitives, ColourBlobLeavesTheCentreAndClipsAtTheEdge)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    FillTarget(renderer, kWhite);
    renderer.ColourBlob(0, 0, 0, 0, 0);
    EXPECT_EQ(scene.Pixel(0, 0), kWhite);
    EXPECT_EQ(scene.Pixel(1, 0), Rgb(142, 142, 142)); // 255 * 143 >> 8
    EXPECT_EQ(scene.Pixel(0, 1), Rgb(142, 142, 142));
    EXPECT_EQ(scene.Pixel(1, 1), Rgb(190, 190, 190)); // 255 * 191 >> 8
    EXPECT_EQ(scene.Pixel(2, 0), kWhite);
    // Neighbour (-1, 1) has flat index 629 - 1 = 628, which is this pixel. Staying white shows
    // that the left edge is clipped and does not wrap into the row above.
    EXPECT_EQ(scene.Pixel(628, 0), kWhite);
    EXPECT_EQ(scene.Pixel(0, 2), kWhite);
    renderer.DarkBlob(100, 100);
    EXPECT_EQ(scene.Pixel(101, 100), Rgb(158, 158, 158)); // (36 * 112 + 255 * 143) >> 8
    renderer.GreyBlob(200, 100);
    EXPECT_EQ(scene.Pixel(200, 101), Rgb(198, 198, 198)); // (128 * 112 + 255 * 143) >> 8
}

TEST(RendererPrimitives, SolidLinesArePutOpaqueAndClipped)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    FillTarget(renderer, kWhite);
    // Both ends lie outside the screen. Without clipping, the part past column 628 would run on
    // into row 11, which the check at (0, 11) would catch.
    renderer.SolidLine(-5, 10, 700, 10, 1, 2, 3);
    EXPECT_EQ(scene.Pixel(0, 10), Rgb(1, 2, 3));
    EXPECT_EQ(scene.Pixel(628, 10), Rgb(1, 2, 3));
    EXPECT_EQ(scene.Pixel(0, 11), kWhite);
    // A line whose ends coincide still puts one pixel.
    renderer.SolidLine(5, 5, 5, 5, 9, 9, 9);
    EXPECT_EQ(scene.Pixel(5, 5), Rgb(9, 9, 9));
    // Over black, white at half alpha comes out as 127; on the white ground the glyph could not be
    // seen.
    FillTarget(renderer, 0);
    renderer.PaintWallGlyph(300, 300);
    EXPECT_TRUE(RegionHolds(scene, 300, 300, 6, 10, Rgb(127, 127, 127))) << "white at half alpha";
    EXPECT_FALSE(RegionHolds(scene, 300, 300, 6, 10, kWhite));
}

// Indices just below and just past the table must give null, so callers have to check before using
// the result. The loop also shows that making a renderer is enough to fill in the preview function
// of every wall type.
TEST(RendererWallPreviews, OutsideTheTableGivesNull)
{
    Scene scene;
    for (const WallType& wall : scene.sim->wallTypes)
        EXPECT_EQ(wall.makePreview, &Renderer::WallPreview)
            << "the renderer lends the wall table its previews";
    EXPECT_EQ(Renderer::WallPreview(-1, 26, 14), nullptr);
    EXPECT_EQ(Renderer::WallPreview(kWallTypeCount, 26, 14), nullptr);
}

// Each row lists pixels that are set next to gaps that must stay black, which pins the spacing of
// a pattern. WL_FAN sets x 0 and 2 in row 0 and x 1 in row 2, so its dots are staggered, while
// WL_LIQD sets (2, 2) below (2, 0) without a shift. In WL_ERASE the red pixels (9, 3) and (16, 10)
// lie on one diagonal and (17, 3) begins the opposite one.
TEST(RendererWallPreviews, PatternsFollowTheDrawStyleAndType)
{
    struct Case
    {
        int wall;
        std::vector<std::tuple<int, int, uint32_t>> pixels;
    };
    const Case cases[] = {
        {WL_WALL, {{0, 0, 0x7F7F7F}, {25, 25, 0x7F7F7F}, {13, 7, 0x7F7F7F}}},
        {WL_FAN,
         {{0, 0, Rgb(127, 127, 254)},
          {2, 0, Rgb(127, 127, 254)},
          {1, 2, Rgb(127, 127, 254)},
          {1, 0, 0},
          {0, 1, 0}}},
        {WL_LIQD, {{0, 0, 0xBFBFBF}, {2, 2, 0xBFBFBF}, {1, 0, 0}, {0, 1, 0}}},
        {WL_GRVTY,
         {{0, 0, Rgb(254, 237, 0)},
          {1, 0, Rgb(169, 152, 0)},
          {2, 0, 0x1F1F1F},
          {0, 3, Rgb(169, 152, 0)},
          {3, 3, Rgb(254, 237, 0)}}},
        {WL_ERASE,
         {{1, 0, 0x7F7F7F},
          {0, 0, 0},
          {2, 0, 0},
          {0, 1, 0},
          {13, 1, 0x7F7F7F},
          {9, 3, 0xFE0000},
          {17, 3, 0xFE0000},
          {16, 10, 0xFE0000}}},
        {WL_CNDTW, {{0, 0, 0xBFBFBF}, {1, 0, 0x7F7F7F}, {1, 1, 0x7F7F7F}}},
        {WL_EWALL,
         {{0, 0, 0x7F7F7F},
          {5, 0, 0x7F7F7F},
          {6, 0, 0},
          {1, 1, 0},
          {2, 1, 0x7F7F7F},
          {7, 1, 0x7F7F7F},
          {8, 1, 0}}},
        {WL_EHOLE, {{1, 1, 0x232323}, {0, 1, 0}, {2, 1, 0}, {7, 1, 0}, {8, 1, 0x232323}}},
        {WL_ERASEA,
         {{0, 5, Rgb(99, 149, 49)}, {1, 0, Rgb(114, 134, 34)}, {3, 3, 0xFE0000}, {22, 3, 0xFE0000}}},
        {WL_STRM, {{0, 0, 0x9F9F9F}, {25, 13, 0x9F9F9F}, {0, 7, 0x9F9F9F}, {1, 12, 0}, {8, 5, 0xFEFEFE}}},
    };
    for (const Case& c : cases)
    {
        // WallPreview hands over a new buffer that the caller must free.
        std::unique_ptr<PixelBuffer> preview(Renderer::WallPreview(c.wall, 26, 26));
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(preview->width, 26);
        for (const auto& [x, y, colour] : c.pixels)
            EXPECT_EQ(PreviewPixel(*preview, x, y), colour) << "wall " << c.wall << " at " << x << "," << y;
    }
}

// Runs each drawing call once on a plain canvas and once through the renderer, from equal starting
// pixels, and compares the whole screens. A stray write anywhere fails, not just a wrong pixel in
// the shape. A new shared drawing call needs a pair of lambdas here that pass identical arguments.
TEST(RendererPrimitives, DrawIntoTheTargetAsTheCanvasDraws)
{
    struct Operation
    {
        const char* name;
        void (*onCanvas)(Canvas&);
        void (*onRenderer)(Renderer&);
    };
    // Static, because the lambdas must capture nothing to convert to plain function pointers and
    // so could not reach local arrays.
    static const uint8_t mask[6] = {1, 0, 1, 0, 1, 1};
    static const uint32_t block[4] = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
    // Many arguments cross or touch the screen's edge on purpose, so clipping is compared too:
    // (628, 423) is the last pixel, and a 50 by 50 rectangle from (600, 400) runs off both sides.
    const Operation operations[] = {
        {"mix", [](Canvas& c) { c.MixPixel(628, 423, 10, 200, 30, 77); },
         [](Renderer& r) { r.MixPixel(628, 423, 10, 200, 30, 77); }},
        {"accumulate", [](Canvas& c) { c.AccumulatePixel(3, 4, 250, 20, 30, 255); },
         [](Renderer& r) { r.AccumulatePixel(3, 4, 250, 20, 30, 255); }},
        {"line", [](Canvas& c) { c.StrokeLine(-20, 5, 640, 300, 1, 2, 3, 200); },
         [](Renderer& r) { r.StrokeLine(-20, 5, 640, 300, 1, 2, 3, 200); }},
        {"rectangles",
         [](Canvas& c)
         {
             c.StrokeRectangle(10, 10, 50, 30, 9, 9, 9, 255);
             c.FillRectangle(600, 400, 50, 50, 100, 0, 0, 128);
             c.EraseRectangle(20, 15, 10, 10);
         },
         [](Renderer& r)
         {
             r.StrokeRectangle(10, 10, 50, 30, 9, 9, 9, 255);
             r.FillRectangle(600, 400, 50, 50, 100, 0, 0, 128);
             r.EraseRectangle(20, 15, 10, 10);
         }},
        {"ellipses",
         [](Canvas& c)
         {
             c.StrokeEllipse(100, 100, 20, 10, 0, 255, 0, 255);
             c.FillEllipse(300, 200, 7, 12, 0, 0, 255, 90);
         },
         [](Renderer& r)
         {
             r.StrokeEllipse(100, 100, 20, 10, 0, 255, 0, 255);
             r.FillEllipse(300, 200, 7, 12, 0, 0, 255, 90);
         }},
        {"text",
         [](Canvas& c)
         {
             c.PrintText(5, 5, "Grit\x0F\x01\x02\x03box\nline", 255, 255, 0, 200);
             c.PrintTextOutlined(50, 300, std::string("Outlined"), 255, 255, 255, 255);
             c.AddGlyph(620, 410, 'W', 40, 50, 60, 255);
         },
         [](Renderer& r)
         {
             r.PrintText(5, 5, "Grit\x0F\x01\x02\x03box\nline", 255, 255, 0, 200);
             r.PrintTextOutlined(50, 300, std::string("Outlined"), 255, 255, 255, 255);
             r.AddGlyph(620, 410, 'W', 40, 50, 60, 255);
         }},
        {"blits",
         [](Canvas& c)
         {
             c.BlitPixels(block, 627, 422, 2, 2, 255);
             // Starts one row above the screen, so only the block's second row may appear.
             c.BlitPixels(block, 40, -1, 2, 2, 100);
         },
         [](Renderer& r)
         {
             r.BlitPixels(block, 627, 422, 2, 2, 255);
             r.BlitPixels(block, 40, -1, 2, 2, 100);
         }},
        {"contrast",
         [](Canvas& c)
         {
             c.ContrastLine(0, 0, 700, 380);
             c.ContrastRect(605, 377, 9, 9);
             c.ContrastMask(mask, 200, 200, 3, 2);
         },
         [](Renderer& r)
         {
             r.ContrastLine(0, 0, 700, 380);
             r.ContrastRect(605, 377, 9, 9);
             r.ContrastMask(mask, 200, 200, 3, 2);
         }},
    };
    for (const Operation& operation : operations)
    {
        Canvas expected;
        Scene scene;
        // The unsigned product wraps without error. As the multiplier is odd and there are fewer
        // than 2^24 pixels, the low 24 bits differ for every pixel, so a blend or copy that reads
        // the wrong place gives a different result.
        for (int i = 0; i < kScreenWidth * kScreenHeight; i++)
            expected.pixels[i] = scene.canvas->pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
        operation.onCanvas(expected);
        operation.onRenderer(*scene.renderer);
        EXPECT_TRUE(
            std::equal(expected.pixels, expected.pixels + kScreenWidth * kScreenHeight, scene.canvas->pixels))
            << operation.name;
    }
}

// Drawing calls must look up the target each time and not hold on to the canvas from construction.
// With the target on the warp buffer the canvas stays black as the scene left it; after switching
// back, lines land on it again.
TEST(RendererPrimitives, FollowTheTargetWhenItChanges)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    renderer.target = renderer.warpBuffer.get();
    renderer.PrintText(10, 10, "W", 255, 255, 255, 255);
    renderer.StrokeLine(0, 50, 100, 50, 255, 0, 0, 255);
    EXPECT_TRUE(std::all_of(scene.canvas->pixels, scene.canvas->pixels + kScreenWidth * kScreenHeight,
                            [](uint32_t pixel) { return pixel == 0; }));
    EXPECT_EQ(renderer.warpBuffer[50 * kScreenWidth + 60], Rgb(255, 0, 0));
    renderer.target = scene.canvas->pixels;
    renderer.StrokeLine(0, 50, 100, 50, 0, 255, 0, 255);
    EXPECT_EQ(scene.Pixel(60, 50), Rgb(0, 255, 0));
}
