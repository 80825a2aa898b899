#pragma once

#include "UiHarness.h"
#include "client/Client.h"
#include "client/SaveRecord.h"
#include "client/ScratchWorkingFolder.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"
#include "screens/game/ScreenOpener.h"

#include <memory>
#include <string>
#include <vector>

// Writes down every screen the game screen asks to open.
class RecordingScreenOpener : public ScreenOpener
{
public:
    void ShowSavePreview(int saveId, int, bool instantOpen) override
    {
        opened.push_back("preview " + std::to_string(saveId) + (instantOpen ? " open" : ""));
    }
    void OpenOnlineSearch(const std::string& query) override { opened.push_back("search " + query); }
    void OpenConsole() override { opened.push_back("console"); }
    void OpenSignIn() override { opened.push_back("sign-in"); }
    void OpenUserProfile(const std::string& userName) override { opened.push_back("profile " + userName); }
    void ReapClosedScreens() override {}
    void OpenSaveTags(SaveRecord* save) override
    {
        opened.push_back("tags " + std::to_string(save->GetId()));
    }
    void OpenUrl(const std::string& url) override { opened.push_back("url " + url); }

    std::vector<std::string> opened;
};

// The game window as the program shows it: a game controller with its model and a real game view at
// the bottom of the headless window manager, drawing into the harness's screen, in a scratch working
// folder with a first-run client.
class GameViewFixture : public ScratchWorkingFolder
{
public:
    // Public, so that tables of cases can reach the game screen through the fixture.
    void SetUp() override;
    void TearDown() override;

    GameModel& Model() { return *controller->Model(); }
    // Signs the player in, for the client and the model alike; ID 0 signs out.
    void SignIn(int id, const std::string& name);
    // Holds or releases a modifier key (303 Shift, 305 Ctrl, 307 Alt) through the window manager.
    void HoldKey(int key) { harness->KeyDown(key); }
    void ReleaseKey(int key) { harness->KeyUp(key); }
    // What a player does between frames: a frame passes (the window takes events again after it
    // rebuilt its buttons), then the pointer moves there and the button is pressed and released.
    void Click(int x, int y, unsigned button = 1);
    void Click(const ui::Component& component, unsigned button = 1);
    // A frame passes, then the pointer moves.
    void MoveTo(int x, int y);
    // Fills the favourites menu with the first count tools of the field's menus and shows it.
    void ShowFavourites(int count);

    std::unique_ptr<ui_test::UiHarness> harness;
    std::unique_ptr<Client> client;
    RecordingScreenOpener opener;
    GameView* view = nullptr;
    std::unique_ptr<GameController> controller;
};
