#pragma once

#include <cstdint>
#include <vector>

class Renderer;
class RenderView;

// The render options' view of the game's renderer: its render-mode list, display-mode list and colour
// mode. Every change goes to the renderer and is then told to every observer view. Main thread only.
class RenderModel
{
public:
    RenderModel() = default;
    virtual ~RenderModel() = default;
    RenderModel(const RenderModel&) = delete;
    RenderModel& operator=(const RenderModel&) = delete;

    // Appends the view (not owned) and tells it the renderer, render, display and colour modes.
    void AddObserver(RenderView* view);
    // Borrowed (null allowed: changes are then only told to the views); every view hears of all four.
    void SetRenderer(Renderer* newRenderer);
    Renderer* GetRenderer() const { return renderer; }
    // The OR of the render-mode list, the OR of the display-mode list, the colour mode; 0 without a
    // renderer.
    uint32_t GetRenderMode() const;
    uint32_t GetDisplayMode() const;
    uint32_t GetColourMode() const;

    void SetRenderMode(uint32_t mode);
    void UnsetRenderMode(uint32_t mode);
    void SetDisplayMode(uint32_t mode);
    void UnsetDisplayMode(uint32_t mode);
    void SetColourMode(uint32_t mode);
    // The renderer's preset of that index replaces both lists and the colour mode; an index the renderer
    // has no preset for changes nothing.
    void LoadRenderPreset(int index);

private:
    std::vector<RenderView*> observers;
    Renderer* renderer = nullptr;

    void notifyRenderChanged();
    void notifyDisplayChanged();
    void notifyColourChanged();
    void notifyAll(RenderView* view);
};
