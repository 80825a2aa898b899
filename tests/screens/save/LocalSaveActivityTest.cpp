/*
 * Tests the window that saves a field to a local file, from the typed name to the bytes on disk,
 * inside a scratch working folder. The callback and the thumbnail source are recorders that write
 * into one shared list, so a single comparison checks both which calls were made and their order.
 * A plain base window lies beneath, and its return to the top shows that the save window has
 * closed. The last test replaces the recorder with a real broker to check the drawn picture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SaveFileScripts.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/RequestBroker.h"
#include "client/SaveFile.h"
#include "client/ScratchWorkingFolder.h"
#include "render/PixelBuffer.h"
#include "render/field/SaveRenderer.h"
#include "screens/ScreenTexts.h"
#include "screens/dialogs/FileSavedCallback.h"
#include "screens/save/LocalSaveActivity.h"
#include "screens/tiles/BrokerTileRequests.h"
#include "screens/tiles/SaveTileRequests.h"
#include "support/TestSupport.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Textbox.h"

namespace
{
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// The window is centred at (204, 112).
constexpr int kX = 204;
// Follows from a screen of 629 by 424 and a window of 220 by 200: (629 - 220) / 2 is 204 rounded
// down, and (424 - 200) / 2 is 112.
constexpr int kY = 112;

// The line written by the destructor lets tests see that the window deletes its callback when it
// closes, whether or not anything was saved.
class RecordingSaved : public FileSavedCallback
{
public:
    explicit RecordingSaved(Lines& lines) : lines(lines) {}
    ~RecordingSaved() override { lines.push_back("deleted"); }
    void SaveFileWritten(SaveFile* file) override
    {
        lines.push_back("written " + file->GetPath() + " as " + file->GetTitle());
    }

private:
    // A reference to the fixture's list, which must outlive the callback because even the
    // destructor writes to it.
    Lines& lines;
};

// Notes requests without ever answering them, so a window using it stays without a picture.
class RecordingThumbnails : public SaveTileRequests
{
public:
    explicit RecordingThumbnails(Lines& lines) : lines(lines) {}
    void RenderSaveThumbnail(GameSave*, bool decorations, bool fire, int width, int height,
                             RequestListener*) override
    {
        // The two flags come out as digits: decorations on, fire off, width 204 and height -1 give
        // "render 10 204x-1".
        lines.push_back("render " + std::to_string(decorations) + std::to_string(fire) + " " +
                        std::to_string(width) + "x" + std::to_string(height));
    }
    void FetchSaveThumbnail(int, int, int, int, RequestListener*) override { lines.push_back("fetch"); }
    void ForgetListener(RequestListener*) override { lines.push_back("forget"); }

private:
    Lines& lines;
};

class LocalSaveActivityTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        ScratchWorkingFolder::SetUp();
        harness = std::make_unique<UiHarness>();
        base = harness->Push(new ui::Window({0, 0}, {629, 424}));
        client = std::make_unique<Client>();
    }
    void TearDown() override
    {
        // Closes windows still open while the client they were given exists. Their last lines go
        // to lines and thumbnails, which are members and outlive this call.
        harness.reset();
        client.reset();
        ScratchWorkingFolder::TearDown();
    }

    // An empty path stands for a field that has not been saved yet. The 8 by 6 cells are small,
    // and the width is used later to recognise the written file.
    static SaveFile Field(const std::string& path = "", const std::string& title = "", bool paused = false)
    {
        SaveFile file(path);
        file.SetTitle(title);
        auto* field = new GameSave(8, 6);
        field->paused = paused;
        file.SetGameSave(field);
        return file;
    }
    LocalSaveActivity* Open(const SaveFile& file, SaveTileRequests* requests = nullptr)
    {
        // Uses the recorder unless a test brings its own source; such a source must live until the
        // window has closed.
        window = new LocalSaveActivity(file, new RecordingSaved(lines), client.get(),
                                       requests ? requests : &thumbnails);
        harness->Frame();
        return window;
    }
    ui::Textbox* NameBox() const { return UiHarness::FindOne<ui::Textbox>(*window); }
    // Goes through the Return key rather than the button, with one frame for the window or a
    // message box to react.
    void SaveAs(const std::string& name)
    {
        NameBox()->SetText(name);
        harness->PressKey(ui::Key::Return);
        harness->Frame();
    }
    // The texts of the box on top, which Return then answers.
    Lines AnswerBox(int key = ui::Key::Return)
    {
        EXPECT_NE(harness->Current(), window);
        // Read before the key is pressed, because answering takes the box away.
        const Lines texts = screens_test::ShownTexts(*harness->Current());
        harness->PressKey(key);
        harness->Frame();
        return texts;
    }
    static Lines Tree()
    {
        Lines paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
            paths.push_back(entry.path().string());
        // Directory iteration has no fixed order, so the paths are sorted to make two listings
        // comparable.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Declared ahead of thumbnails, which binds to it, and so destroyed after it.
    Lines lines;
    RecordingThumbnails thumbnails{lines};
    std::unique_ptr<UiHarness> harness;
    ui::Window* base = nullptr;
    std::unique_ptr<Client> client;
    LocalSaveActivity* window = nullptr;
};

TEST_F(LocalSaveActivityTest, WritesTheFieldIntoSavesAsAFileOthersCanRead)
{
    GRITBOX_REQUIRE_PYTHON("bson", "bz2");
    Open(Field("", "", true));
    EXPECT_EQ(window->Position, ui::Vec2i(kX, kY));
    EXPECT_EQ(lines, Lines{"render 10 204x-1"});
    // Drops the opening request, so that the list compared below holds just what saving causes.
    lines.clear();
    // Typed without clicking into the box first, so the name box must have the focus as soon as
    // the window opens.
    harness->Type("My field");
    harness->Click(kX + 220 - 38, kY + 200 - 8);
    harness->Frame();
    EXPECT_EQ(harness->Current(), base);
    // The order matters: the file is reported before the window withdraws its thumbnail request
    // and deletes the callback.
    EXPECT_EQ(lines, (Lines{"written Saves/My field.cgs as My field", "forget", "deleted"}));
    std::string output;
    // Reads the file with a separate script rather than with the program's own loader, so an error
    // shared by writer and reader would not go unnoticed.
    EXPECT_EQ(testing_support::RunPython(save_test::kPausedScript, {"Saves/My field.cgs"}, &output), 0)
        << output;
    EXPECT_EQ(output, "True\n");
}

TEST_F(LocalSaveActivityTest, RefusesNamesThatAreNoFileInSaves)
{
    ASSERT_EQ(mkdir("Saves", 0755), 0);
    Open(Field());
    // Taken once before the refusals; comparing it after each case shows that no file or folder
    // was created anywhere in the working folder.
    const Lines tree = Tree();
    struct Case
    {
        std::string name;
        std::string message;
    };
    // The name with a zero byte is given its length of 3, since the literal alone would end at the
    // zero.
    const Case cases[] = {
        {"", "You must specify a filename."},
        {"../x", "Save names cannot contain \"/\""},
        {"sub/x", "Save names cannot contain \"/\""},
        {".", "\".\" and \"..\" cannot be save names"},
        {"..", "\".\" and \"..\" cannot be save names"},
        {std::string("a\0b", 3), "Save names cannot contain control characters"},
        {std::string(252, 'n'), "Save names can be at most 251 bytes long"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        SaveAs(c.name);
        EXPECT_EQ(AnswerBox(), (Lines{"Error", c.message}));
        // The same window stays open after a refusal, which is why the next case can go on typing
        // into it.
        EXPECT_EQ(harness->Current(), window);
        EXPECT_EQ(Tree(), tree);
    }
    // The longest accepted name: 251 bytes plus the four of ".cgs" make 255, the usual limit for a
    // file name.
    SaveAs(std::string(251, 'n'));
    EXPECT_TRUE(std::filesystem::exists("Saves/" + std::string(251, 'n') + ".cgs"));
}

TEST_F(LocalSaveActivityTest, AsksBeforeReplacingAnythingAtThePath)
{
    ASSERT_EQ(mkdir("Saves", 0755), 0);
    testing_support::WriteFile("Saves/old.cgs", std::string("old bytes"));
    Open(Field("Saves/old.cgs", "old"));
    EXPECT_EQ(NameBox()->GetText(), "old");

    SaveAs("old");
    // Escape declines the question, so the nine bytes of "old bytes" must still be there.
    EXPECT_EQ(AnswerBox(ui::Key::Escape),
              (Lines{"Overwrite file", "Are you sure you wish to overwrite\nSaves/old.cgs"}));
    EXPECT_EQ(harness->Current(), window);
    EXPECT_EQ(testing_support::ReadFile("Saves/old.cgs").size(), 9u);

    // A folder of that name is asked about too, and then cannot be written over.
    ASSERT_EQ(mkdir("Saves/folder.cgs", 0755), 0);
    SaveAs("folder");
    // Return agrees to overwrite. The write then fails on the folder, so a second box follows and
    // the save window stays open.
    EXPECT_EQ(AnswerBox().at(0), "Overwrite file");
    EXPECT_EQ(AnswerBox(), (Lines{"Error", "Unable to write save file."}));
    EXPECT_TRUE(std::filesystem::is_directory("Saves/folder.cgs"));
    EXPECT_EQ(harness->Current(), window);

    SaveAs("old");
    AnswerBox();
    EXPECT_EQ(harness->Current(), base);
    // Loading the file proves that the old bytes were replaced by a real save: its width is the 8
    // cells given by Field.
    EXPECT_EQ(GameSave(testing_support::ReadFile("Saves/old.cgs")).widthCells, 8);
    // A single written line, although three saves were tried: neither the declined nor the failed
    // one reached the callback.
    EXPECT_EQ(lines, (Lines{"render 10 204x-1", "written Saves/old.cgs as old", "forget", "deleted"}));
}

TEST_F(LocalSaveActivityTest, AFieldWithoutSaveDataIsAFailedWrite)
{
    // No GameSave is set, so there is nothing to draw a thumbnail from and nothing to write.
    SaveFile empty("");
    Open(empty);
    SaveAs("nothing");
    EXPECT_EQ(AnswerBox(), (Lines{"Error", "Unable to write save file."}));
    EXPECT_FALSE(std::filesystem::exists("Saves/nothing.cgs"));
    // The window is still open at this point, so "forget" and "deleted" are missing as well.
    EXPECT_EQ(lines, Lines{}) << "no thumbnail asked, nothing written";
}

TEST_F(LocalSaveActivityTest, EscapeCancelsAndAClickOutsideDoesNothing)
{
    Open(Field());
    // (5, 5) lies left of and above the window, which starts at (204, 112).
    harness->Click(5, 5);
    harness->Frame();
    EXPECT_EQ(harness->Current(), window);
    harness->PressKey(ui::Key::Escape);
    harness->Frame();
    EXPECT_EQ(harness->Current(), base);
    // Cancelling still withdraws the thumbnail request and deletes the callback; just the written
    // line is missing.
    EXPECT_EQ(lines, (Lines{"render 10 204x-1", "forget", "deleted"}));
}

TEST_F(LocalSaveActivityTest, AFullFieldShowsA204By128Thumbnail)
{
    // The program's way to thumbnails: a request broker drawing with the shared save renderer.
    RequestBroker broker(*client);
    broker.SetThumbnailRenderer(&SaveRenderer::Instance());
    BrokerTileRequests requests(broker);
    SaveFile file("");
    // 153 by 96 cells scaled to a width of 204 is a factor of 4/3, which gives a height of 96 * 4
    // / 3 = 128.
    file.SetGameSave(new GameSave(153, 96));
    Open(file, &requests);
    // The picture is drawn by the broker's worker and arrives with a delivery, so this polls up to
    // 5000 times, a millisecond or more apart.
    for (int i = 0; i < 5000 && !window->GetThumbnail(); ++i)
    {
        broker.DeliverCompleted();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(window->GetThumbnail(), nullptr);
    EXPECT_EQ(window->GetThumbnail()->width, 204);
    EXPECT_EQ(window->GetThumbnail()->height, 128);
    harness->Frame();
    harness->SavePng("local_save_window.png");
    // The thumbnail's frame from y + 45 to y + 172, above the buttons.
    EXPECT_EQ(harness->Pixel(kX + 8, kY + 45), 0xB4B4B4u);
    // The far corner of the frame: 8 + 204 - 1 = 211 across and 45 + 128 - 1 = 172 down. One row
    // lower, at 173, the frame colour must have ended.
    EXPECT_EQ(harness->Pixel(kX + 211, kY + 172), 0xB4B4B4u);
    EXPECT_NE(harness->Pixel(kX + 8, kY + 173), 0xB4B4B4u);
    // The window is closed here rather than in TearDown, because broker and requests are locals of
    // this test and it withdraws its request from them on closing.
    harness->PressKey(ui::Key::Escape);
    harness->Frame();
    broker.StopWorker();
}
} // namespace
