/*
 * Checks how the decoration tool changes the colour stored in particles, by stamp, line, fill and
 * box. Each test places stone with a known decoration, applies a tool made for one mode and reads
 * the particles' dcolour back. Stamps blend with the old colour, whereas fill also depends on the
 * pixels of the canvas, which the tests paint by hand instead of rendering a frame.
 */
#include "screens/game/tools/DecorationTool.h"
#include "physics/SimulationFixture.h"
#include "physics/tables/ElementIds.h"
#include "render/field/Renderer.h"
#include "screens/game/brushes/EllipseBrush.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// Colours are packed as alpha, red, green, blue from the top byte down, so this is an opaque grey
// with each channel at 128.
constexpr uint32_t kGrey = 0xFF808080;

class DecorationToolTest : public SimulationFixture
{
protected:
    void SetUp() override
    {
        // Comes first because the renderer below is built over the simulation.
        SimulationFixture::SetUp();
        canvas = std::make_unique<Canvas>();
        // Fill compares drawn pixels, so the canvas starts out all zero and holds just what a test
        // paints on it.
        std::fill_n(canvas->pixels, kScreenWidth * kScreenHeight, 0u);
        renderer = std::make_unique<Renderer>(canvas.get(), sim.get());
        // With radius 0 the brush covers a single cell, so a stamp changes one particle.
        dot.SetRadius(ui::Vec2i(0, 0));
    }
    std::unique_ptr<DecorationTool> MakeTool(int mode, ui::Colour colour)
    {
        auto tool = std::make_unique<DecorationTool>(renderer.get(), mode, "", "", 0, 0, 0, "");
        tool->colour = colour;
        return tool;
    }
    // A row of grey-decorated stone from (left, y) to (right, y).
    void PlaceDecoratedRow(int left, int right, int y, uint32_t colour = kGrey)
    {
        for (int x = left; x <= right; x++)
        {
            sim->particles[Place(PT_STNE, x, y)].dcolour = colour;
        }
    }
    uint32_t Decoration(int x, int y) { return ParticleAt(x, y).dcolour; }
    // Paints the rectangle of the renderer's last frame in one colour.
    void DrawnRectangle(int left, int top, int right, int bottom, uint32_t colour)
    {
        for (int y = top; y <= bottom; y++)
        {
            // The right edge belongs to the rectangle while the end of std::fill does not, hence
            // the + 1.
            std::fill(canvas->pixels + y * kScreenWidth + left, canvas->pixels + y * kScreenWidth + right + 1,
                      colour);
        }
    }
    // x positions of the row whose decoration equals colour, as a picture.
    std::string RowPicture(int left, int right, int y, uint32_t colour)
    {
        // Character n stands for x = left + n, so in a picture starting at 5 the sixth character
        // is x = 10.
        std::string picture;
        for (int x = left; x <= right; x++)
        {
            picture += Decoration(x, y) == colour ? '#' : '.';
        }
        return picture;
    }

    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<Renderer> renderer;
    Brush dot;
};
} // namespace

TEST_F(DecorationToolTest, EachModeOfAStampBlendsAsItsTableSays)
{
    // Add gives 128 + 1.92, rounded to 130 (0x82). Subtract gives 128 - 1.92, rounded to 126
    // (0x7E). Multiply and divide move red by one step, up and down.
    const struct
    {
        int mode;
        uint32_t expected;
    } cases[] = {
        {DecorSet, 0xC0FF0000}, // the tool colour with its own alpha
        {DecorAdd, 0xFF828080}, // red + 255/255 * 192/255 * 0.01 of 255, about 1.9
        {DecorSubtract, 0xFF7E8080}, {DecorMultiply, 0xFF818080},
        {DecorDivide, 0xFF7F8080},   {DecorClear, 0x00000000},
    };
    PlaceDecoratedRow(10, 10, 10);
    for (const auto& blend : cases)
    {
        // Puts the grey back before each mode, since a blend starts from the colour already there.
        sim->particles[IndexAt(10, 10)].dcolour = kGrey;
        MakeTool(blend.mode, ui::Colour(255, 0, 0, 192))->ApplyPoint(sim.get(), &dot, {10, 10});
        EXPECT_EQ(Decoration(10, 10), blend.expected) << "mode " << blend.mode;
    }
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(DecorationToolTest, RepeatedAddStampsBuildUpUntilTheChannelSaturates)
{
    PlaceDecoratedRow(10, 10, 10);
    std::unique_ptr<DecorationTool> add = MakeTool(DecorAdd, ui::Colour(255, 0, 0, 255));
    add->ApplyPoint(sim.get(), &dot, {10, 10});
    // At full alpha a stamp adds 0.01 * 255 = 2.55, so 128 becomes 131 (0x83).
    EXPECT_EQ(Decoration(10, 10), 0xFF838080u);
    for (int stamp = 0; stamp < 100; stamp++)
    {
        // A line whose ends coincide stamps the same cell again. Red has 124 left to climb, so a
        // hundred rounds are more than enough, and it must stop at 255 without wrapping round.
        add->ApplyLine(sim.get(), &dot, {10, 10}, {10, 10}, true);
    }
    EXPECT_EQ(Decoration(10, 10), 0xFFFF8080u);
}

TEST_F(DecorationToolTest, SmudgeTakesTheAverageOfTheDecoratedParticlesAround)
{
    for (int y = 18; y <= 22; y++)
    {
        PlaceDecoratedRow(18, 22, y, 0xFF0000F0);
    }
    // Clears the middle of the 5 by 5 block, leaving 24 decorated neighbours. The blue of 0xF0
    // must come out undiluted, so undecorated cells may not count in the average.
    sim->particles[IndexAt(20, 20)].dcolour = 0;
    MakeTool(DecorSmudge, ui::Colour(255, 255, 255, 255))->ApplyPoint(sim.get(), &dot, {20, 20});
    // An undecorated particle fades in: its alpha ends three below the average.
    EXPECT_EQ(Decoration(20, 20), 0xFC0000F0u);
}

TEST_F(DecorationToolTest, FillSetsThePlainColourOverTheRegionDrawnAlike)
{
    DrawnRectangle(10, 10, 19, 19, 0x404040);
    DrawnRectangle(20, 10, 29, 19, 0x4A4A4A); // within 15 of the first only per channel, 30 in all
    for (int mode : {DecorAdd, DecorSubtract, DecorMultiply, DecorDivide, DecorSmudge, DecorSet})
    {
        // The previous mode has recoloured part of the row, so the field is rebuilt for each mode.
        // The canvas keeps its two rectangles throughout.
        sim->Clear();
        PlaceDecoratedRow(5, 34, 15);
        MakeTool(mode, ui::Colour(255, 0, 0, 200))->ApplyFill(sim.get(), &dot, {12, 15});
        // The ten marks are x = 10 to 19, the first rectangle. Each mode in the list gives the
        // plain tool colour, with alpha 200 as 0xC8, instead of a blend.
        EXPECT_EQ(RowPicture(5, 34, 15, 0xC8FF0000), ".....##########...............") << "mode " << mode;
        EXPECT_EQ(RowPicture(5, 34, 15, kGrey), "#####..........###############") << "mode " << mode;
    }
    MakeTool(DecorClear, ui::Colour(255, 0, 0, 200))->ApplyFill(sim.get(), &dot, {25, 15});
    // Starting at x = 25, the fill clears 20 to 29, the second rectangle, and stops at the border
    // with the first.
    EXPECT_EQ(RowPicture(5, 34, 15, 0), "...............##########.....");
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(DecorationToolTest, BoxIgnoresTheBrush)
{
    EllipseBrush large;
    large.SetRadius(ui::Vec2i(20, 20));
    PlaceDecoratedRow(0, 40, 30);
    std::unique_ptr<DecorationTool> clear = MakeTool(DecorClear, ui::Colour());
    clear->ApplyRect(sim.get(), &large, {10, 30}, {14, 30});
    // Passes a null brush and the corners in reverse order. The box still spans x 20 to 24 and y
    // 29 to 31, which takes in row 30.
    clear->ApplyRect(sim.get(), nullptr, {24, 31}, {20, 29});
    // Two runs of exactly five cells: a brush of radius 20 applied along the first box would have
    // cleared far more of the row.
    EXPECT_EQ(RowPicture(0, 40, 30, 0), "..........#####.....#####................");
    EXPECT_FIELD_CONSISTENT(*sim);
}
