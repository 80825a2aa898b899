/*
 * Checks how the message boxes look: positions, sizes, texts, colours, focus and drawn pixels. A
 * shared list of named factories supplies the boxes, and tests either pick one by name or walk the
 * whole list. Each factory constructs a box that shows itself, so a harness must exist before one
 * is called. Exact layouts are compared as lines of text, while the last test applies one general
 * rule, that components stay inside their window, to every listed form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DialogRecorders.h"
#include "UiHarness.h"
#include "render/Canvas.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/InformationMessage.h"
#include "screens/dialogs/SaveIDMessage.h"
#include "screens/dialogs/TextPrompt.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/ScrollPanel.h"
#include "toolkit/Textbox.h"

namespace
{
using dialogs_test::Describe;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// Joins the lines without a trailing newline, so ManyLines(3) gives "line\nline\nline" and the
// text has exactly count lines. A count of 0 gives an empty string.
std::string ManyLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += i == 0 ? "line" : "\nline";
    return text;
}

// Every kind of box, each in the forms that lay out differently.
struct BoxCase
{
    // Doubles as the key for Open and as part of the picture's file name, so it has to be unique
    // in the list.
    const char* name;
    std::function<ui::Window*()> open;
};

// The list is built once, on the first call, but the boxes are not: each call of open constructs a
// new one. A form added here is picked up by the containment test without further changes, while
// the exact-layout test needs its own row.
const std::vector<BoxCase>& EveryBox()
{
    static const std::vector<BoxCase> boxes = {
        {"confirm", [] { return new ConfirmPrompt("Title", "Short", nullptr); }},
        {"confirm with button text", [] { return new ConfirmPrompt("Title", "Short", "Delete", nullptr); }},
        {"confirm, scrolling", [] { return new ConfirmPrompt("Title", ManyLines(30), "Delete", nullptr); }},
        {"error", [] { return new ErrorMessage("Error", "Short", nullptr); }},
        {"error, tall", [] { return new ErrorMessage("Error", ManyLines(40), nullptr); }},
        {"text", [] { return new TextPrompt("Name", "Short", "abc", "name", false, nullptr); }},
        {"text, multi-line", [] { return new TextPrompt("Name", "Short", "abc", "name", true, nullptr); }},
        {"information", [] { return new InformationMessage("Info", "Short", false); }},
        {"information, scrolling", [] { return new InformationMessage("Info", ManyLines(40), false); }},
        {"information, large", [] { return new InformationMessage("Info", "Short", true); }},
        {"save id", [] { return new SaveIDMessage(1234); }},
    };
    return boxes;
}

// The names in the tests' tables must match the list exactly. An unknown name records a failure
// and yields null.
ui::Window* Open(const std::string& name)
{
    for (const BoxCase& box : EveryBox())
        if (name == box.name)
            return box.open();
    ADD_FAILURE() << "no box " << name;
    return nullptr;
}

TEST(MessageBoxLayout, EachBoxPlacesItsComponentsAndTextsAsDesigned)
{
    // These widths depend on the font, so they are measured instead of written down. The labels
    // get 20 pixels beyond their text and the copy button 10.
    const int saveTitleWidth = Canvas::MeasureText("Save ID") + 20;
    const int savedWidth = Canvas::MeasureText("Saved Successfully!") + 20;
    const int hintWidth = Canvas::MeasureText("Click the box below to copy the save id") + 20;
    const int idWidth = Canvas::MeasureText("1234") + 10;
    auto n = [](int value) { return std::to_string(value); };
    struct Case
    {
        const char* box;
        Lines expected;
    };
    // Most boxes are centred on the 629 by 424 screen, rounding down: a 200x62 error box sits at
    // ((629 - 200) / 2, (424 - 62) / 2) = (214, 181). The save ID box is not; centring 244x90
    // would give (192, 167), but it belongs at (184, 147). The lines follow component order, so
    // the information box lists its panel before its title. In each row the button's top is the
    // window height less 16, for example 66 - 16 = 50.
    const Case cases[] = {
        {"confirm",
         {"window (189,179) 250x66", "label (4,5) 242x15 Title", "panel (4,24) 242x19",
          "  label (4,0) 222x15 Short", "button (0,50) 175x16 Cancel", "button (174,50) 76x16 Continue"}},
        {"confirm with button text",
         {"window (189,171) 250x81", "label (4,5) 242x15 Title", "panel (4,24) 242x19",
          "  label (4,0) 222x15 Short", "button (0,65) 175x16 Cancel", "button (174,65) 76x16 Delete"}},
        {"error",
         {"window (214,181) 200x62", "label (4,5) 192x16 Error", "label (4,24) 192x15 Short",
          "button (0,46) 200x16 Dismiss"}},
        {"text",
         {"window (214,170) 200x84", "label (4,5) 192x18 Name", "label (4,25) 192x15 Short",
          "textbox (4,47) 192x16 abc", "button (0,68) 101x16 Cancel", "button (100,68) 100x16 Okay"}},
        {"text, multi-line",
         {"window (164,147) 300x129", "label (4,5) 292x18 Name", "label (4,25) 292x15 Short",
          "textbox (4,47) 292x60 abc", "button (0,113) 151x16 Cancel", "button (150,113) 150x16 Okay"}},
        {"information",
         {"window (214,179) 200x66", "panel (4,24) 192x19", "  label (4,0) 192x15 Short",
          "label (4,5) 192x16 Info", "button (0,50) 200x16 Dismiss"}},
        {"information, scrolling",
         {"window (214,85) 200x253", "panel (4,24) 192x206", "  label (4,0) 192x483 " + ManyLines(40),
          "label (4,5) 192x16 Info", "button (0,237) 200x16 Dismiss"}},
        {"information, large",
         {"window (114,87) 400x250", "panel (4,24) 392x206", "  label (4,0) 372x15 Short",
          "label (4,5) 392x16 Info", "button (0,234) 400x16 Dismiss"}},
        {"save id",
         {"window (184,147) 244x90", "label (4,5) " + n(saveTitleWidth) + "x16 Save ID",
          "label (4,24) " + n(savedWidth) + "x16 Saved Successfully!",
          "label (" + n((244 - hintWidth) / 2) + ",35) " + n(hintWidth) +
              "x16 Click the box below to copy the save id",
          "copy (" + n((244 - idWidth) / 2) + ",50) " + n(idWidth) + "x18 1234", "button (0,74) 244x16 OK"}},
    };
    for (const Case& c : cases)
    {
        // A new harness for each case keeps boxes from earlier cases out from under this one.
        UiHarness harness;
        ui::Window* box = Open(c.box);
        ASSERT_EQ(harness.Current(), box) << c.box << " shows itself";
        EXPECT_EQ(Describe(*box), c.expected) << c.box;
    }
}

// A text of n lines is 12n + 3 pixels high. Confirmations cap the panel at 206 and scroll the
// rest: 30 lines take 363, plus 4 makes a content height of 367, and the window stays at 50 + 206
// + 12 = 268. Error boxes have no cap: 40 lines take 483, so the window grows to 35 + 483 + 12 =
// 530 and its top lands at -53.
TEST(MessageBoxLayout, LongMessagesScrollInConfirmationsAndStretchErrorBoxes)
{
    UiHarness harness;
    auto* confirm = new ConfirmPrompt("Title", ManyLines(30), "Delete", nullptr);
    auto* panel = UiHarness::FindOne<ui::ScrollPanel>(*confirm);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Size.Y, 206);
    EXPECT_EQ(panel->ContentSize, ui::Vec2i(242, 30 * 12 + 3 + 4));
    EXPECT_EQ(confirm->Size.Y, 50 + 206 + 12);

    auto* error = new ErrorMessage("Error", ManyLines(40), nullptr);
    EXPECT_EQ(error->Size.Y, 35 + 483 + 12);
    // Taller than the screen: the top lies above it.
    EXPECT_EQ(error->Position.Y, (424 - 530) / 2);
}

// The boxes pile up in one harness, which does no harm because each is inspected through its own
// pointer and none is sent any input.
TEST(MessageBoxLayout, TitlesAndButtonsHaveTheirBoxesColoursAndPlacement)
{
    UiHarness harness;
    struct Case
    {
        const char* box;
        ui::Colour title;
        // The confirm button's text colour and placement; none for boxes with one button.
        ui::Colour confirmText;
        int confirmPlacement;
    };
    const Case cases[] = {
        {"confirm", ui::Palette::Amber, ui::Palette::Amber, ui::Style::HLeft},
        {"error", ui::Palette::Red, ui::Palette::White, ui::Style::HLeft},
        {"text", ui::Palette::Amber, ui::Palette::Amber, ui::Style::HRight},
        {"information", ui::Palette::Lavender, ui::Palette::White, ui::Style::HLeft},
        {"save id", ui::Palette::Lavender, ui::Palette::White, ui::Style::HLeft},
    };
    for (const Case& c : cases)
    {
        ui::Window* box = Open(c.box);
        // A Textbox is also a Label, so it has to be filtered out or the prompt's input field
        // could be taken for a title.
        std::vector<ui::Label*> labels = UiHarness::FindAll<ui::Label>(
            *box, [](const ui::Label& label) { return dynamic_cast<const ui::Textbox*>(&label) == nullptr; });
        // The title is recognised by its position (4, 5), since its place among the components
        // differs between boxes. If no label sits there, the last one is checked instead.
        ui::Label* title = labels.back();
        for (ui::Label* label : labels)
            if (label->Position == ui::Vec2i(4, 5))
                title = label;
        EXPECT_EQ(title->TextColour, c.title) << c.box;
        EXPECT_EQ(title->Look.HorizontalPlacement, ui::Style::HLeft) << c.box;
        // A box that leaves ConfirmButton null is judged by its CancelButton, so the confirm
        // columns of the table then describe that button.
        ui::Button* confirm = box->ConfirmButton ? box->ConfirmButton : box->CancelButton;
        EXPECT_EQ(confirm->Look.TextNormal, c.confirmText) << c.box;
        EXPECT_EQ(confirm->Look.HorizontalPlacement, c.confirmPlacement) << c.box;
        EXPECT_EQ(confirm->Look.EdgeNormal, ui::Colour(200, 200, 200, 255)) << c.box;
        EXPECT_TRUE(confirm->GetToolTip().empty()) << c.box;
    }
}

// Focus has to be on the textbox from the start, so that typing works without a click first. The
// taller field starts its text at the top, the one-line field centres it vertically.
TEST(MessageBoxLayout, TheMultiLineTextBoxWrapsAndTheBoxHasTheFocus)
{
    UiHarness harness;
    auto* single = new TextPrompt("Name", "Short", "abc", "name", false, nullptr);
    auto* singleBox = UiHarness::FindOne<ui::Textbox>(*single);
    EXPECT_TRUE(single->IsFocused(singleBox));
    EXPECT_EQ(singleBox->Look.VerticalPlacement, ui::Style::VMiddle);
    auto* multi = new TextPrompt("Name", "Short", "abc", "name", true, nullptr);
    auto* multiBox = UiHarness::FindOne<ui::Textbox>(*multi);
    EXPECT_TRUE(multi->IsFocused(multiBox));
    EXPECT_EQ(multiBox->Look.VerticalPlacement, ui::Style::VTop);
    EXPECT_EQ(multiBox->GetInputKind(), ui::Textbox::InputAnyText);
}

TEST(MessageBoxLayout, BoxesDrawTheirClearedBackgroundAndGreyOutline)
{
    UiHarness harness;
    harness.Push(new ui::Window(ui::Vec2i(0, 0), ui::Vec2i(629, 424)));
    // Solid blue makes the low byte of a pixel tell whether the screen shows through: it is 0
    // where the box has cleared to black and above 0 where the blue is merely darkened.
    harness.Screen().FillRectangle(0, 0, 629, 424, 0, 0, 255, 255);
    auto* box = new InformationMessage("Info", "Short", false);
    harness.Draw();
    const ui::Vec2i corner = box->Position;
    EXPECT_EQ(harness.Pixel(corner.X, corner.Y), 0xC8C8C8u);
    // The box is 200 wide, so offset 199 is its last column. Thirty rows down is well below the
    // top edge, so only the side line can supply the grey, 0xC8 being 200.
    EXPECT_EQ(harness.Pixel(corner.X + 199, corner.Y + 30), 0xC8C8C8u);
    // Cleared from two pixels left of the outline, over the darkened screen under the box.
    EXPECT_EQ(harness.Pixel(corner.X - 1, corner.Y + 30), 0x000000u);
    EXPECT_NE(harness.Pixel(corner.X - 3, corner.Y + 30) & 0xFF, 0u);
    harness.SavePng("message_box_information.png");
}

// Spaces and commas are replaced one for one, so "confirm, scrolling" becomes
// "message_box_confirm__scrolling.png" with two underscores. Hyphens stay as they are.
std::string ArtefactName(const std::string& box)
{
    std::string name = "message_box_" + box + ".png";
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == ' ' || c == ','; }, '_');
    return name;
}

// Every box of the folder, in every form: each component, and each child of a panel, lies inside its
// window. Each is drawn into a picture for a person to look at.
TEST(MessageBoxRegistry, EveryComponentOfEveryBoxLiesInsideItsWindow)
{
    for (const BoxCase& c : EveryBox())
    {
        UiHarness harness;
        ui::Window* box = c.open();
        harness.Frame();
        harness.SavePng(ArtefactName(c.name));
        // Works in window coordinates and lets a component touch the edge: a button at x 174 with
        // width 76 ends at 250, which still fits a window 250 wide.
        auto inside = [&](ui::Vec2i position, ui::Vec2i size)
        {
            return position.X >= 0 && position.Y >= 0 && position.X + size.X <= box->Size.X &&
                   position.Y + size.Y <= box->Size.Y;
        };
        for (unsigned i = 0; i < box->GetComponentCount(); ++i)
        {
            ui::Component* component = box->GetComponent(i);
            EXPECT_TRUE(inside(component->Position, component->Size)) << c.name << ", component " << i;
            if (auto* panel = dynamic_cast<ui::Panel*>(component))
                for (unsigned j = 0; j < panel->GetChildCount(); ++j)
                {
                    ui::Component* child = panel->GetChild(j);
                    // A copy is shortened, so the child itself keeps its size. A label 483 high at
                    // the top of a 206 high panel counts as 206. Only the height is cut; a child
                    // that is too wide still fails.
                    ui::Vec2i childSize = child->Size;
                    // A scrolling message is clipped to its panel.
                    childSize.Y = std::min(childSize.Y, panel->Size.Y - child->Position.Y);
                    // Child positions are relative to the panel, so the panel's own position is
                    // added before comparing with the window.
                    EXPECT_TRUE(inside(panel->Position + child->Position, childSize))
                        << c.name << ", child " << j << " of component " << i;
                }
        }
    }
}
} // namespace
