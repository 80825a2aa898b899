/*
 * Draws the renderer's cell-map layers over small prepared fields and compares exact pixel
 * colours. A test sets entries of the simulation's or renderer's maps, indexed row first as
 * [cy][cx], calls a Paint method and reads the screen, whose pixels are addressed (x, y) at four
 * times the cell numbers. The canvas and the fire maps keep their state between calls, so tests
 * with several cases build a new Scene or repaint the background for each. For the fire layer, a
 * plain cell-by-cell calculation gives the expected glow and decay.
 */
#include "FieldScene.h"

#include "physics/air/NewtonianGravity.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/SimulationTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

// The cell-map layers drawn one at a time onto a black screen, checked pixel by pixel.
using namespace field_scene;

namespace
{
// Plays the part of air or gravity that has broken down. Ordered comparisons with NaN are false,
// so a range check that asks "is it outside?" lets it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The 4 x 4 pixels of a cell as four rows of letters, each the first entry of the legend with its colour.
struct Legend
{
    char letter;
    uint32_t colour;
};

// Colours must match exactly; a pixel whose colour is not in the legend becomes '?', so it shows
// in the printed picture of a failed comparison.
std::vector<std::string> CellPicture(const Scene& scene, int cx, int cy, const std::vector<Legend>& legend)
{
    std::vector<std::string> rows;
    for (int row = 0; row < kCellSize; row++)
    {
        std::string text;
        for (int column = 0; column < kCellSize; column++)
        {
            // Cell (20, 10) starts at pixel (80, 40).
            uint32_t pixel = scene.Pixel(cx * kCellSize + column, cy * kCellSize + row);
            auto entry = std::find_if(legend.begin(), legend.end(),
                                      [&](const Legend& candidate) { return candidate.colour == pixel; });
            text += entry == legend.end() ? '?' : entry->letter;
        }
        rows.push_back(text);
    }
    return rows;
}

uint32_t Grey(int level)
{
    return Rgb(level, level, level);
}

void FillScreen(Scene& scene, uint32_t colour)
{
    // Covers the tool column and the rows below the field too, so tests can tell where a layer
    // stops.
    std::fill_n(scene.canvas->pixels, kScreenWidth * kScreenHeight, colour);
}
} // namespace

TEST(WallLayer, EachTypeDrawsItsPattern)
{
    struct Case
    {
        int wall;
        bool powered;
        std::vector<std::string> picture; // c colour, g glow, d dark diagonal shade, x grey, h e-hole grey
    };
    // kWallTypeCount is the first number past the wall table. Such a number must draw nothing,
    // powered or not.
    const Case cases[] = {
        {WL_DTECT, false, {"c.c.", "....", ".c.c", "...."}},
        {WL_LIQD, false, {"c.c.", "....", "c.c.", "...."}},
        {WL_WALL, false, {"cccc", "cccc", "cccc", "cccc"}},
        {WL_EWALL, false, {"cccc", "c.c.", "cccc", "c.c."}},
        {WL_EWALL, true, {"....", ".c.c", "....", ".c.c"}},
        {WL_CNDTW, false, {"cxcx", "xxxx", "cxcx", "xxxx"}},
        {WL_EHOLE, false, {"h.h.", "....", "h.h.", "...."}},
        {WL_EHOLE, true, {".h.h", "hhhh", ".h.h", "hhhh"}},
        {WL_GRVTY, false, {"cgdd", "dcgd", "ddcg", "gddc"}},
        {WL_ERASEA, false, {"....", "....", "....", "...."}},
        {WL_ERASE, false, {"....", "....", "....", "...."}},
        {kWallTypeCount, false, {"....", "....", "....", "...."}},
        {200, true, {"....", "....", "....", "...."}},
    };
    for (const Case& test : cases)
    {
        // A new scene for each case keeps walls, power and pixels of the one before out of the
        // picture.
        Scene scene;
        scene.sim->wallMap[10][20] = static_cast<uint8_t>(test.wall);
        scene.sim->electricMap[10][20] = test.powered ? 1 : 0;
        scene.renderer->PaintWalls();
        // A number past the table has no colours to look up, so 1 is used, a colour that its
        // picture does not expect.
        uint32_t colour = test.wall < kWallTypeCount ? scene.sim->wallTypes[test.wall].colour : 1;
        uint32_t glow = test.wall < kWallTypeCount ? scene.sim->wallTypes[test.wall].glowColour : 1;
        // The order matters where colours coincide: WL_WALL is 0x80 grey itself, and with 'c'
        // ahead of 'x' its picture reads cccc.
        std::vector<Legend> legend = {{'.', 0},      {'h', Grey(0x24)}, {'d', Grey(0x20)},
                                      {'c', colour}, {'g', glow},       {'x', Grey(0x80)}};
        EXPECT_EQ(CellPicture(scene, 20, 10, legend), test.picture)
            << "wall " << test.wall << " powered " << test.powered;
    }
}

TEST(WallLayer, SpotlightDimsWallColoursButNotTheEHole)
{
    Scene scene;
    // With an element in the spotlight the wall colours are divided by 10: 128 becomes 12, 170
    // becomes 17 and 153 becomes 15. The fixed greys 0x24 and 0x20 stay as they are.
    scene.renderer->spotlightElement = 5;
    scene.sim->wallMap[0][0] = WL_WALL;
    scene.sim->wallMap[0][1] = WL_EHOLE;
    scene.sim->wallMap[0][2] = WL_GRVTY;
    scene.renderer->PaintWalls();
    EXPECT_EQ(scene.Pixel(1, 1), Grey(0x80 / 10));
    EXPECT_EQ(scene.Pixel(4, 0), Grey(0x24));
    EXPECT_EQ(scene.Pixel(9, 0), Rgb(0xAA / 10, 0x99 / 10, 0)) << "the glow colour is dimmed too";
    EXPECT_EQ(scene.Pixel(10, 0), Grey(0x20));
}

TEST(WallLayer, PoweredWallsWithAGlowColourLightTheFireMaps)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    scene.sim->wallMap[3][4] = WL_DTECT; // glow 0xFF2008
    scene.sim->electricMap[3][4] = 1;
    scene.sim->wallMap[3][5] = WL_DTECT;
    scene.sim->wallMap[3][6] = WL_FAN; // no glow
    scene.sim->electricMap[3][6] = 1;
    // A value set beforehand shows that the unpowered cell is left alone, not written with 0.
    renderer.fireRed[3][5] = 77;
    // Each glow channel arrives one lower, as (c * 255) >> 8: 0xFF gives 254, 0x20 gives 8160 >> 8
    // = 31, and 8 gives 7.
    renderer.PaintWalls();
    EXPECT_EQ(renderer.fireRed[3][4], 254);
    EXPECT_EQ(renderer.fireGreen[3][4], 31);
    EXPECT_EQ(renderer.fireBlue[3][4], 7);
    EXPECT_EQ(renderer.fireRed[3][5], 77) << "unpowered: the map keeps its value";
    EXPECT_EQ(renderer.fireRed[3][6] | renderer.fireGreen[3][6] | renderer.fireBlue[3][6], 0);
}

TEST(WallLayer, BlobLayerSoftensWallsAroundTheirPixels)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    renderer.ReplaceRenderModes({RenderLayer::Blob});
    scene.sim->wallMap[10][10] = WL_WALL;
    scene.sim->wallMap[10][20] = WL_GRVTY;
    scene.sim->wallMap[10][30] = WL_EHOLE;
    scene.sim->electricMap[10][30] = 1;
    // For pixel (39, 41), blending as (128 * a + old * (255 - a)) >> 8 with a of 64, 112 and 64
    // gives 32, then 73, then 86. Blending the three in another order would end on a different
    // number.
    renderer.PaintWalls();
    // Left of the wall cell, row 1: the corner of (0, 0) at 64, the side of (0, 1) at 112, the corner
    // of (0, 2) at 64, each blending 0x80 over what the one before left.
    EXPECT_EQ(scene.Pixel(39, 41), Grey(86));
    EXPECT_EQ(scene.Pixel(80, 43), Rgb(0xAA, 0x99, 0x00)) << "the glow pixel is put back after the blob";
    EXPECT_EQ(scene.Pixel(120, 40), 0u) << "the e-hole's dark corners are put back to black";
    // One pixel outside the e-hole's cell the spill of the blob stays, as the black is put back
    // inside the cell.
    EXPECT_NE(scene.Pixel(119, 40), 0u);
}

TEST(WallLayer, StreamlineWithoutWindShowsTheGlyphAndOneBrightPixel)
{
    // The second scene is painted by hand with the lower-level calls. Comparing whole screens
    // catches stray pixels as well as missing ones.
    Scene scene, expected;
    scene.sim->wallMap[10][10] = WL_STRM;
    scene.renderer->PaintWalls();
    expected.renderer->PaintWallGlyph(40, 38);
    // (42, 42) is the centre of cell (10, 10). In still air the line stays there and the pixel
    // ends at 255, where a moving line leaves 63 on a pixel.
    expected.renderer->AccumulatePixel(42, 42, 255, 255, 255, 255);
    EXPECT_EQ(scene.Pixel(42, 42), Grey(255));
    EXPECT_TRUE(std::equal(scene.canvas->pixels, scene.canvas->pixels + kScreenWidth * kScreenHeight,
                           expected.canvas->pixels));
}

TEST(WallLayer, StreamlineFollowsTheAirAndStopsAtTheEdgeOrAnotherStreamline)
{
    Scene scene;
    Simulation& sim = *scene.sim;
    // The wind fills the row to its last cell, so that the line is carried up to x 611, the
    // field's last pixel.
    for (int cx = 0; cx < kCellsWide; cx++)
        sim.airVelocityX[10][cx] = 8.0f; // one pixel a step to the right
    sim.wallMap[10][10] = WL_STRM;
    sim.wallMap[30][10] = WL_STRM;
    for (int cx = 10; cx < kCellsWide; cx++)
        sim.airVelocityX[30][cx] = 8.0f;
    // This cell starts at x 160, so the first line must end at 159. If it went on, the downward
    // air of column 40 would take it through (160, 132), which has to stay black. The other line
    // runs down x 162 from its own centre.
    sim.wallMap[30][40] = WL_STRM;
    for (int cy = 30; cy < kCellsHigh; cy++)
    {
        sim.airVelocityX[cy][40] = 0.0f;
        sim.airVelocityY[cy][40] = 8.0f; // would turn the first line downwards if it went on
    }
    scene.renderer->PaintWalls();

    EXPECT_EQ(scene.Pixel(100, 42), Grey(63));
    EXPECT_EQ(scene.Pixel(611, 42), Grey(63));
    EXPECT_EQ(scene.Pixel(612, 42), 0u) << "the line stops at the field's edge";
    EXPECT_EQ(scene.Pixel(159, 122), Grey(63)) << "the line reaches the other streamline's cell";
    EXPECT_EQ(scene.Pixel(160, 132), 0u) << "and ends there";
    EXPECT_EQ(scene.Pixel(162, 132), Grey(63)) << "the other streamline runs down from its own centre";
}

TEST(WallLayer, StreamlineThroughBrokenAirEnds)
{
    Scene scene;
    scene.sim->wallMap[10][10] = WL_STRM;
    scene.sim->airVelocityX[10][10] = kNaN;
    // This second line has no pixel check: what counts is that PaintWalls copes with a step of
    // that size and returns.
    scene.sim->wallMap[20][20] = WL_STRM;
    scene.sim->airVelocityY[20][20] = 1e30f;
    scene.renderer->PaintWalls();
    EXPECT_NE(scene.Pixel(42, 42), 0u) << "the first step is drawn, then the line leaves the field";
}

TEST(AirMapLayer, EachViewColoursTheCell)
{
    struct Case
    {
        uint32_t displayMode;
        float pressure, velocityX, velocityY, heat;
        uint32_t expected;
    };
    // Pressure counts 255 / 8 a unit, cut at 255, red when positive and blue when negative: 4
    // gives 127. Velocity puts the size of X in red, pressure in green and the size of Y in blue:
    // 2, 1 and 8 give 63, 31 and 255. Where two views are set together one wins: pressure over
    // velocity, and velocity over AltAir. NaN pressure must come out black, and a heat of 1e30
    // must still give a proper colour.
    const Case cases[] = {
        {DisplayLayer::Pressure, 4, 0, 0, 0, Rgb(127, 0, 0)},
        {DisplayLayer::Pressure, -8, 0, 0, 0, Rgb(0, 0, 255)},
        {DisplayLayer::Pressure, 0, 5, 5, 0, 0},
        {DisplayLayer::Pressure, 300, 0, 0, 0, Rgb(255, 0, 0)},
        {DisplayLayer::Pressure, kNaN, 0, 0, 0, 0},
        {DisplayLayer::Velocity, 1, -2, 8, 0, Rgb(63, 31, 255)},
        {DisplayLayer::Velocity | DisplayLayer::Pressure, 4, -2, 8, 0, Rgb(127, 0, 0)},
        {DisplayLayer::AirHeat, 4, 4, 4, 0, Rgb(30, 0, 178)},
        {DisplayLayer::AirHeat, 0, 0, 0, 1e30f, Rgb(178, 0, 148)},
        {DisplayLayer::AltAir, -4, 12, -10, 0, Rgb(254, 255, 255)},
        {DisplayLayer::AltAir, 8, 0, 0, 0, Rgb(127, 0, 0)},
        {DisplayLayer::AltAir, 0, 0, 0, 0, 0},
        {DisplayLayer::AltAir | DisplayLayer::Velocity, 1, -2, 8, 0, Rgb(63, 31, 255)},
    };
    for (const Case& test : cases)
    {
        Scene scene;
        // Grey 9 is not among the expected colours, so a cell the map skipped can be told from one
        // it painted black.
        FillScreen(scene, Grey(9));
        Simulation& sim = *scene.sim;
        // The AirHeat cases need this; without it no map is drawn, as the next test checks.
        sim.ambientHeatEnable = 1;
        sim.pressure[5][7] = test.pressure;
        sim.airVelocityX[5][7] = test.velocityX;
        sim.airVelocityY[5][7] = test.velocityY;
        sim.ambientHeat[5][7] = test.heat;
        scene.renderer->ReplaceDisplayModes({test.displayMode});
        scene.renderer->PaintAirMaps();
        std::vector<Legend> legend = {{'#', test.expected}};
        EXPECT_EQ(CellPicture(scene, 7, 5, legend), std::vector<std::string>(4, "####"))
            << "mode " << test.displayMode << " pressure " << test.pressure;
        // This pixel is the last column of cell 6, whose maps the case did not touch.
        EXPECT_NE(scene.Pixel(27, 20), Grey(9)) << "the map covers the whole field";
        EXPECT_EQ(scene.Pixel(612, 0), Grey(9)) << "the tool column is not part of the map";
    }
}

TEST(AirMapLayer, NoMapWithoutAnAirViewOrWithAirHeatWhileAmbientHeatIsOff)
{
    // The last list checks that AirHeat does not fall back to the pressure view when ambient heat
    // is off.
    const std::vector<uint32_t> lists[] = {
        {DisplayLayer::Persistent},
        {DisplayLayer::AirHeat},
        {DisplayLayer::AirHeat | DisplayLayer::Pressure},
    };
    for (const std::vector<uint32_t>& list : lists)
    {
        Scene scene;
        FillScreen(scene, Grey(9));
        // Would show as full red if a pressure view were drawn after all.
        scene.sim->pressure[0][0] = 8;
        scene.renderer->ReplaceDisplayModes(list);
        scene.renderer->PaintAirMaps();
        EXPECT_EQ(scene.Pixel(0, 0), Grey(9)) << "mode " << list[0];
        EXPECT_EQ(scene.Pixel(300, 300), Grey(9));
    }
}

TEST(AirMapLayer, SpotlightDimsTheMap)
{
    Scene scene;
    scene.sim->pressure[0][0] = 8;
    scene.renderer->spotlightElement = 3;
    scene.renderer->ReplaceDisplayModes({DisplayLayer::Pressure});
    scene.renderer->PaintAirMaps();
    // Pressure 8 gives 255, and 255 / 10 is 25.
    EXPECT_EQ(scene.Pixel(3, 3), Rgb(25, 0, 0));
}

TEST(GravityFieldLayer, MarksFourStepsAgainstThePull)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    Simulation& sim = *scene.sim;
    // A pull of 4 to the right puts the marks to the left, half the pull apart: from x 40 they
    // fall on 38, 36, 34 and 32. The start itself and a fifth step at 30 stay black.
    sim.gravityX[10][10] = 4.0f;
    sim.gravityX[20][20] = 0.001f; // too weak to show
    sim.gravityY[20][20] = -0.001f;
    // No pixel of this cell or of the NaN one is checked: they are here so that painting has to
    // cope with positions that cannot be on the screen.
    sim.gravityX[30][30] = 1e30f; // far off the screen, saturating
    sim.gravityY[40][40] = kNaN;
    renderer.PaintGravityField();
    EXPECT_EQ(scene.Pixel(38, 40), 0u) << "nothing until the field is shown";

    renderer.gravityFieldShown = true;
    renderer.PaintGravityField();
    for (int x : {38, 36, 34, 32})
        EXPECT_EQ(scene.Pixel(x, 40), Grey(79)) << x;
    for (int x : {40, 39, 37, 30})
        EXPECT_EQ(scene.Pixel(x, 40), 0u) << x;
    EXPECT_EQ(scene.Pixel(80, 80), 0u);
}

TEST(GravityFieldLayer, StrongPullSaturatesWhite)
{
    Scene scene;
    scene.renderer->gravityFieldShown = true;
    // An upward pull marks downwards: half of 200 below y 40 puts the first mark at y 140.
    scene.sim->gravityY[10][10] = -200.0f;
    scene.renderer->PaintGravityField();
    EXPECT_EQ(scene.Pixel(40, 140), Grey(255));
}

TEST(FireLayer, OneCellSpreadsThroughTheKernel)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    renderer.fireRed[10][10] = 255;
    renderer.fireGreen[10][10] = 100;
    // An old green value shows that the glow is added: the old value counts 255 parts in 256, and
    // the sum is capped at 255.
    scene.canvas->pixels[45 * kScreenWidth + 45] = Rgb(0, 100, 0);
    // The kernel covers 12 pixels each way, from 36 to 47, so (41, 41) takes its row 5, column 5.
    // There 255 * 193 = 49215, and >> 8 gives 192, while 100 * 193 gives 75.
    renderer.PaintFire();
    // The kernel's top-left weight lands at (36, 36).
    EXPECT_EQ(scene.Pixel(41, 41), Rgb(192, 75, 0)) << "weight 193";
    EXPECT_EQ(scene.Pixel(40, 40), Rgb(140, 55, 0)) << "weight 141";
    int weight = renderer.fireKernel[9][9];
    EXPECT_EQ(scene.Pixel(45, 45),
              Rgb((255 * weight) >> 8, std::min(255, (100 * 255 + 100 * weight) >> 8), 0))
        << "added over what was there";
    EXPECT_EQ(scene.Pixel(36, 36), 0u) << "weight 0";
    EXPECT_EQ(scene.Pixel(47, 47), 0u) << "the last row and column weigh nothing";
    EXPECT_EQ(scene.Pixel(48, 44), 0u);
}

// A cell of the fire maps with its channel values, noted apart from the renderer because PaintFire
// fades the maps once it has drawn them.
struct BurningCell
{
    int cx, cy, red, green, blue;
};

// What the glow of the burning cells, listed in row order, adds over the pixel at (x, y): each cell's
// kernel, whose top-left corner lies a cell above and to the left of it, in turn.
uint32_t GlowOver(const Renderer& renderer, const std::vector<BurningCell>& burning, uint32_t pixel, int x,
                  int y)
{
    int red = RedOf(pixel), green = GreenOf(pixel), blue = BlueOf(pixel);
    for (const BurningCell& cell : burning)
    {
        // For cell (11, 10) the pixel (45, 45) gives row 45 - 36 = 9 and column 45 - 40 = 5.
        int row = y - (cell.cy - 1) * kCellSize, column = x - (cell.cx - 1) * kCellSize;
        if (row < 0 || row >= Renderer::kFireKernelSize || column < 0 || column >= Renderer::kFireKernelSize)
            continue;
        // Taken from the renderer's own kernel, so the expected glow follows the scale it was
        // built with.
        int weight = renderer.fireKernel[row][column];
        // Each addition drops a fraction in its shift, so the cells must come in the renderer's
        // order for the last bit to agree.
        red = AccumulateChannel(cell.red, red, weight);
        green = AccumulateChannel(cell.green, green, weight);
        blue = AccumulateChannel(cell.blue, blue, weight);
    }
    return Rgb(red, green, blue);
}

// Weights up to 257 keep every fire value times weight within 16 bits; larger ones take another way
// through the glow, which must add the same: each burning cell in row order, over what is there.
TEST(FireLayer, KernelsOfAnyWeightAddTheirGlowOverThePixel)
{
    // Three neighbours whose kernels overlap, with zeros in some channels, sorted by cy and then
    // cx as GlowOver needs them.
    const std::vector<BurningCell> burning = {{10, 10, 255, 100, 0}, {11, 10, 3, 0, 0}, {10, 11, 0, 0, 7}};
    auto background = [](int x, int y) { return Rgb((x * 37) & 255, (y * 11) & 255, 200); };
    // 255 * 257 = 65535 is the largest such product that fits 16 bits; 255 * 258 = 65790 does not.
    for (float scale : {1.0f, 1.33f, 1.34f, 3.0f})
    {
        // The maps are faded after a PaintFire, so a scale cannot reuse the scene of the one
        // before.
        Scene scene;
        Renderer& renderer = *scene.renderer;
        renderer.BuildFireKernel(scale);
        for (const auto& cell : burning)
        {
            renderer.fireRed[cell.cy][cell.cx] = static_cast<uint8_t>(cell.red);
            renderer.fireGreen[cell.cy][cell.cx] = static_cast<uint8_t>(cell.green);
            renderer.fireBlue[cell.cy][cell.cx] = static_cast<uint8_t>(cell.blue);
        }
        // The three kernels reach from 36 to 51; the square adds four pixels on each side to show
        // that nothing spills over.
        for (int y = 32; y < 56; y++)
            for (int x = 32; x < 56; x++)
                scene.canvas->pixels[y * kScreenWidth + x] = background(x, y);
        renderer.PaintFire();
        // The canvas now holds the result, so the old pixel is worked out again from its
        // coordinates. ASSERT stops at the first wrong pixel.
        for (int y = 32; y < 56; y++)
            for (int x = 32; x < 56; x++)
                ASSERT_EQ(scene.Pixel(x, y), GlowOver(renderer, burning, background(x, y), x, y))
                    << scale << " at " << x << ", " << y;
    }
}

// A field burning nearly everywhere glows in bands of rows at once; every pixel must still take the
// glows of the cells around it in their row order, up to the screen's edges below and to the right.
TEST(FireLayer, AFieldAlightEverywhereGlowsAsCellByCell)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    // Filled with cx rising in each row, so the check below can gather neighbours in row order
    // without sorting.
    std::vector<std::vector<BurningCell>> cellRows(kCellsHigh);
    // A fixed start and unsigned arithmetic, which wraps by definition, give the same field in
    // each run.
    uint32_t state = 12345;
    for (int cy = 0; cy < kCellsHigh; cy++)
        for (int cx = 0; cx < kCellsWide; cx++)
        {
            state = state * 1103515245u + 12345u;
            // One cell in eight stays dark, so that cells are skipped as well as taken.
            if ((state >> 28) % 8 == 0)
                continue;
            // Blue is at least 1, so a cell in the list burns even where red and green come out 0.
            BurningCell cell{cx, cy, static_cast<int>((state >> 8) & 255),
                             static_cast<int>((state >> 16) & 127), 1 + static_cast<int>((state >> 4) & 63)};
            renderer.fireRed[cy][cx] = static_cast<uint8_t>(cell.red);
            renderer.fireGreen[cy][cx] = static_cast<uint8_t>(cell.green);
            renderer.fireBlue[cy][cx] = static_cast<uint8_t>(cell.blue);
            cellRows[cy].push_back(cell);
        }
    auto background = [](int x, int y) { return Rgb((x * 13) & 127, (y * 7) & 255, (x + y) & 63); };
    for (int y = 0; y < kScreenHeight; y++)
        for (int x = 0; x < kScreenWidth; x++)
            scene.canvas->pixels[y * kScreenWidth + x] = background(x, y);
    renderer.PaintFire();
    // Covers the whole screen, not just the field. At x 612 the column is 153, one past the last
    // cell, whose kernel still reaches up to x 615; beyond that the background must be untouched.
    for (int y = 0; y < kScreenHeight; y++)
        for (int x = 0; x < kScreenWidth; x++)
        {
            std::vector<BurningCell> near;
            // A kernel reaches one cell beyond its own on each side, so cells further than one
            // step away cannot touch the pixel. The clamping keeps the index within cellRows, and
            // well below the field the range is empty.
            for (int cy = std::max(y / kCellSize - 1, 0); cy <= std::min(y / kCellSize + 1, kCellsHigh - 1);
                 cy++)
                for (const BurningCell& cell : cellRows[cy])
                    if (std::abs(cell.cx - x / kCellSize) <= 1)
                        near.push_back(cell);
            ASSERT_EQ(scene.Pixel(x, y), GlowOver(renderer, near, background(x, y), x, y)) << x << ", " << y;
        }
}

TEST(FireLayer, SpotlightHalvesTheKernelAndFieldCornerIsClipped)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    // Halving 193 gives 96, and 255 * 96 >> 8 is 95.
    renderer.spotlightElement = 1;
    renderer.fireRed[10][10] = 255;
    // The kernel of this cell would start at (-4, -4), so its first four rows and columns have to
    // be cut off. Pixel (1, 1) takes the same weight as (41, 41) does from cell (10, 10).
    renderer.fireBlue[0][0] = 255;
    renderer.PaintFire();
    EXPECT_EQ(scene.Pixel(41, 41), Rgb(95, 0, 0));
    EXPECT_EQ(scene.Pixel(1, 1), Rgb(0, 0, 95));
}

TEST(FireLayer, MapsSpreadAndFadeFrameByFrame)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    renderer.fireRed[0][0] = 255;
    renderer.fireGreen[0][100] = 4;
    renderer.fireBlue[10][10] = 255;
    // The glow is drawn from the old values before the fade, so what the maps hold afterwards
    // belongs to the next frame.
    renderer.PaintFire();
    EXPECT_EQ(renderer.fireRed[0][0], 123) << "alone in the corner: 8 * 255 >> 4, less 4";
    EXPECT_EQ(renderer.fireGreen[0][100], 0) << "4 is too little to last";
    // Cells above and to the left are decayed first and feed their new values into the next ones.
    const struct
    {
        // Traced from 255 at (10, 10): (9, 9) gets 255 >> 4 = 15, less 4 is 11. (10, 9) also sees
        // that new 11, so 266 >> 4 = 16 gives 12. At (10, 10) the sum is 8 * 255 + 11 + 12 + 12 +
        // 13 = 2088, and 2088 >> 4 = 130 gives 126.
        int cx, cy, value;
    } spread[] = {{9, 9, 11},  {10, 9, 12}, {11, 9, 12}, {12, 9, 0},  {9, 10, 13}, {10, 10, 126},
                  {11, 10, 5}, {12, 10, 0}, {9, 11, 4},  {10, 11, 5}, {11, 11, 4}, {10, 12, 0}};
    for (const auto& cell : spread)
        EXPECT_EQ(renderer.fireBlue[cell.cy][cell.cx], cell.value) << cell.cx << ", " << cell.cy;

    int previous = renderer.fireBlue[10][10];
    int frames = 1;
    // The limit of 100 frames ends the loop if the fade stalls, and the strict comparison asks for
    // a drop in each frame.
    while (renderer.fireBlue[10][10] && frames < 100)
    {
        renderer.PaintFire();
        frames++;
        EXPECT_LT(renderer.fireBlue[10][10], previous);
        previous = renderer.fireBlue[10][10];
    }
    EXPECT_LT(frames, 100);
    // The loop above watches a single cell of one channel; these frames give its neighbours and
    // the other maps time to die out.
    for (int i = 0; i < 200; i++)
        renderer.PaintFire();
    for (int cy = 0; cy < kCellsHigh; cy++)
        for (int cx = 0; cx < kCellsWide; cx++)
            ASSERT_EQ(renderer.fireRed[cy][cx] | renderer.fireGreen[cy][cx] | renderer.fireBlue[cy][cx], 0);
}

// The decay works a row at a time and skips rows with no fire in or beside them; on sparse and dense
// random maps, over many frames, it must give what the rule gives one cell at a time.
TEST(FireLayer, DecayMatchesTheRuleCellByCellOnRandomMaps)
{
    using FireMap = uint8_t[kCellsHigh][kCellsWide];
    // Works in place and in row order, so the cells above and to the left already hold their new
    // values when they are summed. Writing to a second map would give other numbers.
    auto decayCellByCell = [](FireMap& map)
    {
        for (int cy = 0; cy < kCellsHigh; cy++)
            for (int cx = 0; cx < kCellsWide; cx++)
            {
                int sum = 8 * map[cy][cx];
                // Neighbours beyond the edge add nothing while the divisor stays 16, so cells at
                // the border fade faster.
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++)
                        if ((dx || dy) && cy + dy >= 0 && cy + dy < kCellsHigh && cx + dx >= 0 &&
                            cx + dx < kCellsWide)
                            sum += map[cy + dy][cx + dx];
                // The weights add up to 16, so the shifted sum is at most 255 and the result at
                // most 251. Testing before subtracting keeps small sums from going negative and
                // wrapping round to a bright value in the byte.
                map[cy][cx] = static_cast<uint8_t>((sum >> 4) < 5 ? 0 : (sum >> 4) - 4);
            }
    };
    uint32_t state = 2024;
    auto next = [&state]
    {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so they are dropped.
        return state >> 8;
    };
    // These count writes per channel, not burning cells: a place hit twice is overwritten, and a
    // value may be 0. 14688 is 153 * 96, as many writes as the field has cells.
    for (int density : {1, 40, 400, 14688})
    {
        Scene scene;
        Renderer& renderer = *scene.renderer;
        FireMap expected[3];
        // Pointers to whole maps let one loop handle the three channels.
        FireMap* maps[3] = {&renderer.fireRed, &renderer.fireGreen, &renderer.fireBlue};
        for (int channel = 0; channel < 3; channel++)
        {
            // The array starts without values, and the random writes below do not reach every
            // cell.
            std::fill_n(&expected[channel][0][0], kCellsHigh * kCellsWide, 0);
            for (int i = 0; i < density; i++)
                expected[channel][next() % kCellsHigh][next() % kCellsWide] = static_cast<uint8_t>(next());
            // Both sides start from the same bytes, so the order in which the next() calls above
            // are evaluated does not matter.
            std::copy_n(&expected[channel][0][0], kCellsHigh * kCellsWide, &(*maps[channel])[0][0]);
        }
        for (int frame = 0; frame < 8; frame++)
        {
            // One PaintFire is one step of decay, matched below by one decayCellByCell for each
            // channel; an extra call on either side would put the two out of step.
            renderer.PaintFire();
            for (int channel = 0; channel < 3; channel++)
            {
                decayCellByCell(expected[channel]);
                for (int cy = 0; cy < kCellsHigh; cy++)
                    for (int cx = 0; cx < kCellsWide; cx++)
                        ASSERT_EQ((*maps[channel])[cy][cx], expected[channel][cy][cx])
                            << "density " << density << ", frame " << frame << ", channel " << channel
                            << " at " << cx << ", " << cy;
            }
        }
    }
}

TEST(FireLayer, NothingWithoutAFireLayer)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    // Without a fire layer the maps must stay as they are too: the 200 neither glows nor fades.
    renderer.ReplaceRenderModes({RenderLayer::Point});
    renderer.fireRed[10][10] = 200;
    renderer.PaintFire();
    EXPECT_EQ(renderer.fireRed[10][10], 200);
    EXPECT_EQ(scene.Pixel(41, 41), 0u);
}

TEST(FlashLayer, FadesWithItsIntensity)
{
    struct Case
    {
        int intensity;
        uint32_t expected; // over 0x404040
    };
    // From 40 upwards the flash is at full strength, and at 0 or below it leaves the screen alone.
    // At 20 red falls to 61, below the 64 under it, so the flash blends with the screen and does
    // not just add to it.
    const Case cases[] = {
        {1000, Rgb(76, 98, 132)}, {100, Rgb(76, 98, 132)}, {40, Rgb(76, 98, 132)}, {20, Rgb(61, 75, 98)},
        {1, Rgb(63, 64, 65)},     {0, Grey(64)},           {-7, Grey(64)},
    };
    Scene scene;
    for (const Case& test : cases)
    {
        // The flash mixes with what is on the screen, so the grey has to be restored for each
        // case.
        FillScreen(scene, Grey(64));
        scene.sim->flashIntensity = test.intensity;
        scene.renderer->PaintFlash();
        EXPECT_EQ(scene.Pixel(0, 0), test.expected) << test.intensity;
        EXPECT_EQ(scene.Pixel(611, 383), test.expected) << test.intensity;
        // The flash ends with the field: x 612 and y 384 are the first pixels outside it.
        EXPECT_EQ(scene.Pixel(612, 383), Grey(64));
        EXPECT_EQ(scene.Pixel(611, 384), Grey(64));
    }
    scene.renderer->ReplaceRenderModes({RenderLayer::Fire, RenderLayer::Spark});
    FillScreen(scene, Grey(64));
    scene.sim->flashIntensity = 100;
    scene.renderer->PaintFlash();
    EXPECT_EQ(scene.Pixel(0, 0), Grey(64)) << "no flash without an effect layer";
}

TEST(GravityMaskLayer, ShadesMaskedCellsWithAGoldDiagonal)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    // Gravity acts in the open cells; a fresh field is open everywhere.
    std::fill_n(&scene.sim->gravity->mask[0][0], kCellsWide * kCellsHigh, 0u);
    // The cell holding kMaskOpen is the one that gets shaded, and those holding 0 stay black. Row
    // 2, column 3 covers x 12 to 15 and y 8 to 11.
    scene.sim->gravity->mask[2][3] = NewtonianGravity::kMaskOpen;
    renderer.PaintGravityMask();
    EXPECT_EQ(scene.Pixel(13, 9), 0u) << "nothing until the mask is shown";
    renderer.gravityMaskShown = true;
    renderer.PaintGravityMask();
    std::vector<Legend> legend = {{'o', Rgb(119, 93, 0)}, {'-', Grey(15)}, {'.', 0}};
    EXPECT_EQ(CellPicture(scene, 3, 2, legend), (std::vector<std::string>{"o---", "-o--", "--o-", "---o"}));
    EXPECT_EQ(CellPicture(scene, 4, 2, legend), std::vector<std::string>(4, "...."));
}

TEST(WarpLayer, AddsTheDisplacedWarpFrame)
{
    Scene scene;
    Renderer& renderer = *scene.renderer;
    Simulation& sim = *scene.sim;
    uint32_t* frame = renderer.warpBuffer.get();
    // With no pull the two frames simply add up: 10 + 1, 20 + 2 and 30 + 3.
    std::fill_n(frame, kScreenWidth * kScreenHeight, Rgb(10, 20, 30));
    FillScreen(scene, Rgb(1, 2, 3));
    scene.canvas->pixels[50 * kScreenWidth + 50] = Rgb(250, 250, 250);
    // Pulled right by 4 in the cells of row 20: red and green come from 3 pixels left, blue from 4.
    for (int cx = 0; cx < kCellsWide; cx++)
        sim.gravityX[20][cx] = 4.0f;
    // The two source pixels hold different channels, so a channel read from the wrong one would
    // come out as the bare background. For (100, 82) the sum is 0x70 + 1, 0x80 + 2 and 0x90 + 3.
    frame[82 * kScreenWidth + 97] = Rgb(0x70, 0x80, 0);
    frame[82 * kScreenWidth + 96] = Rgb(0, 0, 0x90);
    // In these three cells the source is not a place in the field, so their pixels must keep the
    // background and nothing may be read outside the frame.
    sim.gravityY[30][30] = kNaN;
    sim.gravityX[31][31] = -1e30f;
    sim.gravityY[32][32] = 382.0f; // the sources land above the field
    renderer.PaintWarp();

    EXPECT_EQ(scene.Pixel(5, 5), Rgb(11, 22, 33)) << "no pull: the same pixel";
    EXPECT_EQ(scene.Pixel(50, 50), Rgb(255, 255, 255)) << "each channel capped";
    EXPECT_EQ(scene.Pixel(0, 5), Rgb(1, 2, 3)) << "column 0 has no source";
    EXPECT_EQ(scene.Pixel(5, 0), Rgb(1, 2, 3)) << "row 0 has no source";
    EXPECT_EQ(scene.Pixel(612, 5), Rgb(1, 2, 3)) << "the tool column is not warped";
    EXPECT_EQ(scene.Pixel(100, 82), Rgb(0x71, 0x82, 0x93));
    // From x 1, going 3 and 4 pixels left gives -2 and -3. Without a check these would land at the
    // end of the row above in the flat buffer.
    EXPECT_EQ(scene.Pixel(1, 82), Rgb(1, 2, 3)) << "sources left of the field";
    EXPECT_EQ(scene.Pixel(121, 121), Rgb(1, 2, 3));
    EXPECT_EQ(scene.Pixel(125, 125), Rgb(1, 2, 3));
    EXPECT_EQ(scene.Pixel(129, 129), Rgb(1, 2, 3));
}
