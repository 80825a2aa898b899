/*
 * Passes the interpreter's requests on with their arguments unchanged: save previews and spark
 * clearing to the game controller, quitting to the window manager.
 */
#include "screens/console/GameScriptHost.h"

#include "screens/game/GameController.h"
#include "toolkit/WindowManager.h"

GameScriptHost::GameScriptHost(GameController* controller, ui::WindowManager& windows)
    : controller(controller), windows(windows)
{
}

void GameScriptHost::ShowSavePreview(int saveId, int saveDate, bool instantOpen)
{
    controller->ShowSavePreview(saveId, saveDate, instantOpen);
}

void GameScriptHost::ClearAllSparks()
{
    controller->ClearAllSparks();
}

void GameScriptHost::Quit()
{
    windows.Quit();
}
