/*
 * Fixes the values a style and a component start with, and checks how text is placed inside a
 * component. The table tests name their rows through a scoped trace, so a failure shows its row
 * and the others still run. The picture tests follow one image through setting, copying and
 * assignment, each of which must yield a separate copy. The layout test sets the style, calls
 * LayoutText and compares the positions it leaves in the component. The last test moves one
 * component from standing alone into a window, and then offers it to a second window.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/PixelBuffer.h"
#include "toolkit/Component.h"
#include "toolkit/Palette.h"
#include "toolkit/Style.h"
#include "toolkit/Window.h"

namespace
{
using ui::Colour;
using ui::Style;
using ui::Vec2i;

struct ColourCase
{
    const char* name;
    Colour actual;
    Colour expected;
};

// The channels are compared one by one with the non-fatal EXPECT, so a wrong entry reports each
// channel that differs and the later entries are still checked. The failing line is shared by all
// entries; only the trace tells which one it was.
void ExpectColours(const std::initializer_list<ColourCase>& cases)
{
    for (const ColourCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual.Red, c.expected.Red);
        EXPECT_EQ(c.actual.Green, c.expected.Green);
        EXPECT_EQ(c.actual.Blue, c.expected.Blue);
        EXPECT_EQ(c.actual.Alpha, c.expected.Alpha);
    }
}

TEST(StyleDefaults, ColoursOfEveryState)
{
    const Style look;
    ExpectColours({
        {"FillHover", look.FillHover, {20, 20, 20, 255}},
        {"FillNormal", look.FillNormal, {0, 0, 0, 255}},
        {"FillPressed", look.FillPressed, {255, 255, 255, 255}},
        {"FillDisabled", look.FillDisabled, {10, 10, 10, 255}},
        {"TextHover", look.TextHover, {255, 255, 255, 255}},
        {"TextNormal", look.TextNormal, {255, 255, 255, 255}},
        {"TextPressed", look.TextPressed, {0, 0, 0, 255}},
        {"TextDisabled", look.TextDisabled, {100, 100, 100, 255}},
        {"EdgeHover", look.EdgeHover, {255, 255, 255, 255}},
        {"EdgeNormal", look.EdgeNormal, {200, 200, 200, 255}},
        {"EdgePressed", look.EdgePressed, {235, 235, 235, 255}},
        {"EdgeDisabled", look.EdgeDisabled, {100, 100, 100, 255}},
    });
}

TEST(StyleDefaults, PlacementInsetsEdgesIconAndImage)
{
    const Style look;
    EXPECT_EQ(look.VerticalPlacement, Style::VMiddle);
    EXPECT_EQ(look.HorizontalPlacement, Style::HCentre);
    // The placement fields take plain ints, so the numbers behind the names are fixed too. The
    // layout table further down passes 7 and -1 as placements that match no name.
    EXPECT_EQ(Style::VTop, 0);
    EXPECT_EQ(Style::VBottom, 2);
    EXPECT_EQ(Style::HLeft, 0);
    EXPECT_EQ(Style::HRight, 2);
    // Both pairs of arrays run top, right, bottom, left, so the message "inset 1" means the right
    // side.
    const int insets[] = {look.TextInsets.Top, look.TextInsets.Right, look.TextInsets.Bottom,
                          look.TextInsets.Left};
    const int expectedInsets[] = {1, 4, 1, 4};
    const int edges[] = {look.EdgeWidths.Top, look.EdgeWidths.Right, look.EdgeWidths.Bottom,
                         look.EdgeWidths.Left};
    const int expectedEdges[] = {1, 1, 1, 1};
    for (int side = 0; side < 4; ++side)
    {
        EXPECT_EQ(insets[side], expectedInsets[side]) << "inset " << side;
        EXPECT_EQ(edges[side], expectedEdges[side]) << "edge " << side;
    }
    EXPECT_EQ(look.IconId, 0);
    EXPECT_EQ(look.GetImage(), nullptr);
}

TEST(Palette, SharedColours)
{
    ExpectColours({
        {"Black", ui::Palette::Black, {0, 0, 0, 255}},
        {"DarkGrey", ui::Palette::DarkGrey, {50, 50, 50, 255}},
        {"MidGrey", ui::Palette::MidGrey, {100, 100, 100, 255}},
        {"White", ui::Palette::White, {255, 255, 255, 255}},
        {"Yellow", ui::Palette::Yellow, {255, 255, 50, 255}},
        {"Red", ui::Palette::Red, {255, 64, 32, 255}},
        {"Amber", ui::Palette::Amber, {255, 216, 32, 255}},
        {"Lavender", ui::Palette::Lavender, {140, 140, 255, 255}},
    });
}

// Copies of a style must never share its picture: each one is freed with its own style (the sanitizers
// report a double free or a use after free otherwise).
TEST(StyleImage, CopiesOwnTheirPicture)
{
    PixelBuffer picture(3, 2);
    // Index 5 is the last of the 3 × 2 pixels, so a copy that stops short loses this value.
    picture.pixels[5] = 0x123456;

    auto original = std::make_unique<Style>();
    original->SetImage(&picture);
    ASSERT_NE(original->GetImage(), nullptr);
    EXPECT_NE(original->GetImage(), &picture);

    Style copied(*original);
    Style assigned;
    assigned = *original;
    EXPECT_NE(copied.GetImage(), original->GetImage());
    EXPECT_NE(assigned.GetImage(), original->GetImage());
    // The source goes before the copies are read: a copy that had taken only the pointer would now
    // refer to freed memory.
    original.reset();

    for (const Style* look : {&copied, &assigned})
    {
        ASSERT_NE(look->GetImage(), nullptr);
        EXPECT_EQ(look->GetImage()->width, 3);
        EXPECT_EQ(look->GetImage()->height, 2);
        EXPECT_EQ(look->GetImage()->pixels[5], 0x123456u);
    }

    // Through this reference the assignment has one object as both source and target. An operator
    // that freed the old picture before copying would destroy its own source.
    const Style& same = assigned;
    assigned = same;
    ASSERT_NE(assigned.GetImage(), nullptr);
    EXPECT_EQ(assigned.GetImage()->pixels[5], 0x123456u);

    // Handing a style its own picture keeps a picture, and null clears it.
    copied.SetImage(copied.GetImage());
    ASSERT_NE(copied.GetImage(), nullptr);
    EXPECT_EQ(copied.GetImage()->pixels[5], 0x123456u);
    copied.SetImage(nullptr);
    EXPECT_EQ(copied.GetImage(), nullptr);
}

// Text of known widths in the font: 'a' is 5 pixels wide.
std::string Letters(int count)
{
    // A negative count would turn into a huge size in the cast and make the string constructor
    // throw.
    return std::string(static_cast<size_t>(count), 'a');
}

struct LayoutCase
{
    const char* name;
    Vec2i size;
    std::string text;
    int vertical;
    int horizontal;
    int icon;
    Vec2i textPosition;
    Vec2i textSize;
    // Stays at the zero default in the rows whose icon is 0.
    Vec2i iconPosition;
};

// Insets of 4 and 1 leave 92 × 18 of a 100 × 20 component. The expected values fit text placed as
// one pixel narrower and three pixels shorter than TextSize: ten letters measure 50 × 10 and count
// as 49 × 7, so x is 4 + (92 - 49) / 2 = 25 and y is 1 + (18 - 7) / 2 = 6. Six letters on the
// right start at 96 - 29 = 67, and bottom text starts at 19 - 7 = 12.
TEST(ComponentLayoutText, PlacesTextByStyle)
{
    const LayoutCase cases[] = {
        {"centred one line of width 50",
         {100, 20},
         Letters(10),
         Style::VMiddle,
         Style::HCentre,
         0,
         {25, 6},
         {50, 10},
         {}},
        {"an icon makes it 62 wide and the text follows it",
         {100, 20},
         Letters(10),
         Style::VMiddle,
         Style::HCentre,
         3,
         {34, 6},
         {50, 10},
         {19, 5}},
        {"right-aligned ends at the right inset",
         {100, 20},
         Letters(6),
         Style::VMiddle,
         Style::HRight,
         0,
         {67, 6},
         {30, 10},
         {}},
        {"left-aligned starts at the left inset",
         {100, 20},
         Letters(6),
         Style::VMiddle,
         Style::HLeft,
         0,
         {4, 6},
         {30, 10},
         {}},
        {"top placement", {100, 20}, Letters(6), Style::VTop, Style::HLeft, 0, {4, 3}, {30, 10}, {}},
        {"bottom placement", {100, 20}, Letters(6), Style::VBottom, Style::HLeft, 0, {4, 12}, {30, 10}, {}},
        {"empty text measures 0 x 10",
         {100, 20},
         "",
         Style::VMiddle,
         Style::HCentre,
         0,
         {50, 6},
         {0, 10},
         {}},
        // (18 - 19) / 2 and (12 - 49) / 2 round toward zero.
        {"two lines taller than the room",
         {100, 20},
         "aa\naa",
         Style::VMiddle,
         Style::HLeft,
         0,
         {4, 1},
         {10, 22},
         {}},
        {"text wider than the component",
         {20, 20},
         Letters(10),
         Style::VMiddle,
         Style::HCentre,
         0,
         {-14, 6},
         {50, 10},
         {}},
        {"unknown placements leave the origin", {100, 20}, Letters(6), 7, -1, 0, {0, 0}, {30, 10}, {}},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new component for each row keeps the positions of an earlier row from passing as the
        // result of the row whose placements match nothing.
        ui::Component component(Vec2i(0, 0), c.size);
        component.Look.VerticalPlacement = c.vertical;
        component.Look.HorizontalPlacement = c.horizontal;
        component.Look.IconId = c.icon;
        component.LayoutText(c.text);
        EXPECT_EQ(component.TextPosition, c.textPosition)
            << component.TextPosition.X << "," << component.TextPosition.Y;
        EXPECT_EQ(component.TextSize, c.textSize) << component.TextSize.X << "," << component.TextSize.Y;
        EXPECT_EQ(component.IconPosition, c.iconPosition)
            << component.IconPosition.X << "," << component.IconPosition.Y;
    }
}

TEST(ComponentDefaults, StateAndScreenPosition)
{
    auto* component = new ui::Component(Vec2i(7, 9), Vec2i(30, 20));
    EXPECT_TRUE(component->Enabled);
    EXPECT_TRUE(component->Visible);
    EXPECT_EQ(component->GetParentWindow(), nullptr);
    EXPECT_EQ(component->GetParentPanel(), nullptr);
    EXPECT_FALSE(component->IsFocused());
    EXPECT_EQ(component->ScreenPosition(), Vec2i(7, 9));

    ui::Window window(Vec2i(100, 50), Vec2i(200, 100));
    window.AddComponent(component);
    EXPECT_EQ(component->GetParentWindow(), &window);
    // Without a window the screen position was the component's own; now the window's is added, 100
    // + 7 and 50 + 9.
    EXPECT_EQ(component->ScreenPosition(), Vec2i(107, 59));
    EXPECT_FALSE(component->IsFocused());
    window.SetFocus(component);
    EXPECT_TRUE(component->IsFocused());

    // A component that already has a window stays where it is.
    ui::Window other(Vec2i(0, 0), Vec2i(10, 10));
    // The refused add must leave both windows as they were: if the second one listed the component
    // too, two windows would hold the same pointer.
    other.AddComponent(component);
    EXPECT_EQ(other.GetComponentCount(), 0u);
    EXPECT_EQ(component->GetParentWindow(), &window);
}
} // namespace
