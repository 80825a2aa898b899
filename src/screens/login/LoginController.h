#pragma once

#include <string>

#include "client/SessionUser.h"

class ControllerCallback;
class LoginModel;
class LoginView;

// The sign-in screen: owns its model and its view. The opener pushes the view; Close hands the model's
// user to the client, tells the callback and marks the controller exited so that its owner deletes it.
class LoginController
{
public:
    // The callback (null allowed) stays its owner's.
    explicit LoginController(ControllerCallback* callback = nullptr);
    // Pops the view when it is still on top, then deletes the model and the view.
    virtual ~LoginController();

    LoginView* GetView() const { return view; }
    SessionUser GetUser() const;
    void SubmitCredentials(const std::string& userName, const std::string& password);
    // Every frame of the view: takes in the end of a running sign-in.
    void Tick();
    void Close();
    // Escape: the window goes without touching the user or telling the callback, and the owner may
    // delete the controller.
    void Dismiss();

    bool HasExited = false;

private:
    LoginView* view;
    LoginModel* model;
    ControllerCallback* callback;
};
