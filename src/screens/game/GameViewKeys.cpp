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
#include "screens/game/Tool.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/WindowManager.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kIntroGivesWay = 50;
constexpr int kIntroAgain = 8047;
constexpr int kReplaceMode = 1;
constexpr int kSpecificDelete = 2;
constexpr int kDebugPreset = 10;
} // namespace

void GameView::OnKeyDown(int key, uint16_t, bool shift, bool ctrl, bool alt)
{
    if (introTimer > kIntroGivesWay)
        introTimer = kIntroGivesWay;
    if (selectMode == PlaceSave && HandlePlacingKey(key, shift, ctrl))
        return;
    if (!HandleTableKey(key, shift, ctrl, alt))
        return;
    if (key >= '0' && key <= '9')
    {
        const int preset = shift && key == '1' && debugHudShown ? kDebugPreset : key - '0';
        controller->ApplyRenderPreset(preset);
    }
}

bool GameView::HandlePlacingKey(int key, bool shift, bool ctrl)
{
    switch (key)
    {
    case 'r':
        if (ctrl && shift)
            controller->TransformPlacedSave(Mat2Make(1, 0, 0, -1));
        else if (shift)
            controller->TransformPlacedSave(Mat2Make(-1, 0, 0, 1));
        else
            controller->TransformPlacedSave(Mat2Make(0, 1, -1, 0));
        break;
    case ui::Key::Up:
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

bool GameView::HandleTableKey(int key, bool shift, bool ctrl, bool alt)
{
    switch (key)
    {
    case ui::Key::Tab:
        controller->CycleBrush();
        break;
    case ui::Key::Escape:
    case 'q':
        ExitPrompt();
        break;
    case ui::Key::Space:
        controller->TogglePaused();
        break;
    case ';':
        controller->SetReplaceFlags(controller->GetReplaceFlags() ^ (ctrl ? kSpecificDelete : kReplaceMode));
        break;
    case ui::Key::Delete:
        controller->SetReplaceFlags(controller->GetReplaceFlags() ^ kSpecificDelete);
        break;
    case ui::Key::Insert:
        controller->SetReplaceFlags(controller->GetReplaceFlags() ^ kReplaceMode);
        break;
    case '=':
        if (ctrl)
            controller->ClearAllSparks();
        else
            controller->ClearAir();
        break;
    case '[':
    case ']':
    {
        const int step = key == '[' ? -1 : 1;
        if (IsZoomFollowingMouse())
            controller->ChangeZoomSourceSize(step, !alt);
        else
            controller->ChangeBrushRadius(step, !alt, shiftHeld, ctrlHeld);
        break;
    }
    case ui::Key::Backquote:
        controller->OpenConsole();
        break;
    case 'b':
        if (ctrl)
            controller->ToggleDecorations();
        else if (colourPickerButton->GetParentWindow() == this)
            controller->SelectMenu(lastToolMenu);
        else
        {
            controller->SetDecorationsShown(true);
            controller->SetPaused(true);
            controller->SelectMenu(GameModel::kDecorationMenu);
        }
        break;
    case 'c':
        if (ctrl)
            BeginAreaSelection(SelectCopy,
                               "Click-and-drag to specify an area to copy (right click = cancel)");
        break;
    case 'e':
        controller->OpenElementSearch();
        break;
    case 'f':
        if (ctrl)
            FindLeftElement();
        else
            controller->StepOneFrame();
        break;
    case 'g':
        if (ctrl)
            controller->ToggleGravityGrid();
        else
            controller->CycleGridSize(shift ? -1 : 1);
        return false;
    case 'h':
        if (!ctrl)
        {
            hudShown = !hudShown;
            break;
        }
        [[fallthrough]];
    case ui::Key::F1:
        introTimer = introTimer != 0 ? 0 : kIntroAgain;
        break;
    case 'i':
        if (ctrl)
            controller->Install();
        else
            controller->InvertAir();
        break;
    case 'k':
        selectMode = SelectNone;
        selectionStart = selectionEnd = {-1, -1};
        controller->OpenStampBrowser();
        break;
    case 'l':
        LoadNewestStamp();
        break;
    case 'n':
        controller->ToggleNewtonianGravity();
        break;
    case 'p':
    case ui::Key::F2:
        screenshotPending = true;
        break;
    case 'r':
        if (ctrl)
            controller->ReloadSimulation();
        else
            Record();
        break;
    case ui::Key::F5:
        controller->ReloadSimulation();
        break;
    case 'u':
        controller->ToggleAmbientHeat();
        break;
    case 'v':
        if (ctrl && controller->PasteClipboard())
            StartPlacingAtPointer();
        break;
    case 'x':
        if (ctrl)
            BeginAreaSelection(SelectCut,
                               "Click-and-drag to specify an area to copy then cut (right click = cancel)");
        break;
    case 'y':
        controller->CycleAirMode();
        break;
    case 'z':
        if (selectMode != SelectNone && strokeActive)
            break;
        if (ctrl && !strokeActive)
        {
            controller->Undo();
            break;
        }
        strokeActive = false;
        magnifierPinned = false;
        controller->SetZoomEnabled(true);
        break;
    case ui::Key::F3:
        SetDebugHudShown(!debugHudShown);
        break;
    default:
        if (ui::Key::IsShift(key))
            ShiftPressed();
        else if (ui::Key::IsCtrl(key))
            CtrlPressed();
        else if (ui::Key::IsAlt(key))
            AltPressed();
        break;
    }
    return true;
}

void GameView::OnKeyUp(int key, uint16_t, bool, bool, bool alt)
{
    if (key == 'z')
    {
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
    const std::vector<std::string> newest = client.StampIds(0, 1);
    if (newest.empty())
    {
        selectMode = SelectNone;
        selectionStart = selectionEnd = {-1, -1};
        controller->OpenStampBrowser();
        return;
    }
    std::unique_ptr<SaveFile> stamp(client.LoadStamp(newest.front()));
    if (!stamp->GetLoadError().empty() || !stamp->GetGameSave())
    {
        const std::string error =
            stamp->GetLoadError().empty() ? "The stamp holds no save" : stamp->GetLoadError();
        new ErrorMessage("Error loading stamp", error, nullptr);
        return;
    }
    controller->PlaceStamp(stamp->GetGameSave());
    StartPlacingAtPointer();
}

void GameView::Record()
{
    class RecordingConfirmation : public ConfirmDialogueCallback
    {
    public:
        explicit RecordingConfirmation(GameView* view) : view(view) {}
        void DialogueClosed(PromptResult result) override
        {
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
