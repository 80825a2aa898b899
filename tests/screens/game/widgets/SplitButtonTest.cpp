/*
 * Sends mouse events to split and tool buttons and checks which action, tip, edge colour or pixel
 * results. The harness uses window coordinates, while handlers called directly take coordinates
 * relative to the button, which sits at (10, 10). Recording actions and a recording window collect
 * the outcome in order, so a single comparison covers a whole sequence.
 */
#include "screens/game/widgets/SplitButton.h"
#include "UiHarness.h"
#include "screens/game/widgets/SplitButtonAction.h"
#include "screens/game/widgets/ToolButton.h"
#include "toolkit/ButtonAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ToolTipWindow : public ui::Window
{
public:
    ToolTipWindow() : ui::Window({0, 0}, {200, 100}) {}
    // Keeps the text instead of drawing it, so the tests can compare the tips in the order they
    // were asked for.
    void ShowToolTip(ui::Vec2i, std::string text) override { shown.push_back(std::move(text)); }
    std::vector<std::string> shown;
};

class RecordingSplitAction : public SplitButtonAction
{
public:
    // Holds a reference to the fixture's list, which must therefore exist for as long as the
    // action can be run.
    explicit RecordingSplitAction(std::vector<std::string>& parts) : parts(parts) {}
    void OnLeftPartClicked(SplitButton*) override { parts.push_back("left"); }
    void OnRightPartClicked(SplitButton*) override { parts.push_back("right"); }
    std::vector<std::string>& parts;
};

class SplitButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = harness.Push(new ToolTipWindow);
        button = new SplitButton({10, 10}, {100, 15}, "Save", "left tip", "right tip");
        button->SetSplitAction(new RecordingSplitAction(parts));
        window->AddComponent(button);
    }

    ui_test::UiHarness harness;
    ToolTipWindow* window = nullptr;
    SplitButton* button = nullptr;
    std::vector<std::string> parts;
};

TEST_F(SplitButtonTest, EachPartRunsItsOwnActionWhateverTheSplitShows)
{
    // Window x 15 is 5 pixels into the button, in the left part; 60 is 50 pixels in, in the right
    // part.
    harness.Click(15, 15);
    harness.Click(60, 15);
    button->SetShowSplit(false);
    harness.Click(15, 15);
    EXPECT_EQ(parts, (std::vector<std::string>{"left", "right", "left"}));
}

TEST_F(SplitButtonTest, ThePressedPartDecidesAndTheRightButtonRunsNothing)
{
    harness.MoveMouse(15, 15);
    harness.MouseDown(15, 15);
    // Pressed on the left part and released over the right one: the press decides, so "left" is
    // recorded once.
    harness.MoveMouse(60, 15);
    harness.MouseUp(60, 15);
    harness.Click(60, 15, 3);
    EXPECT_EQ(parts, std::vector<std::string>{"left"});
}

TEST_F(SplitButtonTest, ADisabledButtonRunsNoActionAndShowsNoTipOnEntering)
{
    button->Enabled = false;
    harness.Click(15, 15);
    // Called directly, so the handler itself has to check Enabled and cannot rely on events being
    // held back.
    button->OnMouseEnter(5, 5);
    EXPECT_TRUE(parts.empty());
    EXPECT_TRUE(window->shown.empty());
}

TEST_F(SplitButtonTest, TheLeftTipNeedsTheSplitShown)
{
    button->OnHover(5, 5);
    button->OnHover(50, 5);
    // With the split hidden, hovering the left part gives the right tip, although a click there
    // would still run the left action.
    button->SetShowSplit(false);
    button->OnHover(5, 5);
    EXPECT_EQ(window->shown, (std::vector<std::string>{"left tip", "right tip", "right tip"}));
}

TEST_F(SplitButtonTest, TheSplitLineFollowsShowSplit)
{
    harness.Frame();
    EXPECT_EQ(harness.Pixel(29, 17), 0xB4B4B4u);
    button->SetShowSplit(false);
    // The picture changes only when a new frame is drawn, so one is needed before the pixel is
    // read again.
    harness.Frame();
    EXPECT_NE(harness.Pixel(29, 17), 0xB4B4B4u);
}

class SlotAction : public ui::ButtonAction
{
public:
    void OnClicked(ui::Button* button) override
    {
        // Reads the slot while the action runs, which proves it was set beforehand. The cast is
        // valid only because this action is attached to a ToolButton.
        slots.push_back(static_cast<ToolButton*>(button)->GetSelection());
    }
    std::vector<int> slots;
};

TEST(ToolButtonTest, TheReleasedMouseButtonChoosesTheSlotBeforeTheActionRuns)
{
    ui_test::UiHarness harness;
    auto* window = harness.Push(new ui::Window({0, 0}, {200, 100}));
    auto* button = new ToolButton({10, 10}, {30, 18}, "ELECTRODE", "DEFAULT_PT_ETRD", "");
    auto* action = new SlotAction;
    button->SetAction(action);
    window->AddComponent(button);
    // The nine letters of "ELECTRODE" are cut to the first seven for display.
    EXPECT_EQ(button->GetDisplayText(), "ELECTRO");
    // Slots do not follow the mouse button numbers: 1 gives slot 0, 3 gives slot 1 and 2 gives
    // slot 2.
    const struct
    {
        unsigned mouseButton;
        int slot;
        ui::Colour edge;
    } rows[] = {
        {1, 0, {255, 0, 0, 255}},
        {3, 1, {0, 0, 255, 255}},
        {2, 2, {0, 255, 0, 255}},
    };
    for (const auto& row : rows)
    {
        harness.Click(20, 15, row.mouseButton);
        EXPECT_EQ(action->slots.back(), row.slot);
        EXPECT_EQ(button->Look.EdgeNormal, row.edge);
    }
    button->SetSelection(3);
    EXPECT_EQ(button->Look.EdgeNormal, ui::Colour(0, 255, 255, 255));
    // Slot 3 still has a colour of its own; 7 has none and falls back to a black edge.
    button->SetSelection(7);
    EXPECT_EQ(button->Look.EdgeNormal, ui::Colour(0, 0, 0, 255));
}
} // namespace
