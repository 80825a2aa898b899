#include "screens/login/LoginModel.h"

#include "client/Client.h"
#include "screens/login/LoginView.h"

namespace
{
// The server's ban refusal gets a pointer to the web site, where the whole reason can be read.
std::string WithBanSentence(std::string error)
{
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

void LoginModel::Authenticate(const std::string& userName, const std::string& password)
{
    statusText = "Logging in...";
    succeeded = false;
    NotifyObservers();
    Client& client = Client::Instance();
    if (client.SignIn(userName, password, user) == ApiOk)
    {
        statusText = "Logged in";
        succeeded = true;
    }
    else
        statusText = WithBanSentence(client.LastError());
    NotifyObservers();
}

void LoginModel::NotifyObservers()
{
    for (LoginView* observer : observers)
        observer->NotifyLoginStateChanged(this);
}
