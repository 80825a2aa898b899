#pragma once

#include "client/Client.h"
#include "client/Http.h"
#include "client/RequestState.h"
#include "toolkit/AvatarRequests.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class GameSave;
class ImageRequest;
class PixelBuffer;
class RequestListener;
class ThumbnailRenderer;

// Runs small asynchronous requests (images, save thumbnails, API calls) on one worker thread, at most six
// at a time, and hands results and failures to their listeners on the main thread when the client polls.
// Downloaded images are cached (256 and 32 MiB of pixels at most, oldest evicted first) and identical
// running downloads are merged.
// The worker starts on demand and ends after 3 seconds without requests. Queueing, forgetting, delivery
// and stopping are for the main thread.
class RequestBroker : public RequestDelivery, public ui::AvatarRequests
{
public:
    static constexpr int kMostActive = 6;
    static constexpr size_t kCacheSize = 256;
    // Thumbnails of the usual size fill the 256 entries with a fraction of this; the bound only tells when
    // a server sends large pictures.
    static constexpr size_t kCacheBytes = 32u << 20;
    static constexpr int kIdleSeconds = 3;

    enum RequestType
    {
        ThumbRender = 0,
        Image = 1,
        Api = 2,
    };

    // The base of every request: the submitter's identifier, the listener it reports to, and the
    // requests merged into it, which it owns.
    class Request
    {
    public:
        Request(int type, int listenerId, RequestListener* listener, int identifier);
        virtual ~Request();
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

        // One step on the worker thread.
        virtual RequestState Advance(RequestBroker& broker);
        // Frees a result that was never delivered, the children's too.
        virtual void DiscardResult();

        int identifier;
        int type;
        void* result = nullptr;
        int listenerId;
        RequestListener* listener;
        std::vector<Request*> children;
    };

    // The program's broker, the program client's.
    static RequestBroker& Instance();

    explicit RequestBroker(Client& client);
    // Stops the worker when that has not happened, and frees every request and cached image.
    ~RequestBroker() override;
    RequestBroker(const RequestBroker&) = delete;
    RequestBroker& operator=(const RequestBroker&) = delete;

    // Takes the request over and runs it for the listener; the identifier comes back with the result.
    void Submit(Request* request, RequestListener* listener, int identifier);
    // A GBi image from the URL, fitted into the size.
    void FetchImage(const std::string& url, int width, int height, RequestListener* listener);
    // A save's thumbnail from the static content host (date 0: the current version).
    void FetchSaveThumbnail(int saveId, int date, int width, int height, RequestListener* listener);
    void FetchSaveThumbnail(int saveId, int width, int height, RequestListener* listener);
    // A user's avatar from the static content host.
    void FetchAvatar(const std::string& userName, int width, int height, RequestListener* listener);
    // A picture of a copy of the save, drawn on the worker and fitted into the size (−1 for one side
    // keeps the aspect). The short form draws decorations and fire.
    void RenderSaveThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
                             RequestListener* listener);
    void RenderSaveThumbnail(GameSave* save, int width, int height, RequestListener* listener);
    // Nothing more reaches the listener; its requests run on and their results are freed.
    void ForgetListener(RequestListener* listener);

    // The client's poll: hands every completed request to its listener, in order. A delivery started
    // from inside a listener (a blocking prompt runs the frame loop) does nothing.
    void DeliverCompleted() override;
    // The client's stop: ends the worker and frees every request it still holds, undelivered ones too.
    void StopWorker() override;

    // The toolkit's avatar buttons, served through a listener of their own.
    void FetchAvatar(const std::string& userName, int width, int height, ui::AvatarButton* button) override;
    void ForgetListener(ui::AvatarButton* button) override;

    void RegisterListener(RequestListener* listener);
    bool IsListenerRegistered(int listenerId, RequestListener* listener);
    // Worker thread: a finished request, for delivery.
    void QueueCompleted(Request* request);
    // Starts the worker when none runs, joining one that has ended.
    void EnsureWorker();

    // Draws save thumbnails; without one, thumbnail renders fail. Not owned.
    void SetThumbnailRenderer(ThumbnailRenderer* renderer) { thumbnailRenderer = renderer; }
    ThumbnailRenderer* GetThumbnailRenderer() const { return thumbnailRenderer; }
    // The clock of the idle span, in whole seconds; null restores web::Now. Tests replace it.
    void SetClock(web::Clock clock) { this->clock = clock ? clock : web::Now; }
    Client& GetClient() { return client; }
    // True while a worker thread runs (for tests).
    bool WorkerRunning();

    // The worker's image cache and active list, for the image requests' steps.
    const PixelBuffer* CachedImage(const std::string& url) const;
    const PixelBuffer& CacheImage(const std::string& url, std::unique_ptr<PixelBuffer> image);
    // An active image request other than the given one whose download of the URL is running.
    ImageRequest* ActiveImageRequest(const std::string& url, const Request* other) const;

private:
    class AvatarListener;
    struct Completed
    {
        Request* request;
        bool failed;
        // The reason a failed request left on the worker thread, where the client keeps it.
        std::string error;
    };

    void Queue(Request* request);
    void WorkerLoop();
    // The idle end, taken with the lock that queueing tests: true when the worker ends.
    bool EndIfIdle();
    bool KeepRunning();
    void AdvanceActive();
    void TakeNewRequests();
    void Deliver(const Completed& entry);
    void NotifyFailed(const Request& request);
    static void Free(Request* request);
    void FreeEverything();

    Client& client;
    std::mutex listenerMutex;
    std::mutex runningMutex;
    std::mutex newRequestMutex;
    std::mutex completedMutex;
    std::thread worker;
    bool running = false;
    std::vector<std::pair<int, RequestListener*>> listeners;
    std::deque<std::pair<std::string, std::unique_ptr<PixelBuffer>>> imageCache;
    size_t imageCacheBytes = 0;
    std::deque<Completed> completed;
    std::deque<Request*> newRequests;
    std::vector<Request*> activeRequests;
    std::map<ui::AvatarButton*, std::unique_ptr<AvatarListener>> avatarListeners;
    std::atomic<ThumbnailRenderer*> thumbnailRenderer{nullptr};
    std::atomic<web::Clock> clock{web::Now};
    // Main thread only.
    bool delivering = false;
};
