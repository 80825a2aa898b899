#pragma once

#include "screens/console/ScriptHost.h"

class GameController;

namespace ui
{
class WindowManager;
}

// The command language's host on the game screen: its controller and the window manager.
class GameScriptHost : public ScriptHost
{
public:
    GameScriptHost(GameController* controller, ui::WindowManager& windows);

    void ShowSavePreview(int saveId, int saveDate, bool instantOpen) override;
    void ClearAllSparks() override;
    void Quit() override;

private:
    GameController* controller;
    ui::WindowManager& windows;
};
