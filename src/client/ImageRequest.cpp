/*
 * Downloads an image once and hands a separately scaled copy to each request that waits for it.
 * Each call of Advance looks in the broker's cache first, then joins a running download of the
 * same URL or starts one, and later polls it. A finished body is decoded, cached at its decoded
 * size and passed to DeliverFrom, which serves this request and the children merged into it. Each
 * result is owned by its request until DiscardResult or the destructor deletes it.
 */
#include "client/ImageRequest.h"

#include "client/Http.h"
#include "physics/SimulationConstants.h"
#include "render/GbiImage.h"
#include "render/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int kPlaceholderSide = 32;
constexpr int kPlaceholderMark = 14;
// A downloaded image is only ever shrunk into the sizes its requesters asked for, so one much larger than
// all of them is refused before it is decoded. A picture of the whole field stays acceptable whatever the
// size asked for, as thumbnails and avatars of any server come well within it.
constexpr int kOversizeFactor = 4;

// Scales a copy because the source is the cached image, which has to serve other sizes as well.
std::unique_ptr<PixelBuffer> FittedCopy(const PixelBuffer& image, int width, int height)
{
    auto copy = std::make_unique<PixelBuffer>(image);
    copy->Rescale(width, height, true, true);
    return copy;
}
} // namespace

ImageRequest::ImageRequest(std::string url, int width, int height, int listenerId, RequestListener* listener,
                           int identifier)
    : Request(RequestBroker::Image, listenerId, listener, identifier), width(width), height(height),
      url(std::move(url))
{
}

ImageRequest::~ImageRequest()
{
    if (http)
    {
        web::ForceDone(http);
        web::CloseRequest(http);
    }
    delete static_cast<PixelBuffer*>(result);
}

void ImageRequest::DiscardResult()
{
    delete static_cast<PixelBuffer*>(result);
    // Without the null the destructor would delete the same buffer again.
    result = nullptr;
    Request::DiscardResult();
}

RequestState ImageRequest::Advance(RequestBroker& broker)
{
    if (const PixelBuffer* cached = broker.CachedImage(url))
        return DeliverFrom(broker, *cached);
    if (!http)
    {
        if (ImageRequest* twin = broker.ActiveImageRequest(url, this))
        {
            // From here on this request starts no download; the twin's DeliverFrom fills in its
            // result. The casts of children rely on each of them being an ImageRequest.
            twin->children.push_back(this);
            return RequestState::Merged;
        }
        http = web::BeginRequest(nullptr, url.c_str(), nullptr, 0, 0);
        return RequestState::Running;
    }
    if (!web::PollRequest(http))
        return RequestState::Running;
    int status = 0, length = 0;
    char* body = web::FinishRequest(http, &status, &length);
    // The exchange was begun without keep-alive, so FinishRequest has freed the record, and the
    // destructor must not close it again.
    http = nullptr;
    if (status != 200 || !body)
    {
        free(body);
        return RequestState::Failed;
    }
    int askedWidth = width, askedHeight = height;
    for (const Request* child : children)
    {
        askedWidth = std::max(askedWidth, static_cast<const ImageRequest*>(child)->width);
        askedHeight = std::max(askedHeight, static_cast<const ImageRequest*>(child)->height);
    }
    std::unique_ptr<PixelBuffer> image;
    try
    {
        image = DecodeBody(body, length, LargestAcceptedSide(askedWidth, kFieldWidth),
                           LargestAcceptedSide(askedHeight, kFieldHeight));
    }
    catch (...)
    {
        free(body);
        throw;
    }
    free(body);
    // A placeholder is cached like a real picture, so an undecodable body is not fetched again
    // while it stays there.
    return DeliverFrom(broker, broker.CacheImage(url, std::move(image)));
}

int ImageRequest::LargestAcceptedSide(int largestAsked, int floor)
{
    // Comparing with the divided limit keeps the multiplication below from overflowing. Under that
    // limit and with a floor of 500, asking for 100 gives 500 and asking for 200 gives 800.
    if (largestAsked > kGbiMaxSide / kOversizeFactor)
        return kGbiMaxSide;
    return std::max(floor, largestAsked * kOversizeFactor);
}

std::unique_ptr<PixelBuffer> ImageRequest::DecodeBody(const char* body, int length, int largestWidth,
                                                      int largestHeight)
{
    int decodedWidth = 0, decodedHeight = 0;
    uint32_t* pixels =
        DecodeGbiImage(body, length, &decodedWidth, &decodedHeight, largestWidth, largestHeight);
    // No pixels means the body could not be decoded or exceeded the accepted size; neither fails
    // the request.
    if (!pixels)
    {
        auto placeholder = std::make_unique<PixelBuffer>(kPlaceholderSide, kPlaceholderSide);
        placeholder->PutGlyph(kPlaceholderMark, kPlaceholderMark, 'x', 255, 255, 255, 255);
        return placeholder;
    }
    std::unique_ptr<PixelBuffer> image;
    try
    {
        image = std::make_unique<PixelBuffer>(pixels, decodedWidth, decodedHeight);
    }
    catch (...)
    {
        free(pixels);
        throw;
    }
    free(pixels);
    return image;
}

RequestState ImageRequest::DeliverFrom(RequestBroker& broker, const PixelBuffer& image)
{
    // Every copy is made before anything is queued, so that running out of memory fails the whole family
    // at once.
    std::vector<std::unique_ptr<PixelBuffer>> copies;
    copies.push_back(FittedCopy(image, width, height));
    for (Request* child : children)
    {
        const ImageRequest* twin = static_cast<const ImageRequest*>(child);
        copies.push_back(FittedCopy(image, twin->width, twin->height));
    }
    // Same order as copies, so index i pairs each request with its own size; children must be read
    // before it is cleared.
    std::vector<Request*> family = {this};
    family.insert(family.end(), children.begin(), children.end());
    children.clear();
    for (size_t i = 0; i < family.size(); i++)
    {
        family[i]->result = copies[i].release();
        broker.QueueCompleted(family[i]);
    }
    return RequestState::Finished;
}
