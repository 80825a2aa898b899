#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "client/ServerExchange.h"
#include "client/SessionUser.h"

class LoginView;

// The state of one sign-in screen: the status line and the user a successful sign-in gave. The user is
// the empty user unless the last attempt succeeded. The password passes through and is never kept.
// The exchange with the server runs on a thread of its own, so that the window keeps drawing and the
// program can quit while the server is slow.
class LoginModel
{
public:
    LoginModel() = default;
    LoginModel(const LoginModel&) = delete;
    LoginModel& operator=(const LoginModel&) = delete;
    // Gives up a sign-in still running; its thread then ends at once.
    virtual ~LoginModel();

    void AddObserver(LoginView* observer);
    // Starts a sign-in and tells the observers; its end is told by the Poll that sees the reply. Nothing
    // while one is running.
    void Authenticate(const std::string& userName, const std::string& password);
    // Main thread, every frame: once the server's reply has come, reads it and tells the observers.
    void Poll();

    std::string StatusText() const { return statusText; }
    bool Succeeded() const { return succeeded; }
    SessionUser User() const { return user; }

private:
    std::vector<LoginView*> observers;
    std::string statusText;
    bool succeeded = false;
    SessionUser user;

    // The running sign-in: the name it is for, and the reply, which its thread writes before it sets
    // replied.
    std::string signingInAs;
    std::thread exchangeThread;
    ServerExchange reply;
    std::atomic<bool> replied{false};
    std::atomic<bool> cancelled{false};

    void NotifyObservers();
    void ReadReply();
};
