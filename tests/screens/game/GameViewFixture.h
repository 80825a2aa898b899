#pragma once

#include "UiHarness.h"
#include "client/Client.h"
#include "client/SaveRecord.h"
#include "client/ScratchWorkingFolder.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"
#include "RecordingScreenOpener.h"

#include <memory>
#include <string>
#include <vector>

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
