/*
 * Edits a sign in the simulation's list while the window is open, or collects the text for a new
 * one and adds it on "OK". Text changes are written through at once, so the sign on the field
 * follows the typing. "Move" switches the window into a mode where it is not drawn, the mouse
 * carries the sign, and the next press ends the mode. The Dispatch methods all test signMoving for
 * this. The window also paints the signs itself, before its own components.
 */
#include "screens/game/windows/SignWindow.h"

#include "physics/Simulation.h"
#include "render/Canvas.h"
#include "screens/dialogs/MessageBoxParts.h"
#include "screens/game/GameModel.h"
#include "screens/game/tools/SignTool.h"
#include "screens/game/tools/SignWindowOpener.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/Textbox.h"
#include "toolkit/TextboxAction.h"
#include "toolkit/WindowManager.h"

#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace
{
constexpr ui::Vec2i kWindowSize(250, 87);
constexpr int kTextLimit = 45;
constexpr int kPointerLength = 4;
// Signs anchored above this row point down to their box, the others up.
constexpr int kPointerFlipRow = 19;
constexpr int kNewSignJustification = Sign::Centre;

// The drop-down's options, in justification order; the glyphs are the font's arrows.
const char* const kJustifications[] = {"\x9D Left", "\x9E Middle", "\x9F Right", "   None"};

// The colour comes from the raw text, since that is what holds the link; plain text is white, and
// a link of kind 'b' has its own colour apart from the other links.
ui::Colour TextColourOf(const Sign& sign)
{
    char kind = 0;
    if (!Sign::ParseLink(sign.text.c_str(), &kind))
    {
        return ui::Palette::White;
    }
    return kind == 'b' ? ui::Colour(211, 211, 40, 255) : ui::Colour(0, 191, 255, 255);
}

class EditLiveAction : public ui::TextboxAction
{
public:
    explicit EditLiveAction(std::function<void()> onChange) : onChange(std::move(onChange)) {}
    void OnTextChanged(ui::Textbox*) override { onChange(); }

private:
    std::function<void()> onChange;
};

// Lets code that knows just the SignWindowOpener interface open this window. The pointer is not
// kept, because the constructor pushes the window onto the window manager.
class WindowOpener : public SignWindowOpener
{
public:
    void OpenSignWindow(SignTool* tool, Simulation* sim, int signIndex, ui::Vec2i position) override
    {
        new SignWindow(tool, sim, signIndex, position);
    }
};
} // namespace

SignWindow::SignWindow(SignTool* tool, Simulation* sim, int signID, ui::Vec2i position)
    : MessageWindow(ui::Vec2i(-1, -1), kWindowSize), tool(tool), sim(sim), signID(signID),
      signPosition(position)
{
    using namespace message_box;
    // Works this early because sim and signID are set in the initialiser list.
    const bool editing = Editing();
    AddComponent(MakeTitle(Size.X, 15, editing ? "Edit sign" : "New sign", ui::Palette::Lavender));

    ui::Button* okay = MakeButton(ui::Vec2i(0, 71), ui::Vec2i(Size.X, 16), "OK", [this] { Confirm(); });
    AddComponent(okay);
    ConfirmButton = okay;

    auto* justifyLabel = new ui::Label(ui::Vec2i(8, 48), ui::Vec2i(40, 15), "Justify:");
    justifyLabel->Look.HorizontalPlacement = ui::Style::HLeft;
    justifyLabel->Look.VerticalPlacement = ui::Style::VMiddle;
    AddComponent(justifyLabel);

    justification = new ui::DropDown(ui::Vec2i(52, 48), ui::Vec2i(50, 16));
    justification->Look.HorizontalPlacement = ui::Style::HLeft;
    for (int option = 0; option < static_cast<int>(std::size(kJustifications)); option++)
    {
        // The index doubles as the sign's justification value, so the order of the texts must not
        // change on its own.
        justification->AddOption({kJustifications[option], option});
    }
    justification->SelectOptionByValue(editing ? sim->signs[signID].justification : kNewSignJustification);
    AddComponent(justification);

    textField = new ui::Textbox(ui::Vec2i(8, 25), ui::Vec2i(Size.X - 16, 17),
                                editing ? sim->signs[signID].text : std::string(), "[message]");
    textField->Look.HorizontalPlacement = ui::Style::HLeft;
    textField->Look.VerticalPlacement = ui::Style::VMiddle;
    textField->SetMaxLength(kTextLimit);
    // Attached once justification exists, because EditLive reads both controls.
    textField->SetAction(new EditLiveAction([this] { EditLive(); }));
    AddComponent(textField);
    SetFocus(textField);

    if (editing)
    {
        const int moveX = justification->Position.X + justification->Size.X + 3;
        // With the drop-down ending at 102, "Move" starts at 105 and is (250 - 105 - 8) / 2 - 2 =
        // 66 wide; "Delete" then starts at 174 and is 67 wide.
        const int moveWidth = (Size.X - moveX - 8) / 2 - 2;
        AddComponent(
            MakeButton(ui::Vec2i(moveX, 48), ui::Vec2i(moveWidth, 16), "Move", [this] { StartMove(); }));
        const int deleteX = moveX + moveWidth + 3;
        AddComponent(MakeButton(ui::Vec2i(deleteX, 48), ui::Vec2i(Size.X - deleteX - 9, 16), "Delete",
                                [this] { DeleteSign(); }));
    }

    ui::WindowManager::Instance().PushWindow(this);
}

SignWindowOpener& SignWindow::Opener()
{
    static WindowOpener opener;
    return opener;
}

bool SignWindow::Editing() const
{
    // The list may have changed under the window (a cleared field); a lost sign is no longer edited.
    return signID >= 0 && static_cast<size_t>(signID) < sim->signs.size();
}

int SignWindow::ChosenJustification() const
{
    const int chosen = justification->GetSelectedOption().second;
    if (chosen >= 0)
    {
        return chosen;
    }
    // A value from a save that no option names stays as it is.
    return Editing() ? sim->signs[signID].justification : kNewSignJustification;
}

// Runs on text changes alone, so a new justification shows at the next keystroke, at "Move" or at
// "OK". A new sign is not in the list yet and is left alone.
void SignWindow::EditLive()
{
    if (Editing())
    {
        // Changes a copy and hands it to ReplaceSign, the route by which edits and moves reach the
        // list.
        Sign edited = sim->signs[signID];
        edited.text = textField->GetText();
        edited.justification = ChosenJustification();
        sim->ReplaceSign(signID, edited);
    }
}

void SignWindow::StartMove()
{
    if (Editing())
    {
        Sign moved = sim->signs[signID];
        // The text needs no copying here, as EditLive has already stored it; the justification may
        // still be pending.
        moved.justification = ChosenJustification();
        sim->ReplaceSign(signID, moved);
        signMoving = true;
    }
}

void SignWindow::Confirm()
{
    Close(
        [this]
        {
            const std::string text = textField->GetText();
            if (!text.empty())
            {
                // Built from the window's own fields, which is why a move has to keep signPosition
                // up to date.
                Sign placed(text, signPosition.X, signPosition.Y, ChosenJustification());
                if (Editing())
                {
                    sim->ReplaceSign(signID, placed);
                }
                else if (signID < 0)
                {
                    // Reached for a negative signID only. A sign that vanished while it was edited
                    // matches neither branch and is not created again.
                    sim->AddSign(placed);
                }
            }
            // An edited sign with an emptied box already holds the empty text through EditLive, so
            // this call removes it.
            RemoveIfEmpty();
        });
}

void SignWindow::DeleteSign()
{
    Close([this] { sim->RemoveSign(signID); });
}

void SignWindow::OnCancelRequested(int)
{
    // Edits already written through stay in place on cancel; just a sign left empty is removed.
    Close([this] { RemoveIfEmpty(); });
}

// An edited sign whose text was emptied goes rather than stay as an empty box that counts against the
// field's limit.
void SignWindow::RemoveIfEmpty()
{
    if (Editing() && sim->signs[signID].text.empty())
    {
        sim->RemoveSign(signID);
    }
}

void SignWindow::DrawSigns(const Simulation& sim)
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    for (const Sign& sign : sim.signs)
    {
        // Box and text use the display text, which is worked out from the simulation and can
        // differ from the stored text.
        const std::string text = sign.DisplayText(&sim);
        int x, y, w, h;
        sign.Bounds(text, &x, &y, &w, &h);
        // Erased first, so the field does not show through behind the text.
        canvas.EraseRectangle(x, y, w + 1, h);
        canvas.StrokeRectangle(x, y, w + 1, h, 192, 192, 192, 255);
        const ui::Colour colour = TextColourOf(sign);
        canvas.PrintText(x + 3, y + 3, text, colour.Red, colour.Green, colour.Blue, 255);
        // "None" (and any value a save may hold beyond the three) has no pointer.
        if (sign.justification < Sign::Left || sign.justification > Sign::Right)
        {
            continue;
        }
        int pointX = sign.x;
        int pointY = sign.y;
        // Left, centre and right (0, 1, 2) step by 1, 0 and -1. A left sign at (100, 50) draws its
        // pointer at (100, 50), (101, 49), (102, 48) and (103, 47).
        const int stepX = 1 - sign.justification;
        const int stepY = sign.y < kPointerFlipRow ? 1 : -1;
        for (int pixel = 0; pixel < kPointerLength; pixel++)
        {
            canvas.MixPixel(pointX, pointY, 192, 192, 192, 255);
            pointX += stepX;
            pointY += stepY;
        }
    }
}

// The signs come first so that the window covers them; during a move the window stays hidden and
// leaves the field in view.
void SignWindow::DispatchDraw()
{
    DrawSigns(*sim);
    if (!signMoving)
    {
        MessageWindow::DispatchDraw();
    }
}

void SignWindow::DispatchMouseMove(int x, int y, int dx, int dy)
{
    if (!signMoving)
    {
        MessageWindow::DispatchMouseMove(x, y, dx, dy);
        return;
    }
    // Window coordinates are mapped through the magnifier, so the sign lands on the field cell
    // under the pointer.
    const ui::Vec2i point = tool->model ? tool->model->MagnifierToSim(ui::Vec2i(x, y)) : ui::Vec2i(x, y);
    if (!Editing())
    {
        return;
    }
    Sign moved = sim->signs[signID];
    moved.x = point.X;
    moved.y = point.Y;
    // The stored position follows accepted moves only, so "OK" puts the sign where it was last
    // shown.
    if (sim->ReplaceSign(signID, moved))
    {
        signPosition = point;
    }
}

void SignWindow::DispatchMouseDown(int x, int y, unsigned button)
{
    if (signMoving)
    {
        // This press just drops the sign; passing it on could also hit a control of the window
        // that reappears there.
        signMoving = false;
        return;
    }
    MessageWindow::DispatchMouseDown(x, y, button);
}

// Releases, wheel turns and keys are dropped during a move, so they cannot work the controls of
// the hidden window.
void SignWindow::DispatchMouseUp(int x, int y, unsigned button)
{
    if (!signMoving)
    {
        MessageWindow::DispatchMouseUp(x, y, button);
    }
}

void SignWindow::DispatchMouseWheel(int x, int y, int delta)
{
    if (!signMoving)
    {
        MessageWindow::DispatchMouseWheel(x, y, delta);
    }
}

void SignWindow::DispatchKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    if (!signMoving)
    {
        MessageWindow::DispatchKeyDown(key, character, shift, ctrl, alt);
    }
}

void SignWindow::DispatchKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
    if (!signMoving)
    {
        MessageWindow::DispatchKeyUp(key, character, shift, ctrl, alt);
    }
}
