/*
 * Passes each thumbnail request on to the broker with its arguments unchanged. The listener goes
 * along as it is, so the broker deals with it directly and this class has no requests of its own
 * to track.
 */
#include "screens/tiles/BrokerTileRequests.h"

#include "client/RequestBroker.h"

void BrokerTileRequests::RenderSaveThumbnail(GameSave* save, bool decorations, bool fire, int width,
                                             int height, RequestListener* listener)
{
    broker.RenderSaveThumbnail(save, decorations, fire, width, height, listener);
}

void BrokerTileRequests::FetchSaveThumbnail(int saveId, int version, int width, int height,
                                            RequestListener* listener)
{
    broker.FetchSaveThumbnail(saveId, version, width, height, listener);
}

void BrokerTileRequests::ForgetListener(RequestListener* listener)
{
    broker.ForgetListener(listener);
}
