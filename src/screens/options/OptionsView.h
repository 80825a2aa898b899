#pragma once

#include <string>

#include "toolkit/DropDown.h"
#include "toolkit/Window.h"

class OptionsController;
class OptionsModel;
namespace ui
{
class Checkbox;
class Label;
class Textbox;
} // namespace ui

// The window of the simulation options: check boxes for the simulation options, drop-downs for the air,
// gravity and edge modes, check boxes for the display settings, the 3-D depth box, the data folder
// button and OK. Every change goes to the controller; the model tells it what to show.
class OptionsView : public ui::Window
{
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 348;

    OptionsView();

    void AttachController(OptionsController* controller) { c = controller; }
    // Shows every setting from the model's getters without running any action; the depth box keeps
    // what it shows.
    void NotifySettingsChanged(OptionsModel* model);

protected:
    void OnDraw() override;
    // Escape and a click beside the window close the screen like OK.
    void OnCancelRequested(int method) override;

private:
    OptionsController* c = nullptr;
    ui::Checkbox* heatSimulation;
    ui::Checkbox* ambientHeatSimulation;
    ui::Checkbox* newtonianGravity;
    ui::Checkbox* waterEqualisation;
    ui::DropDown* airMode;
    ui::DropDown* gravityMode;
    ui::DropDown* edgeMode;
    ui::Checkbox* scale;
    ui::Checkbox* fullscreen;
    ui::Checkbox* fastQuit;
    ui::Checkbox* showAvatars;
    ui::Textbox* depthTextbox;

    ui::Label* AddNote(ui::Vec2i position, int width, const std::string& text);
    ui::Checkbox* AddSimulationOption(int y, const std::string& text, const std::string& note,
                                      void (OptionsController::*setter)(bool));
    ui::Checkbox* AddDisplaySetting(int y, const std::string& text, const std::string& note,
                                    void (OptionsController::*setter)(bool));
    ui::DropDown* AddModeChoice(int y, const std::string& text, const ui::DropDown::Option* options,
                                int count, void (OptionsController::*setter)(int));
};
