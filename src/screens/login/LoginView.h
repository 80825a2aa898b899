#pragma once

#include "toolkit/Window.h"

class LoginController;
class LoginModel;
namespace ui
{
class Button;
class Label;
class Textbox;
} // namespace ui

// The sign-in window: a user name and a password box, "Sign in" and "Sign Out", and a status line under
// the boxes that makes the window grow downwards when it shows a text.
class LoginView : public ui::Window
{
public:
    LoginView();
    ~LoginView() override;

    // Shows the model's status text, growing the target size for it, and closes on success.
    void NotifyLoginStateChanged(LoginModel* model);
    // Sends both boxes to the controller; the password box is emptied whatever the outcome.
    void SubmitCredentials();
    // Empties the password box; the window calls it whenever it leaves the screen.
    void ForgetPassword();

    // The owning controller; set by it right after construction.
    LoginController* c = nullptr;

protected:
    void OnTick(float dt) override;
    void OnDraw() override;
    void OnCancelRequested(int method) override;
    void OnKeyDown(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
    ui::Label* statusLabel;
    ui::Button* signInButton;
    ui::Button* signOutButton;
    ui::Label* titleLabel;
    ui::Textbox* userNameBox;
    ui::Textbox* passwordBox;
    // The size the window grows or shrinks towards, a fifth of the way each tick.
    ui::Vec2i targetSize;
};
