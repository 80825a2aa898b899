/*
 * Drives the colour picker through a headless UI and checks its number boxes, hex label, hue,
 * saturation and value, drawn pixels and callback. Open builds a picker with a recording callback
 * and draws a frame, so that a test can then click, type or read pixels. Expected colours are
 * recomputed with HsvToRgb from the layout: a field column stands for a hue, a field row for a
 * saturation and a strip column for a value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiHarness.h"
#include "platform/ColourHelpers.h"
#include "screens/dialogs/ColourPickedCallback.h"
#include "screens/dialogs/ColourPickerActivity.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Textbox.h"

namespace
{
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// The picker is centred at (181, 124); its field starts at (186, 129), its strip at (186, 261).
constexpr int kX = 181;
constexpr int kY = 124;
constexpr int kFieldX = kX + 5;
constexpr int kFieldY = kY + 5;
constexpr int kStripY = kY + 137;

// Writes one line for a choice and one for its own deletion, so a test sees both whether the
// colour came and that it came before the callback was deleted.
class RecordingColour : public ColourPickedCallback
{
public:
    explicit RecordingColour(Lines& lines) : lines(lines) {}
    ~RecordingColour() override { lines.push_back("deleted"); }
    void ColourChosen(ui::Colour colour) override
    {
        lines.push_back("chosen " + std::to_string(colour.Red) + " " + std::to_string(colour.Green) + " " +
                        std::to_string(colour.Blue) + " " + std::to_string(colour.Alpha));
    }

private:
    Lines& lines;
};

class ColourPickerTest : public ::testing::Test
{
protected:
    // Callbacks deleted while the harness is torn down still write here, so this must stay
    // declared before the harness: members are destroyed in reverse order.
    Lines lines;
    UiHarness harness;
    ui::Window* base = harness.Push(new ui::Window({0, 0}, {629, 424}));
    ColourPickerActivity* picker = nullptr;

    void Open(ui::Colour colour)
    {
        picker = new ColourPickerActivity(colour, new RecordingColour(lines));
        harness.Frame();
    }
    std::vector<ui::Textbox*> Boxes() const { return UiHarness::FindAll<ui::Textbox>(*picker); }
    Lines BoxTexts() const
    {
        Lines texts;
        for (ui::Textbox* box : Boxes())
            texts.push_back(box->GetText());
        return texts;
    }
    std::string Hex() const
    {
        // A Textbox is a Label too, so the number boxes have to be filtered out to leave the hex
        // label.
        return UiHarness::FindOne<ui::Label>(*picker, [](const ui::Label& label)
                                             { return !dynamic_cast<const ui::Textbox*>(&label); })
            ->GetText();
    }
    // Clicks into a box and replaces its text by typing.
    void TypeInto(int box, const std::string& text)
    {
        harness.Click(UiHarness::CentreOf(*Boxes()[box]).X, UiHarness::CentreOf(*Boxes()[box]).Y);
        // Four deletions empty a box of up to three digits with one to spare.
        for (int i = 0; i < 4; ++i)
            harness.PressKey(ui::Key::Backspace);
        harness.Type(text);
    }
    static uint32_t Rgb(int hue, int saturation, int value)
    {
        int red, green, blue;
        HsvToRgb(hue, saturation, value, &red, &green, &blue);
        // Packs the colour as 0xRRGGBB to compare with harness.Pixel; hue 0 with 255 and 255 gives
        // 0xFF0000.
        return uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
    }
};

TEST_F(ColourPickerTest, OpensWithTheColourInBoxesHexAndMarkers)
{
    Open(ui::Colour(255, 0, 0, 255));
    EXPECT_EQ(picker->Position, ui::Vec2i(kX, kY));
    EXPECT_EQ(BoxTexts(), (Lines{"255", "0", "0", "255"}));
    EXPECT_EQ(Hex(), "0xFFFF0000");
    EXPECT_EQ(picker->GetHue(), 0);
    EXPECT_EQ(picker->GetSaturation(), 255);
    EXPECT_EQ(picker->GetValue(), 255);
    // Field marker arms around the top-left field pixel; value marker at the strip's right end.
    EXPECT_NE(harness.Pixel(kFieldX, kFieldY + 1), Rgb(0, 253, 255));
    EXPECT_EQ(harness.Pixel(kFieldX, kFieldY), Rgb(0, 255, 255)) << "the centre stays free";
    EXPECT_NE(harness.Pixel(kFieldX + 254, kStripY + 4), Rgb(0, 255, 254));
    EXPECT_NE(harness.Pixel(kFieldX + 255, kStripY + 4), Rgb(0, 255, 255));
    EXPECT_EQ(harness.Pixel(kFieldX + 253, kStripY + 4), Rgb(0, 255, 253));
    harness.SavePng("colour_picker.png");

    struct Case
    {
        ui::Colour colour;
        const char* hex;
    };
    const Case hexCases[] = {{{0x12, 0x34, 0x56, 0x07}, "0x07123456"}, {{0, 0, 0, 0}, "0x00000000"}};
    for (const Case& c : hexCases)
    {
        // The hex text puts alpha first and pads to two digits: red 0x12 with alpha 0x07 starts
        // "0x0712".
        picker->UpdateTextboxes(c.colour.Red, c.colour.Green, c.colour.Blue, c.colour.Alpha);
        EXPECT_EQ(Hex(), c.hex);
    }
}

TEST_F(ColourPickerTest, FieldAndStripMatchTheirColours)
{
    Open(ui::Colour(40, 90, 200, 255));
    const int value = picker->GetValue();
    // Every column of a few field rows, and the strip's, against the colour recomputed here.
    for (int row : {0, 1, 64, 127})
    {
        int mismatches = 0;
        for (int h = 0; h <= 359; ++h)
        {
            // 360 hues share 256 columns, and the lowest hue of a column gives its colour. Hues 0
            // and 1 both land on column 0, so hue 1 is skipped; hue 2 gives 510 / 359 = 1.
            const int column = h * 255 / 359;
            if (h > 0 && (h - 1) * 255 / 359 == column)
                continue;
            const int markerX = picker->GetHue() * 255 / 359;
            const int markerY = (255 - picker->GetSaturation()) / 2;
            // Pixels within five of the marker's centre in both directions may belong to the
            // marker and are left out.
            if (std::abs(column - markerX) <= 5 && std::abs(row - markerY) <= 5)
                continue;
            mismatches += harness.Pixel(kFieldX + column, kFieldY + row) != Rgb(h, 255 - 2 * row, value);
        }
        EXPECT_EQ(mismatches, 0) << "row " << row;
    }
    int stripMismatches = 0;
    for (int v = 0; v <= 255; ++v)
        if (std::abs(v - value) > 1)
            stripMismatches +=
                harness.Pixel(kFieldX + v, kStripY + 3) != Rgb(picker->GetHue(), picker->GetSaturation(), v);
    EXPECT_EQ(stripMismatches, 0);
}

TEST_F(ColourPickerTest, PressesInsideTheAreasOnlyStartDrags)
{
    struct Case
    {
        // Offsets count from the field's top-left corner. Column 100 gives hue 100 * 359 / 255 =
        // 140 and row 10 saturation 235; row 128 would give -1 and is held at 0. Rows 129 and 131
        // fall in the gap before the strip, and row 143 lies below it.
        int dx;
        int dy;
        int hue;
        int saturation;
        int value;
    };
    // The colour opens as hue 0, saturation 255, value 255.
    const Case cases[] = {
        {255, 0, 359, 255, 255}, {0, 128, 0, 0, 255},   {100, 10, 140, 235, 255}, {0, 129, 0, 255, 255},
        {0, 131, 0, 255, 255},   {0, 143, 0, 255, 255}, {40, 132, 0, 255, 40},    {256, 0, 0, 255, 255},
        {-1, 10, 0, 255, 255},   {10, 142, 0, 255, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("dx " + std::to_string(c.dx) + ", dy " + std::to_string(c.dy));
        Open(ui::Colour(255, 0, 0, 255));
        harness.Click(kFieldX + c.dx, kFieldY + c.dy);
        EXPECT_EQ(picker->GetHue(), c.hue);
        EXPECT_EQ(picker->GetSaturation(), c.saturation);
        EXPECT_EQ(picker->GetValue(), c.value);
        harness.PressKey(ui::Key::Escape);
        harness.Frame();
    }
}

TEST_F(ColourPickerTest, DraggingPastTheEdgeKeepsTheLimitAndTheLastMovesColour)
{
    Open(ui::Colour(255, 0, 0, 255));
    harness.MouseDown(kFieldX + 200, kFieldY + 20);
    harness.MoveMouse(kX + 400, kFieldY + 20);
    EXPECT_EQ(picker->GetHue(), 359);
    const Lines afterMove = BoxTexts();
    // Row 60 means saturation 255 - 2 * 60 = 135, while the last move was at row 20.
    harness.MouseUp(kX + 400, kFieldY + 60);
    // The release takes the position for the marker but the boxes keep the last move's colour.
    EXPECT_EQ(picker->GetSaturation(), 135);
    EXPECT_EQ(BoxTexts(), afterMove);
    harness.MoveMouse(kFieldX + 10, kFieldY + 10);
    EXPECT_EQ(picker->GetHue(), 359) << "no drag after the release";
}

TEST_F(ColourPickerTest, TypedNumbersAreLimitedAndRewriteTheColour)
{
    Open(ui::Colour(10, 20, 30, 255));
    TypeInto(0, "400");
    EXPECT_EQ(BoxTexts()[0], "255");
    EXPECT_EQ(Hex(), "0xFFFF141E");
    TypeInto(1, "007");
    EXPECT_EQ(BoxTexts()[1], "7");
    TypeInto(3, "");
    EXPECT_EQ(BoxTexts()[3], "0");
    EXPECT_EQ(picker->GetAlpha(), 0);
    // Fully transparent: the field no longer paints over what is beneath it.
    harness.Frame();
    // Counts rows 20 to 127 of the field, which keeps clear of the marker near the top.
    EXPECT_EQ(harness.CountPixels(kFieldX, kFieldY + 20, 200, 108, 0x000000), 200 * 108);
}

TEST_F(ColourPickerTest, TabCyclesTheBoxesForwardEvenWithShift)
{
    Open(ui::Colour(1, 2, 3, 4));
    std::vector<ui::Textbox*> boxes = Boxes();
    harness.PressKey(ui::Key::Tab);
    for (ui::Textbox* box : boxes)
        EXPECT_FALSE(box->IsFocused()) << "no box focused, Tab does nothing";
    harness.Click(UiHarness::CentreOf(*boxes[2]).X, UiHarness::CentreOf(*boxes[2]).Y);
    harness.PressKey(ui::Key::Tab);
    EXPECT_TRUE(boxes[3]->IsFocused());
    EXPECT_TRUE(boxes[3]->HasSelection());
    // The third argument holds Shift; going backwards would focus box 2, but the last box leads on
    // to the first.
    harness.PressKey(ui::Key::Tab, 0, true);
    EXPECT_TRUE(boxes[0]->IsFocused());
}

TEST_F(ColourPickerTest, DoneAndReturnReportTheColourWhileEscapeReportsNothing)
{
    struct Case
    {
        const char* how;
        Lines lines;
    };
    const Case cases[] = {
        {"Done", {"chosen 12 34 56 78", "deleted"}},
        {"Return", {"chosen 12 34 56 78", "deleted"}},
        {"Escape", {"deleted"}},
        {"outside", {"deleted"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        lines.clear();
        Open(ui::Colour(12, 34, 56, 78));
        // Done is clicked 25 left of and 15 above the box's bottom right corner, at (422, 284);
        // (5, 5) is outside the box, which starts at (181, 124).
        const std::string how = c.how;
        if (how == "Done")
            harness.Click(kX + 266 - 25, kY + 175 - 15);
        else if (how == "Return")
            harness.PressKey(ui::Key::Return);
        else if (how == "Escape")
            harness.PressKey(ui::Key::Escape);
        else
            harness.Click(5, 5);
        harness.Frame();
        EXPECT_EQ(harness.Current(), base);
        EXPECT_EQ(lines, c.lines);
    }
}
} // namespace
