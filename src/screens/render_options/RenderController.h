#pragma once

#include <cstdint>

class ControllerCallback;
class Renderer;
class RenderModel;
class RenderView;

// The render options screen over the game's renderer: owns its model and its window. Changes reach the
// renderer at once and stay there after the screen closes. Main thread only.
class RenderController
{
public:
    // The renderer is borrowed; the callback (null allowed) is owned and deleted with the controller.
    RenderController(Renderer* renderer, ControllerCallback* callback);
    // Pops the view when it is still the top window, then deletes the callback, the model and the view.
    virtual ~RenderController();
    RenderController(const RenderController&) = delete;
    RenderController& operator=(const RenderController&) = delete;

    RenderView* GetView() const { return renderView; }

    void SetRenderMode(uint32_t mode);
    void UnsetRenderMode(uint32_t mode);
    void SetDisplayMode(uint32_t mode);
    void UnsetDisplayMode(uint32_t mode);
    void SetColourMode(uint32_t mode);
    void LoadRenderPreset(int index);
    // Pops the view when it is on top, tells the callback and marks the controller exited; once only,
    // as one press may both hit the field and fall outside the window.
    void Close();

    bool HasExited = false;

private:
    RenderView* renderView;
    RenderModel* renderModel;
    ControllerCallback* callback;
};
