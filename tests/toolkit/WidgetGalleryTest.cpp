/*
 * Fills one window with widgets, brings the animated ones to a chosen state, draws some frames and
 * saves the canvas as a PNG. The automatic check covers just the size of the picture, as read by
 * Python's PIL; how the widgets look is left to the person who opens it.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiHarness.h"
#include "render/IconId.h"
#include "render/PixelBuffer.h"
#include "support/TestSupport.h"
#include "toolkit/AvatarButton.h"
#include "toolkit/Button.h"
#include "toolkit/Checkbox.h"
#include "toolkit/CopyTextButton.h"
#include "toolkit/DropDown.h"
#include "toolkit/Label.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollPanel.h"
#include "toolkit/Slider.h"
#include "toolkit/Spinner.h"

namespace
{
using ui_test::UiHarness;

// Paints squares of 4 by 4 pixels in two alternating colours. At (0,0) the sum is 0 and gives
// 0xF0C040, at (4,0) it is 1 and gives 0x4080F0, and at (4,4) it is 2, so the first colour
// returns.
PixelBuffer* StripedPicture(int size)
{
    auto* picture = new PixelBuffer(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            picture->pixels[y * size + x] = ((x / 4 + y / 4) % 2) ? 0x4080F0 : 0xF0C040;
    return picture;
}

// Every widget of the toolkit in one window, in its usual states, written as a picture for a person to
// look at: the pointer rests on a button inside the scroll panel, so that button is hovered and the
// panel shows its scroll bar.
TEST(WidgetGallery, ScreenshotOfEveryWidget)
{
    UiHarness harness;
    auto* window = harness.Push(new ui::Window({0, 0}, {629, 424}));
    auto add = [window](ui::Component* component) { window->AddComponent(component); };

    add(new ui::Button({10, 10}, {80, 18}, "Normal", ""));
    auto* toggled = new ui::Button({100, 10}, {80, 18}, "Toggled", "");
    toggled->SetToggleMode(true);
    toggled->SetToggledOn(true);
    add(toggled);
    auto* disabled = new ui::Button({190, 10}, {80, 18}, "Disabled", "");
    disabled->Enabled = false;
    add(disabled);
    auto* withIcon = new ui::Button({280, 10}, {80, 18}, "Save", "");
    withIcon->SetIcon(static_cast<int>(IconId::Save));
    add(withIcon);
    add(new ui::Button({370, 10}, {80, 18}, "A text much too long for it", ""));
    auto* leftAligned = new ui::Button({460, 10}, {100, 18}, "Left, top only", "");
    leftAligned->Look.HorizontalPlacement = ui::Style::HLeft;
    leftAligned->Look.EdgeWidths = ui::Style::Sides{1, 0, 0, 0};
    add(leftAligned);

    auto* checked = new ui::Checkbox({10, 40}, {100, 16}, "Checked", "");
    checked->Checked = true;
    add(checked);
    add(new ui::Checkbox({120, 40}, {100, 16}, "Not checked", ""));
    auto* iconBox = new ui::Checkbox({230, 40}, {100, 16}, "", "");
    iconBox->SetIcon(static_cast<int>(IconId::Heat));
    add(iconBox);

    auto* dropDown = new ui::DropDown({340, 40}, {100, 16});
    dropDown->AddOption({"Option one", 1});
    dropDown->AddOption({"Option two", 2});
    // Selects by the option's value and not by its index, so 2 means "Option two".
    dropDown->SelectOptionByValue(2);
    add(dropDown);

    add(new ui::ProgressBar({10, 70}, {120, 18}, 0, "0%"));
    add(new ui::ProgressBar({140, 70}, {120, 18}, 50, "50%"));
    add(new ui::ProgressBar({270, 70}, {120, 18}, 100, "Done"));
    auto* moving = new ui::ProgressBar({400, 70}, {120, 18}, -1, "Please wait...");
    // Ticked by hand before the first frame, so the picture catches the bar at a later phase of
    // its movement.
    moving->Tick(30.0f);
    add(moving);

    auto* spinner = new ui::Spinner({540, 60}, {30, 30});
    add(spinner);

    auto* slider = new ui::Slider({10, 100}, {200, 20}, 10);
    slider->SetColours(ui::Colour(255, 0, 0), ui::Colour(0, 0, 255));
    slider->SetValue(7);
    add(slider);

    auto* avatar = new ui::AvatarButton({230, 100}, {40, 40}, "someone");
    // Hands the picture straight to the button, as the answer to a request would arrive, so no
    // avatar service has to be installed. Its size of 40 matches the button.
    avatar->NotifyRequestDone(StripedPicture(40), 0);
    add(avatar);

    // Created before the copy button because that button takes the label as an argument.
    auto* status = new ui::Label({300, 124}, {120, 16}, "Click the id to copy it");
    add(status);
    add(new ui::CopyTextButton({300, 100}, {120, 20}, "1234567", status));

    auto* panel = new ui::ScrollPanel({10, 150}, {200, 120});
    // The content is 400 high in a panel of 120, so there is something to scroll and the position
    // of 50 set below is within range.
    panel->ContentSize = ui::Vec2i(200, 400);
    add(panel);
    for (int i = 0; i < 20; ++i)
        panel->AddChild(new ui::Button({5, 5 + 20 * i}, {170, 18}, "Row " + std::to_string(i), ""));
    panel->SetScrollPosition(50);

    // The pointer is 30 pixels below the top of the panel, which at scroll position 50 is content
    // row 80. "Row 3" covers 65 to 82 there, so it is the hovered button. Changing the scroll
    // position or the row spacing moves the hover to another row.
    harness.MoveMouse(60, 180);
    // These ticks reach the spinner alone and come on top of those the frames below give to the
    // whole window.
    for (int i = 0; i < 10; ++i)
        spinner->Tick(1.0f);
    harness.Frame(8);

    // Saved before the Python requirement is checked, so the picture exists even where the size
    // check cannot run.
    const std::string path = harness.SavePng("toolkit_widgets.png");
    GRITBOX_REQUIRE_PYTHON("PIL");
    std::string size;
    ASSERT_EQ(testing_support::RunPython(
                  "import sys\nfrom PIL import Image\nprint(Image.open(sys.argv[1]).size)", {path}, &size),
              0);
    // Python prints the size as a tuple and ends it with a newline, and both are part of the
    // expected text.
    EXPECT_EQ(size, "(629, 424)\n");
}
} // namespace
