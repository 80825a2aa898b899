/*
 * Passes a window's thumbnail request to the broker under a forwarder of its own, since
 * ServerSaveActivity is not itself a RequestListener. The broker's result reaches the forwarder,
 * which hands it on to the window unchanged. The map owns the forwarders while the broker is given
 * raw pointers to them, so the broker is told to forget a forwarder before it is freed.
 */
#include "screens/save/BrokerSaveThumbnails.h"

#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "screens/save/ServerSaveActivity.h"

class BrokerSaveThumbnails::WindowListener : public RequestListener
{
public:
    explicit WindowListener(ServerSaveActivity* window) : window(window) {}
    void NotifyRequestDone(void* result, int identifier) override
    {
        window->NotifyRequestDone(result, identifier);
    }

private:
    ServerSaveActivity* window;
};

BrokerSaveThumbnails::BrokerSaveThumbnails(RequestBroker& broker) : broker(broker) {}

BrokerSaveThumbnails::~BrokerSaveThumbnails()
{
    for (auto& [window, listener] : listeners)
        broker.ForgetListener(listener.get());
}

void BrokerSaveThumbnails::RenderSaveThumbnail(GameSave* save, bool decorations, bool fire, int width,
                                               int height, ServerSaveActivity* listener)
{
    // The lookup adds an empty entry on a window's first request; later requests reuse the same
    // forwarder, so forgetting that one covers them all.
    std::unique_ptr<WindowListener>& forwarder = listeners[listener];
    if (!forwarder)
        forwarder = std::make_unique<WindowListener>(listener);
    broker.RenderSaveThumbnail(save, decorations, fire, width, height, forwarder.get());
}

void BrokerSaveThumbnails::ForgetListener(ServerSaveActivity* listener)
{
    auto found = listeners.find(listener);
    if (found == listeners.end())
        return;
    // Must come before the erase, which deletes the forwarder the broker was given.
    broker.ForgetListener(found->second.get());
    listeners.erase(found);
}
