/*
 * Drives the save browser in tests against a test server, with a UI harness in place of a real
 * window. SetUp must run before Open, which creates the controller, pushes its view and steps
 * frames until the list has loaded. After that the helpers find components in the view, click them
 * by position, and read what the top window shows or what the server was asked. Waiting is done by
 * running frames, so the browser moves on only while a helper steps it.
 */
#include "BrowseFixture.h"

#include "client/Client.h"
#include "screens/ScreenTexts.h"
#include "screens/browse/SearchModel.h"
#include "screens/browse/SearchView.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/tiles/SaveButton.h"
#include "support/TestSupport.h"
#include "toolkit/Button.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/TaskWindow.h"

namespace
{
// Keeps a reference, so the counter must outlive the controller that holds this callback.
class CountingCallback : public ControllerCallback
{
public:
    explicit CountingCallback(int& closed) : closed(closed) {}
    void ControllerClosed() override { ++closed; }

private:
    int& closed;
};
} // namespace

void BrowseFixture::SetUp()
{
    InstanceOnlineFixture::SetUp();
    harness = std::make_unique<ui_test::UiHarness>();
    TaskWindow::SetErrorBoxOpener([](const std::string& title, const std::string& message)
                                  { new ErrorMessage(title, message, nullptr); });
}

void BrowseFixture::TearDown()
{
    // The controller goes first, while the harness that was given its view still exists.
    controller.reset();
    harness.reset();
    // The opener is shared by all task windows and would otherwise stay set for later tests.
    TaskWindow::SetErrorBoxOpener(nullptr);
    InstanceOnlineFixture::TearDown();
}

Json::Value BrowseFixture::SeedWithSaves(int count)
{
    Json::Value seed = DefaultSeed();
    for (int i = 1; i <= count; ++i)
    {
        Json::Value save;
        // Save 3, for example, gets id 203, date 103 and 3 votes down against 1 up, so newer saves
        // score worse and sorting by date or by votes gives opposite orders.
        save["id"] = 200 + i;
        save["date"] = 100 + i;
        save["user"] = "bob";
        save["name"] = "Save " + std::to_string(i);
        save["score_up"] = 1;
        save["score_down"] = i;
        save["published"] = true;
        if (i == 1)
            save["tags"].append("lava");
        seed["saves"].append(save);
    }
    return seed;
}

void BrowseFixture::Open()
{
    // The clock reads the fixture's member at each call, so a test can change the time after
    // opening.
    controller =
        std::make_unique<SearchController>(new CountingCallback(closedCount), [this] { return now; });
    harness->Push(controller->GetView());
    ASSERT_TRUE(WaitForList());
}

bool BrowseFixture::FramesUntil(const std::function<bool()>& condition)
{
    return testing_support::StepUntil(condition, [this] { harness->Frame(); });
}

bool BrowseFixture::WaitForList()
{
    return FramesUntil([this] { return Model().GetListLoaded(); });
}

bool BrowseFixture::WaitForBrowser()
{
    // Stricter than WaitForList: the browser must also be the top window again, so any dialog over
    // it has to be closed.
    return FramesUntil([this] { return harness->Current() == &View() && Model().GetListLoaded(); });
}

std::vector<ui::SaveButton*> BrowseFixture::Tiles() const
{
    return ui_test::UiHarness::FindAll<ui::SaveButton>(View());
}

std::vector<ui::Button*> BrowseFixture::VisibleButtons() const
{
    return ui_test::UiHarness::FindAll<ui::Button>(View(),
                                                   [](const ui::Button& button) { return button.Visible; });
}

ui::Button& BrowseFixture::ButtonNamed(const std::string& text) const
{
    return *ui_test::UiHarness::FindOne<ui::Button>(View(), [&](const ui::Button& button)
                                                    { return button.Visible && button.GetText() == text; });
}

void BrowseFixture::ClickOn(const ui::Component& component)
{
    const ui::Vec2i centre = ui_test::UiHarness::CentreOf(component);
    harness->Click(centre.X, centre.Y);
}

std::vector<std::string> BrowseFixture::TopTexts() const
{
    ui::Window* top = harness->Current();
    // Empty when no window is open or the browser itself is on top, so texts appear only for a
    // window above it.
    return top && top != &View() ? screens_test::ShownTexts(*top) : std::vector<std::string>();
}

Json::Value BrowseFixture::LastBrowseRequest() const
{
    Json::Value last;
    // Keeps overwriting the result to end with the newest match; without any match the returned
    // value is a JSON null.
    for (const Json::Value& request : server->Requests())
        if (request["path"].asString() == "/Browse.json")
            last = request;
    return last;
}

void BrowseFixture::ClickSelectionBoxOf(const ui::SaveButton& tile)
{
    // Aims 12 pixels in from the right edge and 10 below the top: a tile at (100, 50) that is 90
    // wide is clicked at (178, 60).
    harness->Click(tile.Position.X + tile.Size.X - 12, tile.Position.Y + 10);
}
