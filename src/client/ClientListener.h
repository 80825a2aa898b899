#pragma once

#include <string>
#include <utility>

class Client;

// Observer of the client's news. Every notification arrives on the main thread; the defaults do nothing.
class ClientListener
{
public:
    virtual ~ClientListener() = default;
    virtual void NotifyUpdateAvailable(Client*) {}
    virtual void NotifySessionUserChanged(Client*) {}
    virtual void NotifyMotdChanged(Client*) {}
    // The notification is the listener's own copy: first the message, then its link.
    virtual void NotifyNewNotification(Client*, std::pair<std::string, std::string>) {}
};
