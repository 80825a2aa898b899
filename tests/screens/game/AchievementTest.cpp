/*
 * Tests the achievements: which elements each one needs, when it is awarded, how awards survive a
 * rebuilt model, and what a click on the notification does. The fixture starts each test with a
 * new model and no element acquired. Tests then either set the acquired flags directly and ask the
 * model to check, or go through the simulation's own discovery call and expect the award to
 * follow. Results are read from the model's list of finished indices and from its notifications.
 */
#include "screens/game/Achievement.h"
#include "GameModelFixture.h"
#include "MessageBoxTexts.h"
#include "UiHarness.h"
#include "physics/Simulation.h"
#include "physics/tables/ElementIds.h"
#include "screens/dialogs/InformationMessage.h"
#include "screens/game/hud/AchievementNotification.h"
#include "toolkit/KeyCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The flags are cleared after BuildModel and not before, because a rebuilt model can bring back
// elements found earlier. BuildModel must therefore be followed by the same clearing wherever a
// test needs an empty start.
class AchievementTest : public GameModelFixture
{
protected:
    void SetUp() override
    {
        GameModelFixture::SetUp();
        BuildModel();
        std::fill(std::begin(Sim().elementsAcquired), std::end(Sim().elementsAcquired), false);
    }
    // Sets the flags only and does not go through AcquireElement, so nothing is awarded until the
    // test asks for a check.
    void Acquire(const std::vector<int>& ids)
    {
        for (int id : ids)
            Sim().elementsAcquired[id] = true;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (Notification* notification : model->GetNotifications())
            messages.push_back(notification->message);
        return messages;
    }
    // Translates element numbers into identifiers, so the expected lists do not depend on
    // numbering. An element without an internal name gives an empty string, which then shows up as
    // a mismatch instead of a crash.
    std::vector<std::string> Identifiers(const Achievement& achievement)
    {
        std::vector<std::string> names;
        for (int id : achievement.Elements)
            names.push_back(Sim().elements[id].InternalName ? Sim().elements[id].InternalName : "");
        return names;
    }
};

TEST_F(AchievementTest, TheTableNamesItsElementsByIdentifier)
{
    const std::vector<Achievement>& table = Achievement::Table();
    // Stops the test here if the size is wrong, because the cases below index the table up to 16.
    ASSERT_EQ(table.size(), 17u);
    // The list is taken by value and changed in place, turning "IRON" into "DEFAULT_PT_IRON".
    auto ids = [](std::vector<std::string> suffixes)
    {
        for (std::string& suffix : suffixes)
            suffix = "DEFAULT_PT_" + suffix;
        return suffixes;
    };
    // Covers every index except 9, whose long list is checked by size and exclusions further down.
    // The comparison is of whole vectors, so the order of the elements counts too.
    const struct
    {
        unsigned index;
        const char* name;
        std::vector<std::string> identifiers;
    } cases[] = {
        {0, "First steps!", ids({"IRON", "SALT", "DSTW", "DUST", "SAND", "LAVA"})},
        {1, "Gettin' rich", ids({"DMND", "GOLD"})},
        {2, "Beep-bloop!",
         ids({"ARAY", "BRAY", "BTRY", "CRAY", "DRAY", "EMP",  "ETRD", "INSL", "INST", "INWR", "METL",
              "NSCN", "NTCT", "PSCN", "PTCT", "SPRK", "SWCH", "TESC", "TUNG", "WIFI", "WIRE"})},
        {3, "Kaboom!", ids({"BANG", "BOMB", "C5",   "HFLM", "DEST", "EMBR", "FIRE", "FIRW", "FSEP", "FUSE",
                            "FWRK", "GUNP", "IGNT", "LIGH", "LRBD", "NITR", "PLEX", "RBDM", "THDR", "THRM"})},
        {4, "Science!", ids({"ISOZ", "ISZS", "DEUT", "URAN", "PLUT", "NEUT"})},
        {5, "Xobtirg!", ids({"EXOT"})},
        {6, "Woosh!", ids({"PRTI", "PRTO"})},
        {7, "Homunculus!", ids({"STKM", "STKM2", "FIGH"})},
        {8, "WAIT, HOW?!", ids({"116", "LOVE", "LOLZ", "MORT"})},
        {10, "Special achievement!",
         ids({"CLNE", "VOID", "DMND", "WHOL", "BHOL", "NWHL", "NBHL", "STKM", "STKM2", "FIGH", "CONV", "BCLN",
              "PRTI", "PRTO", "TRON"})},
        {11, "Game of life!", ids({"LIFE"})},
        {12, "Delicate work!", ids({"BOMB"})},
        {13, "Antimatter!", ids({"AMTR"})},
        {14, "Crafting mechanisms!", ids({"TESC"})},
        {15, "Brewing!", ids({"YEST"})},
        {16, "Robinson Crusoe", ids({"NITR"})},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(table[c.index].Name, c.name);
        EXPECT_EQ(Identifiers(table[c.index]), c.identifiers) << c.name;
    }

    // All of them but fourteen that discovery never yields; the empty element is among them.
    std::vector<std::string> all = Identifiers(table[9]);
    // The 166 entries and the fourteen excluded below add up to 180 elements.
    EXPECT_EQ(all.size(), 166u);
    EXPECT_EQ(all.front(), "DEFAULT_PT_NONE");
    for (const char* left : {"DYST", "LIFE", "PSTS", "116", "SPAWN2", "SPAWN", "SHLD2", "SHLD3", "SHLD4",
                             "BRAY", "146", "EMBR", "VRSS", "VRSG"})
        EXPECT_EQ(std::count(all.begin(), all.end(), std::string("DEFAULT_PT_") + left), 0) << left;
    EXPECT_EQ(table[10].Description,
              "You collected all \"special\" elements. Do you feel special now as well?");
}

TEST_F(AchievementTest, AwardsComeOnceInIndexOrder)
{
    const Achievement& firstSteps = Achievement::Table()[0];
    std::vector<int> kaboom = Achievement::Table()[3].Elements;
    // The done column is what the preferences hold at the start, awarded the full list afterwards.
    // The explosives include BOMB and NITR, so they complete 12 and 16 along with 3. Earlier
    // entries keep their place and new ones are appended, so {16, 99} becomes {16, 99, 3, 12}; 99
    // is not in the table but is kept.
    const struct
    {
        const char* name;
        std::vector<int> acquired;
        std::vector<unsigned> done;
        std::vector<unsigned> awarded;
    } cases[] = {
        {"nothing acquired", {}, {}, {}},
        {"NITR", {PT_NITR}, {}, {16}},
        {"NITR again", {PT_NITR}, {16}, {16}},
        {"first steps", firstSteps.Elements, {}, {0}},
        {"first steps but LAVA", {PT_IRON, PT_SALT, PT_DSTW, PT_DUST, PT_SAND}, {}, {}},
        {"every explosive", kaboom, {}, {3, 12, 16}},
        {"every explosive, NITR done", kaboom, {16, 99}, {16, 99, 3, 12}},
    };
    for (const auto& c : cases)
    {
        // Writes the done list as JSON, for example {"Achievements": [16, 99]}. With nothing done
        // the key is left out altogether, which covers preferences that have never stored an
        // award.
        LoadPreferences(c.done.empty() ? "{}"
                                       : "{\"Achievements\": [" +
                                             [&]
                                             {
                                                 std::string list;
                                                 for (unsigned index : c.done)
                                                     list +=
                                                         (list.empty() ? "" : ", ") + std::to_string(index);
                                                 return list;
                                             }() +
                                             "]}");
        // The preferences have to be loaded before this, so that the new model starts from the
        // case's done list.
        BuildModel();
        std::fill(std::begin(Sim().elementsAcquired), std::end(Sim().elementsAcquired), false);
        Acquire(c.acquired);
        model->CheckAchievements();
        // The second check must change nothing, or the list and the notification count below would
        // come out too long.
        model->CheckAchievements();
        EXPECT_EQ(model->GetAchievementsDone(), c.awarded) << c.name;
        // Only new awards are announced: with {16, 99} done and four entries at the end, two
        // notifications are expected.
        EXPECT_EQ(model->GetNotifications().size(), c.awarded.size() - c.done.size()) << c.name;
        for (Notification* notification : model->GetNotifications())
            model->RemoveNotification(notification);
    }
}

// No check is requested in this test, so the awards must come from AcquireElement itself. Five of
// the six elements are set beforehand, which makes LAVA the one that completes the first
// achievement.
TEST_F(AchievementTest, DiscoveryAwardsAndThePreferenceRemembers)
{
    Acquire({PT_IRON, PT_SALT, PT_DSTW, PT_DUST, PT_SAND});
    Sim().typeCounts[PT_LAVA] = 1000000;
    Sim().AcquireElement(PT_LAVA);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Achievement unlocked: First steps!"});
    for (Notification* notification : model->GetNotifications())
        model->RemoveNotification(notification);

    // A rebuilt model stands in for a restart. LAVA must still be acquired and achievement 0 still
    // done, so finding NITR announces only number 16 and does not repeat "First steps!".
    BuildModel();
    ASSERT_TRUE(Sim().elementsAcquired[PT_LAVA]);
    Sim().typeCounts[PT_NITR] = 1000000;
    Sim().AcquireElement(PT_NITR);
    EXPECT_EQ(model->GetAchievementsDone(), (std::vector<unsigned>{0, 16}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Achievement unlocked: Robinson Crusoe"});
    for (Notification* notification : model->GetNotifications())
        model->RemoveNotification(notification);
}

TEST_F(AchievementTest, ClickingTheNotificationShowsTheDescriptionAndRemovesIt)
{
    // Has to exist before the click, since the message box that the click opens needs a window
    // stack to appear on.
    ui_test::UiHarness harness;
    Acquire(Achievement::Table()[9].Elements);
    // Checks this one index only. With nearly every element acquired, a full check would award
    // many others and break the expectation of a single notification.
    model->CheckAchievement(9);
    ASSERT_EQ(model->GetNotifications().size(), 1u);
    // Drops what the award itself reported, so the one "Notifications" entry expected below comes
    // from the click removing the notification.
    observer.record.clear();
    model->GetNotifications().front()->OnClicked();
    EXPECT_TRUE(model->GetNotifications().empty());
    EXPECT_EQ(observer.record, std::vector<std::string>{"Notifications"});
    auto* box = dynamic_cast<InformationMessage*>(harness.Current());
    ASSERT_NE(box, nullptr);
    std::vector<std::string> texts = MessageBoxTexts(*box);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Congratulations!"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), Achievement::Table()[9].Description), texts.end());
    // Return dismisses the information box, so it is not left open when the test ends.
    harness.PressKey(ui::Key::Return);
    harness.Tick();
}
} // namespace
