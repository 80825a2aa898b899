/*
 * Clicks on and beside signs and checks which sign window the tool asks for. The tool opens
 * windows through a SignWindowOpener, so a recording one notes the sign index and position of each
 * request, with -1 standing for a new sign. The button picture is checked pixel by pixel and needs
 * no simulation.
 */
#include "screens/game/tools/SignTool.h"
#include "physics/SimulationFixture.h"
#include "physics/painting/Brush.h"
#include "render/PixelBuffer.h"
#include "screens/game/tools/SignWindowOpener.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct OpenedWindow
{
    int signIndex;
    ui::Vec2i position;
};

class RecordingOpener : public SignWindowOpener
{
public:
    // Only the index and position are kept; the tool and simulation pointers are left unused.
    void OpenSignWindow(SignTool*, Simulation*, int signIndex, ui::Vec2i position) override
    {
        opened.push_back({signIndex, position});
    }
    std::vector<OpenedWindow> opened;
};

class SignToolTest : public SimulationFixture
{
protected:
    RecordingOpener opener;
    // Takes the address of opener, which therefore has to be declared first.
    SignTool tool{&opener};
    Brush brush;
};
} // namespace

TEST_F(SignToolTest, ClickOnASignEditsItAndElsewherePlacesANewOne)
{
    // A left-justified sign at (100, 100): its box starts at (100, 82) and is 15 high.
    sim->signs.emplace_back("first", 300, 300, 0);
    sim->signs.emplace_back("hello", 100, 100, 0);
    int x, y, w, h;
    // The box depends on the text as displayed, so the click points are computed from it and not
    // written as constants.
    sim->signs[1].Bounds(sim->signs[1].DisplayText(sim.get()), &x, &y, &w, &h);
    // Inside means strictly between the edges: with y = 82 and h = 15 the rows 83 to 96 hit, while
    // 97 misses.
    const struct
    {
        ui::Vec2i click;
        int expectedIndex;
    } cases[] = {
        {{x + 1, y + 1}, 1},  {{x + w - 1, y + h - 1}, 1},
        {{x, y + 1}, -1}, // the box's edges are outside it
        {{x + 1, y + h}, -1}, {{50, 50}, -1},
    };
    for (const auto& click : cases)
    {
        tool.ApplyClick(sim.get(), &brush, click.click);
        // back() on an empty vector is undefined, so the test stops here if no window was asked
        // for.
        ASSERT_FALSE(opener.opened.empty());
        EXPECT_EQ(opener.opened.back().signIndex, click.expectedIndex)
            << click.click.X << "," << click.click.Y;
        EXPECT_EQ(opener.opened.back().position, click.click);
    }
    // Strokes do not open it.
    size_t opened = opener.opened.size();
    tool.ApplyPoint(sim.get(), &brush, {x + 1, y + 1});
    tool.ApplyLine(sim.get(), &brush, {x + 1, y + 1}, {50, 50}, true);
    tool.ApplyRect(sim.get(), &brush, {x + 1, y + 1}, {50, 50});
    EXPECT_EQ(opener.opened.size(), opened);
}

TEST_F(SignToolTest, AFullFieldOffersNoNewSignButStillEditsOne)
{
    // Sixteen signs are the limit. The first click misses them all and would ask for a new one;
    // the second hits sign 3 and still opens it.
    for (int sign = 0; sign < 16; sign++)
    {
        sim->signs.emplace_back("s", 20 + 30 * sign, 200, 0);
    }
    tool.ApplyClick(sim.get(), &brush, {10, 10});
    EXPECT_TRUE(opener.opened.empty());
    int x, y, w, h;
    sim->signs[3].Bounds(sim->signs[3].DisplayText(sim.get()), &x, &y, &w, &h);
    tool.ApplyClick(sim.get(), &brush, {x + 1, y + 1});
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].signIndex, 3);

    // Without an opener a click on a sign does nothing, yet the button picture can still be drawn.
    SignTool withoutWindow(nullptr);
    withoutWindow.ApplyClick(sim.get(), &brush, {x + 1, y + 1});
    std::unique_ptr<PixelBuffer> image(withoutWindow.CreateImage(20, 20));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels[0], 0x9F9F9Fu);
}

TEST(SignToolImage, AFramedBlackPictureWithTheSignGlyphsAtItsCentre)
{
    const int width = 26, height = 14;
    std::unique_ptr<PixelBuffer> image(SignTool::GenerateImage(0, width, height));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, width);
    ASSERT_EQ(image->height, height);
    // The glyphs start at (width / 2 - 5, height / 2 - 5) and stay within a dozen pixels of it.
    const int glyphX = width / 2 - 5, glyphY = height / 2 - 5;
    int blue = 0, white = 0;
    for (int y = 0; y < height; y++)
    {
        for (int x = 0; x < width; x++)
        {
            uint32_t pixel = image->pixels[x + y * width] & 0xFFFFFF;
            bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            bool nearGlyph = x >= glyphX && x < glyphX + 12 && y >= glyphY && y < glyphY + 12;
            if (edge)
            {
                EXPECT_EQ(pixel, 0x9F9F9Fu) << x << "," << y;
            }
            else if (!nearGlyph)
            {
                EXPECT_EQ(pixel, 0u) << x << "," << y;
            }
            // The font's coverage shades the written glyph; its hue stays that of (32, 64, 128).
            uint32_t r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Shading scales the three channels together, so b stays near 4 * r: half of (32, 64,
            // 128) is (16, 32, 64), and 64 > 48 passes. Grey and white fail because g is not above
            // r.
            blue += r > 0 && g > r && b > g && b > 3 * r;
            white += pixel == 0xFFFFFFu;
        }
    }
    EXPECT_GT(blue, 0);
    EXPECT_GT(white, 0);
}
