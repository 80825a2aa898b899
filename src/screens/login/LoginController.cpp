/*
 * Joins the sign-in window to its model: presses and ticks from the view pass through to the
 * model, whose changes go straight back to the view as its observer. Success and Sign Out both end
 * in Close, which gives the client whatever user the model holds at that moment; Escape ends in
 * Dismiss.
 */
#include "screens/login/LoginController.h"

#include "client/Client.h"
#include "screens/login/LoginModel.h"
#include "screens/login/LoginView.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/WindowManager.h"

namespace
{
void PopWhenOnTop(ui::Window* window)
{
    ui::WindowManager& manager = ui::WindowManager::Instance();
    if (manager.GetWindow() == window)
        manager.PopWindow();
}
} // namespace

LoginController::LoginController(ControllerCallback* callback)
    : view(new LoginView()), model(new LoginModel()), callback(callback)
{
    view->c = this;
    model->AddObserver(view);
}

LoginController::~LoginController()
{
    PopWhenOnTop(view);
    // Deleting the model waits for a running sign-in thread to end.
    delete model;
    delete view;
}

SessionUser LoginController::GetUser() const
{
    return model->User();
}

void LoginController::SubmitCredentials(const std::string& userName, const std::string& password)
{
    model->Authenticate(userName, password);
}

void LoginController::Tick()
{
    model->Poll();
}

void LoginController::Close()
{
    view->ForgetPassword();
    PopWhenOnTop(view);
    Client::Instance().ChangeUser(model->User());
    if (callback)
        callback->ControllerClosed();
    HasExited = true;
}

void LoginController::Dismiss()
{
    view->ForgetPassword();
    PopWhenOnTop(view);
    HasExited = true;
}
