/*
 * Drives the server save window with keys and clicks through UiHarness and checks what reaches the
 * reference server. The fixture logs alice in, OpenDialog builds the window over a Record, and the
 * tests then read the window on top and the server's request list. The callback and the thumbnail
 * recorder append to the one vector `lines`, so a test can compare the calls and their order at
 * once. One window constructor gives the editable dialog. The other, with `true` as second
 * argument, gives an upload form that sends the record without input and is run frame by frame
 * until it leaves the top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "InstanceOnlineFixture.h"
#include "SaveFileScripts.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "client/SessionUser.h"
#include "render/PixelBuffer.h"
#include "screens/ScreenTexts.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/dialogs/InformationMessage.h"
#include "screens/dialogs/SaveIDMessage.h"
#include "screens/save/SaveThumbnailRequests.h"
#include "screens/save/ServerSaveActivity.h"
#include "screens/save/UploadHelpTexts.h"
#include "support/TestSupport.h"
#include "toolkit/Button.h"
#include "toolkit/Checkbox.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Textbox.h"

namespace
{
using ui_test::UiHarness;

// The reference server numbers new saves after the seed's 100 to 102.
constexpr int kNewSaveId = 103;

// Writes one line per finished upload and, when given a place for it, keeps a copy of the uploaded
// record for closer checks.
class RecordingCallback : public ServerSaveActivity::SaveUploadedCallback
{
public:
    // `lines` is held by reference, so the vector must outlive the callback. `uploaded` may be
    // null, and then only the line is written.
    RecordingCallback(std::vector<std::string>& lines, std::unique_ptr<SaveRecord>* uploaded = nullptr)
        : lines(lines), uploaded(uploaded)
    {
    }
    void UploadCompleted(SaveRecord record) override
    {
        // The id comes first, then the name: a new save 103 named "Sand castle II" gives "uploaded
        // 103 Sand castle II".
        lines.push_back("uploaded " + std::to_string(record.GetId()) + " " + record.GetName());
        // The parameter ends with this call, so a test that looks at the record afterwards needs
        // its own copy on the heap.
        if (uploaded)
            uploaded->reset(new SaveRecord(record));
    }

private:
    std::vector<std::string>& lines;
    std::unique_ptr<SaveRecord>* uploaded;
};

// Records the thumbnail requests and what is forgotten, in one list with the callback's lines.
class RecordingThumbnails : public SaveThumbnailRequests
{
public:
    explicit RecordingThumbnails(std::vector<std::string>& lines) : lines(lines) {}
    void RenderSaveThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
                             ServerSaveActivity* listener) override
    {
        // The two flags become the digits 0 or 1 side by side: no decorations, fire, width 204 and
        // height -1 give "render 01 204x-1".
        lines.push_back("render " + std::to_string(decorations) + std::to_string(fire) + " " +
                        std::to_string(width) + "x" + std::to_string(height));
        // Kept so that ForgetListener can check that the window being forgotten is the one that
        // asked.
        requested = listener;
        EXPECT_NE(save, nullptr);
    }
    void ForgetListener(ServerSaveActivity* listener) override
    {
        lines.push_back("forget");
        EXPECT_EQ(listener, requested);
    }
    ServerSaveActivity* requested = nullptr;

private:
    std::vector<std::string>& lines;
};

// The server save window against the reference server, with alice (ID 7) logged in.
class ServerSaveActivityTest : public InstanceOnlineFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last. The login comes after both, so each
        // test starts as alice.
        InstanceOnlineFixture::SetUp();
        harness.reset(new UiHarness());
        LogInInstance(7, "alice", SessionUser::ElevationNone);
    }
    void TearDown() override
    {
        // The harness goes while the base fixture is still up, the reverse of SetUp.
        harness.reset();
        InstanceOnlineFixture::TearDown();
    }

    // A record of the game's current save with a small field.
    static SaveRecord Record(int id, const std::string& author, const std::string& name, bool published,
                             bool paused = false)
    {
        SaveRecord record(id, 0, 0, 0, 0, author, name, "old description", published, {});
        // The field is passed on as a raw pointer and not deleted here; tests that need another
        // one call SetGameSave again on the record.
        GameSave* field = new GameSave(8, 6);
        field->paused = paused;
        record.SetGameSave(field);
        return record;
    }
    ServerSaveActivity* OpenDialog(const SaveRecord& record, SaveThumbnailRequests* thumbnails = nullptr)
    {
        // The window is not pushed by hand: constructing it is enough for the harness to find it
        // as the current one. The returned pointer is for comparing with Current() and must not be
        // used once the window has closed.
        auto* window = new ServerSaveActivity(record, new RecordingCallback(lines), thumbnails);
        harness->Frame();
        return window;
    }
    ui::Window& Top() const { return *harness->Current(); }
    std::string Title() const
    {
        // A text box is a label too, so text boxes are filtered out. The title is the first plain
        // label, which makes this depend on the order in which the window adds its components.
        return UiHarness::FindAll<ui::Label>(Top(),
                                             [](const ui::Label& label) {
                                                 return dynamic_cast<const ui::Textbox*>(&label) == nullptr;
                                             })[0]
            ->GetText();
    }
    // Both boxes are found by position, name first and description second, so a text box added
    // before them in the window would shift these helpers.
    ui::Textbox& NameBox() const { return *UiHarness::FindAll<ui::Textbox>(Top())[0]; }
    ui::Textbox& DescriptionBox() const { return *UiHarness::FindAll<ui::Textbox>(Top())[1]; }
    ui::Checkbox& Box(const std::string& text) const
    {
        // The text must match a checkbox of the window on top exactly, and the window searched
        // changes as soon as a message opens over the dialog.
        return *UiHarness::FindOne<ui::Checkbox>(Top(), [&](const ui::Checkbox& box)
                                                 { return box.GetText() == text; });
    }
    void Press(const std::string& text)
    {
        ui::Button* button =
            UiHarness::FindOne<ui::Button>(Top(), [&](const ui::Button& b) { return b.GetText() == text; });
        // A fatal assertion leaves only this helper. The calling test is marked as failed but goes
        // on with its next line.
        ASSERT_NE(button, nullptr);
        harness->Click(UiHarness::CentreOf(*button).X, UiHarness::CentreOf(*button).Y);
    }
    void Toggle(const std::string& text)
    {
        // Aims 6 pixels inside the left edge instead of at the middle. For a box 100 wide centred
        // on x = 70 the click lands at 70 - 50 + 6 = 26.
        harness->Click(UiHarness::CentreOf(Box(text)).X - Box(text).Size.X / 2 + 6,
                       UiHarness::CentreOf(Box(text)).Y);
    }
    std::vector<Json::Value> Uploads() const
    {
        // Filters the server's whole request list, so logins and lookups don't disturb the counts.
        // An empty result shows that nothing was sent to the upload path.
        std::vector<Json::Value> uploads;
        for (const Json::Value& request : server->Requests())
            if (request["path"].asString() == "/Save.api")
                uploads.push_back(request);
        return uploads;
    }
    std::string UploadedPausedFlag(const Json::Value& upload) const
    {
        // The uploaded bytes go through a file because the script takes a path. Python then
        // decodes them independently of the program's own reader, so an error shared by its writer
        // and reader can't hide.
        const std::string path = folder + "/uploaded.ogs";
        testing_support::WriteFile(path, ReferenceServer::FieldBytes(upload, "Data"));
        std::string output;
        EXPECT_EQ(testing_support::RunPython(save_test::kPausedScript, {path}, &output), 0) << output;
        // Keeps the first line without its newline, "True" or "False" as Python prints a bool.
        // With no newline, find gives npos and the whole output comes back.
        return output.substr(0, output.find('\n'));
    }
    // Runs frames until the window on top is no longer the given one.
    void RunWhileOnTop(const ui::Window* window)
    {
        // The bound ends a stuck run: 10000 frames with 500 microseconds of sleep each take at
        // least 5 seconds. No failure is raised here, so the caller must check Current()
        // afterwards.
        for (int frame = 0; frame < 10000 && harness->Current() == window; ++frame)
        {
            harness->Frame();
            // Lets real time pass between frames, so that the upload can progress while the window
            // waits.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    std::unique_ptr<UiHarness> harness;
    // Shared by the callback and RecordingThumbnails. It is not cleared between windows within a
    // test, so entries add up.
    std::vector<std::string> lines;
};

TEST_F(ServerSaveActivityTest, TheTitleSaysModifyOnlyForTheOwnSaveUnderItsOwnName)
{
    struct Case
    {
        std::string author;
        std::string name;
        std::string title;
    };
    // "Modify" needs both the user's own authorship and a name that isn't empty; each later row
    // breaks one of the two conditions.
    for (const Case& row : std::vector<Case>{{"alice", "Sand castle", "Modify simulation properties:"},
                                             {"bob", "Sand castle", "Upload new simulation:"},
                                             {"alice", "", "Upload new simulation:"}})
    {
        SCOPED_TRACE(row.author + " " + row.name);
        OpenDialog(Record(100, row.author, row.name, true));
        EXPECT_EQ(Title(), row.title);
        // Closes this row's window, so that the next row's title is read from a fresh one.
        Press("Cancel");
        harness->Frame();
    }
    // The title follows every edit of the name.
    OpenDialog(Record(100, "alice", "Sand castle", true));
    // Nothing was clicked, so the name box has the focus on opening with the cursor at the end.
    // Backspace makes "Sand castl", which counts as a new save, and the "e" typed next restores
    // the old name.
    harness->PressKey(ui::Key::Backspace);
    EXPECT_EQ(Title(), "Upload new simulation:");
    harness->Type("e");
    EXPECT_EQ(Title(), "Modify simulation properties:");
}

TEST_F(ServerSaveActivityTest, AnEmptyNameIsRefusedAndTheDialogStaysOpen)
{
    ServerSaveActivity* window = OpenDialog(Record(0, "alice", "", false));
    // Return in the dialog acts as Save, which here runs into the empty name.
    harness->PressKey(ui::Key::Return);
    EXPECT_EQ(screens_test::ShownTexts(Top()),
              (std::vector<std::string>{"Error", "You must specify a save name."}));
    // This second Return goes to the error message and closes it, leaving the same dialog current.
    harness->PressKey(ui::Key::Return);
    harness->Frame();
    EXPECT_EQ(harness->Current(), window);
    EXPECT_TRUE(Uploads().empty());
}

TEST_F(ServerSaveActivityTest, SaveUploadsTheChoicesAsTheServerReceivesThem)
{
    GRITBOX_REQUIRE_PYTHON("bson", "bz2");
    OpenDialog(Record(100, "alice", "Sand castle", true, false));
    EXPECT_TRUE(Box("Publish").Checked);
    EXPECT_FALSE(Box("Paused").Checked);
    // The name box already has the focus, so this makes "Sand castle II". The changed name is what
    // turns the upload into a new save.
    harness->Type(" II");
    // The click moves the focus to the description. The text typed next must end up behind "old
    // description", as the upload check shows.
    harness->Click(UiHarness::CentreOf(DescriptionBox()).X, UiHarness::CentreOf(DescriptionBox()).Y);
    harness->Type(" and a moat");
    Toggle("Paused");
    // The record started unpaused, so only this toggle can account for the "True" read back from
    // the uploaded bytes below.
    ASSERT_TRUE(Box("Paused").Checked);
    // Return in the description box saves.
    harness->PressKey(ui::Key::Return);

    const std::vector<Json::Value> uploads = Uploads();
    // Fatal, since the checks below index the first upload.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(ReferenceServer::FieldBytes(uploads[0], "Name"), "Sand castle II");
    EXPECT_EQ(ReferenceServer::FieldBytes(uploads[0], "Description"), "old description and a moat");
    EXPECT_EQ(ReferenceServer::FieldBytes(uploads[0], "Publish"), "Public");
    EXPECT_EQ(uploads[0]["fields"]["Data"]["filename"].asString(), "save.bin");
    EXPECT_EQ(UploadedPausedFlag(uploads[0]), "True");
    // The callback must report the number the server gave, not the 100 the record was opened with.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"uploaded " + std::to_string(kNewSaveId) + " Sand castle II"}));
    EXPECT_NE(dynamic_cast<SaveIDMessage*>(harness->Current()), nullptr);
    harness->Frame();
    harness->SavePng("server-save-id-message.png");
}

// The owner makes the uploaded record the current save, whose tags the tag editor lists: they must be
// the tags the server holds for the save the upload ended in.
TEST_F(ServerSaveActivityTest, TheUploadedRecordCarriesTheTagsTheServerHoldsForTheSaveItBecame)
{
    struct Case
    {
        const char* name;
        const char* serverReply; // null: the server makes a new save
        int uploadedId;
        std::list<std::string> tags;
    };
    // The server reply picks the outcome: without an override a new save 103 is made, and the
    // canned "OK 100" makes the client take the upload as an update of save 100.
    const Case cases[] = {
        {"a new save holds no tags", nullptr, kNewSaveId, {}},
        {"the same save updated keeps its tags", "OK 100", 100, {"castle", "sand"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Json::Value seed = DefaultSeed();
        if (c.serverReply)
        {
            seed["overrides"]["/Save.api"]["status"] = 200;
            seed["overrides"]["/Save.api"]["body"] = c.serverReply;
        }
        // Reseeding comes before the login, which is repeated for each row so that the upload runs
        // as alice against the new seed.
        UseInstanceSeed(seed);
        LogInInstance(7, "alice", SessionUser::ElevationNone);
        SaveRecord source = Record(100, "alice", "Sand castle", true);
        // Given in the opposite order to the expected {"castle", "sand"}, so a record that merely
        // kept its own list would fail the comparison. For the new save any kept tag fails.
        source.SetTags({"sand", "castle"});
        std::unique_ptr<SaveRecord> uploaded;
        // Built directly because OpenDialog's callback has nowhere to put the record.
        new ServerSaveActivity(source, new RecordingCallback(lines, &uploaded), nullptr);
        harness->Frame();
        harness->PressKey(ui::Key::Return);
        ASSERT_NE(uploaded, nullptr);
        EXPECT_EQ(uploaded->GetId(), c.uploadedId);
        EXPECT_EQ(uploaded->GetTags(), c.tags);
        // Asks the server itself for the save, so the expected tags in the table are checked
        // against what it holds as well as against the callback's record.
        std::unique_ptr<SaveRecord> held(Client::Instance().FetchSaveInfo(c.uploadedId, 0));
        ASSERT_NE(held, nullptr) << Client::Instance().LastError();
        EXPECT_EQ(held->GetTags(), c.tags);
        // The save-id message.
        harness->PressKey(ui::Key::Return);
    }
}

TEST_F(ServerSaveActivityTest, PublishingAnotherAuthorsSaveAsksFirst)
{
    ServerSaveActivity* window = OpenDialog(Record(100, "bob", "Bob's bridge", true));
    // The record is marked published, yet the box starts unchecked because bob is the author. In
    // the upload test above alice's own record starts checked.
    EXPECT_FALSE(Box("Publish").Checked);
    Toggle("Publish");
    ASSERT_TRUE(Box("Publish").Checked);
    Press("Save");
    ASSERT_NE(dynamic_cast<ConfirmPrompt*>(harness->Current()), nullptr);
    EXPECT_EQ(screens_test::ShownTexts(Top()),
              (std::vector<std::string>{
                  "Publish", "This save was created by bob, you're about to publish this under your "
                             "own name; If you haven't been given permission by the author to do so, "
                             "please uncheck the publish box, otherwise continue"}));
    // Escape declines. The dialog must come back with its name and its checked box intact, and
    // with nothing sent.
    harness->PressKey(ui::Key::Escape);
    harness->Frame();
    EXPECT_EQ(harness->Current(), window);
    EXPECT_EQ(NameBox().GetText(), "Bob's bridge");
    EXPECT_TRUE(Box("Publish").Checked);
    EXPECT_TRUE(Uploads().empty());

    // Asks the same question again; this time Return accepts it and exactly one upload follows.
    Press("Save");
    harness->PressKey(ui::Key::Return);
    const std::vector<Json::Value> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(ReferenceServer::FieldBytes(uploads[0], "Publish"), "Public");
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(ServerSaveActivityTest, AnotherAuthorsSaveLeftUnpublishedUploadsWithoutAQuestion)
{
    OpenDialog(Record(100, "bob", "Bob's bridge", true));
    Press("Save");
    const std::vector<Json::Value> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    // The untouched box decides this value, although the record itself says published.
    EXPECT_EQ(ReferenceServer::FieldBytes(uploads[0], "Publish"), "Private");
    // Save 103 is stored under alice, who uploaded it, not bob, and 0 means it is unpublished.
    EXPECT_EQ(server->Query("select user, published from saves where id = 103"), "alice|0\n");
}

TEST_F(ServerSaveActivityTest, ASaveThatCannotBeWrittenIsRefusedWithNothingSent)
{
    SaveRecord record = Record(0, "alice", "Too wide", false);
    // Wider than any field: the writer refuses it.
    record.SetGameSave(new GameSave(1000, 1));
    // The record is passed after the field was replaced, so the window works with the unwritable
    // one.
    OpenDialog(record);
    Press("Save");
    EXPECT_EQ(screens_test::ShownTexts(Top()),
              (std::vector<std::string>{"Error", "Upload failed with error:\nCannot upload game save"}));
    EXPECT_TRUE(Uploads().empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(ServerSaveActivityTest, TheDescriptionStopsAtItsLimitAndTheHelpTextsLeaveTheDialogOpen)
{
    ServerSaveActivity* window = OpenDialog(Record(0, "alice", "Long", false));
    // Removes "old description", so that the limit is measured on the typed characters alone.
    DescriptionBox().SetText("");
    harness->Click(UiHarness::CentreOf(DescriptionBox()).X, UiHarness::CentreOf(DescriptionBox()).Y);
    harness->Type(std::string(260, 'x'));
    // Of the 260 characters typed, the last 6 are dropped and 254 stay.
    EXPECT_EQ(DescriptionBox().GetText(), std::string(254, 'x'));
    // Each literal becomes a std::string, so that the comparisons with == below compare text and
    // not pointers.
    for (const std::string help : {"Publishing Info", "Save Uploading Rules"})
    {
        Press(help);
        ASSERT_NE(dynamic_cast<InformationMessage*>(harness->Current()), nullptr);
        const std::vector<std::string> texts = screens_test::ShownTexts(Top());
        const std::string& expected =
            help == "Publishing Info" ? upload_help::kPublishingHelp : upload_help::kUploadRules;
        // Searched for in the list, so the message's title and its place among the texts don't
        // matter.
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end());
        harness->Frame();
        harness->SavePng(help == "Publishing Info" ? "server-save-publishing-info.png"
                                                   : "server-save-rules.png");
        harness->PressKey(ui::Key::Return);
        harness->Frame();
        EXPECT_EQ(harness->Current(), window);
    }
    // Closes the dialog itself: no window is left, nothing was sent and the callback was not
    // called.
    harness->PressKey(ui::Key::Escape);
    harness->Frame();
    EXPECT_EQ(harness->Current(), nullptr);
    EXPECT_TRUE(Uploads().empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(ServerSaveActivityTest, TheThumbnailIsAskedForDrawnAndForgottenFirstOnDeletion)
{
    // A local that the window points to. The window must be gone before the test body ends, which
    // the Cancel and the frame at the end see to.
    RecordingThumbnails thumbnails(lines);
    ServerSaveActivity* window = OpenDialog(Record(100, "alice", "Sand castle", true), &thumbnails);
    // Asked for while the dialog opens, before the test does anything: fire without decorations,
    // 204 wide, with -1 as height.
    EXPECT_EQ(lines, (std::vector<std::string>{"render 01 204x-1"}));
    PixelBuffer* picture = new PixelBuffer(204, 128);
    for (int i = 0; i < 204 * 128; ++i)
        picture->pixels[i] = 0x00FF8000;
    // Plays the part of the finished request. The picture is handed over here and the test doesn't
    // delete it.
    window->NotifyRequestDone(picture, 0);
    harness->Frame();
    // The picture sits centred in the right half, 25 pixels below the window's top.
    const int thumbnailX = window->Position.X + 220 + (220 - 204) / 2;
    // The picture starts 220 + (220 - 204) / 2 = 228 pixels from the window's left, and this point
    // is well inside it, so it shows the fill colour.
    EXPECT_EQ(harness->Pixel(thumbnailX + 100, window->Position.Y + 25 + 60), 0xFF8000u);
    // The leftmost column shows grey, not the picture's colour: a frame is drawn over its edge.
    EXPECT_EQ(harness->Pixel(thumbnailX, window->Position.Y + 25 + 60), 0xB4B4B4u);
    harness->SavePng("server-save-dialog.png");
    Press("Cancel");
    harness->Frame();
    // The window withdraws its request when it goes. No "uploaded" line appears, since Cancel
    // doesn't reach the callback.
    EXPECT_EQ(lines, (std::vector<std::string>{"render 01 204x-1", "forget"}));
}

TEST_F(ServerSaveActivityTest, TheUploadFormUploadsTheRecordAsGivenAndIgnoresKeys)
{
    auto* window =
        new ServerSaveActivity(Record(100, "alice", "Sand castle", true), true, new RecordingCallback(lines));
    // Neither key may close the form or start a second upload; the single request counted at the
    // end confirms the latter.
    harness->PressKey(ui::Key::Return);
    harness->PressKey(ui::Key::Escape);
    EXPECT_EQ(harness->Current(), window);
    harness->Draw();
    harness->SavePng("server-save-upload-form.png");
    RunWhileOnTop(window);
    // Success closes the form without a message, unlike the editable dialog, which shows the save
    // id.
    EXPECT_EQ(harness->Current(), nullptr);
    // The owner hears of the record it gave, not of the server's new id.
    EXPECT_EQ(lines, (std::vector<std::string>{"uploaded 100 Sand castle"}));
    EXPECT_EQ(Uploads().size(), 1u);
}

TEST_F(ServerSaveActivityTest, TheUploadFormShowsTheClientsErrorAlone)
{
    struct Case
    {
        bool loggedIn;
        std::string error;
    };
    // The status is 200 and only the body reports the error, so the failure must be found by
    // reading the reply.
    UseInstanceSeed(SeedWithOverride("/Save.api", 200, "Error: the save is too big"));
    // The first row fails for want of a login. The second is refused by the server, and its empty
    // text is unused, as that message is only searched.
    for (const Case& row : std::vector<Case>{{false, "Not authenticated"}, {true, ""}})
    {
        SCOPED_TRACE(row.loggedIn);
        if (row.loggedIn)
            LogInInstance(7, "alice", SessionUser::ElevationNone);
        else
            LogOutInstance();
        auto* window = new ServerSaveActivity(Record(100, "alice", "Sand castle", true), true,
                                              new RecordingCallback(lines));
        RunWhileOnTop(window);
        ASSERT_NE(dynamic_cast<ErrorMessage*>(harness->Current()), nullptr);
        const std::vector<std::string> texts = screens_test::ShownTexts(Top());
        // Title and message, nothing else. Fatal because both are indexed below.
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], "Error");
        if (row.loggedIn)
            EXPECT_NE(texts[1].find("the save is too big"), std::string::npos) << texts[1];
        else
            EXPECT_EQ(texts[1], row.error);
        // Closes the error message, so that the next row's form isn't opened beneath or above it.
        harness->PressKey(ui::Key::Return);
        harness->Frame();
    }
    // Neither failed upload may reach the callback.
    EXPECT_TRUE(lines.empty());
}
} // namespace
