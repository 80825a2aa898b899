#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventLog.h"
#include "UiHarness.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "render/Canvas.h"
#include "render/PixelBuffer.h"
#include "screens/tiles/SaveButton.h"
#include "screens/tiles/SaveTileRequests.h"
#include "screens/tiles/SaveTileVotes.h"
#include "toolkit/ContextMenu.h"
#include "toolkit/SaveButtonAction.h"

namespace
{
using ui_test::EventLog;
using ui_test::UiHarness;
using Lines = std::vector<std::string>;

// Turns each request into a line of text and never answers it. A test that wants a thumbnail to
// arrive calls NotifyRequestDone on the tile itself. The log is borrowed and has to outlive this
// object.
class RecordingRequests : public SaveTileRequests
{
public:
    explicit RecordingRequests(EventLog& log) : log(log) {}
    void RenderSaveThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
                             RequestListener*) override
    {
        // The two digits are decorations and fire, so "render 10 113x71" means decorations without
        // fire. A null save is marked at the end of the line.
        log.Record("render " + std::to_string(decorations) + std::to_string(fire) + " " +
                   std::to_string(width) + "x" + std::to_string(height) + (save ? "" : " without a save"));
    }
    void FetchSaveThumbnail(int saveId, int version, int width, int height, RequestListener*) override
    {
        log.Record("fetch " + std::to_string(saveId) + " v" + std::to_string(version) + " " +
                   std::to_string(width) + "x" + std::to_string(height));
    }
    void ForgetListener(RequestListener* listener) override
    {
        // The cast shows whether the listener being forgotten is really a tile.
        log.Record(std::string("forget") + (dynamic_cast<ui::SaveButton*>(listener) ? " tile" : " other"));
    }

private:
    EventLog& log;
};

// Records its own destruction as well, so a test can see when the tile lets go of the action it
// was given.
class RecordingAction : public ui::SaveButtonAction
{
public:
    explicit RecordingAction(EventLog& log) : log(log) {}
    ~RecordingAction() override { log.Record("action.~"); }
    void OnOpen(ui::SaveButton*) override { log.Record("open"); }
    void OnHistoryOrRename(ui::SaveButton*) override { log.Record("history or rename"); }
    void OnAuthorOrDelete(ui::SaveButton*) override { log.Record("author or delete"); }
    void OnSelectionChanged(ui::SaveButton* tile) override
    {
        // Reads the state back from the tile, so the line is right only if the tile changes its
        // state before it calls.
        log.Record(std::string("selection ") + (tile->GetSelected() ? "on" : "off"));
    }

private:
    EventLog& log;
};

// Tiles of 153 × 96 at screen (20, 20), in a window at (10, 10); their thumbnails are 113 × 71.
constexpr int kTileX = 20;
constexpr int kTileY = 20;
constexpr int kTileWidth = 153;
constexpr int kTileHeight = 96;

// The version set here is the "v5" in the fetch lines. The tests hand the record to a tile and do
// not delete it themselves.
SaveRecord* OnlineRecord(int id, int up, int down, bool withSave = false)
{
    auto* record = new SaveRecord(id, 0, up, down, 0, "alice", "Bridge", "", true, {});
    record->SetVersion(5);
    if (withSave)
        record->SetGameSave(new GameSave(8, 6));
    return record;
}

// The title also goes into the path, as in "Saves/Castle.cgs". The size of the save data plays no
// part in these tests; having it or not decides between a render request and the load error.
SaveFile* LocalFile(bool withSave, const std::string& title = "Castle")
{
    auto* file = new SaveFile("Saves/" + title + ".cgs");
    file->SetTitle(title);
    if (withSave)
        file->SetGameSave(new GameSave(8, 6));
    return file;
}

// The order of the members matters. The log comes first because the requests and the actions refer
// to it, and the harness comes after both, so it is destroyed before them and anything going down
// with it can still write its last lines.
struct TileScene
{
    EventLog log;
    RecordingRequests requests{log};
    UiHarness harness;
    ui::Window* window;
    ui::SaveButton* tile = nullptr;

    TileScene() { window = harness.Push(new ui::Window({10, 10}, {300, 200})); }
    // A template, so that the static type of the source picks the tile's constructor for a record
    // or for a file. The default menu kind leaves the tile without a menu.
    template <typename Source> ui::SaveButton* Add(Source* source, int menuKind = -1)
    {
        tile = new ui::SaveButton({10, 10}, {kTileWidth, kTileHeight}, source, &requests);
        tile->SetAction(new RecordingAction(log));
        tile->BuildContextMenu(menuKind);
        window->AddComponent(tile);
        return tile;
    }
    // A click at tile-local coordinates.
    void ClickTile(int localX, int localY, unsigned button = 1)
    {
        harness.Click(kTileX + localX, kTileY + localY, button);
    }
};

TEST(SaveButton, AsksOnceForTheThumbnailEachKindCanHave)
{
    struct Case
    {
        const char* what;
        bool online;
        int id;
        bool withSave;
        Lines requests;
    };
    // Save data wins over an id: the first row has id 42 but is rendered and not fetched. Local
    // saves are rendered without fire. With neither data nor an id there is nothing to ask for.
    const Case cases[] = {
        {"online with save data", true, 42, true, {"render 11 113x71"}},
        {"online by id", true, 42, false, {"fetch 42 v5 113x71"}},
        {"online without id or data", true, 0, false, {}},
        {"local with save data", false, 0, true, {"render 10 113x71"}},
        {"local without save data", false, 0, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TileScene scene;
        if (c.online)
            scene.Add(OnlineRecord(c.id, 0, 0, c.withSave));
        else
            scene.Add(LocalFile(c.withSave));
        EXPECT_EQ(scene.tile->ThumbnailSize(), ui::Vec2i(113, 71));
        // Three frames but one expected line: the tile must not ask again while it waits.
        scene.harness.Frame(3);
        EXPECT_EQ(scene.log.Take(), c.requests);
        // A failure (a null result) is ignored and not asked again.
        scene.tile->NotifyRequestDone(nullptr, 0);
        scene.harness.Frame(2);
        EXPECT_EQ(scene.tile->GetThumbnail(), nullptr);
        EXPECT_EQ(scene.log.Take(), Lines{});
    }
}

TEST(SaveButton, VotesGiveTheScoreBadgeAndBars)
{
    struct Case
    {
        int up;
        int down;
        std::string score;
        std::string frame;
        int upBar;
        int downBar;
    };
    // The score is up minus down, with digit d written as the byte 0xAF + d: 10 − 2 = 8 gives
    // 0xB7, and 2 − 14 gives "-", 0xB0, 0xB1. The frame has one 0xBC for each character after the
    // first. Bars do not grow evenly with the votes, as six votes give 15 and seven give 32, and
    // no bar is longer than 32. The last row's score is 4294967295, which does not fit in a 32-bit
    // int.
    const Case cases[] = {
        {10, 2, "\xB7", "\xBB\xB9\xBA", 32, 5},
        {0, 0, "\xAF", "\xBB\xB9\xBA", 0, 0},
        {100, 0, "\xB0\xAF\xAF", "\xBB\xBC\xBC\xB9\xBA", 32, -1},
        {4, 0, "\xB3", "\xBB\xB9\xBA", 7, -1},
        {1, 0, "\xB0", "\xBB\xB9\xBA", 3, -1},
        {2, 0, "\xB1", "\xBB\xB9\xBA", 4, -1},
        {3, 0, "\xB2", "\xBB\xB9\xBA", 5, -1},
        {5, 0, "\xB4", "\xBB\xB9\xBA", 9, -1},
        {6, 0, "\xB5", "\xBB\xB9\xBA", 15, -1},
        {7, 0, "\xB6", "\xBB\xB9\xBA", 32, -1},
        {2, 14, "-\xB0\xB1", "\xBB\xBC\xBC\xB9\xBA", 3, 32},
        // Counts no server should send still give bars inside the column.
        {-5, -9, "\xB3", "\xBB\xB9\xBA", 0, 0},
        {2147483647, -2147483647 - 1, "\xB3\xB1\xB8\xB3\xB8\xB5\xB6\xB1\xB8\xB4",
         "\xBB" + std::string(9, '\xBC') + "\xB9\xBA", 32, -2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.up) + " up, " + std::to_string(c.down) + " down");
        const SaveTileVotes votes = SaveTileVotes::FromVotes(c.up, c.down);
        EXPECT_EQ(votes.scoreText, c.score);
        EXPECT_EQ(votes.badgeFrameText, c.frame);
        // Every fill glyph lies 14 below its frame glyph, so 0xBB becomes 0xAD. Deriving it from
        // the expected frame keeps the two texts equally long.
        std::string fill = c.frame;
        for (char& glyph : fill)
            glyph = char(glyph - 14);
        EXPECT_EQ(votes.badgeFillText, fill);
        EXPECT_EQ(votes.upBar, c.upBar);
        EXPECT_EQ(votes.downBar, c.downBar);
    }
}

TEST(SaveButton, DrawsTheThumbnailFrameAndVoteColumn)
{
    TileScene scene;
    scene.Add(OnlineRecord(42, 10, 2));
    // One flat colour, so that every pixel of the thumbnail can be counted.
    auto* picture = new PixelBuffer(113, 71);
    for (int i = 0; i < 113 * 71; ++i)
        picture->pixels[i] = 0x336699;
    scene.tile->NotifyRequestDone(picture, 0);
    scene.harness.Frame();
    // The frame sits 3 pixels left of centre at (37, 22), its outline over the thumbnail's edge.
    EXPECT_EQ(scene.harness.CountPixels(38, 23, 111, 69, 0x336699), 111 * 69);
    // The left edge is 20 + (153 − 113) / 2 − 3 = 37. The outline takes one pixel on each side,
    // which is why the count above covers 111 × 69 and starts at (38, 23).
    EXPECT_EQ(scene.harness.Pixel(37, 22), 0xB4B4B4u);
    // The column at x 150..154, its middle line at y 58: an up bar of 32, a down bar of 5.
    EXPECT_EQ(scene.harness.CountPixels(151, 26, 3, 32, 0x39BB39), 96);
    // The up bar fills rows 26 to 57, three pixels wide, which makes 96. An empty row 25 shows
    // that it ends there; the down bar is checked the same way with rows 58 to 62 and an empty row
    // 63.
    EXPECT_EQ(scene.harness.CountPixels(151, 25, 3, 1, 0x39BB39), 0);
    EXPECT_EQ(scene.harness.CountPixels(151, 58, 3, 5, 0xBB3939), 15);
    EXPECT_EQ(scene.harness.CountPixels(151, 63, 3, 1, 0xBB3939), 0);
    EXPECT_EQ(scene.harness.Pixel(150, 40), 0x006B0Au);
    EXPECT_EQ(scene.harness.Pixel(150, 60), 0x6B0A00u);
    // Votes are not shown yet, so the place of the mark, 7 × 8 pixels, is still plain black.
    EXPECT_EQ(scene.harness.CountPixels(kTileX + 1, kTileY + 69, 7, 8, 0x000000), 56) << "no history mark";

    // With votes shown, hovered over the history mark and unpublished: badge, mark and lock on top.
    scene.tile->SetShowVotes(true);
    scene.tile->GetSave()->SetPublished(false);
    // Tile-local (4, 71), which lies inside the mark's rows 69 to 76.
    scene.harness.MoveMouse(kTileX + 4, kTileY + kTileHeight - 25);
    scene.harness.Frame();
    // The mark's white ground, tinted by the glyph drawn over it: no black is left.
    EXPECT_EQ(scene.harness.CountPixels(kTileX + 1, kTileY + 69, 7, 8, 0x000000), 0);
    scene.harness.SavePng("save_tile_online.png");
}

TEST(SaveButton, LocalTileWithoutDataSaysItCouldNotLoad)
{
    TileScene scene;
    scene.Add(LocalFile(false));
    scene.harness.Frame();
    // The message's grey text on the row at y + (H − 28) / 2, inside the frame.
    EXPECT_GT(scene.harness.CountPixels(kTileX, kTileY + 34, kTileWidth, 10, 0xB4B4B4), 20);
    scene.harness.SavePng("save_tile_load_error.png");

    TileScene loaded;
    loaded.Add(LocalFile(true));
    loaded.harness.Frame();
    // A thumbnail of 113 centred in 153 leaves 20 pixels on each side, so columns 21 to 131 are
    // what lies inside its outline. The outline has the same grey as the message and would
    // otherwise be counted as text.
    EXPECT_EQ(loaded.harness.CountPixels(kTileX + 21, kTileY + 34, kTileWidth - 42, 10, 0xB4B4B4), 0);
}

TEST(SaveButton, LongNamesAreCutToTheTile)
{
    TileScene scene;
    const std::string longName(80, 'W');
    scene.Add(LocalFile(true, longName));
    const std::string& shown = scene.tile->GetDisplayName();
    // The checks below subtract three from the length, which would wrap around for a shorter name.
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(shown.substr(0, shown.size() - 3), longName.substr(0, shown.size() - 3));
    // The limit of 131 pixels holds for the kept letters alone; the dots are not measured.
    EXPECT_LE(Canvas::MeasureText(shown.substr(0, shown.size() - 3)), kTileWidth - 22);

    TileScene fits;
    fits.Add(LocalFile(true, "Castle"));
    EXPECT_EQ(fits.tile->GetDisplayName(), "Castle");
}

TEST(SaveButton, ClickRegionsCallTheirActions)
{
    struct Case
    {
        const char* what;
        bool online;
        bool showVotes;
        int localX;
        int localY;
        Lines lines;
    };
    // The coordinates are local to the tile. The history mark answers at y 68 but no longer at 78,
    // and only while votes are shown; otherwise its place opens the save like the rest of the
    // tile. The selection box likewise opens the save until the tile is made selectable.
    const Case cases[] = {
        {"middle of an online tile", true, true, 60, 40, {"open"}},
        {"author line", true, true, 60, kTileHeight - 10, {"author or delete"}},
        {"bottom line of a local tile", false, false, 60, kTileHeight - 1, {"author or delete"}},
        {"history mark", true, true, 4, kTileHeight - 28, {"history or rename"}},
        {"history mark's place without votes", true, false, 4, kTileHeight - 28, {"open"}},
        {"below the history mark", true, true, 4, kTileHeight - 18, {"open"}},
        {"selection box of a tile not selectable", true, true, kTileWidth - 12, 10, {"open"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TileScene scene;
        if (c.online)
            scene.Add(OnlineRecord(42, 1, 0));
        else
            scene.Add(LocalFile(true));
        scene.tile->SetShowVotes(c.showVotes);
        scene.ClickTile(c.localX, c.localY);
        EXPECT_EQ(scene.log.Take(), c.lines);
        // A right click on a tile without a menu must leave the log empty.
        scene.ClickTile(c.localX, c.localY, 3);
        EXPECT_EQ(scene.log.Take(), Lines{}) << "no menu, no action";
    }
}

// The box takes clicks from x 133 to 147 and from y 6 to 20, both ends included. The first two
// clicks hit opposite corners, and the next two miss by one pixel, one to the right and one below.
TEST(SaveButton, SelectionBoxAndMiddleClickToggleWithoutOpening)
{
    TileScene scene;
    scene.Add(OnlineRecord(42, 1, 0), ui::SaveButton::OnlineMenu);
    scene.tile->SetSelectable(true);
    const int boxLeft = kTileWidth - 20;
    scene.ClickTile(boxLeft, 6);
    EXPECT_EQ(scene.log.Take(), Lines{"selection on"});
    // The menu entry names what choosing it would do next, so it changes with each toggle.
    EXPECT_EQ(scene.tile->Menu->GetItems()[1].Text, "Deselect");
    scene.ClickTile(boxLeft + 14, 20);
    EXPECT_EQ(scene.log.Take(), Lines{"selection off"});
    EXPECT_EQ(scene.tile->Menu->GetItems()[1].Text, "Select");
    // Just outside the box the release opens.
    scene.ClickTile(boxLeft + 15, 10);
    scene.ClickTile(boxLeft, 21);
    EXPECT_EQ(scene.log.Take(), (Lines{"open", "open"}));

    scene.harness.MoveMouse(kTileX + 60, kTileY + 40);
    // The middle button selects on the press, and its release adds nothing.
    scene.harness.MouseDown(kTileX + 60, kTileY + 40, 2);
    EXPECT_EQ(scene.log.Take(), Lines{"selection on"});
    scene.harness.MouseUp(kTileX + 60, kTileY + 40, 2);
    EXPECT_EQ(scene.log.Take(), Lines{});

    // Hovered and selected: the white box with its mark over the blue tile.
    scene.harness.Frame();
    // This is the first frame the scene runs, so the thumbnail is asked for only now and not
    // during the clicks above.
    EXPECT_EQ(scene.log.Take(), Lines{"fetch 42 v5 113x71"});
    EXPECT_EQ(scene.harness.CountPixels(kTileX + kTileWidth - 18, kTileY + 8, 10, 10, 0xFFFFFF), 100);
    // From the corner inwards come a white pixel, a black one and then the 10 × 10 white middle.
    EXPECT_EQ(scene.harness.Pixel(kTileX + kTileWidth - 19, kTileY + 7), 0x000000u);
    EXPECT_EQ(scene.harness.Pixel(kTileX + kTileWidth - 20, kTileY + 6), 0xFFFFFFu);
    scene.harness.SavePng("save_tile_selected.png");

    // Not selectable: the middle button neither selects nor opens.
    scene.tile->SetSelectable(false);
    scene.ClickTile(60, 40, 2);
    EXPECT_EQ(scene.log.Take(), Lines{});
}

TEST(SaveButton, ReleaseOverTheTileOpensOnlyAfterAPressOnIt)
{
    // Each earlier gesture presses on the tile without a left release over it; a press elsewhere in the
    // window released over the tile must then open nothing.
    struct Case
    {
        const char* what;
        int localX;
        int localY;
        unsigned button;
        bool releaseOff;
        Lines lines;
    };
    const Case cases[] = {
        {"left press moved off the tile", 60, 40, 1, true, {}},
        {"middle click", 60, 40, 2, false, {"selection on"}},
        {"click on the selection box", kTileWidth - 20, 6, 1, false, {"selection on"}},
    };
    // Inside the window, which reaches to (310, 210), but beyond the tile, which ends at (173,
    // 116).
    const int offX = 250;
    const int offY = 150;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TileScene scene;
        scene.Add(OnlineRecord(42, 1, 0));
        scene.tile->SetSelectable(true);
        scene.harness.MoveMouse(kTileX + c.localX, kTileY + c.localY);
        scene.harness.MouseDown(kTileX + c.localX, kTileY + c.localY, c.button);
        if (c.releaseOff)
            scene.harness.MouseUp(offX, offY, c.button);
        else
            scene.harness.MouseUp(kTileX + c.localX, kTileY + c.localY, c.button);
        EXPECT_EQ(scene.log.Take(), c.lines);

        // Had the tile kept its pressed state from the first gesture, this release would open the
        // save.
        scene.harness.MouseDown(offX, offY);
        scene.harness.MouseUp(kTileX + 60, kTileY + 40);
        EXPECT_EQ(scene.log.Take(), Lines{});
    }
}

TEST(SaveButton, ContextMenusHoldTheirKindsItems)
{
    struct Case
    {
        int kind;
        std::vector<std::pair<int, std::string>> items;
    };
    // The kind picks the items, not the source: both rows use an online record. Ids keep their
    // meaning across the kinds, so the local menu skips 1, having no selection, and its Rename and
    // Delete share 2 and 3 with the online entries.
    const Case cases[] = {
        {ui::SaveButton::OnlineMenu,
         {{0, "Open"}, {1, "Select"}, {2, "View History"}, {3, "More by this user"}}},
        {ui::SaveButton::LocalMenu, {{0, "Open"}, {2, "Rename"}, {3, "Delete"}}},
    };
    for (const Case& c : cases)
    {
        TileScene scene;
        scene.Add(OnlineRecord(42, 1, 0), c.kind);
        ASSERT_NE(scene.tile->Menu, nullptr);
        std::vector<std::pair<int, std::string>> items;
        for (const ui::ContextMenu::Item& item : scene.tile->Menu->GetItems())
        {
            items.push_back({item.Id, item.Text});
            EXPECT_TRUE(item.Enabled);
        }
        EXPECT_EQ(items, c.items);
    }
    // An unknown kind builds no menu at all, and the pointer stays null.
    TileScene none;
    none.Add(OnlineRecord(42, 1, 0), 2);
    EXPECT_EQ(none.tile->Menu, nullptr);
}

TEST(SaveButton, RightClickShowsTheMenuWhoseItemsReachTheAction)
{
    TileScene scene;
    scene.Add(OnlineRecord(42, 1, 0), ui::SaveButton::OnlineMenu);
    scene.tile->SetSelectable(true);
    scene.ClickTile(30, 25, 3);
    // The assertion is fatal because the lines after it use the menu and take the top window off
    // the stack.
    ASSERT_EQ(scene.harness.Current(), scene.tile->Menu);
    EXPECT_EQ(scene.tile->Menu->Position, ui::Vec2i(kTileX + 30, kTileY + 25));
    EXPECT_EQ(scene.log.Take(), Lines{});
    scene.harness.Pop();

    // Item 1 comes twice because it toggles: the first choice selects and the second deselects.
    for (int item : {0, 1, 2, 3, 1})
        scene.tile->OnMenuItemChosen(item);
    EXPECT_EQ(scene.log.Take(),
              (Lines{"open", "selection on", "history or rename", "author or delete", "selection off"}));
}

TEST(SaveButton, ForgetsItsRequestsBeforeItGoes)
{
    TileScene scene;
    scene.Add(LocalFile(true));
    scene.harness.Frame();
    scene.tile->NotifyRequestDone(new PixelBuffer(113, 71), 0);
    // Drops the render line, so that only what the removal causes is left in the log.
    scene.log.Take();
    scene.window->RemoveComponent(0u);
    // The tile forgets its requests even though the thumbnail has already arrived, and does so
    // before the action is destroyed.
    EXPECT_EQ(scene.log.Take(), (Lines{"forget tile", "action.~"}));
}
} // namespace
