/*
 * Fits a request broker to the interface through which save tiles ask for thumbnails, so that a
 * tile can be given another source without being changed. It holds a reference to the broker and
 * owns nothing.
 */
#pragma once

#include "screens/tiles/SaveTileRequests.h"

class RequestBroker;

// Thumbnails from a request broker, which must outlive this.
class BrokerTileRequests : public SaveTileRequests
{
public:
    explicit BrokerTileRequests(RequestBroker& broker) : broker(broker) {}

    void RenderSaveThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
                             RequestListener* listener) override;
    void FetchSaveThumbnail(int saveId, int version, int width, int height,
                            RequestListener* listener) override;
    void ForgetListener(RequestListener* listener) override;

private:
    RequestBroker& broker;
};
