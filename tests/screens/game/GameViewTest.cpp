/*
 * Drives a whole game window through the fixture's harness and checks what the player would see
 * and what reaches the model. A test arranges state through the model, the controller or simulated
 * clicks, moves and keys, then reads back button text, colours, positions and tooltips from the
 * view. Most expectations are exact pixel coordinates, so a change to the window's layout has to
 * be carried into the tables and click positions here. Several tests rely on a tool and its button
 * having the same index in the model's and the view's lists. Clicks and menu changes can rebuild
 * buttons, so the tests usually fetch them again from the view after an action.
 */
#include "GameViewFixture.h"
#include "MessageBoxTexts.h"
#include "ReferenceServer.h"
#include "client/Http.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "render/PixelBuffer.h"
#include "render/field/Renderer.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/game/hud/Notification.h"
#include "screens/game/tools/FavouriteToolSet.h"
#include "screens/game/tools/Menu.h"
#include "screens/game/tools/Tool.h"
#include "screens/game/widgets/SplitButton.h"
#include "screens/game/widgets/ToolButton.h"
#include "toolkit/Button.h"
#include "toolkit/KeyCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace
{
using ui_test::UiHarness;

// Finds a button by its exact rectangle, since the icon buttons have no text to search for. Two
// buttons with the same rectangle give nullptr just as no match does, so an accidental duplicate
// fails the test instead of being picked at random.
ui::Button* ButtonAt(const ui::Window& window, ui::Vec2i position, ui::Vec2i size)
{
    std::vector<ui::Button*> found = UiHarness::FindAll<ui::Button>(
        window, [&](const ui::Button& button) { return button.Position == position && button.Size == size; });
    return found.size() == 1 ? found[0] : nullptr;
}

// Matches a menu to its button through the text they share: the button's tooltip is the menu's
// description. The first match wins, and nullptr means that no button carries that description.
ui::Button* MenuButtonFor(GameView& view, const Menu& menu)
{
    for (ui::Button* button : view.GetMenuButtons())
    {
        if (button->GetToolTip() == menu.GetDescription())
            return button;
    }
    return nullptr;
}

// Varies only what the bar reacts to: id, author, the player's own vote and the tags. The title is
// fixed, which is why the online cases below expect "Bridge" on the save button.
SaveRecord OnlineSave(int id, const std::string& author, int ownVote, std::list<std::string> tags)
{
    return SaveRecord(id, 0, 3, 1, ownVote, author, "Bridge", "", true, tags);
}

TEST_F(GameViewFixture, BottomBarHoldsTheComponentsOfTheTable)
{
    struct Row
    {
        ui::Vec2i position;
        ui::Vec2i size;
        const char* text;
        const char* toolTip;
    };
    // The expected layout for a player who is signed out with nothing open. The rectangles nearly
    // touch: the save button ends at 37 + 150 = 187 and the like button starts at 188. The like
    // button ends at 188 + 39 = 227, one pixel into the dislike button at 226, so the two share an
    // edge.
    const Row rows[] = {
        {{0, 405}, {612, 2}, "", ""},
        {{1, 408}, {17, 15}, "", "Find & open a simulation. Hold Ctrl to load offline saves."},
        {{19, 408}, {17, 15}, "", "Reload the simulation"},
        {{37, 408}, {150, 15}, "[untitled simulation]", "Overwrite the open simulation on your hard drive."},
        {{188, 408}, {39, 15}, "", "Like this save"},
        {{226, 408}, {15, 15}, "", "Dislike this save"},
        {{242, 408}, {227, 15}, "[no tags set]", "Add simulation tags"},
        {{470, 408}, {17, 15}, "", "Erase everything"},
        {{488, 408}, {92, 15}, "[sign in]", "Sign into simulation server"},
        {{581, 408}, {15, 15}, "", "Simulation options"},
        {{597, 408}, {15, 15}, "", "Renderer options"},
        {{613, 408}, {15, 15}, "", "Pause/Resume the simulation"},
        {{613, 392}, {15, 15}, "\xE5", "Search for elements"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.toolTip);
        ui::Button* button = ButtonAt(*view, row.position, row.size);
        // Stops the test here, because the next lines dereference the button.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetText(), row.text);
        EXPECT_EQ(button->GetToolTip(), row.toolTip);
    }
    // The rows above cover only one tooltip for each button. Split buttons have a second text for
    // their right part, so it is checked separately.
    EXPECT_EQ(view->GetSaveButton()->GetRightToolTip(),
              "Save the simulation to your hard drive. Login to save online.");
    EXPECT_EQ(view->GetLoginButton()->GetRightToolTip(), "Sign in to simulation server");
    // Shown only with the colour bar.
    EXPECT_EQ(view->GetColourPickerButton()->GetParentWindow(), nullptr);
    // Goes through every component in the window, not just those in the table, so one that is
    // added later must fit inside the window too. An edge exactly on the window's width or height
    // is allowed.
    for (unsigned i = 0; i < view->GetComponentCount(); i++)
    {
        const ui::Component* component = view->GetComponent(i);
        EXPECT_GE(component->Position.X, 0);
        EXPECT_GE(component->Position.Y, 0);
        EXPECT_LE(component->Position.X + component->Size.X, GameView::kWidth);
        EXPECT_LE(component->Position.Y + component->Size.Y, GameView::kHeight);
    }
}

TEST_F(GameViewFixture, SaveAndUserStatesSetTheBar)
{
    const ui::Colour black{0, 0, 0, 255};
    const ui::Colour grey{100, 100, 100, 255};
    // One state of save and player, and the bar expected for it. The arrange step runs first, and
    // the other fields after the name are compared with the live buttons.
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        const char* saveText;
        // True only where the signed-in player's name equals the save's author.
        bool split;
        bool reload;
        // True only for a signed-in player looking at another user's save with a nonzero id and no
        // vote yet.
        bool votes;
        // Compared with the fill for the disabled look, which is where a vote already cast shows:
        // an own vote of 1 turns the like button green.
        ui::Colour upFill;
        ui::Colour downFill;
        // Follows the sign-in alone: the normal edge colour when signed in, grey when signed out,
        // whatever save is open.
        ui::Colour voteEdge;
        // Needs an online save with a nonzero id but no sign-in, as the signed-out case shows.
        bool tags;
        const char* tagsText;
        // 0 for no save, 1 for an online save, 2 for a local file.
        int saveKind;
        const char* leftToolTip;
        const char* rightToolTip;
    };
    const ui::Colour normalEdge = ui::Style().EdgeNormal;
    const Case cases[] = {
        {"no save", [] {}, "[untitled simulation]", false, false, false, black, black, grey, false,
         "[no tags set]", 0, "Overwrite the open simulation on your hard drive.",
         "Save the simulation to your hard drive. Login to save online."},
        {"local file",
         [this]()
         {
             // The file object ends with this lambda, while the checks run after it returns. The
             // case therefore depends on the model not holding on to the pointer it is given; the
             // online cases do the same with their records.
             SaveFile file("Saves/tower.gbs");
             file.SetTitle("tower");
             Model().SetSaveFile(&file);
         },
         "tower", false, true, false, black, black, grey, false, "[no tags set]", 2,
         "Overwrite the open simulation on your hard drive.",
         "Save the simulation to your hard drive. Login to save online."},
        {"another user's online save",
         [this]()
         {
             SignIn(9, "alice");
             SaveRecord save = OnlineSave(42, "bob", 0, {"bridge", "steel"});
             Model().SetOnlineSave(&save);
         },
         "Bridge", false, true, true, black, black, normalEdge, true, "bridge steel", 1,
         "Re-upload the current simulation", "Upload a new simulation. Hold Ctrl to save offline."},
        {"the player's own save voted up",
         [this]()
         {
             SignIn(9, "alice");
             // The author is the signed-in name, which turns the split on and changes the right
             // tooltip to the one about properties.
             SaveRecord save = OnlineSave(42, "alice", 1, {});
             Model().SetOnlineSave(&save);
         },
         "Bridge",
         true,
         true,
         false,
         {0, 108, 10, 255},
         black,
         normalEdge,
         true,
         "[no tags set]",
         1,
         "Re-upload the current simulation",
         "Modify simulation properties"},
        {"a save voted down, signed out",
         [this]()
         {
             // Nobody is signed in, so the vote of -1 must leave the dislike button black.
             SaveRecord save = OnlineSave(42, "bob", -1, {"x"});
             Model().SetOnlineSave(&save);
         },
         "Bridge", false, true, false, black, black, grey, true, "x", 1,
         "Overwrite the open simulation on your hard drive.",
         "Save the simulation to your hard drive. Login to save online."},
        {"an online save without an id",
         [this]()
         {
             SignIn(9, "alice");
             // Id 0 with a tag set: the save still counts as online and can be reloaded, but
             // voting and tagging are off and the tag "x" is not shown.
             SaveRecord save = OnlineSave(0, "bob", 0, {"x"});
             Model().SetOnlineSave(&save);
         },
         "Bridge", false, true, false, black, black, normalEdge, false, "[no tags set]", 1,
         "Re-upload the current simulation", "Upload a new simulation. Hold Ctrl to save offline."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.arrange();
        SplitButton* save = view->GetSaveButton();
        EXPECT_EQ(save->GetText(), c.saveText);
        EXPECT_TRUE(save->Enabled);
        EXPECT_EQ(save->GetShowSplit(), c.split);
        EXPECT_EQ(ButtonAt(*view, {19, 408}, {17, 15})->Enabled, c.reload);
        ui::Button* up = ButtonAt(*view, {188, 408}, {39, 15});
        ui::Button* down = ButtonAt(*view, {226, 408}, {15, 15});
        EXPECT_EQ(up->Enabled, c.votes);
        EXPECT_EQ(down->Enabled, c.votes);
        EXPECT_EQ(up->Look.FillDisabled, c.upFill);
        EXPECT_EQ(down->Look.FillDisabled, c.downFill);
        EXPECT_EQ(up->Look.EdgeDisabled, c.voteEdge);
        ui::Button* tags = ButtonAt(*view, {242, 408}, {227, 15});
        EXPECT_EQ(tags->Enabled, c.tags);
        EXPECT_EQ(tags->GetText(), c.tagsText);
        EXPECT_EQ(view->GetSaveKind(), c.saveKind);
        EXPECT_EQ(save->GetLeftToolTip(), c.leftToolTip);
        EXPECT_EQ(save->GetRightToolTip(), c.rightToolTip);
        // The cases share one view and model, so the state is taken back before the next one.
        // Without the sign-out, the voted-down case would inherit the player from the case before
        // it.
        controller->ClearSimulation();
        SignIn(0, "");
    }
}

TEST_F(GameViewFixture, SigningInNamesThePlayerOnTheLoginButton)
{
    SignIn(9, "alice");
    EXPECT_EQ(view->GetLoginButton()->GetText(), "alice");
    EXPECT_TRUE(view->GetLoginButton()->GetShowSplit());
    EXPECT_EQ(view->GetLoginButton()->GetRightToolTip(), "Edit profile");
    // Id 0 with an empty name stands for signed out, so the button must return to its first text
    // and lose its split.
    SignIn(0, "");
    EXPECT_EQ(view->GetLoginButton()->GetText(), "[sign in]");
    EXPECT_FALSE(view->GetLoginButton()->GetShowSplit());
}

// Uses a local file and a signed-in player, a state in which the save button has no split until
// Ctrl is held. Releasing the key must undo both the split and the search tooltip.
TEST_F(GameViewFixture, CtrlOffersTheLocalVariantsOnTheBar)
{
    SaveFile file("Saves/tower.gbs");
    Model().SetSaveFile(&file);
    SignIn(9, "alice");
    HoldKey(ui::Key::RightCtrl);
    SplitButton* save = view->GetSaveButton();
    ui::Button* search = ButtonAt(*view, {1, 408}, {17, 15});
    // While Ctrl is held the save button is inverted, with black text on white.
    EXPECT_EQ(save->Look.FillNormal, ui::Colour(255, 255, 255, 255));
    EXPECT_EQ(save->Look.TextNormal, ui::Colour(0, 0, 0, 255));
    EXPECT_TRUE(save->GetShowSplit());
    EXPECT_EQ(save->GetRightToolTip(), "Save the simulation to your hard drive.");
    EXPECT_EQ(search->GetToolTip(), "Open a simulation from your hard drive.");
    ReleaseKey(ui::Key::RightCtrl);
    EXPECT_EQ(save->Look.FillHover, ui::Colour(20, 20, 20, 255));
    EXPECT_FALSE(save->GetShowSplit());
    EXPECT_EQ(search->GetToolTip(), "Find & open a simulation. Hold Ctrl to load offline saves.");
}

TEST_F(GameViewFixture, ClicksOnTheBarReachTheController)
{
    // Click positions lie inside the rectangles of the layout table: 620 falls in the pause
    // button, which covers 613 to 627, and 415 is the middle of the row from 408 to 422.
    Click(620, 415);
    EXPECT_TRUE(Model().IsPaused());
    Click(620, 415);
    EXPECT_FALSE(Model().IsPaused());

    Click(9, 415);
    SaveRecord save = OnlineSave(42, "bob", 0, {});
    Model().SetOnlineSave(&save);
    // Mouse button 3 on the reload button opens the preview of the save instead of reloading it.
    Click(27, 415, 3);
    // Compared after both clicks, so the order is checked as well as the two calls. The search is
    // opened with empty text, hence the trailing space.
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"search ", "preview 42"}));

    // Erasing also drops the open save, so the title falls back to the untitled text.
    Click(478, 415);
    EXPECT_EQ(Model().GetOnlineSave(), nullptr);
    EXPECT_EQ(view->GetSaveButton()->GetText(), "[untitled simulation]");
}

// The server knows no session of the player's, so it turns the vote down.
TEST_F(GameViewFixture, AFailedVoteIsShownInAnErrorBox)
{
    web::Startup(nullptr);
    Json::Value seed;
    // The server holds the same save the player votes on, so the refusal comes from the missing
    // session and not from an unknown id.
    seed["saves"][0]["id"] = 42;
    seed["saves"][0]["user"] = "bob";
    seed["saves"][0]["name"] = "Bridge";
    ReferenceServer server(seed);
    server.Serve(*client);
    // Signs in on the client's side only, which is enough to enable the like button at 188 to 226
    // that is clicked below.
    SignIn(9, "alice");
    SaveRecord save = OnlineSave(42, "bob", 0, {});
    Model().SetOnlineSave(&save);
    Click(200, 415);
    ASSERT_NE(dynamic_cast<ErrorMessage*>(harness->Current()), nullptr);
    EXPECT_EQ(MessageBoxTexts(*harness->Current()),
              (std::vector<std::string>{"Error while voting", "Could not vote: Error: not signed in"}));
    // One request shows that the server refused the vote, and not a check made before sending. The
    // own vote then stays at 0, so a failed vote leaves no trace in the save.
    EXPECT_EQ(server.RequestCount("/Vote.api"), 1u);
    EXPECT_EQ(Model().GetOnlineSave()->GetOwnVote(), 0);
}

// Counts its clicks in a variable of the test, so the count can be read whatever happens to the
// notification. That variable has to outlive the notification.
class CountingNotification : public Notification
{
public:
    // In the initialiser the outer name is the member and the inner one the parameter, so the
    // member refers to the caller's counter.
    CountingNotification(std::string message, int& clicks) : Notification(std::move(message)), clicks(clicks)
    {
    }
    void OnClicked() override { clicks++; }
    int& clicks;
};

TEST_F(GameViewFixture, NotificationsStackAboveTheStripAndCloseAfterTheirClick)
{
    int clicks = 0;
    for (const char* message : {"A", "A longer message", "Mid"})
        Model().AddNotification(new CountingNotification(message, clicks));
    const std::vector<ui::Button*>& buttons = view->GetNotificationButtons();
    // Each notification adds two buttons in a row, message then close, so notification i owns
    // entries 2i and 2i + 1.
    ASSERT_EQ(buttons.size(), 6u);
    // The rows go upwards in steps of 17, with the first one at the bottom.
    const int rows[] = {361, 344, 327};
    for (int i = 0; i < 3; i++)
    {
        const ui::Button& message = *buttons[2 * i];
        const ui::Button& close = *buttons[2 * i + 1];
        EXPECT_EQ(message.Position.Y, rows[i]);
        // Messages are aligned on the right, so texts of different length all end at 590, two
        // pixels before the close button at 592.
        EXPECT_EQ(message.Position.X + message.Size.X, 590);
        EXPECT_EQ(close.Position, ui::Vec2i(592, rows[i]));
        EXPECT_EQ(message.Look.EdgeNormal, ui::Colour(255, 216, 32, 255));
    }
    ui::Vec2i middleMessage = UiHarness::CentreOf(*buttons[2]);
    Click(middleMessage.X, middleMessage.Y);
    EXPECT_EQ(clicks, 1);

    // The list is held by reference, so this reads the view's current buttons after the first
    // click.
    ui::Vec2i middleClose = UiHarness::CentreOf(*buttons[3]);
    Click(middleClose.X, middleClose.Y);
    ASSERT_EQ(Model().GetNotifications().size(), 2u);
    EXPECT_EQ(Model().GetNotifications()[1]->message, "Mid");
    ASSERT_EQ(view->GetNotificationButtons().size(), 4u);
    // With the middle one closed, "Mid" moves down one row, from 327 to 344, and its message
    // button is now entry 2.
    EXPECT_EQ(view->GetNotificationButtons()[2]->Position.Y, 344);
    harness->Frame();
}

TEST_F(GameViewFixture, ToolStripScrollsWithThePointer)
{
    struct Case
    {
        int tools;
        int pointerX;
        int barX;
        int barWidth;
        int scroll;
    };
    // Up to 19 tools there is no scrolling in these rows, though the bar is already narrower at
    // 19. With 20 tools the pointer moves both: at the far left the bar sits at 0 and the strip is
    // shifted by 25, and towards the right edge the scroll returns to 0.
    const Case cases[] = {
        {18, 0, 1, 611, 0},      {19, 0, 1, 601, 0},   {19, 300, 1, 601, 0},  {20, 610, 40, 571, 0},
        {20, 300, 20, 571, -12}, {20, 0, 0, 571, -25}, {20, 629, 41, 571, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.tools) + " tools, pointer at " + std::to_string(c.pointerX));
        ShowFavourites(c.tools);
        ASSERT_EQ(view->GetToolButtons().size(), static_cast<size_t>(c.tools));
        MoveTo(c.pointerX, 200);
        EXPECT_EQ(view->GetScrollBar()->Position.X, c.barX);
        EXPECT_EQ(view->GetScrollBar()->Size.X, c.barWidth);
        EXPECT_EQ(view->GetToolStripScroll(), c.scroll);
        const ToolButton& rightmost = *view->GetToolButtons()[0];
        // A negative scroll moves the strip to the right: at -25 the rightmost button goes from
        // 573 to 598.
        EXPECT_EQ(rightmost.Position.X, 573 - c.scroll);
        // A button is hidden once it would pass 609. At scroll 0 it ends at 573 + 29 = 602 and
        // shows; at -12 it ends at 614 and is hidden.
        EXPECT_EQ(rightmost.Visible, rightmost.Position.X + 29 <= 609);
    }
}

TEST_F(GameViewFixture, ARebuiltStripKeepsItsScroll)
{
    ShowFavourites(20);
    MoveTo(0, 200);
    ASSERT_EQ(view->GetToolStripScroll(), -25);
    // Rebuilding without a pointer move must place the new buttons with the old scroll, otherwise
    // the strip would jump back to 573.
    controller->RebuildFavouritesMenu();
    EXPECT_EQ(view->GetToolStripScroll(), -25);
    EXPECT_EQ(view->GetToolButtons()[0]->Position.X, 598);
}

TEST_F(GameViewFixture, HoveringAMenuSelectsItAtTheNextMoveButTheDecorationMenuNeedsAClick)
{
    const std::vector<Menu*> menus = Model().GetMenus();
    ui::Button* walls = MenuButtonFor(*view, *menus[GameModel::kWallsMenu]);
    ASSERT_NE(walls, nullptr);
    ui::Vec2i centre = UiHarness::CentreOf(*walls);
    MoveTo(centre.X, centre.Y);
    // The first move only brings the pointer onto the button; the second, one pixel further, is
    // the one that selects.
    MoveTo(centre.X, centre.Y + 1);
    EXPECT_EQ(Model().GetSelectedMenu(), GameModel::kWallsMenu);
    EXPECT_TRUE(walls->IsToggledOn());
    EXPECT_EQ(view->GetToolButtons().size(), menus[GameModel::kWallsMenu]->GetToolList().size());

    ui::Button* decoration = MenuButtonFor(*view, *menus[GameModel::kDecorationMenu]);
    ASSERT_NE(decoration, nullptr);
    centre = UiHarness::CentreOf(*decoration);
    MoveTo(centre.X, centre.Y);
    MoveTo(centre.X, centre.Y + 1);
    // The same two moves that selected the walls menu leave the selection alone here; only the
    // click below changes it.
    EXPECT_EQ(Model().GetSelectedMenu(), GameModel::kWallsMenu);
    Click(centre.X, centre.Y);
    EXPECT_EQ(Model().GetSelectedMenu(), GameModel::kDecorationMenu);
    ASSERT_FALSE(view->GetColourPresetButtons().empty());
    EXPECT_EQ(view->GetColourPresetButtons()[0]->GetParentWindow(), view);
    EXPECT_EQ(view->GetColourPickerButton()->GetParentWindow(), view);

    // The presets stay the same buttons while hidden and come back unselected.
    Click(*view->GetColourPresetButtons()[1]);
    EXPECT_EQ(Model().GetSelectedColourPreset(), 1);
    // Choosing a preset recolours it, which rebuilds the presets.
    const std::vector<ToolButton*> presets = view->GetColourPresetButtons();
    // Selection 0 is the slot of the left mouse button.
    EXPECT_EQ(presets[1]->GetSelection(), 0);
    controller->SelectMenu(GameModel::kWallsMenu);
    // Leaving the menu takes the presets out of the window without destroying them. The copied
    // pointers are compared and dereferenced again below, so they must stay valid while hidden.
    EXPECT_EQ(presets[0]->GetParentWindow(), nullptr);
    EXPECT_EQ(view->GetColourPickerButton()->GetParentWindow(), nullptr);
    controller->SelectMenu(GameModel::kDecorationMenu);
    EXPECT_EQ(view->GetColourPresetButtons(), presets);
    // -1 means that no preset is selected.
    EXPECT_EQ(Model().GetSelectedColourPreset(), -1);
    EXPECT_EQ(presets[1]->GetSelection(), ToolButton::kNoSelection);
}

// Mouse button 1 fills slot 0 and mouse button 3 fills slot 1. The slots are independent, so both
// choices remain marked at the end.
TEST_F(GameViewFixture, ClickingAToolPutsItOnTheSlotOfTheMouseButton)
{
    controller->SelectMenu(GameModel::kWallsMenu);
    const std::vector<ToolButton*> buttons = view->GetToolButtons();
    ASSERT_GE(buttons.size(), 3u);
    const std::vector<Tool*> tools = Model().GetToolList();
    ui::Vec2i first = UiHarness::CentreOf(*buttons[1]);
    Click(first.X, first.Y, 3);
    EXPECT_EQ(Model().GetActiveTool(1), tools[1]);
    // The blue edge marks the tool in slot 1.
    EXPECT_EQ(view->GetToolButtons()[1]->Look.EdgeNormal, ui::Colour(0, 0, 255, 255));
    ui::Vec2i second = UiHarness::CentreOf(*view->GetToolButtons()[2]);
    Click(second.X, second.Y, 1);
    EXPECT_EQ(Model().GetActiveTool(0), tools[2]);
    EXPECT_EQ(view->GetToolButtons()[2]->GetSelection(), 0);
    EXPECT_EQ(view->GetToolButtons()[1]->GetSelection(), 1);
}

TEST_F(GameViewFixture, CtrlShiftClicksEditTheFavourites)
{
    // A reference to the shared list, so the counts below see each edit without fetching it again.
    std::vector<std::string>& favourites = FavouriteToolSet::Instance().GetList();
    Tool* left = Model().GetActiveTool(0);
    const std::string identifier = view->GetToolButtons()[0]->GetIdentifier();
    HoldKey(ui::Key::RightCtrl);
    HoldKey(ui::Key::RightShift);
    for (int i = 0; i < 2; i++)
    {
        // Fetched anew for each click, in case the previous one rebuilt the strip.
        ui::Vec2i centre = UiHarness::CentreOf(*view->GetToolButtons()[0]);
        Click(centre.X, centre.Y, 1);
    }
    // Each left click adds an entry, even if the tool is already a favourite, and the active tool
    // stays as it was.
    EXPECT_EQ(std::count(favourites.begin(), favourites.end(), identifier), 2);
    EXPECT_EQ(Model().GetActiveTool(0), left);

    ui::Vec2i centre = UiHarness::CentreOf(*view->GetToolButtons()[0]);
    Click(centre.X, centre.Y, 3);
    // One click with button 3 removes both entries, not just one.
    EXPECT_EQ(std::count(favourites.begin(), favourites.end(), identifier), 0);

    // Button 2 edits nothing and opens the favourites menu instead.
    Click(centre.X, centre.Y, 2);
    EXPECT_EQ(Model().GetSelectedMenu(), GameModel::kFavouritesMenu);
    ReleaseKey(ui::Key::RightShift);
    ReleaseKey(ui::Key::RightCtrl);
}

TEST_F(GameViewFixture, TheSpotlightFollowsTheLeftElement)
{
    Renderer* renderer = Model().GetRenderer();
    renderer->spotlightElement = 1;
    const std::vector<Tool*> tools = Model().GetToolList();
    ui::Vec2i centre = UiHarness::CentreOf(*view->GetToolButtons()[0]);
    Click(centre.X, centre.Y);
    // An element is identified by its tool id modulo 256, so an id of 261 would give 5.
    EXPECT_EQ(renderer->spotlightElement, tools[0]->toolId % 256);

    controller->SelectMenu(GameModel::kWallsMenu);
    centre = UiHarness::CentreOf(*view->GetToolButtons()[0]);
    Click(centre.X, centre.Y);
    // A wall tool is no element, so picking one resets the spotlight to 0.
    EXPECT_EQ(renderer->spotlightElement, 0);
}

TEST_F(GameViewFixture, TheDecorationMenuShowsTheColourInItsIcons)
{
    controller->SetDecorationColour(ui::Colour(200, 100, 0, 128));
    controller->SelectMenu(GameModel::kDecorationMenu);
    const std::vector<Tool*> tools = Model().GetToolList();
    for (size_t i = 0; i < tools.size(); i++)
    {
        if (tools[i]->GetIdentifier() != "DEFAULT_DECOR_SET")
            continue;
        const PixelBuffer* image = view->GetToolButtons()[i]->Look.GetImage();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 26);
        // The colour is blended by its alpha: at 128, about half, red 200 becomes 100 and green
        // 100 becomes 50. Red sits in bits 16 to 23 and green in bits 8 to 15.
        EXPECT_EQ(image->pixels[0], (100u << 16) | (50u << 8));
        return;
    }
    // Reached only if the loop found no matching tool, so the test cannot pass without having
    // checked an icon.
    FAIL() << "no SET tool in the decoration menu";
}

TEST_F(GameViewFixture, TooltipsArePlacedByWhereTheComponentSits)
{
    struct Case
    {
        ui::Vec2i origin;
        ui::Vec2i position; // (-1, -1): the info line
    };
    // Measured instead of written out, so the expected positions hold for any font width. The text
    // always ends at 629 - 27 = 602.
    const int width = Canvas::MeasureText("tip");
    // The bottom bar uses the info line and the tool strip a fixed height of 374. In the right
    // column the tooltip sits 3 below the component, 17 giving 20, but no lower than 374: 376
    // would give 379 and is held back.
    const Case cases[] = {
        {{37, 408}, {-1, -1}},
        {{100, 385}, {629 - 27 - width, 374}},
        {{613, 17}, {629 - 27 - width, 20}},
        {{613, 376}, {629 - 27 - width, 374}},
    };
    for (const Case& c : cases)
    {
        // A new view for each case, so text left by an earlier tooltip cannot upset the check that
        // the other place is empty.
        GameView fresh(*client);
        fresh.ShowToolTip(c.origin, "tip");
        if (c.position.X == -1)
        {
            EXPECT_EQ(fresh.GetInfoText(), "tip");
            EXPECT_EQ(fresh.GetToolTipText(), "");
        }
        else
        {
            EXPECT_EQ(fresh.GetToolTipText(), "tip");
            EXPECT_EQ(fresh.GetToolTipPosition(), c.position);
        }
    }
}

// Mainly writes two pictures for a person to judge. Nothing compares them with a reference; the
// pixel checks only show that something was drawn.
TEST_F(GameViewFixture, TheGameWindowIsDrawnForAPersonToLookAt)
{
    Model().AddNotification(new Notification("Achievement unlocked"));
    harness->Frame(3);
    // The bar's border, the pause button's and a menu button's are drawn.
    EXPECT_NE(harness->Pixel(613, 408), 0u);
    EXPECT_NE(harness->Pixel(0, 405), 0u);
    harness->SavePng("game_window.png");
    controller->SelectMenu(GameModel::kDecorationMenu);
    harness->Frame();
    harness->SavePng("game_window_decoration.png");
}
} // namespace
