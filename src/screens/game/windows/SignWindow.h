#pragma once

#include "platform/Vec2i.h"
#include "screens/dialogs/MessageWindow.h"

class Simulation;
class SignTool;
class SignWindowOpener;

namespace ui
{
class DropDown;
class Textbox;
} // namespace ui

// The dialog that places a new sign or edits, moves and deletes one. Edits show on the field at once;
// while a sign is being moved the dialog hides and the sign follows the pointer until the next press.
// It draws every sign of the field each frame. It shows itself when made and deletes itself when closed.
class SignWindow : public MessageWindow
{
public:
    // signID: the index of the sign to edit in the simulation's list, or -1 for a new sign at position.
    // The tool and the simulation are borrowed and must outlive the window.
    SignWindow(SignTool* tool, Simulation* sim, int signID, ui::Vec2i position);

    // Opens sign windows for the sign tools; it holds nothing.
    static SignWindowOpener& Opener();

    void DispatchDraw() override;
    void DispatchMouseMove(int x, int y, int dx, int dy) override;
    void DispatchMouseDown(int x, int y, unsigned button) override;
    void DispatchMouseUp(int x, int y, unsigned button) override;
    void DispatchMouseWheel(int x, int y, int delta) override;
    void DispatchKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
    void DispatchKeyUp(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

    // Draws every sign of the simulation: box, text in the colour of its kind and the pointer to its
    // position.
    static void DrawSigns(const Simulation& sim);

    ui::DropDown* justification;
    ui::Textbox* textField;

protected:
    void OnCancelRequested(int method) override;

private:
    SignTool* tool;
    Simulation* sim;
    int signID;
    bool signMoving = false;
    ui::Vec2i signPosition;

    bool Editing() const;
    int ChosenJustification() const;
    void EditLive();
    void StartMove();
    void Confirm();
    void DeleteSign();
    void RemoveIfEmpty();
};
