/*
 * Stands between the options window and its model. Most setters pass the value straight on, and
 * the model answers by refreshing the view. Two do more: SetScale first checks that the doubled
 * window fits, and Set3DDepth only stores a number, which Close later gives to the window manager.
 * HasExited is set at the very end of Close, after the callback has been told.
 */
#include "screens/options/OptionsController.h"

#include <algorithm>

#include "screens/dialogs/ErrorMessage.h"
#include "screens/options/OptionsModel.h"
#include "screens/options/OptionsView.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/FrameHost.h"
#include "toolkit/WindowManager.h"

OptionsController::OptionsController(GameModel* gameModel, ControllerCallback* callback)
    : gModel(gameModel), view(nullptr), model(nullptr), callback(callback),
      depth3d(ui::WindowManager::Instance().Depth3d)
{
    // AttachView makes the view show the settings at once, so the view must exist before it. The
    // controller is attached last, so that first refresh must not call through it.
    view = new OptionsView();
    model = new OptionsModel(gModel);
    model->AttachView(view);
    view->AttachController(this);
}

OptionsController::~OptionsController()
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == view)
        manager.PopWindow();
    // The model goes before the view that its observer list points to.
    delete model;
    delete view;
    delete callback;
}

void OptionsController::SetHeatSimulation(bool on)
{
    model->SetHeatSimulation(on);
}

void OptionsController::SetAmbientHeatSimulation(bool on)
{
    model->SetAmbientHeatSimulation(on);
}

void OptionsController::SetNewtonianGravity(bool on)
{
    model->SetNewtonianGravity(on);
}

void OptionsController::SetWaterEqualisation(bool on)
{
    model->SetWaterEqualisation(on);
}

void OptionsController::SetAirMode(int mode)
{
    model->SetAirMode(mode);
}

void OptionsController::SetGravityMode(int mode)
{
    model->SetGravityMode(mode);
}

void OptionsController::SetEdgeMode(int mode)
{
    model->SetEdgeMode(mode);
}

void OptionsController::SetScale(bool large)
{
    if (!large)
    {
        model->SetScale(false);
        return;
    }
    const ui::WindowManager& manager = ui::WindowManager::Instance();
    // Both directions must hold the doubled size: a base of 600 by 400 needs at least 1200 by 800,
    // and exactly that is enough.
    if (manager.GetMaxWidth() >= 2 * manager.Width && manager.GetMaxHeight() >= 2 * manager.Height)
    {
        model->SetScale(true);
        return;
    }
    new ErrorMessage("Screen resolution error", "Your screen size is too small to use this scale mode.",
                     nullptr);
    // Written even though the request was refused, because the notification it causes clears the
    // box the user has just ticked.
    model->SetScale(false);
}

void OptionsController::SetFullscreen(bool on)
{
    model->SetFullscreen(on);
}

void OptionsController::SetFastQuit(bool on)
{
    model->SetFastQuit(on);
}

void OptionsController::SetShowAvatars(bool on)
{
    model->SetShowAvatars(on);
}

void OptionsController::Set3DDepth(int depth)
{
    // 700 is kept as 629 and -700 as -629.
    depth3d = std::clamp(depth, -kDepthLimit, kDepthLimit);
}

void OptionsController::Close()
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == view)
        manager.PopWindow();
    // The constructor took depth3d from the window manager, so an untouched depth box writes the
    // old value back.
    manager.Depth3d = depth3d;
    // The red/cyan presentation draws a cursor of its own.
    ui::FrameHost::Current().SetSystemCursorVisible(depth3d == 0);
    if (callback)
        callback->ControllerClosed();
    HasExited = true;
}
