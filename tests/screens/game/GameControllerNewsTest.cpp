#include "GameViewFixture.h"
#include "MessageBoxTexts.h"
#include "client/SessionUser.h"
#include "client/UpdateOffer.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/game/hud/AchievementNotification.h"
#include "screens/game/hud/Notification.h"
#include "screens/game/hud/UpdateNotification.h"
#include "support/TestSupport.h"
#include "toolkit/KeyCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
const char kPromptStart[] =
    "Are you sure you want to run the updater? Please save any changes before updating."
    "\n\nCurrent version:\n Mod version 1\nNew version:\n ";

class GameControllerNewsTest : public GameViewFixture
{
protected:
    // The view's button that shows the notification's message; null when none does.
    ui::Button* NotificationButton(const std::string& message)
    {
        for (unsigned i = 0; i < view->GetComponentCount(); i++)
        {
            auto* button = dynamic_cast<ui::Button*>(view->GetComponent(i));
            if (button && button->GetText() == message)
                return button;
        }
        return nullptr;
    }

    // The texts of the box on top, title first, then answered with the key; empty when the game window
    // is on top.
    std::vector<std::string> AnswerBox(int key)
    {
        if (harness->Current() == view)
            return {};
        std::vector<std::string> texts = MessageBoxTexts(*harness->Current());
        harness->PressKey(key);
        harness->Tick();
        return texts;
    }

    void OfferSnapshot(int number, const std::string& changelog)
    {
        client->HandleStartupReply(R"({"Updates": {"Snapshot": {"Snapshot": )" + std::to_string(number) +
                                       R"(, "File": "/Download/Snapshot.gbx", "Changelog": ")" + changelog +
                                       R"("}}})",
                                   false);
    }

    // Puts stand-ins for the desktop's xdg-utils commands first on the path; each ends with the status
    // and writes its name into "commands.log".
    void StandInDesktopTools(int status)
    {
        namespace fs = std::filesystem;
        const fs::path bin = fs::absolute("bin");
        fs::create_directories(bin);
        const fs::path log = fs::absolute("commands.log");
        for (const char* tool : {"xdg-desktop-menu", "xdg-mime", "xdg-icon-resource"})
        {
            const std::string script = "#!/bin/sh\necho \"$(basename \"$0\") $1\" >> '" + log.string() +
                                       "'\nexit " + std::to_string(status) + "\n";
            testing_support::WriteFile((bin / tool).string(), script);
            chmod((bin / tool).c_str(), 0755);
        }
        // The old stand-in's path is restored first, so that the new one is not undone by it.
        path.reset();
        path = std::make_unique<testing_support::ScopedEnvironment>("PATH", bin.string() + ":/usr/bin:/bin");
    }

    std::unique_ptr<testing_support::ScopedEnvironment> path;
};

// A notification that reads itself after removing itself from its own click, as a handler may.
class SelfRemovingNotification : public Notification
{
public:
    SelfRemovingNotification(GameModel* model, std::vector<std::string>& seen)
        : Notification("Remove me"), model(model), seen(seen)
    {
    }
    void OnClicked() override
    {
        model->RemoveNotification(this);
        seen.push_back(message);
    }

private:
    GameModel* model;
    std::vector<std::string>& seen;
};

TEST_F(GameControllerNewsTest, TheModelFollowsTheClientsUserUntilTheControllerIsGone)
{
    client->ChangeUser(SessionUser(7, "alice"));
    EXPECT_EQ(Model().GetUser().ID, 7);
    EXPECT_EQ(Model().GetUser().Username, "alice");
    client->ChangeUser(SessionUser());
    EXPECT_EQ(Model().GetUser().ID, 0);

    // The controller left the client's listeners: a later change reaches nobody that is gone.
    controller.reset();
    client->ChangeUser(SessionUser(8, "bob"));
}

TEST_F(GameControllerNewsTest, AServerMessageShowsAsANotificationThatOpensItsLink)
{
    client->AddNotification({"Sand contest this week", "https://example.org/contest"});
    ASSERT_EQ(Model().GetNotifications().size(), 1u);
    ui::Button* button = NotificationButton("Sand contest this week");
    ASSERT_NE(button, nullptr);
    Click(*button);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"url https://example.org/contest"});
    EXPECT_EQ(Model().GetNotifications().size(), 1u);
}

TEST_F(GameControllerNewsTest, UpdateOffersNameTheirKindAndTheirVersion)
{
    const struct
    {
        int type;
        const char* changelog;
        const char* message;
        std::string prompt;
    } cases[] = {
        {0, "", "A new version is available - click here to update", "3 4 Stable, Build 120"},
        {1, "Faster fire", "A new beta is available - click here to update",
         "3 4 Beta, Build 120\n\nChangelog:\nFaster fire"},
        {2, "", "A new snapshot is available - click here to update", "Mod version 17"},
        {3, "Unknown", "", "\n\nChangelog:\nUnknown"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        UpdateOffer offer(17, "/Download/Build.gbx", c.changelog, c.type);
        offer.Major = 3;
        offer.Minor = 4;
        offer.Build = 120;
        EXPECT_EQ(UpdateNotification::MessageFor(offer), c.message);
        EXPECT_EQ(UpdateNotification::PromptText(offer), kPromptStart + c.prompt);
    }
}

// The prompt is built from the offer the client holds when the notification is clicked; only a
// confirmation starts the updater.
TEST_F(GameControllerNewsTest, AClickedUpdateOfferAsksBeforeTheUpdaterStarts)
{
    OfferSnapshot(5, "");
    ASSERT_EQ(Model().GetNotifications().size(), 1u);
    Notification* first = Model().GetNotifications().front();
    EXPECT_EQ(first->message, "A new snapshot is available - click here to update");
    OfferSnapshot(9, "Quicker sand");

    controller->ClickNotification(first);
    const std::vector<std::string> texts = AnswerBox(ui::Key::Escape);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Run Updater");
    EXPECT_EQ(texts[1], kPromptStart + std::string("Mod version 9\n\nChangelog:\nQuicker sand"));
    EXPECT_TRUE(opener.opened.empty());

    controller->ClickNotification(first);
    AnswerBox(ui::Key::Return);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"updater"});
}

TEST_F(GameControllerNewsTest, InstallingAsksThenRegistersWithTheDesktopAndReportsTheOutcome)
{
    const struct
    {
        const char* name;
        int toolStatus;
        int answer;
        std::vector<std::string> report;
    } cases[] = {
        {"cancelled", 0, ui::Key::Escape, {}},
        {"success", 0, ui::Key::Return, {"Install Success", "The installation completed!"}},
        {"failure",
         1,
         ui::Key::Return,
         {"Could not install", "The installation did not complete due to an error"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("commands.log");
        StandInDesktopTools(c.toolStatus);
        controller->Install();
        const std::vector<std::string> prompt = AnswerBox(c.answer);
        ASSERT_GE(prompt.size(), 2u);
        EXPECT_EQ(prompt[0], "Install The Gritbox");
        EXPECT_EQ(prompt[1], "Do you wish to install The Gritbox on this computer?\nThis allows you to open "
                             "save files and saves directly from the website.");
        // The boxes differ in the order of their title and message, and in their buttons.
        std::vector<std::string> report = AnswerBox(ui::Key::Return);
        if (report.size() > 2)
            report.resize(2);
        std::sort(report.begin(), report.end());
        std::vector<std::string> expected = c.report;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(report, expected);
        EXPECT_EQ(std::filesystem::exists("commands.log"), c.answer == ui::Key::Return);
        EXPECT_EQ(harness->Current(), view);
    }
}

// Removing a notification from inside its own click handler leaves it alive until the handler returns.
TEST_F(GameControllerNewsTest, ANotificationRemovedByItsOwnClickOutlivesTheClick)
{
    std::vector<std::string> seen;
    Model().AddNotification(new SelfRemovingNotification(&Model(), seen));
    ui::Button* button = NotificationButton("Remove me");
    ASSERT_NE(button, nullptr);
    Click(*button);
    EXPECT_EQ(seen, std::vector<std::string>{"Remove me"});
    EXPECT_TRUE(Model().GetNotifications().empty());
    EXPECT_EQ(NotificationButton("Remove me"), nullptr);

    Model().AddNotification(
        new AchievementNotification("Achievement unlocked: Fire", "Burn it", "Fire", &Model()));
    Click(*NotificationButton("Achievement unlocked: Fire"));
    EXPECT_TRUE(Model().GetNotifications().empty());
    const std::vector<std::string> info = AnswerBox(ui::Key::Return);
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info[0], "Burn it");
    EXPECT_EQ(info[1], "Fire");
}

// The tag editor's closing shows the tags as they are then; a second editor replaces the first.
TEST_F(GameControllerNewsTest, TheClosedTagEditorShowsTheEditedTags)
{
    SignIn(9, "alice");
    SaveRecord save(42, 0, 0, 0, "alice", "Bridge");
    Model().SetOnlineSave(&save);
    controller->OpenSaveTags();
    controller->OpenSaveTags();
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"tags 42", "tags 42"}));
    ASSERT_NE(opener.tagsClosed, nullptr);

    Model().GetOnlineSave()->SetTags({"water", "bridge"});
    opener.tagsClosed->ControllerClosed();
    EXPECT_EQ(view->GetTagsButton()->GetText(), "bridge water");
}
} // namespace
