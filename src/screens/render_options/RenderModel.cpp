/*
 * Passes mode changes to the borrowed renderer and tells the observer views afterwards. No mode is
 * stored here: the getters read the renderer each time, so a notified view that asks back gets the
 * state now in force.
 */
#include "screens/render_options/RenderModel.h"

#include "render/field/Renderer.h"
#include "screens/render_options/RenderView.h"

void RenderModel::AddObserver(RenderView* view)
{
    observers.push_back(view);
    // A view added late is brought up to date at once instead of waiting for the next change.
    notifyAll(view);
}

void RenderModel::SetRenderer(Renderer* newRenderer)
{
    renderer = newRenderer;
    for (RenderView* view : observers)
        notifyAll(view);
}

uint32_t RenderModel::GetRenderMode() const
{
    return renderer ? renderer->renderMode : 0;
}

uint32_t RenderModel::GetDisplayMode() const
{
    return renderer ? renderer->displayMode : 0;
}

uint32_t RenderModel::GetColourMode() const
{
    return renderer ? renderer->CurrentColourMode() : 0;
}

void RenderModel::SetRenderMode(uint32_t mode)
{
    if (renderer)
        renderer->IncludeRenderMode(mode);
    // Sent even without a renderer: the mode then reads 0, which clears the box the user has just
    // ticked.
    notifyRenderChanged();
}

void RenderModel::UnsetRenderMode(uint32_t mode)
{
    if (renderer)
        renderer->ExcludeRenderMode(mode);
    notifyRenderChanged();
}

void RenderModel::SetDisplayMode(uint32_t mode)
{
    if (renderer)
        renderer->IncludeDisplayMode(mode);
    notifyDisplayChanged();
}

void RenderModel::UnsetDisplayMode(uint32_t mode)
{
    if (renderer)
        renderer->ExcludeDisplayMode(mode);
    notifyDisplayChanged();
}

void RenderModel::SetColourMode(uint32_t mode)
{
    if (renderer)
        renderer->SelectColourMode(mode);
    notifyColourChanged();
}

void RenderModel::LoadRenderPreset(int index)
{
    // The index may come straight from a digit key, so it is checked here: with 11 presets, 0 to
    // 10 pass and the rest return without notifying anyone.
    if (!renderer || index < 0 || index >= static_cast<int>(renderer->presets.size()))
        return;
    const RenderPreset preset = renderer->presets[index];
    renderer->ReplaceRenderModes(preset.renderModes);
    renderer->ReplaceDisplayModes(preset.displayModes);
    renderer->SelectColourMode(preset.colourMode);
    // The views are told only after all three settings are in place, so none of them reads a
    // half-loaded preset.
    notifyRenderChanged();
    notifyDisplayChanged();
    notifyColourChanged();
}

void RenderModel::notifyAll(RenderView* view)
{
    view->NotifyRendererChanged(this);
    view->NotifyRenderChanged(this);
    view->NotifyDisplayChanged(this);
    view->NotifyColourChanged(this);
}

void RenderModel::notifyRenderChanged()
{
    for (RenderView* view : observers)
        view->NotifyRenderChanged(this);
}

void RenderModel::notifyDisplayChanged()
{
    for (RenderView* view : observers)
        view->NotifyDisplayChanged(this);
}

void RenderModel::notifyColourChanged()
{
    for (RenderView* view : observers)
        view->NotifyColourChanged(this);
}
