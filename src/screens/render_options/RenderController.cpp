/*
 * Links the render options window to its model: input from the view is forwarded to the model,
 * which changes the renderer and notifies the view so that its check boxes follow.
 */
#include "screens/render_options/RenderController.h"

#include "screens/render_options/RenderModel.h"
#include "screens/render_options/RenderView.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/WindowManager.h"

RenderController::RenderController(Renderer* renderer, ControllerCallback* callback)
    : renderView(new RenderView()), renderModel(new RenderModel()), callback(callback)
{
    renderView->c = this;
    // The view is notified twice: here without a renderer, when the modes read 0, and then by
    // SetRenderer with the modes really in force.
    renderModel->AddObserver(renderView);
    renderModel->SetRenderer(renderer);
}

RenderController::~RenderController()
{
    // A view still on top must be popped before it is deleted, or the manager would be left with a
    // dangling window.
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == renderView)
        manager.PopWindow();
    delete callback;
    delete renderModel;
    delete renderView;
}

void RenderController::SetRenderMode(uint32_t mode)
{
    renderModel->SetRenderMode(mode);
}

void RenderController::UnsetRenderMode(uint32_t mode)
{
    renderModel->UnsetRenderMode(mode);
}

void RenderController::SetDisplayMode(uint32_t mode)
{
    renderModel->SetDisplayMode(mode);
}

void RenderController::UnsetDisplayMode(uint32_t mode)
{
    renderModel->UnsetDisplayMode(mode);
}

void RenderController::SetColourMode(uint32_t mode)
{
    renderModel->SetColourMode(mode);
}

void RenderController::LoadRenderPreset(int index)
{
    renderModel->LoadRenderPreset(index);
}

void RenderController::Close()
{
    if (HasExited)
        return;
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == renderView)
        manager.PopWindow();
    // The callback must not delete this controller, because HasExited is written after it returns.
    if (callback)
        callback->ControllerClosed();
    HasExited = true;
}
