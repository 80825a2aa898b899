#pragma once

#include "client/RequestBroker.h"

class GameSave;

// A picture of a save drawn on the broker's worker by its thumbnail renderer and fitted into a size: the
// result is a new PixelBuffer. The request owns its copy of the save and drops it after the one step.
class ThumbRenderRequest : public RequestBroker::Request
{
public:
    ThumbRenderRequest(GameSave* saveCopy, bool decorations, bool fire, int width, int height, int listenerId,
                       RequestListener* listener, int identifier);
    // A request on a copy of the save (none for a null save, which fails).
    static ThumbRenderRequest* FromSave(const GameSave* save, bool decorations, bool fire, int width,
                                        int height, int listenerId, RequestListener* listener,
                                        int identifier);
    ~ThumbRenderRequest() override;

    RequestState Advance(RequestBroker& broker) override;
    void DiscardResult() override;

private:
    int width;
    int height;
    bool decorations;
    bool fire;
    GameSave* save;
};
