#pragma once

#include "screens/save/SaveThumbnailRequests.h"

#include <map>
#include <memory>

class RequestBroker;

// The upload window's thumbnails, drawn by the request broker: each window is heard through a listener
// of its own, which is forgotten with the window. Main thread; the broker must outlive it.
class BrokerSaveThumbnails : public SaveThumbnailRequests
{
public:
    explicit BrokerSaveThumbnails(RequestBroker& broker);
    // Forgets every window still listening.
    ~BrokerSaveThumbnails() override;
    BrokerSaveThumbnails(const BrokerSaveThumbnails&) = delete;
    BrokerSaveThumbnails& operator=(const BrokerSaveThumbnails&) = delete;

    void RenderSaveThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
                             ServerSaveActivity* listener) override;
    void ForgetListener(ServerSaveActivity* listener) override;

private:
    class WindowListener;

    RequestBroker& broker;
    std::map<ServerSaveActivity*, std::unique_ptr<WindowListener>> listeners;
};
