/*
 * Checks the render options screen against a real renderer, in both directions: the boxes must
 * show the renderer's lists, and clicks and keys must change them. Tests set the lists, call Open
 * to build a controller and its view, act through the harness and compare renderer and boxes
 * afterwards. The renderer is the shared state; it points at the harness's screen and the
 * simulation, which fixes the order of set-up and tear-down. Layout, closing and the tooltip's
 * fading are checked on the same view.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UiHarness.h"
#include "physics/Simulation.h"
#include "physics/tables/PixelMode.h"
#include "render/field/RenderModes.h"
#include "render/field/Renderer.h"
#include "screens/CountingCallback.h"
#include "screens/render_options/RenderController.h"
#include "screens/render_options/RenderView.h"
#include "toolkit/Button.h"
#include "toolkit/Checkbox.h"
#include "toolkit/KeyCodes.h"

namespace
{
using screens_test::CountingCallback;
using ui_test::UiHarness;

// The render options over a renderer of an empty field of their own, which start from known lists.
class RenderOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        harness = std::make_unique<UiHarness>();
        simulation = std::make_unique<Simulation>();
        renderer = std::make_unique<Renderer>(&harness->Screen(), simulation.get());
        // The tests count on this start: Effects, Fire and Point are checked, while no display box
        // and no colour box is.
        renderer->ReplaceRenderModes({RenderLayer::Effects, RenderLayer::Fire, RenderLayer::Point});
        renderer->ReplaceDisplayModes({});
        renderer->SelectColourMode(ColourMode::None);
    }
    void TearDown() override
    {
        // Taken down in reverse order of creation, because the controller uses the renderer and
        // the renderer uses the simulation and the harness's screen.
        controller.reset();
        renderer.reset();
        simulation.reset();
        harness.reset();
    }

    // May be called repeatedly in one test; each call replaces the controller and pushes a new
    // view. Lists changed directly on the renderer should be set before it, so that the new view
    // starts from them.
    void Open()
    {
        controller = std::make_unique<RenderController>(renderer.get(), new CountingCallback(closedCount));
        harness->Push(controller->GetView());
        harness->Frame();
    }
    RenderView& View() const { return *controller->GetView(); }
    ui::Checkbox& Box(const std::string& text) const
    {
        return *UiHarness::FindOne<ui::Checkbox>(View(), [&](const ui::Checkbox& box)
                                                 { return box.GetText() == text; });
    }
    // Clicks the middle of the box as a user would, so position and mouse handling are tested too.
    // The box is looked up anew at each call and must therefore exist in the current view.
    void Toggle(const std::string& text)
    {
        const ui::Vec2i centre = UiHarness::CentreOf(Box(text));
        harness->Click(centre.X, centre.Y);
        harness->Frame();
    }
    // A set leaves the order of the boxes out of the comparison.
    std::set<std::string> CheckedBoxes() const
    {
        std::set<std::string> checked;
        for (ui::Checkbox* box : UiHarness::FindAll<ui::Checkbox>(View()))
            if (box->Checked)
                checked.insert(box->GetText());
        return checked;
    }
    // A preset counts as loaded when render list, display list and colour mode all match; its name
    // is added to a failure to tell which one was meant.
    void ExpectPreset(int index) const
    {
        const RenderPreset& preset = renderer->presets[index];
        EXPECT_EQ(renderer->RenderModeList(), preset.renderModes) << preset.name;
        EXPECT_EQ(renderer->DisplayModeList(), preset.displayModes) << preset.name;
        EXPECT_EQ(renderer->CurrentColourMode(), preset.colourMode) << preset.name;
    }

    std::unique_ptr<UiHarness> harness;
    std::unique_ptr<Simulation> simulation;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderController> controller;
    int closedCount = 0;
};

TEST_F(RenderOptionsTest, EveryControlLiesInTheStripBelowTheField)
{
    Open();
    EXPECT_EQ(UiHarness::FindAll<ui::Checkbox>(View()).size(), 18u);
    EXPECT_EQ(UiHarness::FindAll<ui::Button>(View()).size(), 11u);
    for (unsigned i = 0; i < View().GetComponentCount(); ++i)
    {
        const ui::Component* component = View().GetComponent(i);
        // The strip is 40 pixels high, from y = 384 to 424, and ends at x = 612. Right and bottom
        // edges are position plus size, so a control may touch these limits but not cross them.
        EXPECT_GE(component->Position.Y, 384) << i;
        EXPECT_LE(component->Position.X + component->Size.X, 612) << i;
        EXPECT_LE(component->Position.Y + component->Size.Y, 424) << i;
    }
    harness->SavePng("render_options.png");
}

// A render box is on while the lists cover all its bits; a click adds or drops its entry.
TEST_F(RenderOptionsTest, RenderBoxesFollowTheBitsTheListCovers)
{
    struct Row
    {
        std::vector<uint32_t> list;
        std::set<std::string> checked;
    };
    const Row rows[] = {
        {{}, {}},
        {{RenderLayer::Point}, {"Point"}},
        {{RenderLayer::Fire, RenderLayer::Spark}, {"Fire", "Spark"}},
        {{RenderLayer::Effects, RenderLayer::Blob, RenderLayer::Glow}, {"Effects", "Blob", "Glow"}},
    };
    for (const Row& row : rows)
    {
        // The list is changed behind the view's back, so each row opens a new one.
        renderer->ReplaceRenderModes(row.list);
        Open();
        EXPECT_EQ(CheckedBoxes(), row.checked);
    }

    renderer->ReplaceRenderModes({RenderLayer::Effects, RenderLayer::Fire, RenderLayer::Point});
    Open();
    Toggle("Effects");
    // The vectors are compared in order: dropping Effects leaves Fire before Point, and Blur is
    // then added at the end.
    EXPECT_EQ(renderer->RenderModeList(), (std::vector<uint32_t>{RenderLayer::Fire, RenderLayer::Point}));
    EXPECT_EQ(CheckedBoxes(), (std::set<std::string>{"Fire", "Point"}));
    Toggle("Blur");
    EXPECT_EQ(renderer->RenderModeList(),
              (std::vector<uint32_t>{RenderLayer::Fire, RenderLayer::Point, RenderLayer::Blur}));
    EXPECT_TRUE(Box("Blur").Checked);
}

// The renderer keeps one air view at a time: a second one turns the first box off.
TEST_F(RenderOptionsTest, DisplayBoxesShowTheAirViewsTheRendererKeeps)
{
    Open();
    Toggle("Warp");
    Toggle("Alt. Air");
    // Alt. Air and Warp are on together, so Warp does not count as an air view; the other three
    // come from the set-up.
    EXPECT_EQ(CheckedBoxes(), (std::set<std::string>{"Effects", "Fire", "Point", "Alt. Air", "Warp"}));
    // Pressure is a second air view, so it pushes out Alt. Air and leaves Warp alone.
    Toggle("Pressure");
    EXPECT_FALSE(Box("Alt. Air").Checked);
    EXPECT_TRUE(Box("Pressure").Checked);
    EXPECT_TRUE(Box("Warp").Checked);
    Toggle("Warp");
    EXPECT_EQ(renderer->DisplayModeList(), std::vector<uint32_t>{DisplayLayer::Pressure});
}

TEST_F(RenderOptionsTest, OnlyTheExactColourModeIsChecked)
{
    Open();
    Toggle("Heat");
    EXPECT_EQ(renderer->CurrentColourMode(), ColourMode::Heat);
    // Choosing another colour replaces the current one, since the renderer holds a single colour
    // mode.
    Toggle("Life");
    EXPECT_EQ(renderer->CurrentColourMode(), ColourMode::Life);
    EXPECT_FALSE(Box("Heat").Checked);
    EXPECT_TRUE(Box("Life").Checked);
    // Clicking the box that is already checked goes back to no colour mode, which leaves the four
    // boxes below unchecked.
    Toggle("Life");
    EXPECT_EQ(renderer->CurrentColourMode(), ColourMode::None);
    for (const char* colour : {"Heat", "Life", "H-Gradient", "Basic"})
        EXPECT_FALSE(Box(colour).Checked) << colour;
}

TEST_F(RenderOptionsTest, DigitKeysAndPresetButtonsLoadPresets)
{
    struct Row
    {
        int key;
        bool shift;
        int preset;
    };
    // A plain digit loads the preset of that number. Shift turns 1 into preset 10 but leaves 9 at
    // preset 9.
    const Row rows[] = {{'3', false, 3}, {'1', true, 10}, {'1', false, 1}, {'0', false, 0}, {'9', true, 9}};
    Open();
    for (const Row& row : rows)
    {
        // Emptied before each press, so that the render list left by the previous row cannot pass
        // for a freshly loaded one.
        renderer->ReplaceRenderModes({});
        harness->PressKey(row.key, static_cast<uint16_t>(row.key), row.shift);
        ExpectPreset(row.preset);
    }
    // A letter loads nothing, so preset 9 from the last row must still be in force.
    harness->PressKey('a', 'a');
    ExpectPreset(9);
    // The button is found by its tooltip. It stands for preset 10, the same one that Shift and 1
    // loads.
    ui::Button* life = UiHarness::FindOne<ui::Button>(
        View(), [](const ui::Button& b) { return b.GetToolTip() == "Life display mode preset"; });
    const ui::Vec2i centre = UiHarness::CentreOf(*life);
    harness->Click(centre.X, centre.Y);
    ExpectPreset(10);
    EXPECT_TRUE(Box("Life").Checked);
}

// Presses on the field or right of the window close the screen, once; the strip keeps it open.
TEST_F(RenderOptionsTest, PressesOnTheFieldOrBesideTheWindowClose)
{
    struct Row
    {
        int x;
        int y;
        bool closes;
    };
    // The pairs sit on either side of each edge: x = 612 keeps the screen open and 613 closes it,
    // y = 384 is strip and 383 is field.
    const Row rows[] = {{612, 400, false}, {613, 400, true}, {300, 384, false},
                        {300, 383, true},  {620, 10, true},  {0, 423, false}};
    for (const Row& row : rows)
    {
        // Reset before Open replaces the last controller, so a callback fired by that replacement
        // would show in the count too.
        closedCount = 0;
        Open();
        harness->Click(row.x, row.y);
        // No frame runs between click and check: the click itself has to close the screen. The
        // controller stays alive after the exit, so its flag and view can still be asked for.
        EXPECT_EQ(controller->HasExited, row.closes) << row.x << ", " << row.y;
        EXPECT_EQ(closedCount, row.closes ? 1 : 0) << row.x << ", " << row.y;
        EXPECT_EQ(harness->Current() == controller->GetView(), !row.closes) << row.x << ", " << row.y;
    }
    closedCount = 0;
    Open();
    harness->PressKey(ui::Key::Escape);
    EXPECT_TRUE(controller->HasExited);
    EXPECT_EQ(closedCount, 1);
}

// The tooltip climbs by one a frame while the pointer rests on a control and falls by one a frame once
// the pointer has left; once opaque it is drawn in white above the strip.
TEST_F(RenderOptionsTest, TheTooltipFadesInWhileHoveredAndOutAfterwards)
{
    Open();
    const ui::Vec2i centre = UiHarness::CentreOf(Box("Fire"));
    harness->MoveMouse(centre.X, centre.Y);
    // Ten frames on the control give level 10, still too faint for a single pure white pixel in
    // the area where the text is drawn.
    harness->Frame(10);
    EXPECT_EQ(View().ToolTipLevel(), 10);
    EXPECT_EQ(harness->CountPixels(6, 372, 150, 10, 0xFFFFFF), 0);
    // 10 + 50 = 60, by which time the text is drawn in full white.
    harness->Frame(50);
    EXPECT_EQ(View().ToolTipLevel(), 60);
    EXPECT_GT(harness->CountPixels(6, 372, 150, 10, 0xFFFFFF), 0);
    // This spot must be free of controls, or the level would not fall: 60 - 5 = 55 after five
    // frames, and 55 more bring it to 0.
    harness->MoveMouse(450, 420);
    harness->Frame(5);
    EXPECT_EQ(View().ToolTipLevel(), 55);
    harness->Frame(55);
    EXPECT_EQ(View().ToolTipLevel(), 0);
    EXPECT_EQ(harness->CountPixels(6, 372, 150, 10, 0xFFFFFF), 0);
}
} // namespace
