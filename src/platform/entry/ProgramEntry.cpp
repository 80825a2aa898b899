#include "platform/entry/ProgramEntry.h"

#include <SDL.h>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "client/Client.h"
#include "platform/entry/CommandLine.h"
#include "platform/entry/LargeScreenPrompt.h"
#include "platform/entry/StartupSettings.h"
#include "platform/entry/VideoSetup.h"
#include "platform/frame/FatalSignals.h"
#include "platform/frame/FrameLoop.h"
#include "platform/frame/PlatformState.h"
#include "platform/frame/X11Clipboard.h"
#include "render/Canvas.h"
#include "screens/dialogs/ErrorMessage.h"
#include "toolkit/Clipboard.h"
#include "toolkit/TaskWindow.h"
#include "toolkit/WindowManager.h"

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

// The online client's start: its HTTP layer with the proxy and the start-up requests to both servers
// join the stamp index here once the client has them.
void StartClient(Client& client, const std::string& proxy)
{
    static_cast<void>(proxy);
    client.LoadStampIndex();
}

// The online client's stop: its workers and HTTP layer are stopped here once it has them; the
// preferences file is written last.
void StopClient(Client& client)
{
    client.SavePreferences();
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
}

void InstallDialogHooks()
{
    TaskWindow::SetErrorBoxOpener([](const std::string& title, const std::string& message)
                                  { new ErrorMessage(title, message, nullptr); });
    Platform().largeScreenPrompt = []
    { ShowLargeScreenPrompt(Client::Instance(), Platform().desktopWidth, Platform().desktopHeight); };
}

// The game screen's controller, with its model and view pushed as the bottom window, is created here
// once the game screen exists; until then the frame loop runs over an empty window stack.
void OpenGameScreen() {}

// A save file ("open") and then a save link ("gbsave") named on the command line are opened into the
// game here once its controller can take them; until then they are left alone.
void OpenCommandLineSaves(const ArgumentTable& arguments)
{
    static_cast<void>(arguments);
}

// The game screen's controller is deleted here (its model stores the game's preferences) once it exists.
void CloseGameScreen() {}

// What the player achieved is kept even when an error ends the program: the game model stores its
// preferences into the client's tree here once it exists, and the file is written.
void StoreStateBeforeCrash()
{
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
    ui::WindowManager& manager = ui::WindowManager::Instance();
    client.StorePref("Scale", manager.Scale);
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
            OpenGameScreen();
            OpenCommandLineSaves(arguments);
            MoveToPointer();
            RunMainLoop();
        },
        StoreStateBeforeCrash);
    ShutDown(client);
    return 0;
}
