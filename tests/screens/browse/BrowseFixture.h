#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InstanceOnlineFixture.h"
#include "UiHarness.h"
#include "screens/browse/SearchController.h"

class SearchModel;
class SearchView;
namespace ui
{
class Button;
class SaveButton;
} // namespace ui

// The online save browser as the game opens it: its controller on a clock the test moves, its window
// on top, the program's client pointed at the reference server, and task errors shown in error boxes
// as the program shows them.
class BrowseFixture : public InstanceOnlineFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The default seed and count more published saves of bob's, "Save 1" and on, each scoring less
    // than the one before and dated later; the first carries the tag "lava".
    static Json::Value SeedWithSaves(int count);

    // Makes the controller (which starts the first query) and shows its window; the list is loaded.
    void Open();
    // Runs frames until the current query's list has been taken over (five seconds at most).
    bool WaitForList();
    // Runs frames until the condition holds (five seconds at most).
    bool FramesUntil(const std::function<bool()>& condition);
    // Runs frames until the browser is the top window again and its list is loaded.
    bool WaitForBrowser();

    SearchModel& Model() const { return *controller->GetModel(); }
    SearchView& View() const { return *controller->GetView(); }
    std::vector<ui::SaveButton*> Tiles() const;
    std::vector<ui::Button*> VisibleButtons() const;
    // The one visible button with the text.
    ui::Button& ButtonNamed(const std::string& text) const;
    void ClickOn(const ui::Component& component);
    // The texts of the window on top when it is not the browser, else empty.
    std::vector<std::string> TopTexts() const;
    // The last search the server received, and its query.
    Json::Value LastBrowseRequest() const;
    Json::Value LastBrowseQuery() const { return LastBrowseRequest()["query"]; }
    // A click on the selection box in the tile's top right corner.
    void ClickSelectionBoxOf(const ui::SaveButton& tile);

    int64_t now = 1000;
    int closedCount = 0;
    std::unique_ptr<ui_test::UiHarness> harness;
    std::unique_ptr<SearchController> controller;
};
