/*
 * Tests the browser for saved files against real files in a scratch folder: searching, tile
 * layout, files that do not load, renaming, deleting and closing. Loading runs over several
 * frames, so a test opens the browser, waits in FinishLoading and then reads the tiles. Renaming
 * and deleting block inside prompts; their key presses are therefore queued before the call, and
 * ExpectScriptUsed checks afterwards that the prompts took exactly those. The callback's lines and
 * the thumbnail counter record what the browser passes on.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedLoopServices.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/ScratchWorkingFolder.h"
#include "screens/ScreenTexts.h"
#include "screens/dialogs/FileBrowserActivity.h"
#include "screens/dialogs/FileSelectedCallback.h"
#include "screens/dialogs/LoadFilesTask.h"
#include "screens/dialogs/LocalSaveNames.h"
#include "screens/tiles/SaveButton.h"
#include "screens/tiles/SaveTileRequests.h"
#include "support/TestSupport.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollPanel.h"

namespace
{
using frame_test::KeyEvent;
using ui_test::UiHarness;
using Names = std::vector<std::string>;

// Takes the place of the thumbnail renderer: it checks and counts the requests but never answers
// the listener. A fetch fails the test, because a local save is rendered from its own data.
class CountingThumbnails : public SaveTileRequests
{
public:
    void RenderSaveThumbnail(GameSave* save, bool, bool fire, int width, int height,
                             RequestListener*) override
    {
        renders++;
        EXPECT_NE(save, nullptr);
        EXPECT_FALSE(fire);
        EXPECT_EQ(width, 84);
        EXPECT_EQ(height, 53);
    }
    void FetchSaveThumbnail(int, int, int, int, RequestListener*) override
    {
        ADD_FAILURE() << "local tiles fetch";
    }
    void ForgetListener(RequestListener*) override { forgotten++; }
    int renders = 0;
    int forgotten = 0;
};

class RecordingFileChoice : public FileSelectedCallback
{
public:
    explicit RecordingFileChoice(Names& lines) : lines(lines) {}
    ~RecordingFileChoice() override { lines.push_back("deleted"); }
    // The receiver owns the file, so it is deleted here, after its path has been noted.
    void FileChosen(SaveFile* file) override
    {
        lines.push_back("chosen " + file->GetPath() + (file->GetGameSave() ? " with save" : ""));
        delete file;
    }

private:
    Names& lines;
};

std::vector<SDL_Event> Keys(const std::vector<SDLKey>& keys)
{
    std::vector<SDL_Event> events;
    for (SDLKey key : keys)
    {
        // Key codes below 128 double as the character, so Backspace, Return and Escape carry 8, 13
        // and 27; higher codes carry no text.
        const auto character = static_cast<Uint16>(key < 128 ? key : 0);
        events.push_back(KeyEvent(SDL_KEYDOWN, key, character));
        events.push_back(KeyEvent(SDL_KEYUP, key, character));
    }
    return events;
}

std::vector<SDL_Event> Typing(const std::string& text)
{
    std::vector<SDLKey> keys;
    for (char c : text)
        keys.push_back(static_cast<SDLKey>(c));
    return Keys(keys);
}

// A browser on the scratch folder's "Saves", drawn by the headless harness; the blocking prompts it
// asks run the real frame loop over scripted events.
class FileBrowserTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        // The base class comes first: "Saves" is created below by a relative path, which has to
        // lie in the scratch folder.
        ScratchWorkingFolder::SetUp();
        services = std::make_unique<frame_test::ScriptedLoopServices>();
        harness = std::make_unique<UiHarness>();
        base = harness->Push(new ui::Window({0, 0}, {629, 424}));
        client = std::make_unique<Client>();
        ASSERT_EQ(mkdir("Saves", 0755), 0);
    }
    void TearDown() override
    {
        // The harness goes first, while the client, to which the browser was given a raw pointer,
        // still exists. The folder goes last, after everything that may use its files.
        harness.reset();
        client.reset();
        services.reset();
        ScratchWorkingFolder::TearDown();
    }

    static void WriteSave(const std::string& name)
    {
        testing_support::WriteFile("Saves/" + name, GameSave(8, 6).ToByteVector());
    }
    FileBrowserActivity* Open()
    {
        browser =
            new FileBrowserActivity("Saves/", new RecordingFileChoice(lines), client.get(), &thumbnails);
        FinishLoading();
        return browser;
    }
    // Frames until the load has been read and every tile placed.
    void FinishLoading()
    {
        // 20000 rounds of at least 100 microseconds make two seconds or more; after that a load
        // that never ends fails the test instead of hanging it.
        for (int i = 0; i < 20000 && browser->IsBusy(); ++i)
        {
            harness->Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_FALSE(browser->IsBusy());
        harness->Frame();
    }
    Names Titles() const
    {
        Names titles;
        for (ui::SaveButton* tile : browser->GetTiles())
            titles.push_back(tile->GetSaveFile()->GetTitle());
        return titles;
    }
    static Names Sorted(Names names)
    {
        // Bytewise order puts capitals first, which is why the expected lists have "Bridge" before
        // "a".
        std::sort(names.begin(), names.end());
        return names;
    }
    ui::SaveButton* TileTitled(const std::string& title) const
    {
        for (ui::SaveButton* tile : browser->GetTiles())
            if (tile->GetSaveFile()->GetTitle() == title)
                return tile;
        ADD_FAILURE() << "no tile " << title;
        return nullptr;
    }
    bool NoSavesShown() const
    {
        // The label exists even when there are saves and is then hidden, so its visibility is the
        // answer and a missing label is a failure.
        for (ui::Label* label : UiHarness::FindAll<ui::Label>(*browser))
            if (label->GetText() == "No saves found")
                return label->Visible;
        ADD_FAILURE() << "no label";
        return false;
    }
    // Every path under the scratch folder, sorted.
    static Names Tree()
    {
        // The walk starts above "Saves", so a file that a name such as "../x" had put beside the
        // folder would show up too.
        Names paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
            paths.push_back(entry.path().string());
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    // The prompt's text replaced by the name, then Return.
    void ScriptRename(const std::string& oldTitle, const std::string& name)
    {
        // One Backspace for each character of the old title: "start" takes five.
        services->AddFrame(Keys(std::vector<SDLKey>(oldTitle.size(), SDLK_BACKSPACE)));
        services->AddFrame(Typing(name));
        services->AddFrame(Keys({SDLK_RETURN}));
    }
    // An error box is shown: remember its texts and dismiss it.
    void ScriptErrorBox()
    {
        services->AddFrame();
        services->AddFrame(Keys({SDLK_RETURN}));
    }
    void ExpectScriptUsed()
    {
        // Frames left over mean that a prompt did not appear; running out means that one more was
        // waiting.
        EXPECT_EQ(services->FramesLeft(), 0);
        EXPECT_FALSE(services->ranOut);
    }

    Names lines;
    CountingThumbnails thumbnails;
    std::unique_ptr<frame_test::ScriptedLoopServices> services;
    std::unique_ptr<UiHarness> harness;
    ui::Window* base = nullptr;
    std::unique_ptr<Client> client;
    FileBrowserActivity* browser = nullptr;
};

TEST_F(FileBrowserTest, SearchesMatchThePathWithoutTheExtensionInAnyCase)
{
    for (const char* name : {"my_test.cgs", "a.cgs", "Bridge.cgs"})
        WriteSave(name);
    testing_support::WriteFile("Saves/test.stm", std::string("stamp"));
    // Nothing is left of this name without the extension, so it must not be listed.
    testing_support::WriteFile("Saves/.cgs", std::string("too short a name"));
    struct Case
    {
        std::string search;
        Names titles;
    };
    // The folder is part of the searched path, so "SAVES" finds all three; the extension is cut
    // off first, so "cgs" finds none.
    const Case cases[] = {
        {"TeSt", {"my_test"}},
        {"", {"Bridge", "a", "my_test"}},
        {"SAVES", {"Bridge", "a", "my_test"}},
        {"cgs", {}},
        {"brid", {"Bridge"}},
    };
    Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE("search '" + c.search + "'");
        browser->DoSearch(c.search);
        FinishLoading();
        EXPECT_EQ(Sorted(Titles()), c.titles);
        EXPECT_EQ(NoSavesShown(), c.titles.empty());
    }
}

TEST_F(FileBrowserTest, ThirteenFilesFillFourColumnsInReverseListingOrder)
{
    for (int i = 0; i < 13; ++i)
        WriteSave("save" + std::to_string(i) + ".cgs");
    Open();
    ASSERT_EQ(browser->GetTiles().size(), 13u);
    Names listed;
    // Cuts 6 characters of "Saves/" and 4 of ".cgs": "Saves/save0.cgs" has 15, which leaves the 5
    // of "save0". The order of a directory listing is not fixed, so it is asked for and not
    // written down.
    for (const std::string& path : client->ListDirectory("Saves/", "", ".cgs"))
        listed.push_back(path.substr(6, path.size() - 10));
    std::reverse(listed.begin(), listed.end());
    EXPECT_EQ(Titles(), listed);
    for (size_t i = 0; i < 13; ++i)
    {
        const int column = static_cast<int>(i % 4);
        const int row = static_cast<int>(i / 4);
        // Tiles of 106 x 78 stand 4 apart; the thirteenth, at index 12, lands in column 0 of row 3
        // at (2, 248).
        EXPECT_EQ(browser->GetTiles()[i]->Position, ui::Vec2i(2 + 110 * column, 2 + 82 * row)) << i;
        EXPECT_EQ(browser->GetTiles()[i]->Size, ui::Vec2i(106, 78));
    }
    auto* panel = UiHarness::FindOne<ui::ScrollPanel>(*browser);
    EXPECT_EQ(panel->ContentSize.Y, 328);
    EXPECT_TRUE(panel->Visible);
    EXPECT_EQ(thumbnails.renders, 13);
}

TEST_F(FileBrowserTest, TypingWhileLoadingStartsNoSecondLoad)
{
    for (const char* name : {"one.cgs", "two.cgs"})
        WriteSave(name);
    // Open is not used because it would wait for the load to end.
    browser = new FileBrowserActivity("Saves/", nullptr, client.get(), &thumbnails);
    ASSERT_TRUE(browser->IsBusy());
    browser->DoSearch("one");
    FinishLoading();
    // The search is dropped, not kept for later: "two" is still shown.
    EXPECT_EQ(Sorted(Titles()), (Names{"one", "two"}));
}

TEST_F(FileBrowserTest, BrokenFilesBecomeTilesThatShowWhyTheyDidNotLoad)
{
    WriteSave("good.cgs");
    testing_support::WriteFile("Saves/garbage.cgs", std::string("this is no save at all"));
    ASSERT_EQ(mkdir("Saves/folder.cgs", 0755), 0);
    {
        std::filesystem::path huge("Saves/huge.cgs");
        testing_support::WriteFile(huge.string(), std::string("OGS1"));
        // Growing the file gives it one byte more than the limit without writing that much data.
        std::filesystem::resize_file(huge, LoadFilesTask::kLargestFile + 1);
    }
    Open();
    ASSERT_EQ(Sorted(Titles()), (Names{"folder", "garbage", "good", "huge"}));
    for (const char* title : {"folder", "garbage", "huge"})
    {
        SaveFile* file = TileTitled(title)->GetSaveFile();
        EXPECT_EQ(file->GetGameSave(), nullptr) << title;
        EXPECT_NE(file->GetLoadError(), "") << title;
    }
    EXPECT_NE(TileTitled("good")->GetSaveFile()->GetGameSave(), nullptr);
    EXPECT_EQ(TileTitled("huge")->GetSaveFile()->GetLoadError(), "The file is too large to be a save");
    EXPECT_EQ(thumbnails.renders, 1);
    harness->Frame();
    harness->SavePng("file_browser.png");

    // Opening a broken one shows its error and keeps the browser; the good one reaches the owner.
    TileTitled("garbage")->TriggerOpen();
    harness->Frame();
    auto* errorBox = harness->Current();
    ASSERT_NE(errorBox, browser);
    // The expected text is taken from the file itself, so the test does not depend on the wording.
    const std::string error = TileTitled("garbage")->GetSaveFile()->GetLoadError();
    const Names shown = screens_test::ShownTexts(*errorBox);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Error loading save"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), error), shown.end()) << error;
    harness->PressKey(ui::Key::Return);
    harness->Frame();
    EXPECT_EQ(harness->Current(), browser);
    EXPECT_EQ(lines, Names{});
    {
        // This open closes the browser from inside the tile's own call, unlike the one before; the
        // scope spans just that call.
        ui::Window::DispatchScope scope(*browser);
        TileTitled("good")->TriggerOpen();
    }
    harness->Frame();
    EXPECT_EQ(harness->Current(), base);
    EXPECT_EQ(lines, (Names{"chosen Saves/good.cgs with save", "deleted"}));
}

TEST_F(FileBrowserTest, NamesThatLeaveTheFolderOrCannotBeFileNamesAreRefused)
{
    struct Case
    {
        std::string name;
        bool accepted;
    };
    // With ".cgs" added, 251 characters make 255, the usual limit for a file name, and 252 make
    // one too many. The explicit length 3 keeps the zero byte, where a plain literal would end at
    // "a". Three dots are an ordinary name, unlike one or two.
    const Case cases[] = {
        {"../x", false},
        {"a/b", false},
        {".", false},
        {"..", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {std::string(300, 'x'), false},
        {std::string(252, 'x'), false},
        {std::string(251, 'x'), true},
        {"...", true},
        {"My save 2", true},
        {"", false},
    };
    // An empty answer means that the name is accepted. The size is printed because some names hold
    // control characters.
    for (const Case& c : cases)
        EXPECT_EQ(local_saves::NameProblem(c.name, "empty").empty(), c.accepted) << c.name.size();
    EXPECT_EQ(local_saves::NameProblem("", "No save name given"), "No save name given");

    WriteSave("start.cgs");
    Open();
    const Names tree = Tree();
    for (const std::string& name :
         {std::string("../x"), std::string("a/b"), std::string(".."), std::string()})
    {
        SCOPED_TRACE(name.substr(0, 10));
        ScriptRename("start", name);
        ScriptErrorBox();
        // Menu item 2 renames and item 3 deletes; the call returns after both the prompt and the
        // error box are closed.
        TileTitled("start")->OnMenuItemChosen(2);
        ExpectScriptUsed();
        EXPECT_EQ(Tree(), tree);
    }
}

TEST_F(FileBrowserTest, RenamingNeverReplacesAFile)
{
    WriteSave("first.cgs");
    // These bytes are no save, but the file still holds its name, and overwriting it would be
    // noticed.
    const std::string second = "second's own bytes";
    testing_support::WriteFile("Saves/second.cgs", second);
    Open();
    const std::vector<unsigned char> first = testing_support::ReadFile("Saves/first.cgs");

    ScriptRename("first", "second");
    ScriptErrorBox();
    browser->RenameSave(TileTitled("first")->GetSaveFile());
    ExpectScriptUsed();
    EXPECT_EQ(testing_support::ReadFile("Saves/first.cgs"), first);
    EXPECT_EQ(testing_support::ReadFile("Saves/second.cgs"),
              std::vector<unsigned char>(second.begin(), second.end()));

    // The same name changes nothing and asks nothing more.
    ScriptRename("first", "first");
    browser->RenameSave(TileTitled("first")->GetSaveFile());
    ExpectScriptUsed();
    // No load was started, since nothing in the folder changed.
    EXPECT_FALSE(browser->IsBusy());

    ScriptRename("first", "third");
    TileTitled("first")->OnMenuItemChosen(2);
    ExpectScriptUsed();
    FinishLoading();
    EXPECT_EQ(Sorted(Titles()), (Names{"second", "third"}));
    EXPECT_EQ(testing_support::ReadFile("Saves/third.cgs"), first);
}

TEST_F(FileBrowserTest, DeletingAsksFirstAndRemovesOnlyThatFile)
{
    WriteSave("keep.cgs");
    WriteSave("drop.cgs");
    ASSERT_EQ(mkdir("Saves/folder.cgs", 0755), 0);
    testing_support::WriteFile("Saves/folder.cgs/inside", std::string("x"));
    Open();

    // Cancelled, from the tile's bottom line: nothing goes.
    services->AddFrame();
    services->AddFrame(Keys({SDLK_ESCAPE}));
    TileTitled("drop")->TriggerAuthorOrDelete();
    ExpectScriptUsed();
    EXPECT_TRUE(std::filesystem::exists("Saves/drop.cgs"));

    services->AddFrame();
    services->AddFrame(Keys({SDLK_RETURN}));
    TileTitled("drop")->OnMenuItemChosen(3);
    ExpectScriptUsed();
    // Deleting starts a new load, which has to end before the tiles are read.
    FinishLoading();
    EXPECT_FALSE(std::filesystem::exists("Saves/drop.cgs"));
    EXPECT_EQ(Sorted(Titles()), (Names{"folder", "keep"}));

    // A folder of a save's name is not removed, and the box says so.
    services->AddFrame();
    // This Return confirms the deletion; the frames after it belong to the error box.
    services->AddFrame(Keys({SDLK_RETURN}));
    ScriptErrorBox();
    browser->DeleteSave(TileTitled("folder")->GetSaveFile());
    ExpectScriptUsed();
    EXPECT_TRUE(std::filesystem::exists("Saves/folder.cgs/inside"));
    EXPECT_TRUE(std::filesystem::exists("Saves/keep.cgs"));
}

TEST_F(FileBrowserTest, ClosingWithoutOpeningReportsNothing)
{
    WriteSave("one.cgs");
    for (const char* how : {"Escape", "outside"})
    {
        SCOPED_TRACE(how);
        lines.clear();
        Open();
        EXPECT_EQ(browser->Position, ui::Vec2i(89, 62));
        if (std::string(how) == "Escape")
            harness->PressKey(ui::Key::Escape);
        else
            harness->Click(20, 20);
        harness->Frame();
        EXPECT_EQ(harness->Current(), base);
        EXPECT_EQ(lines, Names{"deleted"});
    }
}

TEST_F(FileBrowserTest, ClosingDuringALoadStopsItWithoutAReport)
{
    for (int i = 0; i < 100; ++i)
        WriteSave("many" + std::to_string(i) + ".cgs");
    // Escape arrives before the first frame or after one or three; the hundred files make it
    // likelier that the load is still going.
    for (int frames : {0, 1, 3})
    {
        browser =
            new FileBrowserActivity("Saves/", new RecordingFileChoice(lines), client.get(), &thumbnails);
        harness->Frame(frames);
        harness->PressKey(ui::Key::Escape);
        harness->Frame();
        EXPECT_EQ(harness->Current(), base);
    }
    EXPECT_EQ(lines, (Names{"deleted", "deleted", "deleted"}));
}
} // namespace
