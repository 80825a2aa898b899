/*
 * Builds the options window from rows of check boxes, drop-downs and notes, and ties each control
 * to one controller setter. A change runs from the control's action through the controller to the
 * model, which then calls NotifySettingsChanged, and that overwrites every check box and drop-down
 * with the model's values. The 3-D depth stays outside this loop: its text box is filled once here
 * and reports to the controller, which holds the number until the screen closes. The actions look
 * up the controller only when they fire, because it is attached after the constructor has run.
 */
#include "screens/options/OptionsView.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#include "client/Client.h"
#include "physics/EdgeMode.h"
#include "platform/SystemServices.h"
#include "platform/TextHelpers.h"
#include "render/Canvas.h"
#include "render/TextEscape.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsModel.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/Checkbox.h"
#include "toolkit/CheckboxAction.h"
#include "toolkit/DropDownAction.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kRowHeight = 16;
constexpr int kBoxX = 8;
constexpr int kNoteX = 24;
constexpr int kDropDownWidth = 80;
// The grey note of a display setting starts this far after its check box's text.
constexpr int kDisplayNoteGap = 20;

// The escape works in the middle of a text too: a simulation option's own label uses it to turn
// just its "Introduced in" part grey.
const std::string kGrey = std::string(1, TextEscape::PresetColour) + "g";

// The numbers tie the three tables to the model: a choice sends its number to the setter, and a
// refresh selects the entry with the number the getter returns. The order of the entries is only
// the order in which they are listed.
const ui::DropDown::Option kAirModes[] = {
    {"On", 0}, {"Pressure off", 1}, {"Velocity off", 2}, {"Off", 3}, {"No Update", 4},
};
const ui::DropDown::Option kGravityModes[] = {{"Vertical", 0}, {"Off", 1}, {"Radial", 2}};
const ui::DropDown::Option kEdgeModes[] = {{"Void", EdgeVoid}, {"Solid", EdgeSolid}, {"Loop", EdgeLoop}};

// A check box reports its new state to one setter of the controller.
class ToggleAction : public ui::CheckboxAction
{
public:
    using Setter = void (OptionsController::*)(bool);
    // Takes the view's pointer by reference, not its value: the actions are made in the view's
    // constructor, before a controller is attached, and a copy would keep that early value for
    // good. The reference points into the view, so the action must not fire after the view is
    // gone.
    ToggleAction(OptionsController*& controller, Setter setter) : controller(controller), setter(setter) {}
    void OnToggled(ui::Checkbox* box) override { (controller->*setter)(box->Checked); }

private:
    OptionsController*& controller;
    Setter setter;
};

// A drop-down reports the chosen option's value to one setter of the controller.
class ChoiceAction : public ui::DropDownAction
{
public:
    using Setter = void (OptionsController::*)(int);
    // Holds a reference to the view's pointer for the same reason as ToggleAction.
    ChoiceAction(OptionsController*& controller, Setter setter) : controller(controller), setter(setter) {}
    void OnOptionChosen(ui::DropDown*, std::pair<std::string, int> option) override
    {
        (controller->*setter)(option.second);
    }

private:
    OptionsController*& controller;
    Setter setter;
};

std::string CurrentFolder()
{
    // With an error code the call reports failure here instead of throwing out of a click handler;
    // a failure, such as a working folder that has been deleted, becomes the empty string.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}
} // namespace

OptionsView::OptionsView() : ui::Window(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, kHeight))
{
    class DepthAction : public ui::TextboxAction
    {
    public:
        explicit DepthAction(OptionsView* view) : view(view) {}
        // Runs at every change of the text, so half-typed numbers arrive as well: typing 120 sends
        // 1, 12 and 120. Nothing is applied until the screen closes, so only the last one counts.
        // The controller clamps its copy but not the text, so 700 stays in the box while 629 is
        // held.
        void OnTextChanged(ui::Textbox* box) override { view->c->Set3DDepth(ParseInt(box->GetText())); }

    private:
        OptionsView* view;
    };
    class DataFolderAction : public ui::ButtonAction
    {
    public:
        void OnClicked(ui::Button*) override
        {
            // The opener's answer changes nothing here: a desktop without a file manager shows nothing.
            const std::string folder = CurrentFolder();
            // Empty means the working folder could not be found out, and then the button does
            // nothing.
            if (!folder.empty())
                sys::OpenFolder(folder);
        }
    };
    class CloseAction : public ui::ButtonAction
    {
    public:
        explicit CloseAction(OptionsView* view) : view(view) {}
        void OnClicked(ui::Button*) override { view->c->Close(); }

    private:
        OptionsView* view;
    };

    // The title is an ordinary note with its height and colour changed afterwards, which is why
    // AddNote returns the label.
    ui::Label* title = AddNote(ui::Vec2i(4, 5), kWidth - 8, "Simulation Options");
    title->Size.Y = 14;
    title->TextColour = ui::Palette::Lavender;

    // The four simulation options stand 30 apart, room for a box at y and its note at y + 14: the
    // first pair is at 23 and 37, the next box at 53.
    heatSimulation =
        AddSimulationOption(23, "Heat simulation " + kGrey + "Introduced in version 34",
                            "Can cause odd behaviour when disabled", &OptionsController::SetHeatSimulation);
    ambientHeatSimulation = AddSimulationOption(
        53, "Ambient heat simulation " + kGrey + "Introduced in version 50",
        "Can cause odd / broken behaviour with many saves", &OptionsController::SetAmbientHeatSimulation);
    newtonianGravity = AddSimulationOption(83, "Newtonian gravity " + kGrey + "Introduced in version 48",
                                           "May cause poor performance on older computers",
                                           &OptionsController::SetNewtonianGravity);
    waterEqualisation = AddSimulationOption(113, "Water equalisation " + kGrey + "Introduced in version 61",
                                            "May cause poor performance with a lot of water",
                                            &OptionsController::SetWaterEqualisation);

    // One-line rows stand 20 apart, 16 for the control and 4 between. The count is passed along
    // because the table becomes a plain pointer in the call.
    airMode = AddModeChoice(146, "Air Simulation Mode", kAirModes, static_cast<int>(std::size(kAirModes)),
                            &OptionsController::SetAirMode);
    gravityMode =
        AddModeChoice(166, "Gravity Simulation Mode", kGravityModes,
                      static_cast<int>(std::size(kGravityModes)), &OptionsController::SetGravityMode);
    edgeMode = AddModeChoice(186, "Edge Mode", kEdgeModes, static_cast<int>(std::size(kEdgeModes)),
                             &OptionsController::SetEdgeMode);

    // OnDraw places the separator line relative to this row, so it must stay the first of the
    // display settings.
    scale = AddDisplaySetting(210, "Large screen", "- Double window size for larger screens",
                              &OptionsController::SetScale);
    fullscreen =
        AddDisplaySetting(230, "Fullscreen", "- Fill the entire screen", &OptionsController::SetFullscreen);
    fastQuit = AddDisplaySetting(250, "Fast Quit", "- Always exit completely when hitting close",
                                 &OptionsController::SetFastQuit);
    showAvatars = AddDisplaySetting(270, "Show Avatars", "- Disable if you have a slow connection",
                                    &OptionsController::SetShowAvatars);

    // Filled from the window manager, since the model has no depth; later refreshes leave this box
    // alone.
    depthTextbox = new ui::Textbox(ui::Vec2i(kBoxX, kHeight - 58), ui::Vec2i(25, kRowHeight),
                                   FormatInt(ui::WindowManager::Instance().Depth3d), "");
    depthTextbox->SetInputKind(ui::Textbox::InputSignedNumber);
    depthTextbox->SetAction(new DepthAction(this));
    AddComponent(depthTextbox);
    // The note starts 3 past the box, at 8 + 25 + 3 = 36, and follows when the box is moved or
    // widened.
    AddNote(ui::Vec2i(depthTextbox->Position.X + depthTextbox->Size.X + 3, depthTextbox->Position.Y),
            kWidth - 28, kGrey + "- Change the depth of the 3D anaglyph effect");

    auto* dataFolder =
        new ui::Button(ui::Vec2i(kBoxX, kHeight - 38), ui::Vec2i(90, kRowHeight), "Open Data Folder", "");
    dataFolder->SetAction(new DataFolderAction());
    AddComponent(dataFolder);
    AddNote(ui::Vec2i(dataFolder->Position.X + dataFolder->Size.X + 3, dataFolder->Position.Y), kWidth - 28,
            kGrey + "- Open the data and preferences folder");

    auto* ok = new ui::Button(ui::Vec2i(0, kHeight - kRowHeight), ui::Vec2i(kWidth, kRowHeight), "OK", "");
    ok->SetAction(new CloseAction(this));
    AddComponent(ok);
    // One button serves for both confirming and cancelling: there is nothing to take back, since
    // the other settings are in force already and the depth is applied on each way out through
    // Close.
    ConfirmButton = ok;
    CancelButton = ok;
}

ui::Label* OptionsView::AddNote(ui::Vec2i position, int width, const std::string& text)
{
    auto* label = new ui::Label(position, ui::Vec2i(width, kRowHeight), text);
    label->Look.HorizontalPlacement = ui::Style::HLeft;
    label->Look.VerticalPlacement = ui::Style::VMiddle;
    AddComponent(label);
    return label;
}

// The setter is a pointer to a controller method, so a new option needs only a call of this
// helper, a getter in the model and a line in NotifySettingsChanged. The note is indented to
// kNoteX, 16 further right than the box.
ui::Checkbox* OptionsView::AddSimulationOption(int y, const std::string& text, const std::string& note,
                                               void (OptionsController::*setter)(bool))
{
    auto* box = new ui::Checkbox(ui::Vec2i(kBoxX, y), ui::Vec2i(kWidth - 6, kRowHeight), text, "");
    box->SetAction(new ToggleAction(c, setter));
    AddComponent(box);
    AddNote(ui::Vec2i(kNoteX, y + 14), kWidth - 28, kGrey + note);
    return box;
}

ui::Checkbox* OptionsView::AddDisplaySetting(int y, const std::string& text, const std::string& note,
                                             void (OptionsController::*setter)(bool))
{
    // The note stands on the same line as the box, so its start depends on the measured text: a
    // text 60 wide puts it at 8 + 60 + 20 = 88.
    AddNote(ui::Vec2i(kBoxX + Canvas::MeasureText(text) + kDisplayNoteGap, y), kWidth - 28, kGrey + note);
    auto* box = new ui::Checkbox(ui::Vec2i(kBoxX, y), ui::Vec2i(kWidth - 6, kRowHeight), text, "");
    box->SetAction(new ToggleAction(c, setter));
    AddComponent(box);
    return box;
}

ui::DropDown* OptionsView::AddModeChoice(int y, const std::string& text, const ui::DropDown::Option* options,
                                         int count, void (OptionsController::*setter)(int))
{
    // The drop-down ends 8 short of the window's right edge, as 88 - 80 = 8. Its label starts at 8
    // and is kWidth - 96 wide, so it ends at kWidth - 88, just where the drop-down begins; the two
    // numbers must change together.
    auto* choice = new ui::DropDown(ui::Vec2i(kWidth - 88, y), ui::Vec2i(kDropDownWidth, kRowHeight));
    for (int i = 0; i < count; ++i)
        choice->AddOption(options[i]);
    choice->Action = new ChoiceAction(c, setter);
    AddComponent(choice);
    AddNote(ui::Vec2i(kBoxX, y), kWidth - 96, text);
    return choice;
}

void OptionsView::NotifySettingsChanged(OptionsModel* model)
{
    // The first call comes from AttachView, before the controller is attached, so this method may
    // read only the model. It sets all the controls whatever changed, which also puts back a box
    // whose change was refused, such as a scale too large for the screen.
    heatSimulation->Checked = model->GetHeatSimulation();
    ambientHeatSimulation->Checked = model->GetAmbientHeatSimulation();
    newtonianGravity->Checked = model->GetNewtonianGravity();
    waterEqualisation->Checked = model->GetWaterEqualisation();
    airMode->SelectOptionByValue(model->GetAirMode());
    gravityMode->SelectOptionByValue(model->GetGravityMode());
    edgeMode->SelectOptionByValue(model->GetEdgeMode());
    scale->Checked = model->GetScale();
    fullscreen->Checked = model->GetFullscreen();
    fastQuit->Checked = model->GetFastQuit();
    showAvatars->Checked = model->GetShowAvatars();
}

void OptionsView::OnDraw()
{
    Canvas* canvas = ui::WindowManager::Instance().Screen;
    canvas->EraseRectangle(Position.X - 2, Position.Y - 2, Size.X + 3, Size.Y + 3);
    canvas->StrokeRectangle(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
    // Taken from the first display setting, 4 above it: with that row at 210 the line lies 206
    // below the window's top, between the edge mode row, which ends at 186 + 16 = 202, and the
    // display settings.
    const int separatorY = Position.Y + scale->Position.Y - 4;
    canvas->StrokeLine(Position.X + 1, separatorY, Position.X + Size.X - 1, separatorY, 255, 255, 255, 180);
}

void OptionsView::OnCancelRequested(int)
{
    // Leaves the same way as the OK button, so a cancel request also applies the typed depth.
    c->Close();
}
