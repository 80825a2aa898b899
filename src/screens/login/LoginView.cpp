/*
 * Lays out the sign-in window and animates its height around the status line. A press on "Sign in"
 * sends both boxes to the controller; each tick polls the model through it, and a change comes
 * back as NotifyLoginStateChanged, which sets the text and a new target size. OnTick then moves
 * the real size towards that target and keeps the buttons on the bottom edge. The controller must
 * set c before the first tick or press, because the handlers call through it.
 */
#include "screens/login/LoginView.h"

#include "client/Client.h"
#include "render/Canvas.h"
#include "render/IconId.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginModel.h"
#include "toolkit/Button.h"
#include "toolkit/ButtonAction.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Label.h"
#include "toolkit/Palette.h"
#include "toolkit/StepTowards.h"
#include "toolkit/Textbox.h"
#include "toolkit/WindowManager.h"

namespace
{
constexpr int kWidth = 200;
constexpr int kHeight = 87;
constexpr int kButtonHeight = 17;
// Gap between the status line and the buttons under it.
constexpr int kStatusGap = 2;

ui::Textbox* MakeBox(int y, const std::string& text, const std::string& placeholder, IconId icon)
{
    auto* box = new ui::Textbox(ui::Vec2i(8, y), ui::Vec2i(184, 17), text, placeholder);
    box->Look.IconId = static_cast<int>(icon);
    box->Look.HorizontalPlacement = ui::Style::HLeft;
    box->Look.VerticalPlacement = ui::Style::VMiddle;
    return box;
}
} // namespace

LoginView::LoginView()
    : ui::Window(ui::Vec2i(-1, -1), ui::Vec2i(kWidth, kHeight)), targetSize(kWidth, kHeight)
{
    class LoginAction : public ui::ButtonAction
    {
    public:
        explicit LoginAction(LoginView* view) : view(view) {}
        void OnClicked(ui::Button*) override { view->SubmitCredentials(); }

    private:
        LoginView* view;
    };
    class CancelAction : public ui::ButtonAction
    {
    public:
        explicit CancelAction(LoginView* view) : view(view) {}
        // Reads c at the click, since it is still null while the constructor runs.
        void OnClicked(ui::Button*) override { view->c->Close(); }

    private:
        LoginView* view;
    };

    // Sits at 67, just under the password box, which ends at 46 + 17 = 63; hidden until there is a
    // status to show.
    statusLabel = new ui::Label(ui::Vec2i(8, 67), ui::Vec2i(184, 16), "");
    statusLabel->SetWordWrap(true);
    statusLabel->Look.HorizontalPlacement = ui::Style::HCentre;
    statusLabel->Look.VerticalPlacement = ui::Style::VTop;
    statusLabel->Visible = false;
    AddComponent(statusLabel);

    signInButton = new ui::Button(ui::Vec2i(100, 70), ui::Vec2i(100, kButtonHeight), "Sign in", "");
    signInButton->Look.HorizontalPlacement = ui::Style::HRight;
    signInButton->Look.VerticalPlacement = ui::Style::VMiddle;
    signInButton->Look.TextNormal = ui::Palette::Yellow;
    signInButton->SetAction(new LoginAction(this));
    AddComponent(signInButton);
    ConfirmButton = signInButton;

    // Covers columns 0 to 100 while the other button starts at 100, so the two share a single
    // column.
    signOutButton = new ui::Button(ui::Vec2i(0, 70), ui::Vec2i(101, kButtonHeight), "Sign Out", "");
    signOutButton->Look.HorizontalPlacement = ui::Style::HLeft;
    signOutButton->Look.VerticalPlacement = ui::Style::VMiddle;
    signOutButton->SetAction(new CancelAction(this));
    AddComponent(signOutButton);

    titleLabel = new ui::Label(ui::Vec2i(4, 5), ui::Vec2i(184, 16), "Server login");
    titleLabel->Look.HorizontalPlacement = ui::Style::HLeft;
    titleLabel->Look.VerticalPlacement = ui::Style::VMiddle;
    AddComponent(titleLabel);

    // Starts with the client's current user name, so that signing in again needs only the
    // password.
    userNameBox = MakeBox(25, Client::Instance().CurrentUser().Username, "[username]", IconId::User);
    AddComponent(userNameBox);
    passwordBox = MakeBox(46, "", "[password]", IconId::Password);
    passwordBox->SetMasked(true);
    AddComponent(passwordBox);

    SetFocus(userNameBox);
}

LoginView::~LoginView()
{
    ForgetPassword();
}

void LoginView::SubmitCredentials()
{
    // Copied out first, because the box is emptied before the controller is called, and that call
    // notifies this window before it returns.
    std::string password = passwordBox->GetText();
    ForgetPassword();
    c->SubmitCredentials(userNameBox->GetText(), password);
    password.assign(password.size(), '\0');
}

void LoginView::ForgetPassword()
{
    passwordBox->SetText("");
}

void LoginView::NotifyLoginStateChanged(LoginModel* model)
{
    // The old label's share comes off before the new text changes its height. With a label 16 high
    // the target goes from 87 to 87 + 16 + 2 = 105; a next text 28 high gives 105 - 18 + 30 = 117.
    if (statusLabel->Visible)
        targetSize.Y -= statusLabel->Size.Y + kStatusGap;
    statusLabel->SetText(model->StatusText());
    statusLabel->FitHeightToText();
    if (!model->StatusText().empty())
    {
        targetSize.Y += statusLabel->Size.Y + kStatusGap;
        statusLabel->Visible = true;
    }
    // Comes last, since Close pops this window and tells the callback.
    if (model->Succeeded())
        c->Close();
}

void LoginView::OnTick(float)
{
    // Polled before the sizing, so that a new status already counts in this tick.
    c->Tick();
    Size.X = ui::StepTowards(Size.X, targetSize.X);
    Size.Y = ui::StepTowards(Size.Y, targetSize.Y);
    // Without a status this is 87 - 17 = 70, the place given in the constructor; at a height of
    // 105 it is 88.
    signInButton->Position.Y = Size.Y - kButtonHeight;
    signOutButton->Position.Y = Size.Y - kButtonHeight;
}

void LoginView::OnDraw()
{
    Canvas& canvas = *ui::WindowManager::Instance().Screen;
    canvas.EraseRectangle(Position.X - 2, Position.Y - 2, Size.X + 3, Size.Y + 3);
    canvas.StrokeRectangle(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
}

void LoginView::OnCancelRequested(int)
{
    c->Dismiss();
}

void LoginView::OnKeyDown(int key, uint16_t, bool, bool, bool)
{
    if (key != ui::Key::Tab)
        return;
    // Tab swaps the two boxes; with the focus anywhere else it goes to the user name.
    SetFocus(IsFocused(userNameBox) ? static_cast<ui::Component*>(passwordBox) : userNameBox);
}
