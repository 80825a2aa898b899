#pragma once

class ControllerCallback;
class GameModel;
class OptionsModel;
class OptionsView;

// The simulation options screen: owns its model and its window. Every setting but the 3-D depth is
// applied as it changes; the depth is held here while the screen is open and applied when it closes,
// whichever way it closes. Main thread only.
class OptionsController
{
public:
    // The red/cyan offset is kept within the screen's width, where the picture is the same beyond.
    static constexpr int kDepthLimit = 629;

    // The game model is borrowed; the callback (null allowed) is owned and deleted with the controller.
    OptionsController(GameModel* gameModel, ControllerCallback* callback);
    // Pops the view when it is still the top window, then deletes the model, the view and the callback.
    virtual ~OptionsController();
    OptionsController(const OptionsController&) = delete;
    OptionsController& operator=(const OptionsController&) = delete;

    // For the opener's PushWindow.
    OptionsView* View() const { return view; }

    void SetHeatSimulation(bool on);
    void SetAmbientHeatSimulation(bool on);
    void SetNewtonianGravity(bool on);
    void SetWaterEqualisation(bool on);
    void SetAirMode(int mode);
    void SetGravityMode(int mode);
    void SetEdgeMode(int mode);
    // Scale 2 only where the largest size holds twice the screen in both directions; elsewhere an
    // error box says so and the scale goes back to 1.
    void SetScale(bool large);
    void SetFullscreen(bool on);
    void SetFastQuit(bool on);
    void SetShowAvatars(bool on);
    // Kept, clamped to the limit, until the screen closes.
    void Set3DDepth(int depth);
    // Pops the view when it is on top, applies the depth and the cursor that goes with it, tells the
    // callback and marks the controller exited.
    void Close();

    bool HasExited = false;

private:
    GameModel* gModel;
    OptionsView* view;
    OptionsModel* model;
    ControllerCallback* callback;
    int depth3d;
};
