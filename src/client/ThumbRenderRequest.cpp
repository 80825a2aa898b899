/*
 * Runs one save-to-picture job. FromSave copies the save into a heap request, a single Advance
 * call draws and rescales it, and the picture then waits in result until it is taken or discarded.
 * Both the copy and an untaken picture belong to the request.
 */
#include "client/ThumbRenderRequest.h"

#include "client/GameSave.h"
#include "client/ThumbnailRenderer.h"
#include "render/PixelBuffer.h"

#include <memory>

ThumbRenderRequest::ThumbRenderRequest(GameSave* saveCopy, bool decorations, bool fire, int width, int height,
                                       int listenerId, RequestListener* listener, int identifier)
    : Request(RequestBroker::ThumbRender, listenerId, listener, identifier), width(width), height(height),
      decorations(decorations), fire(fire), save(saveCopy)
{
}

ThumbRenderRequest* ThumbRenderRequest::FromSave(const GameSave* save, bool decorations, bool fire, int width,
                                                 int height, int listenerId, RequestListener* listener,
                                                 int identifier)
{
    // The smart pointer frees the copy if allocating or constructing the request throws; release()
    // hands it over only once the request exists.
    std::unique_ptr<GameSave> copy(save ? new GameSave(*save) : nullptr);
    auto* request = new ThumbRenderRequest(copy.get(), decorations, fire, width, height, listenerId, listener,
                                           identifier);
    copy.release();
    return request;
}

ThumbRenderRequest::~ThumbRenderRequest()
{
    delete save;
    delete static_cast<PixelBuffer*>(result);
}

void ThumbRenderRequest::DiscardResult()
{
    delete static_cast<PixelBuffer*>(result);
    // Nulling the pointer keeps the destructor from deleting the same picture again.
    result = nullptr;
    Request::DiscardResult();
}

RequestState ThumbRenderRequest::Advance(RequestBroker& broker)
{
    // Ownership moves to a local, so each way out, including a throw from Render, frees the copy;
    // save is nulled so that the destructor does not free it too.
    std::unique_ptr<GameSave> drawn(save);
    save = nullptr;
    ThumbnailRenderer* renderer = broker.GetThumbnailRenderer();
    if (!drawn || !renderer)
        return RequestState::Failed;
    std::unique_ptr<PixelBuffer> image(renderer->Render(drawn.get(), decorations, fire));
    if (!image)
        return RequestState::Failed;
    image->Rescale(width, height, true, true);
    // The result has to be in place before the request is queued as completed.
    result = image.release();
    broker.QueueCompleted(this);
    return RequestState::Finished;
}
