/*
 * Supplies the broker-backed thumbnail source that save tiles use by default.
 */
#include "screens/tiles/SaveTileRequests.h"

#include "client/RequestBroker.h"
#include "screens/tiles/BrokerTileRequests.h"

SaveTileRequests& SaveTileRequests::Broker()
{
    // Created on the first call and shared by later ones.
    static BrokerTileRequests broker(RequestBroker::Instance());
    return broker;
}
