#pragma once

#include "screens/game/ScreenOpener.h"

#include <memory>
#include <string>

class BrokerSaveThumbnails;
class Canvas;
class Client;
class ConsoleController;
class GameController;
class GameScriptHost;
class GameView;
class LocalBrowserController;
class LoginController;
class OptionsController;
class PreviewController;
class RenderController;
class SearchController;
class TagsController;
namespace ui
{
class Window;
}

// The one game screen of the program: its view, the controller with the game model and the screens the
// game leads to. The console is built on first opening and kept, with its history, until the screen is
// deleted; so is the online save browser, with its query, page and selection. Main thread only.
class GameScreen : public ScreenOpener
{
public:
    GameScreen(Canvas* canvas, Client& client);
    // Deletes the console, which borrows the controller's interpreter, then the controller, whose model
    // stores the game's preferences, then the view.
    ~GameScreen() override;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    GameController& Controller() const { return *controller; }
    // Writes the game's preferences into the client's tree while the game goes on: an error that ends
    // the program does not reach the destructor, and what the player discovered must not be lost.
    void StoreGamePreferences() const;
    // The window that shows the game, pushed as the bottom window.
    ui::Window* Window() const;
    // Deletes the screens opened from the game, whose windows leave the stack wherever they stand, so
    // that what is left over the game is boxes that nobody else owns.
    void CloseChildScreens();

    // A fresh save preview, replacing one still held; the save it is asked to open becomes the game's
    // online save, and a closed preview is deleted on the game's next update.
    void ShowSavePreview(int saveId, int saveDate, bool instantOpen) override;
    // The online save browser, made on first use and kept; a query, when given, is searched for at once.
    // A save picked in it becomes the game's current save when the browser closes.
    void OpenOnlineSearch(const std::string& query) override;
    // Pushes the console's window unless it is already the top window.
    void OpenConsole() override;
    // A fresh sign-in screen; one still held is deleted first.
    void OpenSignIn() override;
    void OpenUserProfile(const std::string& userName) override;
    void ReapClosedScreens() override;
    void OpenSaveTags(SaveRecord* save, ControllerCallback* closed) override;
    // Hands web addresses only to the desktop's opener.
    void OpenUrl(const std::string& url) override;
    // The upload window shows itself and deletes itself, with the callback, once done; its thumbnail is
    // drawn by the client's request broker.
    void OpenUploadWindow(const SaveRecord& record, bool uploadAtOnce,
                          std::function<void(SaveRecord)> uploaded) override;
    void StartUpdater() override;
    void OpenOptions() override;
    void OpenRenderOptions() override;
    void OpenStampBrowser() override;
    // A stamp picked in the closing stamps browser goes to the game.
    void StampBrowserClosed();
    // The local save window, which deletes itself when it closes.
    void OpenLocalSaveWindow(const SaveFile& file, FileSavedCallback* callback) override;

    // The bits of the debug overlays in the controller's debug mask.
    static constexpr int kSlotMapOverlay = 1;
    static constexpr int kPopulationOverlay = 2;
    static constexpr int kLineGuideOverlay = 4;
    static constexpr int kParticleStepperOverlay = 8;

private:
    // The four overlays, asked in this order: slot map, population chart, line guides, particle stepper.
    void AddDebugOverlays(Canvas* canvas);

    Client& client;
    std::unique_ptr<GameView> view;
    std::unique_ptr<GameScriptHost> scriptHost;
    std::unique_ptr<GameController> controller;
    std::unique_ptr<ConsoleController> console;
    std::unique_ptr<LoginController> login;
    std::unique_ptr<PreviewController> preview;
    std::unique_ptr<TagsController> tags;
    // Made on the first upload; every upload window must be gone before it.
    std::unique_ptr<BrokerSaveThumbnails> uploadThumbnails;
    std::unique_ptr<OptionsController> options;
    std::unique_ptr<RenderController> renderOptions;
    std::unique_ptr<LocalBrowserController> stamps;
    std::unique_ptr<SearchController> search;
};
