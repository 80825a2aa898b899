#include "platform/entry/GameScreen.h"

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
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/profile/ProfileActivity.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsView.h"
#include "toolkit/WindowManager.h"

GameScreen::GameScreen(Canvas* canvas, Client& client)
    : client(client), view(std::make_unique<GameView>(client)),
      controller(std::make_unique<GameController>(canvas, client, view.get(), this))
{
    scriptHost = std::make_unique<GameScriptHost>(controller.get(), ui::WindowManager::Instance());
    controller->SetCommandInterface(
        std::make_unique<GBXScriptInterface>(controller->Model()->GetSimulation(), scriptHost.get()));
}

GameScreen::~GameScreen()
{
    tags.reset();
    preview.reset();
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
    if (windows.GetWindow() != console->View())
    {
        windows.PushWindow(console->View());
    }
}

void GameScreen::OpenSignIn()
{
    login.reset();
    login = std::make_unique<LoginController>();
    ui::WindowManager::Instance().PushWindow(login->GetView());
}

void GameScreen::ShowSavePreview(int saveId, int saveDate, bool instantOpen)
{
    // Runs inside the preview's own closing: it only reads the preview, which lives until reaped.
    class SaveOpenCallback : public ControllerCallback
    {
    public:
        explicit SaveOpenCallback(GameScreen& screen) : screen(screen) {}
        void ControllerClosed() override
        {
            PreviewController& closed = *screen.preview;
            if (closed.WantsOpen() && closed.CurrentSave())
                screen.controller->OpenOnlineSave(closed.CurrentSave());
        }

    private:
        GameScreen& screen;
    };
    preview.reset();
    preview = std::make_unique<PreviewController>(saveId, saveDate, instantOpen, new SaveOpenCallback(*this));
    ui::WindowManager::Instance().PushWindow(preview->GetView());
}

void GameScreen::OpenUserProfile(const std::string& userName)
{
    // The profile shows itself and deletes itself when dismissed.
    new ProfileActivity(userName);
}

void GameScreen::ReapClosedScreens()
{
    if (login && login->HasExited)
    {
        login.reset();
    }
    if (preview && preview->HasExited)
    {
        preview.reset();
    }
}

void GameScreen::OpenSaveTags(SaveRecord* save)
{
    tags.reset();
    tags = std::make_unique<TagsController>(nullptr, save);
    ui::WindowManager::Instance().PushWindow(tags->GetView());
}
