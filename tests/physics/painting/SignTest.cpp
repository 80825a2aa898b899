/*
 * Checks how a sign turns its text into what is shown, how link texts are recognised, and where
 * the box around a sign goes. The first two tests run on the fixture's simulation, because texts
 * such as {p} read the field at the sign's position. Link forms and box placement need no field,
 * so their tests do without the fixture.
 */
#include "physics/painting/Sign.h"
#include "SimulationFixture.h"
#include "physics/tables/ElementIds.h"
#include "render/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class SignTest : public SimulationFixture
{
};
} // namespace

TEST_F(SignTest, LiveValuesAreFilledInFromTheField)
{
    // Field maps are indexed [row][column] in cells of 4 pixels: the sign at (100, 10) reads row
    // 10 / 4 = 2, column 100 / 4 = 25.
    sim->pressure[2][25] = 1.5f;
    sim->ambientHeat[2][25] = 300.0f;
    Particle& water = sim->particles[Place(PT_WATR, 100, 10)];
    water.temp = 295.15f;
    Place(PT_PHOT, 120, 10);

    struct Case
    {
        const char* text;
        int x, y;
        const char* shown;
    };
    // A trailing space is enough to leave {p} unfilled. {t} shows Celsius, 295.15 - 273.15 =
    // 22.00, while {aheat} shows the stored number. For {t}, an empty pixel and the photon's pixel
    // both read 0.00.
    const Case cases[] = {
        {"{p}", 100, 10, "Pressure: 1.50"},
        {"{p}", -5, 10, "Pressure: 0.00"},
        {"{p} ", 100, 10, "{p} "},
        {"{aheat}", 100, 10, "300.00"},
        {"{aheat}", 612, 10, "0.00"},
        {"{aheat}", 400, 300, "295.15"},
        {"{t}", 100, 10, "Temp: 22.00"},
        {"{t}", 101, 10, "Temp: 0.00"},
        {"{t}", 120, 10, "Temp: 0.00"},
        {"{c:123|Open}", 0, 0, "Open"},
        {"{b|}", 0, 0, ""},
        {"{s:|x|y}", 0, 0, "y"},
        {"{c:|x}", 0, 0, "{c:|x}"},
        {"plain", 0, 0, "plain"},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sign(c.text, c.x, c.y, Sign::Left).DisplayText(sim.get()), c.shown)
            << c.text << " at " << c.x;
    }
}

TEST_F(SignTest, LongTextsAreCutAndAreNoLinks)
{
    std::string longText(300, 'a');
    EXPECT_EQ(Sign(longText, 0, 0, Sign::Left).DisplayText(sim.get()), std::string(255, 'a'));

    // Cut to 255 characters, a long link loses its closing brace, so it is neither shown nor taken as one.
    std::string longLink = "{c:1|" + std::string(260, 'x') + "}";
    EXPECT_EQ(Sign::ParseLink(longLink.c_str(), nullptr), 0);
    EXPECT_EQ(Sign(longLink, 0, 0, Sign::Left).DisplayText(sim.get()), longLink.substr(0, 255));
    // Five characters before the run, 249 in it and the closing brace make exactly 255, the
    // longest link that survives the cut.
    std::string longestLink = "{c:1|" + std::string(249, 'x') + "}";
    EXPECT_EQ(longestLink.size(), 255u);
    EXPECT_EQ(Sign::ParseLink(longestLink.c_str(), nullptr), 4);
}

TEST(SignLinkTest, RecognisesEachLinkForm)
{
    struct Case
    {
        const char* text;
        int bar;
        char kind;
    };
    // bar is the index of the bar before the shown text; 0 can mean "no link" because index 0
    // holds the opening brace. A search may contain a bar itself: {s:|x|y} splits at index 5, not
    // 3.
    const Case cases[] = {
        {"{c:123|Open}", 6, 'c'},
        {"{t:7|Thread}", 4, 't'},
        {"{b|}", 2, 'b'},
        {"{b|Press}", 2, 'b'},
        {"{s:|x|y}", 5, 's'},
        {"{s:sand|Find}", 7, 's'},
        {"{c:|x}", 0, 0},
        {"{c:12a|x}", 0, 0},
        {"{c:12|x", 0, 0},
        {"{c:12}", 0, 0},
        {"{x:12|x}", 0, 0},
        {"{b:|x}", 0, 0},
        {"{s:a}", 0, 0},
        {"{s:}", 0, 0},
        {"c:12|x}", 0, 0},
        {"{b|", 0, 0},
        {"{", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases)
    {
        char kind = 0;
        EXPECT_EQ(Sign::ParseLink(c.text, &kind), c.bar) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
    }
    EXPECT_EQ(Sign::ParseLink(nullptr, nullptr), 0);
}

TEST(SignBoundsTest, BoxFollowsJustificationAndHangsBelowNearTheTop)
{
    const std::string shown = "Hello, world";
    const int width = Canvas::MeasureText(shown) + 5;
    struct Case
    {
        int x, y, justification;
        int boxX, boxY;
    };
    // Up to y = 18 the box starts at y + 4, from 19 on at y - 18, so 19 gives 1. The unknown
    // justification 7 is placed like Centre.
    const Case cases[] = {
        {100, 10, Sign::Left, 100, 14},
        {100, 200, Sign::Left, 100, 182},
        {100, 18, Sign::Left, 100, 22},
        {100, 19, Sign::Left, 100, 1},
        {100, 200, Sign::Right, 100 - width, 182},
        {100, 200, Sign::Centre, 100 - width / 2, 182},
        {100, 200, 7, 100 - width / 2, 182},
    };
    for (const Case& c : cases)
    {
        int x = 0, y = 0, w = 0, h = 0;
        Sign(shown, c.x, c.y, c.justification).Bounds(shown, &x, &y, &w, &h);
        EXPECT_EQ(x, c.boxX) << c.justification << " at " << c.y;
        EXPECT_EQ(y, c.boxY) << c.justification << " at " << c.y;
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, 15);
    }
}
