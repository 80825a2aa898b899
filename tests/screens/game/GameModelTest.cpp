/*
 * Checks the game model without a window: which notifications reach an observer and in what order,
 * what the stored preferences carry over to the next model, and how the log, the notification
 * list, single frames and the quick options behave. A test starts with a built model and the
 * fixture's observer attached; it changes something, then compares the names the observer
 * recorded. TakeRecord hands over what came in since the last call, so a test must take the record
 * before it looks at the next change. Tests about preferences call BuildModel a second time, and
 * the new model then shows what was kept.
 */
#include "GameModelFixture.h"
#include "client/GameSave.h"
#include "physics/Simulation.h"
#include "physics/air/NewtonianGravity.h"
#include "physics/tables/ElementIds.h"
#include "render/field/RenderModes.h"
#include "render/field/Renderer.h"
#include "screens/game/hud/Notification.h"
#include "screens/game/quick_options/ConsoleOpener.h"
#include "screens/game/quick_options/QuickOption.h"
#include "screens/game/quick_options/QuickOptionListener.h"
#include "screens/game/tools/FavouriteToolSet.h"
#include "screens/game/tools/Menu.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Record = std::vector<std::string>;
// Differs from the first-run colour mode 0, so a restart that lost the stored mode would be
// noticed.
constexpr uint32_t kHeatColourMode = 0x00000003;

// Adds a built model to the base fixture, so a test can use model and observer from its first
// line. Tests that need other preferences load them and build again.
class GameModelTest : public GameModelFixture
{
protected:
    void SetUp() override
    {
        GameModelFixture::SetUp();
        BuildModel();
    }
};

// Counts the requests instead of opening a screen, so the console option can be activated twice in
// a row and both calls seen.
class CountingOpener : public ConsoleOpener
{
public:
    void OpenConsole() override { opened++; }
    int opened = 0;
};

// Counts into a variable of the test, not into itself, because the quick option deletes its
// listeners. The variable must outlive the option the listener is added to.
class CountingListener : public QuickOptionListener
{
public:
    explicit CountingListener(int& calls) : calls(calls) {}
    void OnOptionChanged(QuickOption*) override { calls++; }
    int& calls;
};
} // namespace

// Attaching replays the model's state to the new observer alone. The order is part of the check,
// since the records are compared as lists.
TEST_F(GameModelTest, AttachingSendsTheFifteenStateNotificationsInOrder)
{
    RecordingObserver second;
    model->AttachView(&second);
    EXPECT_EQ(second.record, (Record{"Simulation", "Renderer", "Paused", "Save", "Brush", "MenuList",
                                     "ToolList", "User", "Zoom", "ColourBarShown", "DecorationColour",
                                     "ColourPresets", "SelectedColourPreset", "QuickOptions", "LastTool"}));
    // The first observer hears nothing of it; both hear later changes, in attach order.
    EXPECT_TRUE(observer.record.empty());
    model->SetPaused(true);
    // The comparison covers the whole record, so it also shows that attaching the second observer
    // left nothing behind here.
    EXPECT_EQ(observer.TakeRecord(), Record{"Paused"});
    // This record still holds the fifteen names from attaching, so just its last entry is
    // compared.
    EXPECT_EQ(second.record.back(), "Paused");
}

TEST_F(GameModelTest, EachChangeSendsItsNotifications)
{
    GameSave placed(2, 2);
    // The rows run in order on one model, and several rely on the row before. Choosing the
    // decoration menu sends ToolList and ActiveTools the first time but ToolList alone the second,
    // and choosing preset 2 again adds ActiveTools. An empty list means the change must stay
    // silent. A new row in the middle can therefore alter what later rows should expect.
    const struct
    {
        const char* label;
        std::function<void()> change;
        Record expected;
    } cases[] = {
        {"pause", [&] { model->SetPaused(false); }, {"Paused"}},
        {"decoration menu",
         [&] { model->SelectMenu(GameModel::kDecorationMenu); },
         {"ToolList", "ActiveTools"}},
        {"decoration menu again", [&] { model->SelectMenu(GameModel::kDecorationMenu); }, {"ToolList"}},
        {"back to powders", [&] { model->SelectMenu(8); }, {"ToolList", "ActiveTools"}},
        {"rebuild",
         [&] { model->RebuildMenus(); },
         {"DecorationColour", "MenuList", "ToolList", "ActiveTools", "LastTool", "MenuList", "ToolList",
          "ActiveTools", "LastTool"}},
        {"decorations shown already", [&] { model->SetDecorationsShown(true); }, {}},
        {"decorations hidden", [&] { model->SetDecorationsShown(false); }, {"StatusBanner"}},
        {"ambient heat", [&] { model->SetAmbientHeat(false); }, {"StatusBanner"}},
        {"gravity grid", [&] { model->SetGravityGridShown(true); }, {"StatusBanner"}},
        {"log", [&] { model->Log("hello", false); }, {"Log:hello"}},
        {"tool tip", [&] { model->SetToolTip("tip"); }, {"ToolTip"}},
        {"unlisted notification", [&] { model->RemoveNotification(nullptr); }, {"Notifications"}},
        {"brush", [&] { model->SetBrushIndex(1); }, {"Brush"}},
        {"colour bar", [&] { model->SetColourBarShown(true); }, {"ColourBarShown"}},
        {"colour bar unchanged", [&] { model->SetColourBarShown(true); }, {}},
        {"decoration colour", [&] { model->SetDecorationColour(ui::Colour(1, 2, 3)); }, {"DecorationColour"}},
        {"preset", [&] { model->SelectColourPreset(2); }, {"SelectedColourPreset"}},
        {"same preset", [&] { model->SelectColourPreset(2); }, {"ActiveTools", "SelectedColourPreset"}},
        {"recolour preset", [&] { model->RecolourSelectedPreset(ui::Colour(9, 9, 9)); }, {"ColourPresets"}},
        {"last tool unchanged", [&] { model->SetLastTool(model->GetLastTool()); }, {}},
        {"active tool", [&] { model->SetActiveTool(1, nullptr); }, {"ActiveTools"}},
        {"placed save", [&] { model->SetPlacedSave(&placed); }, {"PlacedSave"}},
        {"placed save in place", [&] { model->SetPlacedSave(model->GetPlacedSave()); }, {"PlacedSave"}},
        {"zoom", [&] { model->SetZoomEnabled(true); }, {"Zoom"}},
        {"user", [&] { model->SetUser(SessionUser(5, "someone")); }, {"User"}},
        {"clear", [&] { model->ClearSimulation(); }, {"Save"}},
        {"empty online save", [&] { model->SetOnlineSave(nullptr); }, {"Save"}},
    };
    for (const auto& change : cases)
    {
        change.change();
        // Taking the record also empties it for the next row; the label tells which row failed.
        EXPECT_EQ(observer.TakeRecord(), change.expected) << change.label;
    }
}

// Pins down what a model holds when no preferences are stored. Other tests choose values that
// differ from these, so a change of default may weaken them as well.
TEST_F(GameModelTest, FirstRunDefaults)
{
    Renderer* renderer = model->GetRenderer();
    EXPECT_EQ(renderer->RenderModeList(),
              (std::vector<uint32_t>{RenderLayer::Fire, RenderLayer::Effects, RenderLayer::Point}));
    EXPECT_TRUE(renderer->DisplayModeList().empty());
    EXPECT_EQ(renderer->CurrentColourMode(), 0u);
    EXPECT_FALSE(renderer->gravityFieldShown);
    EXPECT_TRUE(model->AreDecorationsShown());
    EXPECT_EQ(model->GetEdgeMode(), 0);
    EXPECT_FALSE(model->IsNewtonianGravityOn());
    EXPECT_FALSE(model->IsAmbientHeatOn());
    EXPECT_EQ(Sim().prettyPowder, 0);
    // Walks through every slot instead of asking for the four expected elements, so an element
    // acquired by mistake fails the test too. The types come out in ascending order, and the
    // expected list must be in that order.
    std::vector<int> acquired;
    for (int type = 0; type < kElementSlots; type++)
    {
        if (Sim().elementsAcquired[type])
        {
            acquired.push_back(type);
        }
    }
    EXPECT_EQ(acquired, (std::vector<int>{PT_WATR, PT_FIRE, PT_STNE, PT_O2}));
    EXPECT_TRUE(model->GetAchievementsDone().empty());
    EXPECT_TRUE(FavouriteToolSet::Instance().GetList().empty());
    EXPECT_EQ(model->GetDecorationColour(), ui::Colour(200, 100, 50, 255));
    EXPECT_EQ(model->GetColourPresets().size(), 8u);
    // -1 stands for no preset selected, as 0 would be the first of the eight.
    EXPECT_EQ(model->GetSelectedColourPreset(), -1);
}

// Sets each preference to something other than its first-run value, for example edge mode 2
// instead of 0 and hidden decorations instead of shown, so a value that was merely reset cannot
// pass as a stored one.
TEST_F(GameModelTest, PreferencesSurviveARestart)
{
    Renderer* renderer = model->GetRenderer();
    renderer->SelectColourMode(kHeatColourMode);
    renderer->ReplaceDisplayModes({DisplayLayer::Pressure});
    renderer->ReplaceRenderModes({RenderLayer::Blob});
    renderer->gravityFieldShown = true;
    renderer->decorationsShown = 0;
    renderer->debugLinesShown = true;
    model->SetEdgeMode(2);
    model->SetNewtonianGravity(true);
    model->SetAmbientHeat(true);
    Sim().prettyPowder = 1;
    Sim().elementsAcquired[PT_DUST] = true;
    model->SetDecorationColour(ui::Colour(10, 20, 30, 40));
    FavouriteToolSet::Instance().SetList({"DEFAULT_PT_WATR", "DEFAULT_WL_FAN"});

    // The second model stands for the restarted program. The renderer is fetched again because the
    // earlier pointer belongs to the model that was replaced.
    BuildModel();
    renderer = model->GetRenderer();
    EXPECT_EQ(renderer->CurrentColourMode(), kHeatColourMode);
    EXPECT_EQ(renderer->DisplayModeList(), std::vector<uint32_t>{DisplayLayer::Pressure});
    EXPECT_EQ(renderer->RenderModeList(), std::vector<uint32_t>{RenderLayer::Blob});
    EXPECT_TRUE(renderer->gravityFieldShown);
    EXPECT_FALSE(model->AreDecorationsShown());
    EXPECT_TRUE(renderer->debugLinesShown);
    EXPECT_EQ(model->GetEdgeMode(), 2);
    // The edge mode must arrive in the simulation as well as in the model's own answer.
    EXPECT_EQ(Sim().edgeMode, 2);
    EXPECT_TRUE(model->IsNewtonianGravityOn());
    EXPECT_TRUE(model->IsAmbientHeatOn());
    EXPECT_EQ(Sim().prettyPowder, 1);
    EXPECT_TRUE(Sim().elementsAcquired[PT_DUST]);
    // Water was acquired from the start and must still be there next to the newly found dust.
    EXPECT_TRUE(Sim().elementsAcquired[PT_WATR]);
    EXPECT_EQ(model->GetDecorationColour(), ui::Colour(10, 20, 30, 40));
    EXPECT_EQ(FavouriteToolSet::Instance().GetList(),
              (std::vector<std::string>{"DEFAULT_PT_WATR", "DEFAULT_WL_FAN"}));
    // Both stored identifiers must have been turned back into tools, since an unknown one would
    // leave the menu shorter.
    EXPECT_EQ(model->GetMenus()[GameModel::kFavouritesMenu]->GetToolList().size(), 2u);
}

// Reads the preference file with Python's JSON parser, so a mistake that the program's writer and
// reader share would still show.
TEST_F(GameModelTest, StoredPreferencesReadBackWithAnIndependentReader)
{
    GRITBOX_REQUIRE_PYTHON("json");
    Sim().elementsAcquired[PT_SAND] = true;
    // The order matters: the model ends first, then the client writes the preferences, and only
    // then does Python open the file.
    DestroyModel();
    ASSERT_TRUE(client->SavePreferences());
    std::string output;
    ASSERT_EQ(testing_support::RunPython(
                  "import json, sys\n"
                  "p = json.load(open('gritbox.pref'))\n"
                  "a = p['Simulation']['ElementsAcquired']\n"
                  "print(len(a), all(isinstance(v, bool) for v in a), [i for i, v in enumerate(a) if v],\n"
                  "      p['Decoration']['Red'], p['Renderer']['RenderModes'], p['Renderer']['DebugMode'])\n",
                  {}, &output),
              0);
    // The five set entries are the four first-run elements and the sand added above. 200 is the
    // red of the first-run decoration colour, and the three render modes are those of the first
    // run in their stored order. Booleans print as True and False only if the file holds real JSON
    // booleans, not 0 and 1.
    EXPECT_EQ(output, "256 True [2, 4, 5, 44, 61] 200 [258944, 4278252144, 67171201] False\n");
}

TEST_F(GameModelTest, DiscoveredElementListsOfAnyLength)
{
    const struct
    {
        // 256 is the length the program writes itself; 300 is longer than that, 3 ends early and 0
        // is an empty list.
        int length;
        bool dustAcquired;
        bool waterAcquired; // entry 2 is 0 in every list long enough to hold it
    } cases[] = {
        {256, true, false},
        {300, true, false},
        {3, true, false},
        {0, false, true},
    };
    for (const auto& list : cases)
    {
        std::string entries;
        // Builds a list of zeros with a single 1 at dust's place. The comma goes in front of each
        // entry but the first, so a length of 0 gives an empty list that is still valid JSON.
        for (int i = 0; i < list.length; i++)
        {
            entries += std::string(i ? "," : "") + (i == PT_DUST ? "1" : "0");
        }
        LoadPreferences("{\"Simulation\": {\"ElementsAcquired\": [" + entries + "]}}");
        BuildModel();
        EXPECT_EQ(Sim().elementsAcquired[PT_DUST], list.dustAcquired) << list.length;
        EXPECT_EQ(Sim().elementsAcquired[PT_WATR], list.waterAcquired) << list.length;
        // Stone is acquired on a first run. Lists of 256 and 300 entries reach its place and
        // switch it off with their 0; lists of 3 and 0 entries end before it and leave the default
        // alone.
        EXPECT_TRUE(Sim().elementsAcquired[PT_STNE] == (list.length <= PT_STNE)) << list.length;
    }
}

TEST_F(GameModelTest, DecorationColourChannelsAreBoundedThenCutToEightBits)
{
    LoadPreferences("{\"Decoration\": {\"Red\": 300, \"Green\": -1, \"Blue\": 0, \"Alpha\": 128}}");
    BuildModel();
    // Red 300 is held at 255, whereas cutting alone would give 300 - 256 = 44. Green -1 is below
    // the upper bound and passes it, and its low eight bits are 255, not 0. Blue and alpha are in
    // range and stay as they are.
    EXPECT_EQ(model->GetDecorationColour(), ui::Colour(255, 255, 0, 128));
}

TEST_F(GameModelTest, LogKeepsTheNewestHundredLinesNewestFirst)
{
    for (int line = 1; line <= 101; line++)
    {
        model->Log("line " + std::to_string(line), false);
    }
    std::deque<std::string> log = model->GetLog();
    ASSERT_EQ(log.size(), 100u);
    EXPECT_EQ(log.front(), "line 101");
    EXPECT_EQ(log.back(), "line 2");
    // Capturing starts right before the one call that asks for an echo; the line must be printed
    // with a newline after it.
    testing::internal::CaptureStdout();
    model->Log("echoed", true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "echoed\n");
}

TEST_F(GameModelTest, NotificationsAreKeptUntilRemoved)
{
    auto* first = new Notification("first");
    auto* second = new Notification("second");
    model->AddNotification(first);
    model->AddNotification(second);
    model->RemoveNotification(first);
    ASSERT_EQ(model->GetNotifications(), std::vector<Notification*>{second});
    // This one lives on the stack, so a removal that deleted whatever it was handed would break
    // here.
    Notification unlisted("unlisted");
    model->RemoveNotification(&unlisted);
    EXPECT_EQ(model->GetNotifications().size(), 1u);
    model->RemoveNotification(second);
    // Two additions and three removals make five, because removing the unlisted one notifies as
    // well.
    EXPECT_EQ(observer.TakeRecord(),
              (Record{"Notifications", "Notifications", "Notifications", "Notifications", "Notifications"}));
}

TEST_F(GameModelTest, PauseAndSingleFrames)
{
    model->SetPaused(true);
    EXPECT_TRUE(model->IsPaused());
    model->StepFrames(1);
    model->StepFrames(2);
    // Steps add up, 1 + 2 = 3; a second request does not replace the first.
    EXPECT_EQ(Sim().singleFrame, 3);
    model->SetPaused(false);
    EXPECT_FALSE(model->IsPaused());
}

TEST_F(GameModelTest, QuickOptionsToggleTheirStateAndSetTheirBanners)
{
    CountingOpener opener;
    model->CreateQuickOptions(&opener);
    EXPECT_EQ(observer.TakeRecord(), Record{"QuickOptions"});
    std::vector<QuickOption*> options = model->GetQuickOptions();
    ASSERT_EQ(options.size(), 6u);
    std::string icons;
    for (QuickOption* option : options)
    {
        icons += option->GetIcon();
        EXPECT_EQ(option->GetKind(), QuickOption::kToggle);
    }
    // Fixes the order of the options, on which the indexes below depend: 0 is P, 1 G, 2 D, 3 N, 4
    // A and 5 C.
    EXPECT_EQ(icons, "PGDNAC");
    EXPECT_EQ(options[3]->GetDescription(), "Newtonian Gravity \bg(n)");

    const struct
    {
        // Index into the options. 2 and 5 are left out because the decorations start switched on
        // and the console never switches on; both are checked after the loop.
        int option;
        const char* bannerOn;
        const char* bannerOff;
    } cases[] = {
        {0, "", ""}, // the sand effect shows no banner
        {1, "Gravity Grid: On", "Gravity Grid: Off"},
        {3, "Newtonian Gravity: On", "Newtonian Gravity: Off"},
        {4, "Ambient Heat: On", "Ambient Heat: Off"},
    };
    for (const auto& toggle : cases)
    {
        QuickOption* option = options[toggle.option];
        // Clears the banner so that text left by the row before cannot be mistaken for this
        // option's, which matters most for the row that expects none.
        model->SetStatusBanner("");
        EXPECT_FALSE(option->IsOn()) << option->GetIcon();
        option->Activate();
        EXPECT_TRUE(option->IsOn()) << option->GetIcon();
        EXPECT_EQ(model->GetStatusBanner(), toggle.bannerOn);
        // The second activation checks the way back and leaves the state as the row found it.
        option->Activate();
        EXPECT_FALSE(option->IsOn()) << option->GetIcon();
        EXPECT_EQ(model->GetStatusBanner(), toggle.bannerOff);
    }

    // Decorations start shown; hiding them refreshes every option's listeners.
    int refreshed = 0;
    // The option takes the listener over and deletes it with itself, so it has to come from new.
    options[2]->AddListener(new CountingListener(refreshed));
    options[2]->Activate();
    EXPECT_FALSE(options[2]->IsOn());
    EXPECT_EQ(model->GetStatusBanner(), "Decorations Layer: Off");
    EXPECT_EQ(refreshed, 1);

    QuickOption* console = options[5];
    console->Activate();
    console->Activate();
    // Both activations open the console, and the option still reads as off afterwards: it acts but
    // keeps no state.
    EXPECT_EQ(opener.opened, 2);
    EXPECT_FALSE(console->IsOn());

    // Recreating deletes the old options with their listeners (checked by the leak checker).
    model->CreateQuickOptions(&opener);
    // The first set went when the options were recreated; this second set is deleted by the test.
    for (QuickOption* option : model->GetQuickOptions())
    {
        delete option;
    }
}
