#include "client/Client.h"

#include "client/ClientListener.h"

#include <algorithm>

Client& Client::Instance()
{
    static Client instance;
    return instance;
}

Client::~Client() = default;

SessionUser Client::CurrentUser()
{
    std::lock_guard<std::mutex> guard(userLock);
    return currentUser;
}

void Client::ChangeUser(const SessionUser& user)
{
    {
        std::lock_guard<std::mutex> guard(userLock);
        currentUser = user;
    }
    BroadcastUserChanged();
}

void Client::Subscribe(ClientListener* listener)
{
    listeners.push_back(listener);
}

void Client::Unsubscribe(ClientListener* listener)
{
    auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end())
    {
        listeners.erase(found);
    }
}

void Client::BroadcastUserChanged()
{
    for (ClientListener* listener : listeners)
    {
        listener->NotifySessionUserChanged(this);
    }
}
