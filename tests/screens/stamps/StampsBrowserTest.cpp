/*
 * Tests the stamps browser through its controller and view, over real files in a scratch folder.
 * MakeStamps fills the folder, Open puts the browser on the harness, and the helpers click tiles
 * and buttons found by type or text. Deletion runs as a task with its own window, so
 * DeleteSelection must be followed by FinishTask before the browser is looked at again. Time is a
 * plain counter the tests advance, while thumbnails come from a real worker and are waited for.
 * Results are checked in the view, the client and, for deletions, the index file read by Python.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "SaveBuilders.h"
#include "UiHarness.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/RequestBroker.h"
#include "client/SaveFile.h"
#include "client/ScratchWorkingFolder.h"
#include "platform/SystemServices.h"
#include "render/Canvas.h"
#include "render/field/SaveRenderer.h"
#include "screens/CountingCallback.h"
#include "screens/ScreenTexts.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/stamps/LocalBrowserController.h"
#include "screens/stamps/LocalBrowserView.h"
#include "screens/tiles/SaveButton.h"
#include "support/TestSupport.h"
#include "toolkit/Button.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/TaskWindow.h"
#include "toolkit/Textbox.h"

namespace
{
using screens_test::CountingCallback;
using ui_test::UiHarness;

// The first stamp's time; MakeStamps adds one second for each further stamp of the same call.
constexpr time_t kSecond = 0x5f3a1b00;
// The middle button selects a tile, where the default button picks the stamp and closes the
// browser.
constexpr int kMiddleButton = 2;

// A 24 x 16 pixel stamp: water over a diamond floor, so that its thumbnail shows something.
std::unique_ptr<GameSave> MakeBlockSave()
{
    constexpr int kWater = 2;
    constexpr int kDiamond = 28;
    auto save = std::make_unique<GameSave>(6, 4);
    // Rows 0 to 3 stay empty, 4 to 11 are water and 12 to 15 diamond: 12 rows of 24 make 288
    // particles. The running count serves as the index too, so it ends at the right total.
    for (int y = 4; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            save->particles[save->particleCount++] =
                save_builders::MakeParticle(y < 12 ? kWater : kDiamond, x, y);
    return save;
}

// The stamps browser over a client of its own in a scratch working folder; tiles draw their thumbnails
// through the program's request broker and save renderer, on the broker's worker.
class StampsBrowserTest : public ScratchWorkingFolder
{
protected:
    void SetUp() override
    {
        // The scratch folder comes first, so that the client and the stamps work inside it.
        ScratchWorkingFolder::SetUp();
        harness = std::make_unique<UiHarness>();
        client = std::make_unique<Client>();
        save = MakeBlockSave();
        RequestBroker::Instance().SetThumbnailRenderer(&SaveRenderer::Instance());
        // Makes a failed task show an ErrorMessage, the type FinishTask looks for.
        TaskWindow::SetErrorBoxOpener([](const std::string& title, const std::string& message)
                                      { new ErrorMessage(title, message, nullptr); });
    }
    void TearDown() override
    {
        // The controller was given the client by reference, so it goes while the client still
        // exists.
        controller.reset();
        // Stopped before the harness, the client and the folder go, so that no thumbnail is still
        // being drawn while they are taken down.
        RequestBroker::Instance().StopWorker();
        TaskWindow::SetErrorBoxOpener(nullptr);
        harness.reset();
        client.reset();
        ScratchWorkingFolder::TearDown();
    }

    // The ids, newest first, as the browser lists them.
    std::vector<std::string> MakeStamps(int count)
    {
        // Stamps get rising times, so the last one stored is the newest. A count of 0 stores
        // nothing.
        for (int i = 0; i < count; ++i)
            EXPECT_FALSE(client->StoreStamp(save.get(), kSecond + i).empty());
        // Holds only the newest `count` ids, which are all of them just when the folder was empty
        // before.
        return client->StampIds(0, count);
    }
    void Open()
    {
        // On a second Open the new controller is built before the old one is destroyed. Both
        // report to the same closedCount, so tests that open repeatedly reset it.
        controller = std::make_unique<LocalBrowserController>(*client, new CountingCallback(closedCount));
        // Replaces the real clock with `now`, in milliseconds, so that the wait after typing
        // passes only when a test says so.
        View().SetClock([this] { return now; });
        harness->Push(controller->View());
        harness->Frame();
    }

    LocalBrowserView& View() const { return *controller->View(); }
    // Collected anew on each call because a page change replaces the tiles; don't keep these
    // pointers across one.
    std::vector<ui::SaveButton*> Tiles() const { return UiHarness::FindAll<ui::SaveButton>(View()); }
    std::vector<std::string> TileIds() const
    {
        std::vector<std::string> ids;
        // A stamp's path here is its bare id, without folder or extension, which lets tests
        // compare it directly with StampIds.
        for (ui::SaveButton* tile : Tiles())
            ids.push_back(tile->GetSaveFile()->GetPath());
        return ids;
    }
    ui::Button& ButtonNamed(const std::string& text) const
    {
        return *UiHarness::FindOne<ui::Button>(View(),
                                               [&](const ui::Button& b) { return b.GetText() == text; });
    }
    // The text ends in the single byte 0x95 and must match exactly.
    ui::Button& NextButton() const { return ButtonNamed("Next \x95"); }
    // The space after \x96 also ends the escape; a hex digit directly behind it would be read as
    // part of the byte.
    ui::Button& PrevButton() const { return ButtonNamed("\x96 Prev"); }
    ui::Textbox& PageBox() const { return *UiHarness::FindOne<ui::Textbox>(View()); }
    ui::Label& LabelNamed(const std::string& text) const
    {
        return *UiHarness::FindOne<ui::Label>(View(),
                                              [&](const ui::Label& label) {
                                                  // The page box is a label as well and is left out,
                                                  // so that a search by text can't return it. The cast
                                                  // is needed to call GetText on a const label.
                                                  return const_cast<ui::Label&>(label).GetText() == text &&
                                                         !dynamic_cast<const ui::Textbox*>(&label);
                                              });
    }
    void Click(const ui::Component& component, unsigned button = 1)
    {
        const ui::Vec2i centre = UiHarness::CentreOf(component);
        harness->Click(centre.X, centre.Y, button);
        // Runs a frame after the click, so that page changes and new windows are in place when the
        // caller goes on.
        harness->Frame();
    }
    // at() throws for an index the page doesn't have, so a short page fails the test instead of
    // reading past the list.
    void ToggleTile(int index) { Click(*Tiles().at(index), kMiddleButton); }
    // Runs frames until the task window and its error box, if any, are gone; the message shown on top
    // meanwhile, if any, comes back.
    std::vector<std::string> FinishTask()
    {
        std::vector<std::string> message;
        // Ends as soon as the browser is on top again, or after 2000 frames if the task never
        // finishes, which the check below the loop then reports.
        for (int frame = 0; frame < 2000 && harness->Current() != controller->View(); ++frame)
        {
            if (dynamic_cast<ErrorMessage*>(harness->Current()))
            {
                // Read before Return closes the box. If several boxes appeared, the last one's
                // texts would be returned.
                message = screens_test::ShownTexts(*harness->Current());
                harness->PressKey(ui::Key::Return);
            }
            harness->Frame();
        }
        EXPECT_EQ(harness->Current(), controller->View());
        // One more frame with the browser back on top, so that the caller sees its updated tiles.
        harness->Frame();
        return message;
    }
    // Asks to delete the selection and answers the question with Continue; the question comes back.
    std::vector<std::string> DeleteSelection()
    {
        Click(ButtonNamed("Delete"));
        EXPECT_NE(dynamic_cast<ConfirmPrompt*>(harness->Current()), nullptr);
        // Taken while the prompt is still open, since Return closes it and starts the task.
        std::vector<std::string> question = screens_test::ShownTexts(*harness->Current());
        harness->PressKey(ui::Key::Return);
        return question;
    }
    // The ids of the index file as an independent reader finds them: ten bytes each up to a zero byte.
    static std::vector<std::string> IndexReadByPython()
    {
        std::string shown;
        // Python cuts the index at its first zero byte and prints the ids with spaces between
        // them. The path is relative, so this relies on the scratch folder being the working
        // folder.
        EXPECT_EQ(
            testing_support::RunPython("d=open('stamps/stamps.def','rb').read()\n"
                                       "d=d[:d.index(b'\\0')]\n"
                                       "print(' '.join(d[i:i+10].decode() for i in range(0,len(d),10)))\n",
                                       {}, &shown),
            0);
        std::vector<std::string> ids;
        // Each id takes 10 characters plus one separator, hence the step of 11. Two ids and the
        // newline make 22 characters, read from 0 and 11; an empty index prints only a newline and
        // gives no ids.
        for (size_t start = 0; start + 10 <= shown.size(); start += 11)
            ids.push_back(shown.substr(start, 10));
        return ids;
    }

    std::unique_ptr<UiHarness> harness;
    std::unique_ptr<Client> client;
    std::unique_ptr<GameSave> save;
    std::unique_ptr<LocalBrowserController> controller;
    // Counts the closings reported through the callback that Open hands to the controller.
    int closedCount = 0;
    // The starting value has no meaning; tests only add to it.
    int64_t now = 1000;
};

TEST_F(StampsBrowserTest, PagesHoldTwentyTilesAndShowOnlyTheUsefulPageControls)
{
    struct Row
    {
        int stamps;
        size_t tiles;
        bool pageControls;
        bool next;
        const char* ofPages;
    };
    // 20 stamps fill one page exactly and must not offer a second, while 21 must. With none, even
    // the page box is hidden.
    const Row rows[] = {
        {0, 0, false, false, ""}, {20, 20, true, false, "of 1"}, {21, 20, true, true, "of 2"}};
    for (const Row& row : rows)
    {
        const int made = client->StampCount();
        // Adds only what is missing: 0, then 20, then 21 - 20 = 1. That last stamp gets the first
        // one's time again and must still become a stamp of its own.
        MakeStamps(row.stamps - made);
        Open();
        EXPECT_EQ(Tiles().size(), row.tiles) << row.stamps;
        EXPECT_EQ(PageBox().Visible, row.pageControls) << row.stamps;
        EXPECT_EQ(LabelNamed("Page").Visible, row.pageControls) << row.stamps;
        EXPECT_FALSE(PrevButton().Visible) << row.stamps;
        EXPECT_EQ(NextButton().Visible, row.next) << row.stamps;
        EXPECT_FALSE(ButtonNamed("Delete").Visible) << row.stamps;
        if (row.pageControls)
        {
            EXPECT_EQ(PageBox().GetText(), "1");
            const int width = Canvas::MeasureText(row.ofPages);
            // The box ends at 321 and starts at 325 minus the width of the "of" text, so it is 4
            // narrower than that text. Were the text 20 wide, the box would run from 305 to 321.
            EXPECT_EQ(PageBox().Position.X, 325 - width);
            EXPECT_EQ(PageBox().Position.X + PageBox().Size.X, 321);
        }
    }
    // Checked on the last row's view: each component, hidden ones included, must end within 629
    // across and 424 down.
    for (unsigned i = 0; i < View().GetComponentCount(); ++i)
    {
        const ui::Component* component = View().GetComponent(i);
        EXPECT_GE(component->Position.X, 0) << i;
        EXPECT_LE(component->Position.X + component->Size.X, 629) << i;
        EXPECT_LE(component->Position.Y + component->Size.Y, 424) << i;
    }
    const std::vector<std::string> all = client->StampIds(0, 21);
    ASSERT_EQ(Tiles().size(), 20u);
    // Five tiles go in a row, so tile 19 = 3 * 5 + 4 sits in column 4 of row 3, at x = 502 and y =
    // 319.
    EXPECT_EQ(Tiles()[19]->Position, ui::Vec2i(125 * 4 + 2, 89 * 3 + 52));
    EXPECT_EQ(Tiles()[19]->Size, ui::Vec2i(121, 85));
    Click(NextButton());
    // The oldest of the 21 stamps is alone on the second page.
    EXPECT_EQ(TileIds(), std::vector<std::string>{all[20]});
    EXPECT_TRUE(PrevButton().Visible);
    EXPECT_FALSE(NextButton().Visible);
    harness->Wheel(300, 200, 1);
    EXPECT_EQ(Tiles().size(), 20u);
    // A further turn back on the first page must change nothing.
    harness->Wheel(300, 200, 1);
    EXPECT_EQ(PageBox().GetText(), "1");
}

// A typed number past the last page becomes the page count at once, and the page follows 600 ms after
// the last key.
TEST_F(StampsBrowserTest, ATypedPageIsCappedAtOnceAndShownAfterTheWait)
{
    // 45 stamps make pages of 20, 20 and 5, so the page count is 3 and the last page is recognised
    // by its 5 tiles.
    MakeStamps(45);
    Open();
    Click(PageBox());
    harness->PressKey(ui::Key::Delete);
    harness->Type("99");
    EXPECT_EQ(PageBox().GetText(), "3");
    // The number is corrected at once, but the first page's tiles stay until the wait is over.
    EXPECT_EQ(Tiles().size(), 20u);
    // The two keys that follow come 400 ms into the wait. Had they not restarted it, the page
    // would have turned within the next 599 ms, 999 in all.
    now += 400;
    harness->PressKey(ui::Key::Backspace);
    harness->Type("3");
    now += 599;
    harness->Frame();
    EXPECT_EQ(Tiles().size(), 20u) << "each key restarts the wait";
    // Now 601 ms after the last key, past the limit of 600.
    now += 2;
    harness->Frame();
    EXPECT_EQ(Tiles().size(), 5u);
    EXPECT_EQ(PageBox().GetText(), "3");

    harness->Frame();
    harness->PressKey(ui::Key::Backspace);
    now += 601;
    harness->Frame();
    EXPECT_EQ(Tiles().size(), 5u) << "an empty box asks for page 0, which is ignored";
    EXPECT_EQ(PageBox().GetText(), "");
}

// The selection outlives page changes, marks its tiles on every page, and keeps "Delete" in place of the
// page box, which never shows under it.
TEST_F(StampsBrowserTest, TheSelectionSpansPagesAndKeepsTheDeleteButtonAlone)
{
    const std::vector<std::string> ids = MakeStamps(25);
    Open();
    ToggleTile(1);
    // A second click takes the mark off again, so tile 1 must not be counted later.
    ToggleTile(1);
    ToggleTile(3);
    Click(NextButton());
    // Adds the stamp at position 20 of the listing, so the selection now spans two pages.
    ToggleTile(0);
    EXPECT_TRUE(ButtonNamed("Delete").Visible);
    EXPECT_FALSE(PageBox().Visible);
    EXPECT_FALSE(LabelNamed("Page").Visible);
    Click(PrevButton());
    EXPECT_TRUE(ButtonNamed("Delete").Visible);
    EXPECT_FALSE(PageBox().Visible);
    std::vector<bool> marks;
    for (ui::SaveButton* tile : Tiles())
        marks.push_back(tile->GetSelected());
    // Only tile 3 is marked here: tile 1 was toggled twice and the other selected stamp lies on
    // page 2.
    EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 1);
    EXPECT_TRUE(marks[3]);
    ToggleTile(3);
    Click(NextButton());
    // The last selected stamp is released, which swaps "Delete" for the page box, now showing the
    // current page.
    ToggleTile(0);
    EXPECT_FALSE(ButtonNamed("Delete").Visible);
    EXPECT_TRUE(PageBox().Visible);
    EXPECT_EQ(PageBox().GetText(), "2");
}

TEST_F(StampsBrowserTest, DeletingAsksOnceAndRemovesTheFilesAndTheirIndexEntries)
{
    // IndexReadByPython needs an interpreter.
    GRITBOX_REQUIRE_PYTHON("sys");
    const std::vector<std::string> ids = MakeStamps(22);
    Open();
    ToggleTile(5);
    // With 22 stamps the second page holds positions 20 and 21, both selected below along with 5
    // from the first page.
    Click(NextButton());
    ToggleTile(0);
    ToggleTile(1);
    std::vector<std::string> question = DeleteSelection();
    EXPECT_EQ(question,
              (std::vector<std::string>{"Delete stamps", "Are you sure you want to delete 3 stamps?"}));
    EXPECT_TRUE(FinishTask().empty());
    for (int gone : {5, 20, 21})
    {
        struct stat info;
        EXPECT_NE(stat(("stamps/" + ids[gone] + ".stm").c_str(), &info), 0) << ids[gone];
    }
    std::vector<std::string> left = ids;
    // The tail is removed first, because taking out position 5 would shift the later ones. 19 ids
    // are left.
    left.erase(left.begin() + 20, left.end());
    left.erase(left.begin() + 5);
    EXPECT_EQ(IndexReadByPython(), left);
    // The browser stays on page 2, now empty, with only the way back.
    EXPECT_TRUE(Tiles().empty());
    EXPECT_TRUE(PrevButton().Visible);
    EXPECT_FALSE(ButtonNamed("Delete").Visible);
    Click(PrevButton());
    EXPECT_EQ(TileIds(), left);

    ToggleTile(2);
    question = DeleteSelection();
    // A single stamp changes the wording to "1 stamp", and the earlier selection must not be
    // counted again.
    EXPECT_EQ(question.at(1), "Are you sure you want to delete 1 stamp?");
    FinishTask();
    left.erase(left.begin() + 2);
    EXPECT_EQ(TileIds(), left);
    EXPECT_EQ(IndexReadByPython(), left);
}

// A stamp whose file cannot be removed (a folder with something in it, which even root cannot remove
// as a file) stays listed and in the index, and the deletion says which one failed.
TEST_F(StampsBrowserTest, AStampThatCannotBeRemovedStaysListedAndTheFailureIsShown)
{
    GRITBOX_REQUIRE_PYTHON("sys");
    const std::vector<std::string> ids = MakeStamps(2);
    // Puts the made-up id at the front of the listing; the folder created next stands where its
    // file would be.
    client->PromoteStamp("bbbbbbbbbb");
    ASSERT_EQ(mkdir("stamps/bbbbbbbbbb.stm", 0755), 0);
    testing_support::WriteFile("stamps/bbbbbbbbbb.stm/inside", "x");
    Open();
    ASSERT_EQ(TileIds(), (std::vector<std::string>{"bbbbbbbbbb", ids[0], ids[1]}));
    ToggleTile(0);
    ToggleTile(1);
    DeleteSelection();
    const std::vector<std::string> message = FinishTask();
    ASSERT_EQ(message.size(), 2u);
    // Only the failed stamp is named. It comes first in the listing, yet ids[0] after it is still
    // deleted, so one failure doesn't stop the rest.
    EXPECT_EQ(message[1], "Could not delete stamp [bbbbbbbbbb]");
    EXPECT_EQ(TileIds(), (std::vector<std::string>{"bbbbbbbbbb", ids[1]}));
    EXPECT_EQ(IndexReadByPython(), (std::vector<std::string>{"bbbbbbbbbb", ids[1]}));
}

TEST_F(StampsBrowserTest, PickingClosesWithACopyAndCtrlKeepsTheOrder)
{
    const std::vector<std::string> ids = MakeStamps(3);
    struct Row
    {
        bool ctrl;
        bool promote;
    };
    // Plain picking asks for the stamp to be promoted to the front, and picking with Ctrl held
    // leaves the order alone.
    for (const Row& row : {Row{false, true}, Row{true, false}})
    {
        // Each row opens its own browser, so the count starts over to show one closing per pick.
        closedCount = 0;
        Open();
        if (row.ctrl)
            harness->KeyDown(ui::Key::LeftCtrl);
        Click(*Tiles()[2]);
        if (row.ctrl)
            harness->KeyUp(ui::Key::LeftCtrl);
        EXPECT_TRUE(controller->HasExited);
        EXPECT_EQ(closedCount, 1);
        ASSERT_NE(controller->PickedStamp(), nullptr);
        EXPECT_EQ(controller->PickedStamp()->GetPath(), ids[2]);
        // The picked file must come with its content loaded, not just its id.
        EXPECT_NE(controller->PickedStamp()->GetGameSave(), nullptr);
        EXPECT_EQ(controller->ShouldPromoteStamp(), row.promote);
        EXPECT_NE(harness->Current(), controller->View());
    }
    // Only releasing Ctrl in the browser counts: one held from before is released as promoting.
    Open();
    harness->KeyUp(ui::Key::LeftCtrl);
    Click(*Tiles()[0]);
    EXPECT_TRUE(controller->ShouldPromoteStamp());
}

TEST_F(StampsBrowserTest, EscapeClosesWithoutAStamp)
{
    MakeStamps(2);
    Open();
    harness->PressKey(ui::Key::Escape);
    EXPECT_TRUE(controller->HasExited);
    // Cancelling is reported through the same callback as picking. Only the null PickedStamp tells
    // the two apart.
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(controller->PickedStamp(), nullptr);
}

TEST_F(StampsBrowserTest, RescanKeepsThePageAndTheSelection)
{
    const std::vector<std::string> ids = MakeStamps(22);
    Open();
    Click(NextButton());
    ToggleTile(1);
    // With the index gone, Rescan has to rebuild the listing from the stamp files alone.
    ASSERT_EQ(remove("stamps/stamps.def"), 0);
    Click(ButtonNamed("Rescan"));
    ASSERT_NE(dynamic_cast<ConfirmPrompt*>(harness->Current()), nullptr);
    harness->PressKey(ui::Key::Return);
    harness->Frame();
    EXPECT_EQ(client->StampCount(), 22);
    // The folder's order is the listing's now, so the selected stamp may lie on either page.
    EXPECT_EQ(Tiles().size(), 2u);
    EXPECT_TRUE(PrevButton().Visible);
    EXPECT_TRUE(ButtonNamed("Delete").Visible);
    EXPECT_FALSE(PageBox().Visible);
}

// Pages flipped while thumbnails are still being drawn on the broker's worker: the tiles that asked are
// gone, and the pictures that do arrive reach only the tiles shown.
TEST_F(StampsBrowserTest, PageFlipsWithThumbnailsPendingLeaveTheShownTilesWhole)
{
    MakeStamps(45);
    Open();
    for (int flip = 0; flip < 12; ++flip)
    {
        // Two turns forward, then two back: pages 1, 2, 3, 2, 1. Twelve flips repeat that three
        // times and end on the full first page.
        harness->Wheel(300, 200, flip % 4 < 2 ? -1 : 1);
        harness->Frame();
        RequestBroker::Instance().DeliverCompleted();
    }
    // Waits for at most 400 rounds of 10 ms, about 4 seconds, and stops early once each tile shown
    // has its picture. Running out isn't an error here; the loop after it reports tiles without
    // one.
    for (int frame = 0; frame < 400; ++frame)
    {
        RequestBroker::Instance().DeliverCompleted();
        harness->Frame();
        const std::vector<ui::SaveButton*> tiles = Tiles();
        if (std::all_of(tiles.begin(), tiles.end(), [](ui::SaveButton* t) { return t->GetThumbnail(); }))
            break;
        // Gives the worker time to draw between deliveries.
        sys::SleepMs(10);
    }
    for (ui::SaveButton* tile : Tiles())
        EXPECT_NE(tile->GetThumbnail(), nullptr);
    harness->SavePng("stamps_browser.png");
}
} // namespace
