/*
 * Checks the sign dialog and the drawing of signs: creating, editing, deleting and moving signs,
 * the limit on typed text, and the pointer and text colours. Most tests open a SignWindow on a
 * simulation holding three signs, act through simulated keys and clicks, and then read the
 * simulation's sign list or the drawn pixels. Edits and moves reach the list while the dialog is
 * still open, so cancelling does not bring the old state back. The last test takes the whole path
 * instead, from the game model's own sign tool to a move made through the magnifier.
 */
#include "screens/game/windows/SignWindow.h"

#include "GameModelFixture.h"
#include "UiHarness.h"
#include "WindowChecks.h"
#include "physics/Simulation.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/tools/SignTool.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Textbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ui_test::UiHarness;

namespace
{
constexpr uint32_t kPointerGrey = 0xC0C0C0;

ui::Button* ButtonNamed(const SignWindow& window, const std::string& text)
{
    return UiHarness::FindOne<ui::Button>(window,
                                          [&](const ui::Button& button) { return button.GetText() == text; });
}

// Clicks the window's button with the text.
void Press(UiHarness& harness, const SignWindow& window, const std::string& text)
{
    // The assertion leaves this helper only, not the test that called it; a missing button is
    // recorded as a failure and the test carries on without the click.
    ui::Button* button = ButtonNamed(window, text);
    ASSERT_NE(button, nullptr) << text;
    ui::Vec2i centre = UiHarness::CentreOf(*button);
    harness.Click(centre.X, centre.Y);
}

class SignWindowTest : public ::testing::Test
{
protected:
    // The three signs differ in text, place and justification, so a mix-up of indices shows. The
    // table test below also calls this by hand to get a fresh simulation.
    void SetUp() override
    {
        sim = std::make_unique<Simulation>();
        sim->signs.emplace_back("first", 100, 100, 0);
        sim->signs.emplace_back("second", 300, 200, 2);
        sim->signs.emplace_back("third", 400, 300, 1);
    }
    // A signID of -1 opens the dialog for a new sign at the position; any other value used here is
    // an index into the simulation's signs.
    SignWindow* Open(int signID, ui::Vec2i position = {50, 60})
    {
        return new SignWindow(&tool, sim.get(), signID, position);
    }
    std::vector<std::string> SignTexts() const
    {
        std::vector<std::string> texts;
        for (const Sign& sign : sim->signs)
        {
            texts.push_back(sign.text);
        }
        return texts;
    }

    UiHarness harness;
    std::unique_ptr<Simulation> sim;
    SignTool tool{&SignWindow::Opener()};
};

} // namespace

using Texts = std::vector<std::string>;

TEST_F(SignWindowTest, NewAndEditDialogsHaveTheirComponentsInPlace)
{
    SignWindow* fresh = Open(-1);
    EXPECT_EQ(harness.Current(), fresh);
    EXPECT_EQ(fresh->Size, ui::Vec2i(250, 87));
    // A new sign starts with justification 1, whereas the edit dialog below takes over the 2 of
    // the sign it opens.
    EXPECT_EQ(fresh->justification->GetSelectedOption().second, 1);
    EXPECT_TRUE(fresh->IsFocused(fresh->textField));
    EXPECT_TRUE(UiHarness::FindAll<ui::Button>(*fresh).size() == 1);
    EXPECT_EQ(UiHarness::FindAll<ui::Label>(*fresh)[0]->GetText(), "New sign");
    harness.PressKey(ui::Key::Escape);

    SignWindow* edit = Open(1);
    EXPECT_EQ(UiHarness::FindAll<ui::Label>(*edit)[0]->GetText(), "Edit sign");
    EXPECT_EQ(edit->textField->GetText(), "second");
    EXPECT_EQ(edit->justification->GetSelectedOption().second, 2);
    ui::Button* move = ButtonNamed(*edit, "Move");
    ui::Button* remove = ButtonNamed(*edit, "Delete");
    ASSERT_TRUE(move && remove);
    // Move ends at 105 + 66 = 171, which leaves a gap of 3 before Delete starts at 174.
    EXPECT_EQ(move->Position, ui::Vec2i(105, 48));
    EXPECT_EQ(move->Size, ui::Vec2i(66, 16));
    EXPECT_EQ(remove->Position, ui::Vec2i(174, 48));
    EXPECT_EQ(remove->Size, ui::Vec2i(67, 16));
    ExpectComponentsInside(*edit);
    harness.PressKey(ui::Key::Escape);
}

TEST_F(SignWindowTest, OkayDeleteAndCancelChangeTheSignListAsTheySay)
{
    // Typing changes the sign at once, which is why cancelling an edit still expects "changed". A
    // sign whose text is empty when the dialog closes is removed, even on cancel, and a new sign
    // left empty is not kept.
    const struct
    {
        const char* label;
        int signID;
        const char* typed;   // replaces the text box's text; null leaves it
        const char* closeBy; // a button, or null for Escape
        Texts expected;
    } cases[] = {
        {"new sign, OK", -1, "hi", "OK", {"first", "second", "third", "hi"}},
        {"new empty sign, OK", -1, nullptr, "OK", {"first", "second", "third"}},
        {"new sign, cancel", -1, "hi", nullptr, {"first", "second", "third"}},
        {"edit, OK", 1, "changed", "OK", {"first", "changed", "third"}},
        {"edit, cancel keeps the live edit", 1, "changed", nullptr, {"first", "changed", "third"}},
        {"edit emptied, OK", 1, "", "OK", {"first", "third"}},
        {"edit emptied, cancel", 0, "", nullptr, {"second", "third"}},
        {"delete", 1, nullptr, "Delete", {"first", "third"}},
        {"delete after editing", 2, "gone", "Delete", {"first", "second"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The framework ran SetUp once for the whole test, so each row replaces the simulation
        // itself. This is possible because the row before has closed its dialog, as the check for
        // no current window shows.
        SetUp();
        SignWindow* window = Open(c.signID);
        if (c.typed)
        {
            // An edit dialog opens with the sign's text in the box, so it is cleared first;
            // otherwise the typed text would be added to the old one.
            window->textField->SetText("");
            harness.Type(c.typed);
            if (*c.typed == '\0')
            {
                // Typing nothing changes nothing: empty the box as a user would.
                window->textField->SetText("x");
                harness.PressKey(ui::Key::Backspace);
            }
        }
        if (c.closeBy)
        {
            Press(harness, *window, c.closeBy);
        }
        else
        {
            harness.PressKey(ui::Key::Escape);
        }
        harness.Frame();
        EXPECT_EQ(harness.Current(), nullptr);
        EXPECT_EQ(SignTexts(), c.expected);
    }
    // A new sign takes the clicked point and the chosen justification.
    EXPECT_EQ(sim->signs.size(), 2u);
    // The last row left two signs, so the new one gets index 2.
    SignWindow* window = Open(-1, {20, 30});
    harness.Type("placed");
    window->justification->SelectOptionByValue(3);
    harness.PressKey(ui::Key::Return);
    ASSERT_EQ(sim->signs.size(), 3u);
    EXPECT_EQ(sim->signs[2].x, 20);
    EXPECT_EQ(sim->signs[2].y, 30);
    EXPECT_EQ(sim->signs[2].justification, 3);
}

TEST_F(SignWindowTest, TypingIsLimitedButALongerSavedTextIsKeptWhole)
{
    // Sixty characters are more than the 45 that can be typed, as the second half of the test
    // shows. Typing into the full box must add nothing, and confirming must not cut the saved text
    // down to the limit.
    const std::string saved(60, 's');
    sim->signs[0].text = saved;
    Open(0);
    harness.Type("more");
    harness.PressKey(ui::Key::Return);
    EXPECT_EQ(sim->signs[0].text, saved);

    SignWindow* fresh = Open(-1);
    harness.Type(std::string(50, 't'));
    EXPECT_EQ(fresh->textField->GetText(), std::string(45, 't'));
    harness.PressKey(ui::Key::Escape);
}

TEST_F(SignWindowTest, AMovedSignFollowsThePointerOnTheFieldUntilThePress)
{
    SignWindow* window = Open(1);
    Press(harness, *window, "Move");
    // The order of the moves matters. The pointers at (612, 100), (-1, 50) and (5, -2) lie off the
    // field, so each expects the place from the last valid move, (611, 383). The two moves after
    // them show that following resumes.
    const struct
    {
        ui::Vec2i pointer;
        ui::Vec2i expected;
    } moves[] = {
        {{611, 383}, {611, 383}}, {{612, 100}, {611, 383}}, {{-1, 50}, {611, 383}},
        {{5, -2}, {611, 383}},    {{0, 0}, {0, 0}},         {{250, 120}, {250, 120}},
    };
    for (const auto& move : moves)
    {
        harness.MoveMouse(move.pointer.X, move.pointer.Y);
        EXPECT_EQ(sim->signs[1].x, move.expected.X) << move.pointer.X << "," << move.pointer.Y;
        EXPECT_EQ(sim->signs[1].y, move.expected.Y) << move.pointer.X << "," << move.pointer.Y;
    }
    // While moving the dialog is hidden and keys go nowhere.
    harness.Frame();
    // Counts the border colour in the window's top row: none while the sign is being moved, some
    // once the press has ended the move.
    EXPECT_EQ(harness.CountPixels(window->Position.X, window->Position.Y, window->Size.X, 1, 0xC8C8C8), 0);
    harness.PressKey(ui::Key::Escape);
    EXPECT_EQ(harness.Current(), window);

    // The press fixes the sign at (250, 120), so the later move to (10, 10) must leave it there.
    harness.MouseDown(250, 120);
    harness.MouseUp(250, 120);
    harness.MoveMouse(10, 10);
    EXPECT_EQ(sim->signs[1].x, 250);
    harness.Frame();
    EXPECT_GT(harness.CountPixels(window->Position.X, window->Position.Y, window->Size.X, 1, 0xC8C8C8), 0);
    // Cancel keeps the new place; OK writes it too.
    harness.PressKey(ui::Key::Escape);
    EXPECT_EQ(sim->signs[1].x, 250);
    EXPECT_EQ(sim->signs[1].y, 120);
    EXPECT_EQ(sim->signs[1].text, "second");
}

TEST_F(SignWindowTest, PointersLeadFromTheAnchorTowardsTheBoxOnBothSidesOfRow19)
{
    sim->signs.clear();
    // Justifications 0, 1 and 2 lead the pointer right, straight and left, and 3 has none. At y =
    // 100 it goes up, at y = 18 down. For justification 2 at (240, 18) the grey pixels are (240,
    // 18), (239, 19), (238, 20) and (237, 21), and (241, 17) stays black.
    const struct
    {
        int justification;
        int x, y;
        int stepX, stepY; // of the pointer, or 0, 0 for none
    } cases[] = {
        {0, 40, 100, 1, -1}, {1, 140, 100, 0, -1}, {2, 240, 100, -1, -1}, {3, 340, 100, 0, 0},
        {0, 40, 18, 1, 1},   {1, 140, 18, 0, 1},   {2, 240, 18, -1, 1},   {3, 340, 18, 0, 0},
    };
    for (const auto& c : cases)
    {
        sim->signs.emplace_back("sign", c.x, c.y, c.justification);
    }
    SignWindow::DrawSigns(*sim);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.justification) + " at " + std::to_string(c.y));
        if (c.stepX == 0 && c.stepY == 0)
        {
            // With no pointer even the anchor's own pixel stays untouched.
            EXPECT_EQ(harness.Pixel(c.x, c.y), 0u);
            continue;
        }
        for (int step = 0; step < 4; step++)
        {
            EXPECT_EQ(harness.Pixel(c.x + step * c.stepX, c.y + step * c.stepY), kPointerGrey) << step;
        }
        // The fourth step reaches the box's edge; behind the anchor nothing is drawn.
        EXPECT_EQ(harness.Pixel(c.x - c.stepX, c.y - c.stepY), 0u);
    }
}

TEST_F(SignWindowTest, SignTextsTakeTheColourOfTheirKind)
{
    sim->signs.clear();
    sim->signs.emplace_back("Plain sign", 80, 60, 0);
    sim->signs.emplace_back("{b|Button sign}", 80, 120, 0);
    sim->signs.emplace_back("{c:123|Save link}", 80, 180, 0);
    sim->signs.emplace_back("{s:sand|Search link}", 80, 240, 1);
    // The dialog is opened as well, so that one frame shows both the signs and what is drawn over
    // them.
    SignWindow* window = Open(0);
    harness.Frame();
    const struct
    {
        int sign;
        uint32_t colour;
    } cases[] = {{0, 0xFFFFFF}, {1, 0xD3D328}, {2, 0x00BFFF}, {3, 0x00BFFF}};
    for (const auto& c : cases)
    {
        const Sign& sign = sim->signs[c.sign];
        int x, y, w, h;
        // The box is measured from the display text, not from the stored text with its braces. The
        // count then starts one pixel inside, which keeps the left and top border out, while the
        // corner pixel is checked for the border's grey.
        sign.Bounds(sign.DisplayText(sim.get()), &x, &y, &w, &h);
        EXPECT_GT(harness.CountPixels(x + 1, y + 1, w - 1, h - 1, c.colour), 10) << c.sign;
        EXPECT_EQ(harness.Pixel(x, y), 0xC0C0C0u);
    }
    // The dialog is drawn over the signs.
    EXPECT_GT(harness.CountPixels(window->Position.X, window->Position.Y, window->Size.X, 1, 0xC8C8C8), 200);
    harness.SavePng("sign_window.png");
}

namespace
{
// Uses the complete game model, so that the tool and the magnifier are the ones the game sets up.
// The harness is again released before the base fixture.
class GameSignToolTest : public GameModelFixture
{
protected:
    void TearDown() override
    {
        harness.reset();
        GameModelFixture::TearDown();
    }
    std::unique_ptr<UiHarness> harness = std::make_unique<UiHarness>();
};
} // namespace

TEST_F(GameSignToolTest, TheModelsSignToolOpensTheWindowAndMovesThroughTheMagnifier)
{
    BuildModel();
    Tool* signTool = nullptr;
    // The tool is found by its identifier, so its place in the menu may change.
    for (Tool* tool : model->GetMenus()[GameModel::kToolsMenu]->GetToolList())
    {
        if (tool->GetIdentifier() == "DEFAULT_UI_SIGN")
        {
            signTool = tool;
        }
    }
    ASSERT_NE(signTool, nullptr);
    Sim().signs.emplace_back("moved", 100, 100, 0);
    int x, y, w, h;
    Sim().signs[0].Bounds("moved", &x, &y, &w, &h);
    // The click lands two pixels inside the sign's box, so the tool opens that sign for editing; a
    // dialog for a new sign would have no Move button to press below.
    signTool->ApplyClick(&Sim(), model->GetBrush(), {x + 2, y + 2});
    auto* window = dynamic_cast<SignWindow*>(harness->Current());
    ASSERT_NE(window, nullptr);

    // A magnifier at (300, 100) showing the field from (10, 20) four times over.
    model->SetZoomEnabled(true);
    model->SetZoomSource({10, 20});
    model->SetZoomSourceSize(32);
    model->SetMagnification(4);
    model->SetMagnifierPosition({300, 100});
    // The source of 32 times 4 covers 128 pixels from (300, 100), so (340, 140) is inside. It maps
    // to 10 + 40 / 4 = 20 and 20 + 40 / 4 = 30, the place expected for the sign.
    ASSERT_TRUE(model->IsInMagnifier({340, 140}));
    Press(*harness, *window, "Move");
    harness->MoveMouse(340, 140);
    EXPECT_EQ(Sim().signs[0].x, 20);
    EXPECT_EQ(Sim().signs[0].y, 30);
    harness->Click(340, 140);
    harness->PressKey(ui::Key::Return);
    EXPECT_EQ(harness->Current(), nullptr);
    EXPECT_EQ(Sim().signs[0].x, 20);
}
