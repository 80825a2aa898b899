/*
 * Owns the game's view, controller and script host, and opens the console, sign-in, profile, tags
 * and search screens over the game. Most of these are kept as members, and their windows are
 * pushed on the shared window stack. The console and the search are built once and reused, while
 * sign-in and tags are built anew on each opening. The destructor takes the screens down before
 * the controller they lead back to.
 */
#include "platform/entry/GameScreen.h"

#include "client/SaveRecord.h"
#include "screens/browse/SearchController.h"
#include "screens/browse/SearchView.h"
#include "screens/console/ConsoleController.h"
#include "screens/console/ConsoleView.h"
#include "screens/console/GBXScriptInterface.h"
#include "screens/console/GameScriptHost.h"
#include "screens/game/ControllerCallback.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/profile/ProfileActivity.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsView.h"
#include "toolkit/WindowManager.h"

// The controller receives the view's pointer, so the view has to be built first; the order of the
// members in the class ensures it.
GameScreen::GameScreen(Canvas* canvas, Client& client)
    : client(client), view(std::make_unique<GameView>(client)),
      controller(std::make_unique<GameController>(canvas, client, view.get(), this))
{
    // The command interface receives the raw host pointer and the controller's simulation, so both
    // must exist before it is made.
    scriptHost = std::make_unique<GameScriptHost>(controller.get(), ui::WindowManager::Instance());
    controller->SetCommandInterface(
        std::make_unique<GBXScriptInterface>(controller->Model()->GetSimulation(), scriptHost.get()));
}

GameScreen::~GameScreen()
{
    // The console was given the controller's commands, so it goes before the controller. The view
    // is released after this body and thus outlives the controller that points to it.
    search.reset();
    tags.reset();
    login.reset();
    console.reset();
    controller.reset();
}

ui::Window* GameScreen::Window() const
{
    return view.get();
}

void GameScreen::StoreGamePreferences() const
{
    controller->Model()->StorePreferences();
}

void GameScreen::OpenConsole()
{
    if (!console)
    {
        console = std::make_unique<ConsoleController>(nullptr, controller->Commands(), client);
    }
    ui::WindowManager& windows = ui::WindowManager::Instance();
    // Pushed only when it is not already on top, so a repeated request does not stack the same
    // window twice.
    if (windows.GetWindow() != console->View())
    {
        windows.PushWindow(console->View());
    }
}

void GameScreen::OpenSignIn()
{
    // Resetting first destroys the old controller before the new one is built; assignment alone
    // would build the new one while the old still lived.
    login.reset();
    login = std::make_unique<LoginController>();
    ui::WindowManager::Instance().PushWindow(login->GetView());
}

void GameScreen::OpenUserProfile(const std::string& userName)
{
    // The profile shows itself and deletes itself when dismissed.
    new ProfileActivity(userName);
}

// Frees the sign-in once it reports its exit. Tags stay until the next opening, search and console
// until the destructor.
void GameScreen::ReapClosedScreens()
{
    if (login && login->HasExited)
    {
        login.reset();
    }
}

void GameScreen::OpenSaveTags(SaveRecord* save)
{
    tags.reset();
    tags = std::make_unique<TagsController>(nullptr, save);
    ui::WindowManager::Instance().PushWindow(tags->GetView());
}

void GameScreen::OpenOnlineSearch(const std::string& query)
{
    // Opens the save picked in the browser's preview when the browser closes; a damaged one is reported
    // by the game controller.
    class SearchCallback : public ControllerCallback
    {
    public:
        explicit SearchCallback(GameScreen& screen) : screen(screen) {}
        void ControllerClosed() override
        {
            if (SaveRecord* picked = screen.search->PickedSave())
            {
                screen.controller->OpenOnlineSave(picked);
                // Forgotten after opening, so closing the browser later without a new pick opens
                // nothing.
                screen.search->ClearPickedSave();
            }
        }

    private:
        GameScreen& screen;
    };
    if (!search)
        search = std::make_unique<SearchController>(new SearchCallback(*this));
    // An empty query shows the browser without starting a search.
    if (!query.empty())
        search->SearchFor(query);
    ui::WindowManager::Instance().PushWindow(search->GetView());
}
