/*
 * Turns key presses into game actions. OnKeyDown offers a key to the placing handler first while a
 * save is being placed, then to the binding table, and treats digits as render presets. The
 * table's actions call either the controller directly or the small methods below it, which handle
 * the cases that depend on view state, such as an active stroke, a selection or the magnifier.
 * Modifier keys have no table row and go to the Shift, Ctrl and Alt methods on press and release.
 */
#include "client/Client.h"
#include "client/SaveFile.h"
#include "platform/MathHelpers.h"
#include "render/field/Renderer.h"
#include "screens/dialogs/ConfirmDialogueCallback.h"
#include "screens/dialogs/ConfirmPrompt.h"
#include "screens/dialogs/ErrorMessage.h"
#include "screens/game/GameController.h"
#include "screens/game/GameModel.h"
#include "screens/game/GameView.h"
#include "screens/game/tools/Tool.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/WindowManager.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kIntroGivesWay = 50;
// A far longer time than the 50 steps left to an intro that has been interrupted.
constexpr int kIntroAgain = 8047;
// The two replace values are separate bits, so both can be on at once, giving 3.
constexpr int kReplaceMode = 1;
constexpr int kSpecificDelete = 2;
// Lies beyond what a single digit can select; OnKeyDown maps Shift+1 to it.
constexpr int kDebugPreset = 10;
} // namespace

void GameView::OnKeyDown(int key, uint16_t, bool shift, bool ctrl, bool alt)
{
    // A press cuts the intro down to its fade-out. This happens before the table runs, so the help
    // key still finds a timer other than 0 and closes the intro at once.
    if (introTimer > kIntroGivesWay)
        introTimer = kIntroGivesWay;
    // While placing, R and the arrow keys act on the save and stop here. Other keys carry on to
    // the table, so pausing, for example, still works.
    if (selectMode == PlaceSave && HandlePlacingKey(key, shift, ctrl))
        return;
    HandleTableKey(key, shift, ctrl, alt);
    if (key >= '0' && key <= '9')
    {
        // '7' - '0' gives preset 7. Shift+1 gives 10, but only with the debug HUD shown; otherwise
        // it is preset 1.
        const int preset = shift && key == '1' && debugHudShown ? kDebugPreset : key - '0';
        controller->ApplyRenderPreset(preset);
    }
}

// Returns true when the key was used, which tells OnKeyDown to skip the table and the presets.
bool GameView::HandlePlacingKey(int key, bool shift, bool ctrl)
{
    switch (key)
    {
    case 'r':
        // Ctrl+Shift negates y, a vertical flip; Shift negates x, a mirror image. Anything else,
        // including Ctrl alone, is a quarter turn, so Ctrl+R does not reload the simulation during
        // placing.
        if (ctrl && shift)
            controller->TransformPlacedSave(Mat2Make(1, 0, 0, -1));
        else if (shift)
            controller->TransformPlacedSave(Mat2Make(-1, 0, 0, 1));
        else
            controller->TransformPlacedSave(Mat2Make(0, 1, -1, 0));
        break;
    case ui::Key::Up:
        // Y grows downwards, so moving up is -1. Each press moves the save by one unit of
        // MovePlacedSave.
        controller->MovePlacedSave({0, -1});
        break;
    case ui::Key::Down:
        controller->MovePlacedSave({0, 1});
        break;
    case ui::Key::Right:
        controller->MovePlacedSave({1, 0});
        break;
    case ui::Key::Left:
        controller->MovePlacedSave({-1, 0});
        break;
    default:
        return false;
    }
    return true;
}

// The first row whose key and Ctrl column fit the press runs; a key without one is looked at as a
// modifier. The digits choose render presets after the table (OnKeyDown).
const GameView::KeyBinding GameView::kKeyBindings[] = {
    {ui::Key::Tab, Ctrl::Either, [](GameView& v, KeyPress) { v.controller->CycleBrush(); }},
    {ui::Key::Escape, Ctrl::Either, [](GameView& v, KeyPress) { v.ExitPrompt(); }},
    {'q', Ctrl::Either, [](GameView& v, KeyPress) { v.ExitPrompt(); }},
    {ui::Key::Space, Ctrl::Either, [](GameView& v, KeyPress) { v.controller->TogglePaused(); }},
    {';', Ctrl::Free, [](GameView& v, KeyPress) { v.ToggleReplaceFlag(kReplaceMode); }},
    {';', Ctrl::Held, [](GameView& v, KeyPress) { v.ToggleReplaceFlag(kSpecificDelete); }},
    {ui::Key::Delete, Ctrl::Either, [](GameView& v, KeyPress) { v.ToggleReplaceFlag(kSpecificDelete); }},
    {ui::Key::Insert, Ctrl::Either, [](GameView& v, KeyPress) { v.ToggleReplaceFlag(kReplaceMode); }},
    {'=', Ctrl::Free, [](GameView& v, KeyPress) { v.controller->ClearAir(); }},
    {'=', Ctrl::Held, [](GameView& v, KeyPress) { v.controller->ClearAllSparks(); }},
    {'[', Ctrl::Either, [](GameView& v, KeyPress press) { v.ResizeBrushOrMagnifier(-1, press.alt); }},
    {']', Ctrl::Either, [](GameView& v, KeyPress press) { v.ResizeBrushOrMagnifier(1, press.alt); }},
    {ui::Key::Backquote, Ctrl::Either, [](GameView& v, KeyPress) { v.controller->OpenConsole(); }},
    {'b', Ctrl::Held, [](GameView& v, KeyPress) { v.controller->ToggleDecorations(); }},
    {'b', Ctrl::Free, [](GameView& v, KeyPress) { v.ToggleDecorationMenu(); }},
    {'c', Ctrl::Held,
     [](GameView& v, KeyPress) {
         // Copy has a row for Ctrl only; a plain C matches nothing in the table.
         v.BeginAreaSelection(SelectCopy, "Click-and-drag to specify an area to copy (right click = cancel)");
     }},
    {'e', Ctrl::Either, [](GameView& v, KeyPress) { v.controller->OpenElementSearch(); }},
    {'f', Ctrl::Held, [](GameView& v, KeyPress) { v.FindLeftElement(); }},
    {'f', Ctrl::Free, [](GameView& v, KeyPress) { v.controller->StepOneFrame(); }},
    {'g', Ctrl::Held, [](GameView& v, KeyPress) { v.controller->ToggleGravityGrid(); }},
    {'g', Ctrl::Free, [](GameView& v, KeyPress press) { v.controller->CycleGridSize(press.shift ? -1 : 1); }},
    {'h', Ctrl::Free, [](GameView& v, KeyPress) { v.hudShown = !v.hudShown; }},
    {'h', Ctrl::Held, [](GameView& v, KeyPress) { v.ToggleIntro(); }},
    {ui::Key::F1, Ctrl::Either, [](GameView& v, KeyPress) { v.ToggleIntro(); }},
    {'i', Ctrl::Held, [](GameView& v, KeyPress) { v.controller->Install(); }},
    {'i', Ctrl::Free, [](GameView& v, KeyPress) { v.controller->InvertAir(); }},
    {'k', Ctrl::Either, [](GameView& v, KeyPress) { v.OpenStampBrowser(); }},
    {'l', Ctrl::Either, [](GameView& v, KeyPress) { v.LoadNewestStamp(); }},
    {'n', Ctrl::Either, [](GameView& v, KeyPress) { v.controller->ToggleNewtonianGravity(); }},
    {'p', Ctrl::Either, [](GameView& v, KeyPress) { v.RequestScreenshot(); }},
    {ui::Key::F2, Ctrl::Either, [](GameView& v, KeyPress) { v.RequestScreenshot(); }},
    {'r', Ctrl::Held, [](GameView& v, KeyPress) { v.controller->ReloadSimulation(); }},
    {'r', Ctrl::Free, [](GameView& v, KeyPress) { v.Record(); }},
    {ui::Key::F5, Ctrl::Either, [](GameView& v, KeyPress) { v.controller->ReloadSimulation(); }},
    {'u', Ctrl::Either, [](GameView& v, KeyPress) { v.controller->ToggleAmbientHeat(); }},
    {'v', Ctrl::Held, [](GameView& v, KeyPress) { v.PasteAtPointer(); }},
    {'x', Ctrl::Held,
     [](GameView& v, KeyPress)
     {
         // Cutting uses the same selection call as copying; the mode passed in is what tells them
         // apart.
         v.BeginAreaSelection(SelectCut,
                              "Click-and-drag to specify an area to copy then cut (right click = cancel)");
     }},
    {'y', Ctrl::Either, [](GameView& v, KeyPress) { v.controller->CycleAirMode(); }},
    {'z', Ctrl::Held, [](GameView& v, KeyPress) { v.UndoOrShowMagnifier(); }},
    {'z', Ctrl::Free, [](GameView& v, KeyPress) { v.ShowMagnifier(); }},
    {ui::Key::F3, Ctrl::Either, [](GameView& v, KeyPress) { v.SetDebugHudShown(!v.debugHudShown); }},
};

// The search stops at the first fitting row, so order matters if two rows could match the same
// press. Rows for one key with Free and Held exclude each other. Modifier keys are tested after
// the loop because no row names them.
void GameView::HandleTableKey(int key, bool shift, bool ctrl, bool alt)
{
    const Ctrl held = ctrl ? Ctrl::Held : Ctrl::Free;
    for (const KeyBinding& binding : kKeyBindings)
    {
        if (binding.key == key && (binding.ctrl == Ctrl::Either || binding.ctrl == held))
        {
            binding.action(*this, {shift, ctrl, alt});
            return;
        }
    }
    if (ui::Key::IsShift(key))
        ShiftPressed();
    else if (ui::Key::IsCtrl(key))
        CtrlPressed();
    else if (ui::Key::IsAlt(key))
        AltPressed();
}

void GameView::ToggleReplaceFlag(int flag)
{
    // The exclusive or flips one bit and leaves the other: flags 1 with flag 2 give 3, and a
    // second press gives 1 again.
    controller->SetReplaceFlags(controller->GetReplaceFlags() ^ flag);
}

void GameView::ResizeBrushOrMagnifier(int step, bool alt)
{
    // While the magnifier follows the mouse, the bracket keys change the size of its source area
    // instead of the brush. Alt turns the second argument off in both cases.
    if (IsZoomFollowingMouse())
        controller->ChangeZoomSourceSize(step, !alt);
    else
        controller->ChangeBrushRadius(step, !alt, shiftHeld, ctrlHeld);
}

// The colour bar is up while the decoration menu is shown: the key goes back to the last tool menu.
void GameView::ToggleDecorationMenu()
{
    // The button's parent window serves as the record of whether the menu is open, so there is no
    // separate flag to keep in step.
    if (colourPickerButton->GetParentWindow() == this)
    {
        controller->SelectMenu(lastToolMenu);
        return;
    }
    // Opening the menu also shows decorations and pauses the game; the branch above undoes neither
    // of these itself.
    controller->SetDecorationsShown(true);
    controller->SetPaused(true);
    controller->SelectMenu(GameModel::kDecorationMenu);
}

void GameView::ToggleIntro()
{
    introTimer = introTimer != 0 ? 0 : kIntroAgain;
}

void GameView::OpenStampBrowser()
{
    // Any selection or placing in progress is dropped first. The -1 corners are the mark for "not
    // set" that the drawing code tests.
    selectMode = SelectNone;
    selectionStart = selectionEnd = {-1, -1};
    controller->OpenStampBrowser();
}

void GameView::PasteAtPointer()
{
    // Placing starts only if the controller reports that there was something to paste.
    if (controller->PasteClipboard())
        StartPlacingAtPointer();
}

void GameView::UndoOrShowMagnifier()
{
    // During a stroke Ctrl+Z must not undo, so it acts like a plain Z, and ShowMagnifier then ends
    // the stroke.
    if (strokeActive)
        ShowMagnifier();
    else
        controller->Undo();
}

// A selection being dragged keeps the magnifier away; a stroke being drawn ends.
void GameView::ShowMagnifier()
{
    if (selectMode != SelectNone && strokeActive)
        return;
    strokeActive = false;
    // An unpinned magnifier disappears when Z is released; see OnKeyUp.
    magnifierPinned = false;
    controller->SetZoomEnabled(true);
}

void GameView::OnKeyUp(int key, uint16_t, bool, bool, bool alt)
{
    if (key == 'z')
    {
        // Holding Alt while letting go of Z leaves the magnifier open, as does a pinned one.
        if (!magnifierPinned && !alt)
            controller->SetZoomEnabled(false);
    }
    else if (ui::Key::IsShift(key))
        ShiftReleased();
    else if (ui::Key::IsCtrl(key))
        CtrlReleased();
    else if (ui::Key::IsAlt(key))
        AltReleased();
}

// Works as a switch for the element in the left slot. With tool id 20, the first press stores 20,
// and the second finds it already there and stores 0. An empty slot, or a tool whose identifier
// lacks "_PT_", also clears the spotlight.
void GameView::FindLeftElement()
{
    Renderer* target = controller->Model()->GetRenderer();
    const Tool* left = controller->GetActiveTool(GameController::kLeftSlot);
    if (left && left->GetIdentifier().find("_PT_") != std::string::npos &&
        target->spotlightElement != left->toolId)
        target->spotlightElement = left->toolId % 256;
    else
        target->spotlightElement = 0;
}

void GameView::LoadNewestStamp()
{
    // Asks for a single id from the start of the list. With no stamps at all the browser opens
    // instead.
    const std::vector<std::string> newest = client.StampIds(0, 1);
    if (newest.empty())
    {
        OpenStampBrowser();
        return;
    }
    std::unique_ptr<SaveFile> stamp(client.LoadStamp(newest.front()));
    // Two failures end here before anything is placed: a load error, whose own text is shown, and
    // a stamp without a save, which gets a fixed text.
    if (!stamp->GetLoadError().empty() || !stamp->GetGameSave())
    {
        const std::string error =
            stamp->GetLoadError().empty() ? "The stamp holds no save" : stamp->GetLoadError();
        new ErrorMessage("Error loading stamp", error, nullptr);
        return;
    }
    controller->PlaceStamp(stamp->GetGameSave());
    // Comes after PlaceStamp, so the controller has the save before the view starts placing it.
    StartPlacingAtPointer();
}

// Stopping takes effect at once, while starting waits for the prompt. The flag is read by
// WriteCaptures on each drawn frame, and frameCounter is not reset here, so a second recording
// continues the numbering.
void GameView::Record()
{
    class RecordingConfirmation : public ConfirmDialogueCallback
    {
    public:
        // The callback holds a plain pointer, so the view has to outlive the prompt.
        explicit RecordingConfirmation(GameView* view) : view(view) {}
        void DialogueClosed(PromptResult result) override
        {
            // Any other answer leaves recording off.
            if (result == PromptResult::Okay)
                view->recording = true;
        }
        GameView* view;
    };
    if (recording)
    {
        recording = false;
        return;
    }
    new ConfirmPrompt(
        "Recording",
        "You're about to start recording all drawn frames. This may use a load of hard disk space.",
        new RecordingConfirmation(this));
}

// Shared by Escape and Q. The method itself only opens the prompt; the game quits from the
// callback, and only on Okay.
void GameView::ExitPrompt()
{
    class ExitConfirmation : public ConfirmDialogueCallback
    {
    public:
        void DialogueClosed(PromptResult result) override
        {
            if (result == PromptResult::Okay)
                ui::WindowManager::Instance().Quit();
        }
    };
    new ConfirmPrompt("You are about to quit", "Are you sure you want to exit the game?",
                      new ExitConfirmation);
}
