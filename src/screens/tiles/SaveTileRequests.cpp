#include "screens/tiles/SaveTileRequests.h"

#include "client/RequestBroker.h"

namespace
{
class BrokerRequests : public SaveTileRequests
{
public:
    void RenderSaveThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
                             RequestListener* listener) override
    {
        RequestBroker::Instance().RenderSaveThumbnail(save, decorations, fire, width, height, listener);
    }
    void FetchSaveThumbnail(int saveId, int version, int width, int height,
                            RequestListener* listener) override
    {
        RequestBroker::Instance().FetchSaveThumbnail(saveId, version, width, height, listener);
    }
    void ForgetListener(RequestListener* listener) override
    {
        RequestBroker::Instance().ForgetListener(listener);
    }
};
} // namespace

SaveTileRequests& SaveTileRequests::Broker()
{
    static BrokerRequests broker;
    return broker;
}
