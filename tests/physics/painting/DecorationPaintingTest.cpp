/*
 * Checks how decoration colours get onto particles, from one pixel up to boxes, brush stamps,
 * lines and fills. The tests place dust or a photon, call one of the Decorate methods and read the
 * colour back from the particle itself. Fills also need a rendered frame, because they spread by
 * the colour seen on screen and not by the particles, so a synthetic frame stands beside the
 * field.
 */
#include "FieldPictures.h"
#include "SimulationFixture.h"
#include "physics/painting/Brush.h"
#include "physics/tables/ElementIds.h"
#include "render/Canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <vector>

namespace
{
class DecorationPaintingTest : public SimulationFixture
{
protected:
    // Returns a reference into the particle, so tests both set and read colours through it. There
    // must be a particle at the pixel.
    uint32_t& Colour(int x, int y) { return ParticleAt(x, y).dcolour; }
    // Pixels left..right by top..bottom: '#' where the particle is decorated.
    std::string DecoratedPicture(int left, int top, int right, int bottom)
    {
        std::string picture;
        for (int y = top; y <= bottom; y++)
        {
            for (int x = left; x <= right; x++)
            {
                // The index is tested first, so Colour is not called for an empty pixel. An empty
                // pixel and an undecorated particle both show as a dot.
                picture += IndexAt(x, y) >= 0 && Colour(x, y) != 0 ? '#' : '.';
            }
            picture += '\n';
        }
        return picture;
    }
};

// A rendered frame of one colour in which a rectangle of another colour can be drawn.
class RenderedFrame
{
public:
    explicit RenderedFrame(uint32_t background)
        : pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight, background)
    {
    }
    // The right and bottom edges are included, so equal corners colour a single pixel.
    void FillRect(int left, int top, int right, int bottom, uint32_t colour)
    {
        for (int y = top; y <= bottom; y++)
        {
            for (int x = left; x <= right; x++)
            {
                // Rows are as long as the screen is wide, which is the layout the fill is handed.
                pixels[static_cast<size_t>(y) * kScreenWidth + x] = colour;
            }
        }
    }
    const uint32_t* Data() const { return pixels.data(); }

private:
    std::vector<uint32_t> pixels;
};
} // namespace

TEST_F(DecorationPaintingTest, BlendModesChangeTheColourByTheToolColourAndStrength)
{
    struct Case
    {
        int mode;
        uint32_t old;
        int r, g, b, a;
        uint32_t expected;
    };
    // Mode 0 stores the tool colour with its alpha, each channel limited to 0..255: 300 becomes FF
    // and -4 becomes 00. Mode 6 clears everything. Mode 2 subtracts what mode 1 adds: 128 - 2.55 =
    // 125.45 gives 7D, and 1 - 2.55 stops at 0. Mode 3 takes 100 to 101 and mode 4 takes 101 back
    // to 100, or leaves it alone at strength 0. The unknown mode 9 changes nothing.
    const Case cases[] = {
        {0, 0x00000000, 255, 0, 0, 255, 0xFFFF0000},
        {0, 0x12345678, 300, -4, 16, 128, 0x80FF0010},
        {6, 0xFF123456, 255, 255, 255, 255, 0x00000000},
        // 0.01 * 255 = 2.55 per channel, rounded to 3; alpha stays.
        {1, 0xFF000000, 255, 255, 255, 255, 0xFF030303},
        {1, 0x80102030, 255, 0, 0, 255, 0x80132030},
        {1, 0xFFFEFEFE, 255, 255, 255, 255, 0xFFFFFFFF},
        {2, 0xFF808080, 255, 255, 255, 255, 0xFF7D7D7D},
        {2, 0xFF010101, 255, 255, 255, 255, 0xFF000000},
        {3, 0xFF646464, 255, 255, 255, 255, 0xFF656565},
        {4, 0xFF656565, 255, 255, 255, 255, 0xFF646464},
        {4, 0xFF656565, 255, 255, 255, 0, 0xFF656565},
        {9, 0xFF656565, 255, 255, 255, 255, 0xFF656565},
    };
    Place(PT_DUST, 100, 100);
    for (const Case& c : cases)
    {
        // Each case starts from its own colour, so results do not build up from one mode to the
        // next.
        Colour(100, 100) = c.old;
        sim->DecoratePixel(100, 100, c.r, c.g, c.b, c.a, c.mode);
        EXPECT_EQ(Colour(100, 100), c.expected) << "mode " << c.mode << std::hex << " on " << c.old;
    }
}

TEST_F(DecorationPaintingTest, SmudgeAveragesTheDecoratedNeighbours)
{
    PlaceRect(PT_DUST, 40, 40, 48, 48);
    for (int y = 40; y <= 48; y++)
    {
        for (int x = 40; x <= 48; x++)
        {
            Colour(x, y) = 0xFF808080;
        }
    }
    Colour(44, 44) = 0;
    // The tool colour is all zero here, so the grey that appears can only come from the
    // neighbours.
    sim->DecoratePixel(44, 44, 0, 0, 0, 0, 5);
    EXPECT_EQ(Colour(44, 44), 0xFC808080u); // fades in from no decoration
    // Two black pixels, two rows below and two rows above the centre. Counted in the average, they
    // would darken the grey.
    Colour(44, 46) = 0xFF000000;
    Colour(44, 42) = 0xFF000000;
    sim->DecoratePixel(44, 44, 0, 0, 0, 0, 5);
    EXPECT_EQ(Colour(44, 44), 0xFF808080u); // the samples straight above and below do not count

    Place(PT_DUST, 100, 100);
    Colour(100, 100) = 0x40112233;
    sim->DecoratePixel(100, 100, 0, 0, 0, 0, 5);
    EXPECT_EQ(Colour(100, 100), 0x40112233u); // nothing decorated around it

    PlaceRect(PT_DUST, 1, 40, 6, 46);
    for (int y = 40; y <= 46; y++)
    {
        for (int x = 1; x <= 6; x++)
        {
            Colour(x, y) = 0xFFFFFFFF;
        }
    }
    // A black pixel amid white would turn lighter if it were smudged, so an unchanged value shows
    // that the edge check held.
    Colour(3, 43) = 0xFF000000;
    sim->DecoratePixel(3, 43, 0, 0, 0, 0, 5);
    EXPECT_EQ(Colour(3, 43), 0xFF000000u); // too near the edge
}

TEST_F(DecorationPaintingTest, PhotonsAreDecoratedAndEmptyPixelsAreNot)
{
    int photon = Place(PT_PHOT, 20, 20);
    // The corners are given in reverse order and still span 19..21 on both axes. Eight of the nine
    // pixels are empty, and the count of one below shows that decorating creates no particles
    // there.
    sim->DecorateBox(21, 21, 19, 19, 1, 2, 3, 4, 0);
    EXPECT_EQ(sim->particles[photon].dcolour, 0x04010203u);
    EXPECT_EQ(CountLiveParticles(*sim), 1);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(DecorationPaintingTest, StampsAndLinesDecorateUnderTheBrush)
{
    PlaceRect(PT_DUST, 0, 0, 5, 5);
    Brush brush;
    brush.SetRadius(ui::Vec2i(0, 0));
    // A one-pixel line stamps at every step, so it reaches (2, 2) one row beyond its end.
    sim->DecorateLine(0, 0, 2, 1, 255, 255, 255, 255, 0, &brush);
    EXPECT_EQ(DecoratedPicture(0, 0, 3, 3), "#...\n"
                                            "###.\n"
                                            "..#.\n"
                                            "....\n");
    // The 3 x 3 stamp covers 4..6 on both axes but the dust ends at 5, so only a 2 x 2 corner
    // takes the colour.
    brush.SetRadius(ui::Vec2i(1, 1));
    sim->DecorateStamp(5, 5, 255, 255, 255, 255, 0, &brush);
    EXPECT_EQ(DecoratedPicture(3, 3, 5, 5), "...\n"
                                            ".##\n"
                                            ".##\n");
    // Mode 6 would clear the decoration, so the colour left at (5, 5) shows that a stamp or line
    // without a brush does nothing.
    sim->DecorateStamp(5, 5, 0, 0, 0, 0, 6, nullptr);
    sim->DecorateLine(0, 0, 5, 5, 0, 0, 0, 0, 6, nullptr);
    EXPECT_NE(Colour(5, 5), 0u);
}

TEST_F(DecorationPaintingTest, FillDecoratesTheRegionOfSimilarRenderedColour)
{
    PlaceRect(PT_DUST, 10, 10, 30, 20);
    RenderedFrame frame(0x000000);
    // The rectangle 12..25 x 12..18 renders almost alike (a total difference of 14), the rest apart.
    frame.FillRect(12, 12, 25, 18, 0x808080);
    // The channels differ from 808080 by 5, 2 and 7, together 14, which still counts as similar.
    frame.FillRect(20, 12, 25, 18, 0x858287);
    // One pixel differs by 16 in blue. It stays undecorated and shows as the hole in the picture
    // below.
    frame.FillRect(15, 15, 15, 15, 0x808090);

    sim->DecorateFill(frame.Data(), 13, 13, 255, 0, 0, 255, 0x80, 0x80, 0x80);
    EXPECT_EQ(DecoratedPicture(10, 10, 27, 20), "..................\n"
                                                "..................\n"
                                                "..##############..\n"
                                                "..##############..\n"
                                                "..##############..\n"
                                                "..###.##########..\n"
                                                "..##############..\n"
                                                "..##############..\n"
                                                "..##############..\n"
                                                "..................\n"
                                                "..................\n");
    EXPECT_EQ(Colour(13, 13), 0xFFFF0000u);
    // The limit from both sides: a difference of 14 matches and 15 does not.
    EXPECT_TRUE(sim->ColourMatchesAt(frame.Data(), 13, 13, 0x80, 0x80, 0x8E));
    EXPECT_FALSE(sim->ColourMatchesAt(frame.Data(), 13, 13, 0x80, 0x80, 0x8F));

    // A start pixel that does not render like the reference does nothing.
    sim->DecorateFill(frame.Data(), 5, 5, 0, 0, 255, 255, 0x80, 0x80, 0x80);
    // The start pixel would match, so only the absent frame can stop this fill; the red set
    // earlier has to survive.
    sim->DecorateFill(nullptr, 13, 13, 0, 0, 255, 255, 0x80, 0x80, 0x80);
    EXPECT_EQ(Colour(13, 13), 0xFFFF0000u);
    EXPECT_FIELD_CONSISTENT(*sim);
}

TEST_F(DecorationPaintingTest, FillOverTheWholeFrameVisitsEveryPixelOnce)
{
    // Only the top four rows hold dust, and the fill starts at (300, 200), far below them. It has
    // to spread across empty pixels to reach both corners checked at the end.
    PlaceRect(PT_DUST, 0, 0, 611, 3);
    RenderedFrame frame(0x204060);
    // Opaque black is stored as FF000000, which differs from the 0 of an undecorated particle.
    sim->DecorateFill(frame.Data(), 300, 200, 0, 0, 0, 255, 0x20, 0x40, 0x60);
    EXPECT_EQ(Colour(0, 0), 0xFF000000u);
    EXPECT_EQ(Colour(611, 3), 0xFF000000u);
}
