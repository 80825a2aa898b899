#include "app/entry/ProgramEntry.h"

#include <SDL.h>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/entry/CommandLine.h"
#include "app/entry/CommandLineSaves.h"
#include "app/entry/GameScreen.h"
#include "app/entry/LargeScreenPrompt.h"
#include "app/entry/StartupFiles.h"
#include "app/entry/StartupSettings.h"
#include "app/entry/VideoSetup.h"
#include "app/frame/FatalSignals.h"
#include "app/frame/FrameLoop.h"
#include "app/frame/FramePresentation.h"
#include "app/frame/PlatformState.h"
#include "client/Client.h"
#include "client/Http.h"
#include "client/RequestBroker.h"
#include "platform/PeriodicPoll.h"
#include "render/Canvas.h"
#include "render/field/SaveRenderer.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/game/GameController.h"
#include "toolkit/Clipboard.h"
#include "toolkit/Palette.h"
#include "toolkit/TaskWindow.h"
#include "toolkit/WindowManager.h"

// Last: SDL's window-system header, which it needs, defines X11's None as a macro, a name the client's
// headers use.
#include "app/frame/X11Clipboard.h"

namespace
{
StoredStartupSettings ReadStoredStartupSettings(Client& client)
{
    StoredStartupSettings stored;
    stored.scale = client.PrefInteger("Scale", 1);
    stored.fullscreen = client.PrefBool("Fullscreen", false);
    stored.proxy = client.PrefString("Proxy", "");
    return stored;
}

// Stores the settings' pending preferences, each once.
void StorePendingPreferences(Client& client, StartupSettings& settings)
{
    for (const PreferenceWrite& write : settings.preferenceWrites)
        client.StorePref(write.path, write.value);
    settings.preferenceWrites.clear();
}

// The frame loop hands the client its periodic work through this.
class ClientPoll : public PeriodicPoll
{
public:
    explicit ClientPoll(Client& client) : client(client) {}
    void Poll() override { client.Poll(); }

private:
    Client& client;
};

void StartClient(Client& client, const std::string& proxy)
{
    static ClientPoll poll(client);
    RequestBroker::Instance().SetThumbnailRenderer(&SaveRenderer::Instance());
    client.Start(proxy);
    Platform().periodicPoll = &poll;
}

// Stops the client's workers and writes the preferences file.
void StopClient(Client& client)
{
    Platform().periodicPoll = nullptr;
    client.Stop();
}

void PrepareClipboard()
{
    static X11Clipboard clipboard;
    if (!clipboard.Prepare())
        return;
    Platform().clipboard = &clipboard;
    ui::Clipboard::Install(&clipboard);
}

void SetUpWindowManager(Client& client)
{
    PlatformState& platform = Platform();
    ui::WindowManager& manager = ui::WindowManager::Instance();
    manager.Screen = new Canvas();
    manager.Scale = platform.currentScale;
    platform.inputScale = 1.0f / platform.currentScale;
    manager.Fullscreen = platform.currentFullscreen;
    manager.SetMaxSize(platform.desktopWidth, platform.desktopHeight);
    manager.Start(kScreenWidth, kScreenHeight);
    manager.FastQuit = client.PrefBool("FastQuit", true);
    InstallFrameHost();
}

// The box pushes itself over the current window and deletes itself when dismissed.
void OpenErrorBox(const std::string& title, const std::string& message)
{
    new ErrorMessage(title, message, nullptr);
}

void InstallDialogHooks()
{
    TaskWindow::SetErrorBoxOpener(OpenErrorBox);
    Platform().largeScreenPrompt = []
    { ShowLargeScreenPrompt(Client::Instance(), Platform().desktopWidth, Platform().desktopHeight); };
}

// Lives from the game screen's opening to shutdown.
GameScreen* gameScreen = nullptr;

// The game's window is the bottom window; until it exists the frame loop runs over an empty stack.
void OpenGameScreen(Client& client)
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    gameScreen = new GameScreen(manager.Screen, client);
    if (ui::Window* window = gameScreen->Window())
        manager.PushWindow(window);
}

// A black box with a white frame and the message, presented at once: fetching a save link holds the
// main thread.
void ShowLoadingBox()
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    Canvas& canvas = *manager.Screen;
    const int centreX = manager.Width / 2;
    const int centreY = manager.Height / 2;
    const std::string text = "Loading save...";
    canvas.FillRectangle(centreX - 101, centreY - 26, 202, 52, 0, 0, 0, 210);
    canvas.StrokeRectangle(centreX - 100, centreY - 25, 200, 50, 255, 255, 255, 180);
    canvas.PrintText(centreX - Canvas::MeasureText(text) / 2, centreY - 5, text, ui::Palette::Lavender.Red,
                     ui::Palette::Lavender.Green, ui::Palette::Lavender.Blue, 255);
    PresentScreen();
}

void OpenCommandLineSaves(Client& client, const ArgumentTable& arguments)
{
    const SaveOpeningDisplay display{[](const std::string& message) { OpenErrorBox("Error", message); },
                                     ShowLoadingBox};
    OpenCommandLineSaves(gameScreen->Controller(), client, arguments, display);
}

// The screens opened from the game go first, with their windows: deleting those here too would delete
// them twice. Boxes still open over the game at exit, such as an error nobody dismissed, are deleted
// then (each takes itself off the stack), so that the game's window is the one shutdown takes off.
void CloseBoxesOverTheGame()
{
    gameScreen->CloseChildScreens();
    ui::WindowManager& manager = ui::WindowManager::Instance();
    while (manager.GetWindow() && manager.GetWindow() != gameScreen->Window())
        delete manager.GetWindow();
}

// The controller goes first: its model stores the game's preferences into the client's tree.
void CloseGameScreen()
{
    delete gameScreen;
    gameScreen = nullptr;
}

// What the player achieved is kept even when an error ends the program: the game's preferences join the
// client's tree and the file is written.
void StoreStateBeforeCrash()
{
    if (gameScreen)
        gameScreen->StoreGamePreferences();
    Client::Instance().SavePreferences();
}

void MoveToPointer()
{
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    const float inputScale = Platform().inputScale;
    ui::WindowManager::Instance().HandleMouseMove(static_cast<int>(x * inputScale),
                                                  static_cast<int>(y * inputScale));
}

void ShutDown(Client& client)
{
    // Closing the windows waits for their tasks and sign-ins: none of them may wait for a server now.
    web::AbortExchanges();
    ui::WindowManager& manager = ui::WindowManager::Instance();
    client.StorePref("Scale", manager.Scale);
    CloseBoxesOverTheGame();
    manager.PopWindow();
    CloseGameScreen();
    delete manager.Screen;
    manager.Screen = nullptr;
    StopClient(client);
}
} // namespace

int RunProgram(int argc, char** argv)
{
    const ArgumentTable arguments = ParseArguments(argc, argv);
    // Before anything is read, so that preferences, saves and stamps are found there; a failure keeps
    // the current folder.
    if (const std::string& dataFolder = arguments.at("ddir"); !dataFolder.empty())
        static_cast<void>(chdir(dataFolder.c_str()));
    RemoveAbandonedWrites();
    Client& client = Client::Instance();
    StartupSettings settings = ResolveStartupSettings(arguments, ReadStoredStartupSettings(client));
    StorePendingPreferences(client, settings);
    StartClient(client, settings.proxy);
    settings.scale = WindowScale(settings.scale);
    if (InitVideo() != 0)
        return 1;

    ApplyFirstRunDesktop(settings, client.FirstRunFlag(), Platform().desktopWidth, Platform().desktopHeight);
    StorePendingPreferences(client, settings);
    Platform().showLargeScreenPrompt = settings.showLargeScreenPrompt;
    Platform().screenSurface = ApplyVideoMode(settings.scale, settings.fullscreen);
    if (!Platform().screenSurface)
    {
        std::fprintf(stderr, "Setting the video mode: %s\n", SDL_GetError());
        return 1;
    }
    PrepareClipboard();
    SetUpWindowManager(client);
    InstallDialogHooks();
    InstallFatalSignalHandlers();

    RunGuarded(
        [&]
        {
            OpenGameScreen(client);
            ShowPreferencesProblem(client, OpenErrorBox);
            OpenCommandLineSaves(client, arguments);
            MoveToPointer();
            RunMainLoop();
        },
        StoreStateBeforeCrash);
    ShutDown(client);
    return 0;
}
