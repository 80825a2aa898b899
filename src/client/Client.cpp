/*
 * Keeps the session state that the rest of the program shares: the current user, each thread's
 * last error text, the message of the day and the notifications. A setter stores its value first
 * and then notifies the listeners through one common walk over the list. The user is guarded by a
 * mutex and the error texts are kept per thread, while the listener list, message and
 * notifications have no lock here. Destruction ends the broker before the state its worker reads.
 */
#include "client/Client.h"

#include "client/ClientListener.h"
#include "client/Http.h"
#include "client/RequestBroker.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace
{
std::atomic<uint64_t> nextErrorSlot{1};

// The last error text of every client, as the calling thread left it.
std::unordered_map<uint64_t, std::string>& ThreadLastErrors()
{
    // Each thread has its own map, so reading and writing it needs no lock.
    thread_local std::unordered_map<uint64_t, std::string> errors;
    return errors;
}
} // namespace

uint64_t Client::NextErrorSlot()
{
    return nextErrorSlot++;
}

std::string FormatInt(int number)
{
    return std::to_string(number);
}

Client& Client::Instance()
{
    static Client instance;
    return instance;
}

Client::~Client()
{
    // The broker's worker reads the user and the error text: it ends before they do.
    if (broker)
    {
        // Another client's broker may be the installed one, and then it stays installed.
        if (ui::AvatarRequests::Installed() == broker.get())
        {
            ui::AvatarRequests::Install(nullptr);
        }
        // Members are destroyed in reverse order of declaration, so without this reset the broker
        // would outlive the user and its lock.
        broker.reset();
    }
    for (web::Request* request : {mainStartupRequest, modStartupRequest})
    {
        if (request)
        {
            web::ForceDone(request);
            web::CloseRequest(request);
        }
    }
    ClearPendingDownloads();
    // Reaches only the destroying thread's map; entries in other threads stay until those threads
    // end, and no later client reads them because slot numbers are not reused.
    ThreadLastErrors().erase(errorSlot);
}

SessionUser Client::CurrentUser()
{
    std::lock_guard<std::mutex> guard(userLock);
    return currentUser;
}

void Client::ChangeUser(const SessionUser& user)
{
    {
        // The inner scope releases the lock before the broadcast: a listener that calls
        // CurrentUser would otherwise deadlock on this non-recursive mutex.
        std::lock_guard<std::mutex> guard(userLock);
        currentUser = user;
    }
    BroadcastUserChanged();
}

std::string Client::LastError()
{
    // A thread that has stored no error gets the empty text, since the lookup creates the entry.
    return ThreadLastErrors()[errorSlot];
}

void Client::SetLastError(const std::string& text)
{
    ThreadLastErrors()[errorSlot] = text;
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

// Walks a copy, so that a listener may change the list while it is notified, and skips a listener that
// has been unsubscribed meanwhile: it may already be gone.
template <typename Notify> void Client::NotifyListeners(Notify notify)
{
    std::list<ClientListener*> snapshot = listeners;
    for (ClientListener* listener : snapshot)
    {
        // With A, B and C subscribed, if A unsubscribes B during its call, B is still in the
        // snapshot but no longer found here, so C is called next.
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
        {
            notify(listener);
        }
    }
}

void Client::BroadcastUserChanged()
{
    NotifyListeners([this](ClientListener* listener) { listener->NotifySessionUserChanged(this); });
}

void Client::BroadcastUpdateAvailable()
{
    NotifyListeners([this](ClientListener* listener) { listener->NotifyUpdateAvailable(this); });
}

void Client::BroadcastMotd()
{
    NotifyListeners([this](ClientListener* listener) { listener->NotifyMotdChanged(this); });
}

void Client::BroadcastNotification(const std::pair<std::string, std::string>& notification)
{
    NotifyListeners([this, &notification](ClientListener* listener)
                    { listener->NotifyNewNotification(this, notification); });
}

std::string Client::Motd()
{
    return messageOfTheDay;
}

void Client::SetMotd(const std::string& message)
{
    // Stored before the broadcast because listeners receive only the client and have to read the
    // text back through Motd.
    messageOfTheDay = message;
    BroadcastMotd();
}

void Client::AddNotification(const std::pair<std::string, std::string>& notification)
{
    notifications.push_back(notification);
    BroadcastNotification(notification);
}

void Client::ClearPendingDownloads()
{
    for (PendingDownload& slot : pendingDownloads)
    {
        if (slot.request)
        {
            web::ForceDone(slot.request);
            web::CloseRequest(slot.request);
        }
        // Forgets the closed handle, so a second call, such as the destructor's after Stop, does
        // not close it again.
        slot = PendingDownload();
    }
}
