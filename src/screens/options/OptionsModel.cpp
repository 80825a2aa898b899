/*
 * Reads and writes each option where it is in force. Field options go through the simulation's
 * ChangeOptions, Newtonian gravity starts or stops its worker, the edge mode goes through the game
 * model, and most display options set both the window manager and a client preference. The
 * notification must follow the write in every setter, because the views read all values back
 * through the getters.
 */
#include "screens/options/OptionsModel.h"

#include <algorithm>

#include "client/Client.h"
#include "physics/Simulation.h"
#include "physics/air/Air.h"
#include "physics/air/NewtonianGravity.h"
#include "screens/game/GameModel.h"
#include "screens/options/OptionsView.h"
#include "toolkit/WindowManager.h"

OptionsModel::OptionsModel(GameModel* gameModel) : gModel(gameModel), sim(gameModel->GetSimulation()) {}

void OptionsModel::AttachView(OptionsView* view)
{
    observers.push_back(view);
    view->NotifySettingsChanged(this);
}

void OptionsModel::notifySettingsChanged()
{
    for (OptionsView* view : observers)
        view->NotifySettingsChanged(this);
}

bool OptionsModel::GetHeatSimulation() const
{
    // The simulation stores the opposite sense, legacy heat, so "on" is a zero here and a negated
    // flag in the setter.
    return sim->legacyEnable == 0;
}

void OptionsModel::SetHeatSimulation(bool on)
{
    sim->ChangeOptions([on](FieldOptions& options) { options.legacyHeat = !on; });
    notifySettingsChanged();
}

bool OptionsModel::GetAmbientHeatSimulation() const
{
    return sim->ambientHeatEnable != 0;
}

void OptionsModel::SetAmbientHeatSimulation(bool on)
{
    sim->ChangeOptions([on](FieldOptions& options) { options.ambientHeat = on; });
    notifySettingsChanged();
}

bool OptionsModel::GetNewtonianGravity() const
{
    return sim->gravity->running != 0;
}

void OptionsModel::SetNewtonianGravity(bool on)
{
    // No field option stands behind this one: the worker's running flag is the setting, and the
    // getter reads it back.
    if (on)
        sim->gravity->Start();
    else
        sim->gravity->Stop();
    notifySettingsChanged();
}

bool OptionsModel::GetWaterEqualisation() const
{
    return sim->waterEqualisation != 0;
}

void OptionsModel::SetWaterEqualisation(bool on)
{
    sim->ChangeOptions([on](FieldOptions& options) { options.waterEqualisation = on; });
    notifySettingsChanged();
}

int OptionsModel::GetAirMode() const
{
    return sim->air->airMode;
}

void OptionsModel::SetAirMode(int mode)
{
    // std::clamp needs its lower bound first, so kAirOn must stay the smaller of the two
    // constants.
    sim->ChangeOptions([mode](FieldOptions& options)
                       { options.airMode = std::clamp(mode, Air::kAirOn, Air::kAirFrozen); });
    notifySettingsChanged();
}

int OptionsModel::GetGravityMode() const
{
    return sim->gravityMode;
}

void OptionsModel::SetGravityMode(int mode)
{
    // A number outside the range ends at the nearer bound, so a mode added beyond kLastGravityMode
    // is cut off until that constant moves with it.
    sim->ChangeOptions([mode](FieldOptions& options)
                       { options.gravityMode = std::clamp(mode, kVerticalGravity, kLastGravityMode); });
    notifySettingsChanged();
}

int OptionsModel::GetEdgeMode() const
{
    return sim->edgeMode;
}

void OptionsModel::SetEdgeMode(int mode)
{
    // The casts give std::clamp three ints, as it takes one type for all its arguments. The change
    // goes through the game model, although the getter reads the mode from the simulation.
    gModel->SetEdgeMode(std::clamp(mode, static_cast<int>(EdgeVoid), static_cast<int>(EdgeLoop)));
    notifySettingsChanged();
}

bool OptionsModel::GetScale() const
{
    // A factor other than 2 counts as off.
    return ui::WindowManager::Instance().Scale == 2;
}

void OptionsModel::SetScale(bool large)
{
    const int scale = large ? 2 : 1;
    ui::WindowManager::Instance().Scale = scale;
    gModel->GetClient().StorePref("Scale", scale);
    notifySettingsChanged();
}

bool OptionsModel::GetFullscreen() const
{
    return ui::WindowManager::Instance().Fullscreen;
}

void OptionsModel::SetFullscreen(bool on)
{
    ui::WindowManager::Instance().Fullscreen = on;
    gModel->GetClient().StorePref("Fullscreen", on);
    notifySettingsChanged();
}

bool OptionsModel::GetFastQuit() const
{
    return ui::WindowManager::Instance().FastQuit;
}

void OptionsModel::SetFastQuit(bool on)
{
    ui::WindowManager::Instance().FastQuit = on;
    gModel->GetClient().StorePref("FastQuit", on);
    notifySettingsChanged();
}

bool OptionsModel::GetShowAvatars() const
{
    // The preference is the only home of this setting; with none stored, avatars are on.
    return gModel->GetClient().PrefBool("ShowAvatars", true);
}

void OptionsModel::SetShowAvatars(bool on)
{
    gModel->GetClient().StorePref("ShowAvatars", on);
    notifySettingsChanged();
}
