#pragma once

#include "client/RequestBroker.h"

#include <string>

namespace web
{
struct Request;
}

// A GBi image downloaded (or taken from the broker's cache) and fitted into a size: the result is a new
// PixelBuffer. A body that is not a GBi image, or one far larger than every size asked for, gives a
// 32 × 32 black picture with a white 'x'.
class ImageRequest : public RequestBroker::Request
{
public:
    ImageRequest(std::string url, int width, int height, int listenerId, RequestListener* listener,
                 int identifier);
    ~ImageRequest() override;

    RequestState Advance(RequestBroker& broker) override;
    void DiscardResult() override;

    const std::string& URL() const { return url; }
    // Its download has begun and not yet ended: another request for the URL can join it.
    bool IsDownloading() const { return http != nullptr; }

private:
    // The result of this request and of every merged one, each fitted into its own size.
    RequestState DeliverFrom(RequestBroker& broker, const PixelBuffer& image);
    // The widest (or highest) image accepted, given the largest width (or height) asked for by this request
    // and the ones merged into it.
    static int LargestAcceptedSide(int largestAsked, int floor);
    static std::unique_ptr<PixelBuffer> DecodeBody(const char* body, int length, int largestWidth,
                                                   int largestHeight);

    int width;
    int height;
    std::string url;
    web::Request* http = nullptr;
};
