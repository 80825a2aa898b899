/*
 * Works the save browser's window through clicks, keys and the wheel, and checks both what it
 * shows and what reaches the server. Input goes from the harness to the view, through the
 * controller to the model, and comes back as a new list of tiles. Typed searches and page numbers
 * wait for a pause on the fixture's clock, which moves only when a test moves it, while replies
 * arrive on their own and have to be waited for. Controls are looked up by kind, text, icon or
 * colour, so a change to these breaks the lookups as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BrowseFixture.h"
#include "PreviewSeeds.h"
#include "client/Client.h"
#include "client/RequestBroker.h"
#include "client/SaveRecord.h"
#include "client/SessionUser.h"
#include "render/IconId.h"
#include "render/PixelBuffer.h"
#include "screens/browse/SearchController.h"
#include "screens/browse/SearchModel.h"
#include "screens/browse/SearchView.h"
#include "screens/tiles/SaveButton.h"
#include "toolkit/Button.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/RichLabel.h"
#include "toolkit/Textbox.h"

namespace
{
using ui_test::UiHarness;

class SearchViewTest : public BrowseFixture
{
protected:
    // Counts list requests only, tag and thumbnail requests going to other paths. Tests compare it
    // before and after a step to tell whether the step searched.
    size_t Searches() const { return server->RequestCount("/Browse.json"); }
    ui::Textbox& SearchBox() const
    {
        // The window has two text boxes, told apart by what they accept: any text here, digits
        // alone for the page number.
        return *UiHarness::FindOne<ui::Textbox>(View(), [](const ui::Textbox& box)
                                                { return box.GetInputKind() == ui::Textbox::InputAnyText; });
    }
    ui::Textbox& PageBox() const
    {
        return *UiHarness::FindOne<ui::Textbox>(View(), [](const ui::Textbox& box)
                                                { return box.GetInputKind() == ui::Textbox::InputDigits; });
    }
    // Looked up afresh on each call, so the result follows the cloud as it fills and as it is
    // taken away.
    std::vector<ui::Button*> TagButtons() const
    {
        // The tag cloud's buttons are the ones drawn on black edges.
        return UiHarness::FindAll<ui::Button>(
            View(),
            [](const ui::Button& b) { return b.Look.EdgeNormal.Red == 0 && b.Look.EdgeNormal.Alpha == 255; });
    }
    // The whole text must match, including the leading "\bo" that some labels carry. The count of
    // matches also serves to show that a label is absent.
    std::vector<ui::Label*> LabelsReading(const std::string& text) const
    {
        std::vector<ui::Label*> found;
        for (ui::Label* label : UiHarness::FindAll<ui::Label>(View()))
            if (label->GetText() == text)
                found.push_back(label);
        return found;
    }
    // Null when the save is not on the present page, so a test has to load a list that contains it
    // before using the result.
    ui::SaveButton* TileOf(int saveId) const
    {
        for (ui::SaveButton* tile : Tiles())
            if (tile->GetSave()->GetId() == saveId)
                return tile;
        return nullptr;
    }
    // Advances the clock past the typing pause and runs a frame.
    void Pause()
    {
        // One millisecond more than the pause of 600, since a search that is exactly due does not
        // start yet.
        now += 601;
        harness->Frame();
    }
};

TEST_F(SearchViewTest, OnlyAnEmptyTextOrOneOfFourCharactersIsSearchedAfterThePause)
{
    Open();
    struct Case
    {
        const char* typed;
        bool searches;
    };
    // The letters add up in the box: "a", "ab" and "abc" are too short, "abcd" is the first to be
    // searched and "abcde" is searched again.
    const Case cases[] = {{"a", false}, {"b", false}, {"c", false}, {"d", true}, {"e", true}};
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.typed);
        const size_t before = Searches();
        harness->Type(row.typed);
        // A frame without moving the clock shows that typing alone does not search, even with
        // enough letters.
        harness->Frame();
        EXPECT_EQ(Searches(), before);
        Pause();
        // Returns at once for the short texts, where no query was started.
        ASSERT_TRUE(WaitForList());
        EXPECT_EQ(Searches(), before + (row.searches ? 1 : 0));
    }
    EXPECT_EQ(LastBrowseQuery()["Search_Query"].asString(), "abcde");

    for (int i = 0; i < 5; ++i)
        harness->PressKey(ui::Key::Backspace);
    // Taken after the five deletions, so the single search that follows is the one for the empty
    // box and none of the shorter texts on the way was searched.
    const size_t before = Searches();
    Pause();
    ASSERT_TRUE(WaitForList());
    EXPECT_EQ(Searches(), before + 1);
    // The parameter may be missing or empty; both mean a search without text.
    EXPECT_FALSE(LastBrowseQuery().isMember("Search_Query") && LastBrowseQuery()["Search_Query"] != "");

    // Return searches at once, whatever the length.
    harness->Type("ab");
    harness->PressKey(ui::Key::Return);
    ASSERT_TRUE(WaitForList());
    EXPECT_EQ(Searches(), before + 2);
    EXPECT_EQ(LastBrowseQuery()["Search_Query"].asString(), "ab");
}

TEST_F(SearchViewTest, TheDefaultViewShows15TilesUnderTheTagsAndOtherViews20WithoutThem)
{
    UseInstanceSeed(SeedWithSaves(25));
    Client::Instance().SetMotd("Welcome to the sand");
    Open();
    // The tags come by a request of their own and may be later than the list that Open waited for.
    ASSERT_TRUE(FramesUntil([this] { return !TagButtons().empty(); }));
    ASSERT_EQ(Tiles().size(), 15u);
    EXPECT_EQ(Tiles()[0]->GetSave()->GetName(), "Sand castle");
    // In the default view the tiles begin at y 121, below the tags; without the cloud they move up
    // to 29.
    EXPECT_EQ(Tiles()[0]->Position, ui::Vec2i(2, 121));
    EXPECT_EQ(Tiles()[0]->Size, ui::Vec2i(123, 93));
    // Five tiles to a row, 125 apart across and 95 down: tile 14 is column 4 of row 2, at (502,
    // 311).
    EXPECT_EQ(Tiles()[14]->Position, ui::Vec2i(4 * 125 + 2, 2 * 95 + 121));
    // "castle" and "sand" from the default saves and "lava" from the first added one.
    EXPECT_EQ(TagButtons().size(), 3u);
    EXPECT_EQ(UiHarness::FindAll<ui::RichLabel>(View()).size(), 1u);
    EXPECT_EQ(LabelsReading("\boPopular Tags:").size(), 1u);
    // The 25 added saves and the two public default ones make 27: a first page of 15 and a second
    // of 12.
    EXPECT_EQ(LabelsReading("of 2").size(), 1u);
    harness->Frame();
    harness->SavePng("browse_default_view.png");

    // The button reads the present order, so clicking "By votes" changes to sorting by date.
    ClickOn(ButtonNamed("By votes"));
    ASSERT_TRUE(WaitForList());
    ASSERT_EQ(Tiles().size(), 20u);
    EXPECT_EQ(Tiles()[0]->Position, ui::Vec2i(2, 29));
    EXPECT_EQ(Tiles()[0]->Size, ui::Vec2i(123, 92));
    EXPECT_TRUE(TagButtons().empty());
    EXPECT_TRUE(UiHarness::FindAll<ui::RichLabel>(View()).empty());
    EXPECT_TRUE(LabelsReading("\boPopular Tags:").empty());
    EXPECT_EQ(LastBrowseQuery()["Search_Query"].asString(), "sort:date");
}

TEST_F(SearchViewTest, APageTypedPastTheLastIsCutToItAndOpenedAfterThePause)
{
    UseInstanceSeed(SeedWithSaves(90)); // 92 saves: 15, then four pages of 20 or fewer
    Open();
    EXPECT_EQ(LabelsReading("of 5").size(), 1u);
    EXPECT_EQ(PageBox().GetText(), "1");
    // Clicking right of the digit puts the cursor after it.
    harness->Click(PageBox().Position.X + PageBox().Size.X - 2, PageBox().Position.Y + 8);
    harness->PressKey(ui::Key::Backspace);
    harness->Type("9");
    // The number is cut in the box as soon as it is typed, before any query is started.
    EXPECT_EQ(PageBox().GetText(), "5");
    const size_t before = Searches();
    // Exactly 600 is not yet past the pause, the same limit as for typed searches.
    now += 600;
    harness->Frame();
    EXPECT_EQ(Searches(), before);
    Pause();
    ASSERT_TRUE(WaitForList());
    EXPECT_EQ(Model().GetPage(), 5);
    // Page 5 starts after 15 + 3 * 20 = 75 saves, which leaves 92 - 75 = 17 tiles.
    EXPECT_EQ(LastBrowseQuery()["Start"].asString(), "75");
    EXPECT_EQ(Tiles().size(), 17u);

    // The wheel turns pages; past either end it does nothing.
    harness->Wheel(300, 200, -1);
    // Turning towards the next page on the last one asks nothing, so the count is still that of
    // the typed page.
    EXPECT_EQ(Searches(), before + 1);
    harness->Wheel(300, 200, 1);
    ASSERT_TRUE(WaitForList());
    EXPECT_EQ(Model().GetPage(), 4);
}

TEST_F(SearchViewTest, ThePublishButtonFollowsWhatMostOfTheSelectionIs)
{
    Json::Value seed = SeedWithSaves(0);
    Json::Value secret;
    secret["id"] = 103;
    secret["user"] = "alice";
    secret["name"] = "Secret castle";
    secret["published"] = false;
    seed["saves"].append(secret);
    UseInstanceSeed(seed);
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    Open();
    // Private saves show up in the player's own list alone, and the rows below need both kinds of
    // tile.
    ClickOn(ButtonNamed("My Own"));
    ASSERT_TRUE(WaitForList());
    ASSERT_EQ(Tiles().size(), 4u);
    struct Case
    {
        std::vector<int> selected;
        const char* button;
    };
    // Saves 100 and 101 are published, 102 and 103 are not. Two of three published offers
    // "Unpublish"; two of four is a tie and offers "Publish".
    const Case cases[] = {
        {{100, 101, 102}, "Unpublish"},
        {{100, 101, 102, 103}, "Publish"},
        {{102}, "Publish"},
        {{100}, "Unpublish"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.button);
        controller->ClearSelection();
        // The boxes are clicked in the order of the row, and the selected ids are expected in that
        // same order.
        for (int id : row.selected)
            ClickSelectionBoxOf(*TileOf(id));
        EXPECT_EQ(Model().GetSelectedIds(), row.selected);
        EXPECT_TRUE(TileOf(row.selected[0])->GetSelected());
        EXPECT_TRUE(ButtonNamed(row.button).Enabled);
        // While anything is selected the page box is hidden; clearing the selection below brings
        // it back.
        EXPECT_FALSE(PageBox().Visible);
    }
    harness->Frame();
    harness->SavePng("browse_own_saves_selected.png");
    ClickOn(ButtonNamed("Clear selection"));
    EXPECT_TRUE(Model().GetSelectedIds().empty());
    EXPECT_TRUE(PageBox().Visible);
}

TEST_F(SearchViewTest, TagsAreAsBrightAsTheirCountAgainstTheFirstAndNeverWrap)
{
    UseInstanceSeed(SeedWithOverride("/Browse/Tags.json", 200,
                                     R"({"TagTotal": 4, "Tags": [{"Tag": "first", "Count": 4},
                                         {"Tag": "half", "Count": 2}, {"Tag": "none", "Count": 0},
                                         {"Tag": "more", "Count": 12}]})"));
    Open();
    ASSERT_TRUE(FramesUntil([this] { return TagButtons().size() == 4; }));
    // Brightness runs from 127 for a count of 0 to 255 for the first tag's count of 4, so half of
    // it gives 127 + 128 * 2 / 4 = 191. A count of 12 is beyond the first and stays at 255.
    const int expected[] = {255, 191, 127, 255};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(TagButtons()[i]->GetText());
        EXPECT_EQ(TagButtons()[i]->Look.TextNormal.Red, expected[i]);
        EXPECT_EQ(TagButtons()[i]->Look.TextHover.Blue, expected[i]);
        // Under the mouse the red is cut to five sixths, rounded down, while blue stays: 191
        // becomes 159.
        EXPECT_EQ(TagButtons()[i]->Look.TextHover.Red, expected[i] * 5 / 6);
    }
    // Tags stand 104 apart and are 102 wide, which leaves a gap of 2.
    EXPECT_EQ(TagButtons()[1]->Position, ui::Vec2i(2 + 104, 61));
    EXPECT_EQ(TagButtons()[1]->Size, ui::Vec2i(102, 12));

    // A tag searches for itself.
    ClickOn(*TagButtons()[1]);
    // The tag's text goes into the search box and is searched without the typing pause, so the
    // clock is not moved here.
    ASSERT_TRUE(WaitForList());
    EXPECT_EQ(SearchBox().GetText(), "half");
    EXPECT_EQ(LastBrowseQuery()["Search_Query"].asString(), "half");
    EXPECT_TRUE(TagButtons().empty());
}

TEST_F(SearchViewTest, SigningOutTakesAwayTheFiltersAndTheSelectionAndSigningInGivesThemBack)
{
    LogInInstance(9, "carol", SessionUser::ElevationNone);
    Open();
    ClickOn(ButtonNamed("My Own"));
    ASSERT_TRUE(WaitForList());
    EXPECT_EQ(LastBrowseQuery()["Category"].asString(), "by:carol");
    controller->ClearSelection();

    LogOutInstance();
    // Signing out with the own filter on starts a new query by itself, which this waits for.
    ASSERT_TRUE(WaitForList());
    EXPECT_FALSE(Model().GetOwnOnly());
    EXPECT_FALSE(LastBrowseQuery().isMember("Category"));
    EXPECT_FALSE(ButtonNamed("My Own").Enabled);
    EXPECT_FALSE(ButtonNamed("My Own").IsToggledOn());
    ASSERT_FALSE(Tiles().empty());
    EXPECT_FALSE(Tiles()[0]->GetSelectable());
    // Asked of the controller directly, past the tiles: with nobody signed in the selection is
    // refused there as well.
    controller->SetSaveSelected(100, true);
    EXPECT_TRUE(Model().GetSelectedIds().empty());

    // An ordinary player's tiles become selectable with the next list, a moderator's at once.
    LogInInstance(9, "carol", SessionUser::ElevationNone);
    EXPECT_TRUE(ButtonNamed("My Own").Enabled);
    EXPECT_FALSE(Tiles()[0]->GetSelectable());
    LogInInstance(7, "alice", SessionUser::ElevationModerator);
    EXPECT_TRUE(Tiles()[0]->GetSelectable());

    // Scores show on the player's own saves, and on all of them for a moderator.
    EXPECT_FALSE(Tiles()[0]->GetShowVotes());
    // An immediate search for the same empty text, just to get a new list: whether a tile shows
    // its scores is settled when the list is loaded, not when the player signs in.
    controller->QueueSearch("", true);
    ASSERT_TRUE(WaitForList());
    EXPECT_TRUE(Tiles()[0]->GetShowVotes());
    EXPECT_TRUE(Tiles()[0]->GetSelectable());
}

// Which buttons may be pressed follows the list (nothing but the search while a list loads), the filters
// (the favourites filter leaves no other filter or sorting) and the player (filters for a signed-in
// player; deleting and publishing for the own saves, or for any save by a moderator).
TEST_F(SearchViewTest, TheButtonsFollowTheListTheFiltersAndThePlayer)
{
    // Shown or hidden, by what the button reads (one of its texts) or by its icon.
    auto named = [this](std::vector<std::string> texts)
    {
        // Buttons that change their text are found by either of their readings, so the lookup
        // holds in both states.
        return UiHarness::FindOne<ui::Button>(
            View(),
            [&](const ui::Button& b) { return std::count(texts.begin(), texts.end(), b.GetText()) > 0; });
    };
    auto favouritesFilter = [this]
    {
        // The favourites filter is known by its icon rather than by a text, which also keeps it
        // apart from the "Favourite" button.
        return UiHarness::FindOne<ui::Button>(
            View(), [](const ui::Button& b) { return b.Look.IconId == static_cast<int>(IconId::Favourite); });
    };
    auto enabled = [named, favouritesFilter]
    {
        // The order here is the order of the names in the result, and the expected strings of the
        // steps have to keep to it.
        const std::pair<const char*, const ui::Button*> buttons[] = {
            {"prev", named({"\x96 Prev"})},
            {"next", named({"Next \x95"})},
            {"sort", named({"By votes", "By date"})},
            {"own", named({"My Own"})},
            {"favourites", favouritesFilter()},
            {"favour", named({"Favourite", "Unfavourite"})},
            {"delete", named({"Delete"})},
            {"publish", named({"Publish", "Unpublish"})},
        };
        std::string names;
        // Joins the names of the enabled buttons with single spaces, so one comparison covers the
        // buttons that must be disabled as well. A button that is not found counts as disabled.
        for (const auto& [name, found] : buttons)
            if (found && found->Enabled)
                names += names.empty() ? name : std::string(" ") + name;
        return names;
    };
    struct Step
    {
        const char* name;
        // A failed ASSERT in a step leaves only the step's function; the loop still compares the
        // buttons and goes on.
        std::function<void()> act;
        const char* enabled;
    };
    // Each step builds on the state the one before left, so they can't be reordered or run alone.
    // A step that starts a query without waiting is compared while the list loads, and the next
    // step waits for it. "prev" and "next" stay enabled even though these lists have a single
    // page.
    const Step steps[] = {
        {"signed out", [] {}, "prev next sort"},
        {"signed out, loading", [this] { controller->QueueSearch("castle", true); }, ""},
        {"signed out, loaded", [this] { ASSERT_TRUE(WaitForList()); }, "prev next sort"},
        {"signed in", [] { LogInInstance(9, "carol", SessionUser::ElevationNone); },
         "prev next sort own favourites favour"},
        {"favourites filter",
         [this]
         {
             ClickOn(*UiHarness::FindOne<ui::Button>(
                 View(),
                 [](const ui::Button& b) { return b.Look.IconId == static_cast<int>(IconId::Favourite); }));
         },
         "favour"},
        {"favourites loaded", [this] { ASSERT_TRUE(WaitForList()); }, "prev next favourites favour"},
        {"favourites off, own on",
         [this]
         {
             // The favourites filter disables the "My Own" button, so it is switched off and the
             // list loaded before that button can be clicked.
             controller->SetFavouritesOnly(false);
             ASSERT_TRUE(WaitForList());
             ClickOn(ButtonNamed("My Own"));
             ASSERT_TRUE(WaitForList());
         },
         "prev next sort own favourites favour delete publish"},
        {"own off",
         [this]
         {
             // The same button switches the filter off again, and an ordinary player loses
             // "delete" and "publish" with it.
             ClickOn(ButtonNamed("My Own"));
             ASSERT_TRUE(WaitForList());
         },
         "prev next sort own favourites favour"},
        {"moderator", [] { LogInInstance(7, "alice", SessionUser::ElevationModerator); },
         "prev next sort own favourites favour delete publish"},
        {"moderator's favourites", [this, favouritesFilter] { ClickOn(*favouritesFilter()); }, "favour"},
        {"moderator's favourites loaded", [this] { ASSERT_TRUE(WaitForList()); },
         "prev next favourites favour"},
        {"signed out again", [] { LogOutInstance(); }, ""},
        {"signed out again, loaded", [this] { ASSERT_TRUE(WaitForList()); }, "prev next sort"},
    };
    Open();
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(enabled(), step.enabled);
    }
}

// Whatever the text, it reaches the server as one encoded parameter that decodes to the same text.
TEST_F(SearchViewTest, TypedAndAuthorSearchesArriveEncodedAsOneParameter)
{
    Json::Value seed = SeedWithSaves(0);
    Json::Value save;
    save["id"] = 300;
    // The author's name ends in a letter that takes two bytes in UTF-8, to show that bytes outside
    // ASCII survive the way to the server.
    save["user"] = "Zo\xc3\xab";
    save["name"] = "Glacier";
    save["score_up"] = 9;
    seed["saves"].append(save);
    UseInstanceSeed(seed);
    Open();
    SearchBox().SetText("");
    // Nearly every character here has a meaning of its own in a request's address: sent as it is,
    // "&" would begin another parameter and "#" would cut off the rest.
    harness->Type("a b&c=d#e+f%");
    harness->PressKey(ui::Key::Return);
    ASSERT_TRUE(WaitForList());
    Json::Value last = LastBrowseRequest();
    EXPECT_EQ(last["query"]["Search_Query"].asString(), "a b&c=d#e+f%");
    // The start, the count and the search text; an "&" sent unencoded would raise the number.
    EXPECT_EQ(last["query"].size(), 3u) << last["raw_query"].asString();
    // Spaces must be encoded by number too, since a "+" in their place would be caught here.
    EXPECT_EQ(last["raw_query"].asString().find_first_of(" #+"), std::string::npos);

    SearchBox().SetText("");
    harness->PressKey(ui::Key::Return);
    ASSERT_TRUE(WaitForList());
    ASSERT_NE(TileOf(300), nullptr);
    // Called on a tile of another player's save, this searches for the author.
    TileOf(300)->TriggerAuthorOrDelete();
    EXPECT_EQ(SearchBox().GetText(), "user:Zo\xc3\xab");
    ASSERT_TRUE(WaitForList());
    last = LastBrowseRequest();
    EXPECT_EQ(last["query"]["Search_Query"].asString(), "user:Zo\xc3\xab");
    // The colon is sent as %3A and the two bytes of the last letter as %C3 and %AB.
    EXPECT_NE(last["raw_query"].asString().find("Search_Query=user%3AZo%C3%AB"), std::string::npos)
        << last["raw_query"].asString();
    // The server finds nothing for this text, so the window shows its message for an empty list
    // instead of tiles.
    EXPECT_EQ(LabelsReading("\boNo saves found").size(), 1u);

    // The author search left no tiles, so the full list is loaded again to get one for save 300.
    SearchBox().SetText("");
    harness->PressKey(ui::Key::Return);
    ASSERT_TRUE(WaitForList());
    TileOf(300)->TriggerHistoryOrRename();
    ASSERT_TRUE(WaitForList());
    EXPECT_EQ(LastBrowseQuery()["Search_Query"].asString(), "history:300");
}

// The server draws the thumbnail of the save it holds (100: dust in the top-left corner of a small
// field, asked for with its version); save 101 holds bytes that are no save and has none, and its tile keeps
// its placeholder.
TEST_F(SearchViewTest, TilesShowTheThumbnailsTheServerDrawsOfItsSaves)
{
    UseInstanceSeed(SeedWithSaveOfSize(DefaultSeed(), 16, 12));
    Open();
    // The pointers are kept over many frames, which works because nothing below loads a new list
    // and replaces the tiles.
    ui::SaveButton* drawn = TileOf(100);
    ui::SaveButton* undrawable = TileOf(101);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(undrawable, nullptr);
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            // Finished downloads are handed to the tiles by this call, so it is repeated on each
            // look at the condition.
            RequestBroker::Instance().DeliverCompleted();
            return drawn->GetThumbnail() && server->RequestCount("/101_90_small.gbi") == 1;
        }));
    const PixelBuffer& thumbnail = *drawn->GetThumbnail();
    // The dust is bright and all of it in the top-left quarter; the scaling rings a little around it.
    int bright = 0;
    int brightOutside = 0;
    for (int y = 0; y < thumbnail.height; ++y)
        for (int x = 0; x < thumbnail.width; ++x)
        {
            // Pixels are stored row by row, with red, green and blue in the lower three bytes.
            const uint32_t pixel = thumbnail.pixels[y * thumbnail.width + x];
            // The brightest of the three channels decides; below half of the range a pixel counts
            // as dark, which leaves out the faint ring around the dust.
            if (std::max({pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF}) < 0x80)
                continue;
            ++bright;
            // The comparison adds 1 for a bright pixel in the right or the lower half and 0
            // otherwise.
            brightOutside += x >= thumbnail.width / 2 || y >= thumbnail.height / 2;
        }
    // Without this an entirely dark thumbnail would pass the next check.
    EXPECT_GT(bright, 0);
    EXPECT_EQ(brightOutside, 0);
    EXPECT_EQ(server->RequestCount("/100_91_small.gbi"), 1u);
    // The request for save 101 has been received, but its reply may still be on the way; a few
    // more frames and another delivery give it time to arrive before the tile is checked.
    harness->Frame(3);
    RequestBroker::Instance().DeliverCompleted();
    EXPECT_EQ(undrawable->GetThumbnail(), nullptr);
    harness->Draw();
    harness->SavePng("browser-server-thumbnails.png");
}

TEST_F(SearchViewTest, AFailedSearchShowsTheServersReasonWhereTheTilesWouldBe)
{
    // The request itself succeeds with status 200; the failure is told in the body, whose text the
    // window shows.
    UseInstanceSeed(SeedWithOverride("/Browse.json", 200, R"({"Status": 0, "Error": "Search is resting"})"));
    Open();
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(LabelsReading("\boSearch is resting").size(), 1u);
    // With no tiles there are no pages to choose from, and the page box is hidden.
    EXPECT_FALSE(PageBox().Visible);
}
} // namespace
