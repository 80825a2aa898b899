#pragma once

#include <vector>

class GameModel;
class OptionsView;
class Simulation;

// The settings of the options screen where they live: the running simulation, the game model, the
// window manager and the client's preferences. It keeps no state of its own; every setter writes the
// setting home, stores its preference where it has one, and has every view show all settings again.
// Main thread only.
class OptionsModel
{
public:
    // The game model is borrowed and outlives this model.
    explicit OptionsModel(GameModel* gameModel);
    virtual ~OptionsModel() = default;
    OptionsModel(const OptionsModel&) = delete;
    OptionsModel& operator=(const OptionsModel&) = delete;

    // Appends the view (not owned) and has it show the settings at once.
    void AttachView(OptionsView* view);

    bool GetHeatSimulation() const;
    void SetHeatSimulation(bool on);
    bool GetAmbientHeatSimulation() const;
    void SetAmbientHeatSimulation(bool on);
    // On while the gravity worker runs; turning it on when it runs restarts the worker.
    bool GetNewtonianGravity() const;
    void SetNewtonianGravity(bool on);
    bool GetWaterEqualisation() const;
    void SetWaterEqualisation(bool on);
    // Modes outside their range are clamped to it before they reach the simulation.
    int GetAirMode() const;
    void SetAirMode(int mode);
    int GetGravityMode() const;
    void SetGravityMode(int mode);
    int GetEdgeMode() const;
    void SetEdgeMode(int mode);
    // Scale 2 when on; the preference "Scale" follows as 1 or 2.
    bool GetScale() const;
    void SetScale(bool large);
    bool GetFullscreen() const;
    void SetFullscreen(bool on);
    bool GetFastQuit() const;
    void SetFastQuit(bool on);
    bool GetShowAvatars() const;
    void SetShowAvatars(bool on);

private:
    GameModel* gModel;
    Simulation* sim;
    std::vector<OptionsView*> observers;

    void notifySettingsChanged();
};
