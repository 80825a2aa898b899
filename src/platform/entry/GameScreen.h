#pragma once

#include "screens/game/ScreenOpener.h"

#include <memory>
#include <string>

class Canvas;
class Client;
class GameController;
class GameView;
namespace ui
{
class Window;
}

// The one game screen of the program: its view and the controller with the game model. The screens the
// game leads to (preview, search, console) open nothing until they exist. Main thread only.
class GameScreen : public ScreenOpener
{
public:
    GameScreen(Canvas* canvas, Client& client);
    // Deletes the controller first, whose model stores the game's preferences, then the view.
    ~GameScreen() override;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    GameController& Controller() const { return *controller; }
    // Writes the game's preferences into the client's tree while the game goes on: an error that ends
    // the program does not reach the destructor, and what the player discovered must not be lost.
    void StoreGamePreferences() const;
    // The window that shows the game, pushed as the bottom window.
    ui::Window* Window() const;

    void ShowSavePreview(int, int, bool) override {}
    void OpenOnlineSearch(const std::string&) override {}
    void OpenConsole() override {}
    void OpenUrl(const std::string&) override {}

private:
    std::unique_ptr<GameView> view;
    std::unique_ptr<GameController> controller;
};
