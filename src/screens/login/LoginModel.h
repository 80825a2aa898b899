#pragma once

#include <string>
#include <vector>

#include "client/SessionUser.h"

class LoginView;

// The state of one sign-in screen: the status line and the user a successful sign-in gave. The user is
// the empty user unless the last attempt succeeded. The password passes through and is never kept.
class LoginModel
{
public:
    virtual ~LoginModel() = default;

    void AddObserver(LoginView* observer);
    // Signs in through the client, blocking until the server answers, and tells the observers before
    // and after.
    void Authenticate(const std::string& userName, const std::string& password);

    std::string StatusText() const { return statusText; }
    bool Succeeded() const { return succeeded; }
    SessionUser User() const { return user; }

private:
    std::vector<LoginView*> observers;
    std::string statusText;
    bool succeeded = false;
    SessionUser user;

    void NotifyObservers();
};
