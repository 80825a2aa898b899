/*
 * Provides the setting for the preview tests: it opens a preview, runs frames until something has
 * happened and reads back requests and texts. When the preview closes, OpenerCallback copies its
 * outcome into the fixture's Opener, so tests can check what held at that moment.
 */
#include "PreviewFixture.h"

#include <chrono>
#include <thread>

#include "PreviewSeeds.h"
#include "ReferenceServer.h"
#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "screens/ScreenTexts.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "toolkit/WindowManager.h"

void OpenerCallback::ControllerClosed()
{
    ++opener.closed;
    opener.wantedOpen = opener.controller->WantsOpen();
    SaveRecord* record = opener.controller->CurrentSave();
    opener.gotSave = record && record->GetGameSave();
    opener.viewStillShown = ui::WindowManager::Instance().GetWindow() == opener.controller->GetView();
}

void PreviewFixture::SetUp()
{
    InstanceOnlineFixture::SetUp();
    harness.reset(new ui_test::UiHarness());
}

void PreviewFixture::TearDown()
{
    controller.reset();
    harness.reset();
    InstanceOnlineFixture::TearDown();
}

Json::Value PreviewFixture::SeedWithReadableSave(int comments)
{
    return ::SeedWithReadableSave(DefaultSeed(), comments);
}

void PreviewFixture::Open(int id, bool instantOpen)
{
    // The old controller goes before the record is cleared, so nothing it does on its way out
    // shows up in the new counts. The callback reads opener.controller, which is set only after
    // construction and so before any frame runs.
    controller.reset();
    opener = Opener();
    controller.reset(new PreviewController(id, 0, instantOpen, new OpenerCallback(opener)));
    opener.controller = controller.get();
    harness->Push(controller->GetView());
}

bool PreviewFixture::FramesUntil(const std::function<bool()>& condition)
{
    // At most 3000 tries with a pause of at least 1 ms each, so a condition that never holds fails
    // after three seconds or more.
    for (int i = 0; i < 3000; ++i)
    {
        if (condition())
            return true;
        harness->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

int PreviewFixture::CountRequests(const std::string& path) const
{
    int count = 0;
    for (const Json::Value& request : server->Requests())
        count += request["method"].asString() == "GET" && request["path"].asString() == path;
    return count;
}

std::vector<std::string> PreviewFixture::ShownNow() const
{
    return screens_test::ShownTexts(*harness->Current());
}

bool Contains(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}
