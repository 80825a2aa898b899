/*
 * Runs one sign-in at a time on a worker thread and turns its reply into a status line and a user.
 * Authenticate starts the thread, the thread sets replied as its last act, and Poll joins it,
 * reads the reply and notifies the views. The worker itself never calls an observer.
 */
#include "screens/login/LoginModel.h"

#include "client/Client.h"
#include "screens/login/LoginView.h"

#include <system_error>

namespace
{
// The server's ban refusal gets a pointer to the web site, where the whole reason can be read.
std::string WithBanSentence(std::string error)
{
    // Only the marker is replaced: "Ban expire in 3 days" comes out as "Ban expires in 3 days"
    // behind the web hint.
    static const std::string marker = ". Ban expire in";
    size_t at = error.find(marker);
    if (at != std::string::npos)
        error.replace(at, marker.size(),
                      ". Login at http://" + Client::Instance().MainServer() +
                          " in order to see the full ban reason. Ban expires in");
    return error;
}
} // namespace

void LoginModel::AddObserver(LoginView* observer)
{
    observers.push_back(observer);
}

LoginModel::~LoginModel()
{
    // The flag goes up before the join, since the exchange was given its address through the
    // limits and the join waits for the exchange to end.
    cancelled = true;
    if (exchangeThread.joinable())
        exchangeThread.join();
}

void LoginModel::Authenticate(const std::string& userName, const std::string& password)
{
    // Still joinable means running, or finished but not yet taken in by Poll.
    if (exchangeThread.joinable())
        return;
    statusText = "Logging in...";
    succeeded = false;
    NotifyObservers();
    Client& client = Client::Instance();
    signingInAs = userName;
    // Cleared before the thread starts; a true left from the last attempt would make Poll join,
    // and so wait for, the new exchange.
    replied = false;
    try
    {
        exchangeThread = std::thread(
            [this, url = client.SignInUrl(), fields = Client::SignInFields(userName, password),
             limits = client.Limits(&cancelled)]() mutable
            {
                reply = Client::SendSignIn(url, std::move(fields), limits);
                replied = true;
            });
    }
    catch (const std::system_error& failure)
    {
        statusText = std::string("Could not start the sign-in: ") + failure.what();
        NotifyObservers();
    }
}

void LoginModel::Poll()
{
    if (!exchangeThread.joinable() || !replied)
        return;
    exchangeThread.join();
    ReadReply();
    NotifyObservers();
}

void LoginModel::ReadReply()
{
    Client& client = Client::Instance();
    if (client.ReadSignInReply(reply, signingInAs, user) == ApiOk)
    {
        statusText = "Logged in";
        succeeded = true;
    }
    else
        statusText = WithBanSentence(client.LastError());
    reply = ServerExchange();
}

void LoginModel::NotifyObservers()
{
    for (LoginView* observer : observers)
        observer->NotifyLoginStateChanged(this);
}
