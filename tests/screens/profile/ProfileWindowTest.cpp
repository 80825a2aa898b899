/*
 * Runs the profile window against a reference server and reads the outcome from widgets, drawn
 * pixels, recorded requests and the server's database. A test opens a ProfileActivity, then pumps
 * broker deliveries and frames until the state it waits for appears, because answers come in
 * asynchronously. The fixture shares one UI harness with its helpers and has the online instance
 * running before the first window opens. Windows are created with plain new and leave by Escape,
 * by a successful save or with the harness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "InstanceOnlineFixture.h"
#include "ReferenceServer.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/RequestBroker.h"
#include "client/SessionUser.h"
#include "render/PixelBuffer.h"
#include "screens/ScreenTexts.h"
#include "screens/profile/ProfileActivity.h"
#include "support/TestSupport.h"
#include "toolkit/AvatarButton.h"
#include "toolkit/AvatarRequests.h"
#include "toolkit/Button.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/ScrollPanel.h"
#include "toolkit/Textbox.h"

namespace
{
using ui_test::UiHarness;

// The \b is a single control character and the g after it belongs to the mark, not to the words.
// The colour test recognises such texts by that first character.
const std::string kNotProvided = "\bgNot Provided";

class ProfileWindowTest : public InstanceOnlineFixture
{
protected:
    void SetUp() override
    {
        InstanceOnlineFixture::SetUp();
        harness.reset(new UiHarness());
    }
    void TearDown() override
    {
        // The harness goes first, so that windows still open are gone before the instance they
        // talk to is taken down.
        harness.reset();
        InstanceOnlineFixture::TearDown();
    }

    // Frames with the client's poll, as the game runs them, until the condition holds.
    bool FramesUntil(const std::function<bool()>& condition)
    {
        // Gives up after 3000 rounds of at least one millisecond each, so a missing answer costs
        // some three seconds instead of hanging the run. A condition that already holds returns
        // before any frame is run.
        for (int i = 0; i < 3000; ++i)
        {
            if (condition())
                return true;
            // Delivering ahead of the frame lets that same frame show what an answer changed.
            RequestBroker::Instance().DeliverCompleted();
            harness->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    ProfileActivity* OpenAndLoad(const std::string& user)
    {
        // Nothing here pushes the window: constructing it is enough to make it the current one,
        // which the next line confirms.
        auto* window = new ProfileActivity(user);
        EXPECT_EQ(harness->Current(), window);
        // The scroll panel stands for the loaded profile, so its appearance ends the wait. Callers
        // look it up with FindOne straight afterwards.
        EXPECT_TRUE(
            FramesUntil([window] { return UiHarness::FindAll<ui::ScrollPanel>(*window).size() == 1; }));
        return window;
    }
    // Keeps the order of the panel's children, so comparing the result also checks the order of
    // the rows. Children that are not labels are skipped.
    static std::vector<std::string> Texts(ui::ScrollPanel& panel)
    {
        std::vector<std::string> texts;
        for (unsigned i = 0; i < panel.GetChildCount(); ++i)
            if (auto* label = dynamic_cast<ui::Label*>(panel.GetChild(i)))
                texts.push_back(label->GetText());
        return texts;
    }
    // Gives null when no button has the text, which lets a test assert that a button is absent; of
    // several matches it takes the first.
    static ui::Button* ButtonNamed(const ui::Window& window, const std::string& text)
    {
        std::vector<ui::Button*> found =
            UiHarness::FindAll<ui::Button>(window, [&](const ui::Button& b) { return b.GetText() == text; });
        return found.empty() ? nullptr : found[0];
    }
    // Filters by path alone. The save test expects exactly one entry although the profile was
    // loaded before, so it also relies on loading using another path.
    std::vector<Json::Value> ProfilePosts() const
    {
        std::vector<Json::Value> posts;
        for (const Json::Value& request : server->Requests())
            if (request["path"].asString() == "/Profile.json")
                posts.push_back(request);
        return posts;
    }

    std::unique_ptr<UiHarness> harness;
};

TEST_F(ProfileWindowTest, AnotherUsersProfileIsReadOnlyAndFillsTheGaps)
{
    // The viewer is a moderator, so the missing Save button below shows that this elevation does
    // not make another user's profile editable.
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    ProfileActivity* window = OpenAndLoad("bob");
    ui::ScrollPanel& panel = *UiHarness::FindOne<ui::ScrollPanel>(*window);
    std::vector<std::string> texts = Texts(panel);
    // bob gave no age, location, website or biography.
    EXPECT_EQ(texts, (std::vector<std::string>{"bob", "Age:", kNotProvided, "Location:", kNotProvided,
                                               "Website:", kNotProvided, "Saves:", "Count:", "0",
                                               "Average Score:", "0", "Highest Score:", "0",
                                               "Biography:", kNotProvided}));
    EXPECT_EQ(ButtonNamed(*window, "Save"), nullptr);
    ASSERT_NE(ButtonNamed(*window, "Close"), nullptr);
    // Without a Save button Close takes the whole 236 pixels; beside Save it has 236 / 2 + 1 =
    // 119.
    EXPECT_EQ(ButtonNamed(*window, "Close")->Size.X, 236);
    harness->Frame();
    harness->SavePng("profile-of-another-user.png");
    harness->PressKey(ui::Key::Escape);
    // The harness is asked for its current window after a frame, which lets the closing take
    // effect. No window lies beneath, so null is the expected answer.
    harness->Frame();
    EXPECT_EQ(harness->Current(), nullptr);
}

// Captions are grey beside the white values, on the screen as drawn.
TEST_F(ProfileWindowTest, CaptionsAreDrawnGreyBesideWhiteValues)
{
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    ProfileActivity* window = OpenAndLoad("alice");
    ui::ScrollPanel& panel = *UiHarness::FindOne<ui::ScrollPanel>(*window);
    harness->Frame();
    const uint32_t grey = 0xB4B4B4;
    const uint32_t white = 0xFFFFFF;
    for (unsigned i = 0; i < panel.GetChildCount(); ++i)
    {
        auto* label = dynamic_cast<ui::Label*>(panel.GetChild(i));
        // Texts of a colour of their own ("Not Provided") are not looked at.
        if (!label || dynamic_cast<ui::Textbox*>(label) || label->GetText().empty() ||
            label->GetText()[0] == '\b')
            continue;
        // Calling back() is fine here because empty texts were skipped above.
        const bool caption = label->GetText().back() == ':';
        // Positions are relative to the parent, so window, panel and label offsets add up to
        // screen coordinates.
        const int x = window->Position.X + panel.Position.X + label->Position.X;
        const int y = window->Position.Y + panel.Position.Y + label->Position.Y;
        // Ends the counted area at x = 234 of the panel, so a wide label does not count pixels
        // beyond it: one at x 60 and 200 wide is measured over 174.
        const int width = std::min(label->Size.X, 236 - 2 - label->Position.X);
        SCOPED_TRACE(label->GetText());
        // Comparing two truth values checks presence and absence at once: a value must show white
        // and no grey, a caption grey and no white.
        EXPECT_EQ(harness->CountPixels(x, y, width, label->Size.Y, white) > 0, !caption);
        EXPECT_EQ(harness->CountPixels(x, y, width, label->Size.Y, grey) > 0, caption);
    }
}

TEST_F(ProfileWindowTest, OnesOwnProfileIsEditedAndSavedOnce)
{
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    ProfileActivity* window = OpenAndLoad("alice");
    ui::ScrollPanel& panel = *UiHarness::FindOne<ui::ScrollPanel>(*window);
    std::vector<ui::Textbox*> boxes;
    for (unsigned i = 0; i < panel.GetChildCount(); ++i)
        if (auto* box = dynamic_cast<ui::Textbox*>(panel.GetChild(i)))
            boxes.push_back(box);
    // Just two fields can be edited, the location first and the biography second; the indices
    // below depend on that order.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->GetText(), "Sandbank");
    EXPECT_EQ(boxes[1]->GetText(), "Builds castles");
    boxes[0]->SetText("Dune 4");
    boxes[1]->SetText("Builds castles\nand moats");
    harness->Frame();
    harness->SavePng("profile-of-ones-own.png");

    ui::Button* save = ButtonNamed(*window, "Save");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(ButtonNamed(*window, "Close")->Size.X, 236 / 2 + 1);
    // The second call arrives while the first save is still under way and must send nothing, which
    // the single recorded post below proves. Calling the method directly gets past the button,
    // which the first call disables.
    window->SaveChanges();
    window->SaveChanges();
    EXPECT_FALSE(save->Enabled);
    EXPECT_EQ(save->GetText(), "Saving...");
    // A successful save closes the window, so window, panel, boxes and save must not be used from
    // here on.
    ASSERT_TRUE(FramesUntil([this] { return harness->Current() == nullptr; }));

    std::vector<Json::Value> posts = ProfilePosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(ReferenceServer::FieldBytes(posts[0], "Location"), "Dune 4");
    EXPECT_EQ(ReferenceServer::FieldBytes(posts[0], "Biography"), "Builds castles\nand moats");
    // Reads the stored row itself, since a correct request does not prove a correct update.
    // Columns are joined by a bar and the row ends in a newline; the first newline belongs to the
    // biography.
    EXPECT_EQ(server->Query("select location, biography from users where id = 7"),
              "Dune 4|Builds castles\nand moats\n");
}

TEST_F(ProfileWindowTest, AWindowClosedBeforeTheAnswerHearsNothingOfIt)
{
    for (int round = 0; round < 5; ++round)
    {
        // Escape follows before any delivery, so each window closes with its request still
        // unanswered.
        new ProfileActivity("alice");
        harness->PressKey(ui::Key::Escape);
        harness->Frame();
        EXPECT_EQ(harness->Current(), nullptr);
    }
    // The answers arrive after the windows have gone.
    FramesUntil([this] { return server->Requests().size() >= 5; });
    // A request the server has recorded may not have been answered yet. The pause gives the last
    // answers time to reach the broker, so that the delivery below has results for windows that no
    // longer exist.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    RequestBroker::Instance().DeliverCompleted();
    EXPECT_EQ(harness->Current(), nullptr);
}

// The server draws each user's avatar in the colour of the start of the MD5 of the name, around a white
// middle; the picture reaches the avatar button through the request broker, as in the game.
TEST_F(ProfileWindowTest, TheAvatarIsThePictureTheServerHoldsForTheUser)
{
    // The destructor takes the broker out again even when a failed ASSERT leaves the test early,
    // so later tests do not inherit it.
    struct InstalledAvatars
    {
        InstalledAvatars() { ui::AvatarRequests::Install(&RequestBroker::Instance()); }
        ~InstalledAvatars() { ui::AvatarRequests::Install(nullptr); }
    } installed;
    ProfileActivity* window = OpenAndLoad("bob");
    ui::ScrollPanel& panel = *UiHarness::FindOne<ui::ScrollPanel>(*window);
    ui::AvatarButton* avatar = nullptr;
    for (unsigned i = 0; i < panel.GetChildCount() && !avatar; ++i)
        avatar = dynamic_cast<ui::AvatarButton*>(panel.GetChild(i));
    ASSERT_NE(avatar, nullptr);
    // The picture is a request of its own and may come after the profile text, hence a second
    // wait.
    ASSERT_TRUE(FramesUntil([avatar] { return avatar->GetAvatar() != nullptr; }));
    const PixelBuffer& picture = *avatar->GetAvatar();
    ASSERT_EQ(picture.width, 40);
    ASSERT_EQ(picture.height, 40);
    std::string colour;
    // The first six hex digits are 24 bits, read as one 0xRRGGBB number. Python prints it in
    // decimal, and std::stoul stops at the trailing newline.
    ASSERT_EQ(testing_support::RunPython(
                  "import hashlib\nprint(int(hashlib.md5(b'bob').hexdigest()[:6], 16))", {}, &colour),
              0);
    EXPECT_EQ(picture.pixels[0], static_cast<uint32_t>(std::stoul(colour)));
    // Pixels lie row by row, at y * 40 + x: 39 * 40 + 39 = 1599 is the last corner, 20 * 40 + 20 =
    // 820 the middle.
    EXPECT_EQ(picture.pixels[39 * 40 + 39], picture.pixels[0]);
    EXPECT_EQ(picture.pixels[20 * 40 + 20], 0xFFFFFFu);
    harness->Frame();
    harness->SavePng("profile-with-avatar.png");
}

TEST_F(ProfileWindowTest, AProfileThatCannotBeLoadedSaysWhyAndCloses)
{
    new ProfileActivity("nobody");
    // The failure shows as a window of another type on top, so the wait ends once the current
    // window is no ProfileActivity.
    ASSERT_TRUE(FramesUntil(
        [this] { return harness->Current() && !dynamic_cast<ProfileActivity*>(harness->Current()); }));
    std::vector<std::string> shown = screens_test::ShownTexts(*harness->Current());
    bool found = false;
    // A match at position 0 makes this a prefix test; the reason that follows the prefix is left
    // open.
    for (const std::string& text : shown)
        found = found || text.rfind("Could not load user info: ", 0) == 0;
    EXPECT_TRUE(found);
    harness->PressKey(ui::Key::Escape);
    harness->Frame();
    // One Escape leaves nothing open, so the profile window has gone along with the message.
    EXPECT_EQ(harness->Current(), nullptr);
}
} // namespace
