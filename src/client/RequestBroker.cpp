/*
 * Moves requests from the calling thread to one worker and back. Queue puts a request in
 * newRequests, the worker shifts it to activeRequests and calls Advance on it until it stops
 * running, and DeliverCompleted takes it from the completed queue, tells its listener and frees
 * it. Each queue has its own mutex, while the active list has none because it belongs to the
 * worker until that thread is joined. Listeners are held as raw pointers, so one is called only
 * after a lookup shows it is still registered.
 */
#include "client/RequestBroker.h"

#include "client/ImageRequest.h"
#include "client/RequestListener.h"
#include "client/ThumbRenderRequest.h"
#include "platform/SystemServices.h"
#include "platform/TextHelpers.h"
#include "render/PixelBuffer.h"
#include "toolkit/AvatarButton.h"

#include <algorithm>

namespace
{
// Four bytes a pixel, widened before multiplying: 1000 by 1000 pixels count as 4,000,000 bytes.
size_t PixelBytes(const PixelBuffer& image)
{
    return static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * sizeof(uint32_t);
}
} // namespace

// Hands an avatar button its picture; the button knows nothing of listeners.
class RequestBroker::AvatarListener : public RequestListener
{
public:
    explicit AvatarListener(ui::AvatarButton* button) : button(button) {}
    void NotifyRequestDone(void* result, int identifier) override
    {
        button->NotifyRequestDone(result, identifier);
    }

private:
    ui::AvatarButton* button;
};

RequestBroker::Request::Request(int type, int listenerId, RequestListener* listener, int identifier)
    : identifier(identifier), type(type), listenerId(listenerId), listener(listener)
{
}

RequestBroker::Request::~Request()
{
    for (Request* child : children)
        delete child;
}

RequestState RequestBroker::Request::Advance(RequestBroker&)
{
    // A request type that does not override the step fails at its first turn.
    return RequestState::Failed;
}

void RequestBroker::Request::DiscardResult()
{
    // The base frees no result of its own, since it does not know what the untyped pointer holds;
    // it only passes the call on to the children.
    for (Request* child : children)
        child->DiscardResult();
}

RequestBroker& RequestBroker::Instance()
{
    return Client::Instance().Broker();
}

RequestBroker::RequestBroker(Client& client) : client(client) {}

RequestBroker::~RequestBroker()
{
    StopWorker();
}

void RequestBroker::Submit(Request* request, RequestListener* listener, int identifier)
{
    request->identifier = identifier;
    request->listener = listener;
    // The ID is copied so that later lookups need not touch a listener that may be gone. Without a
    // listener the request still runs, and Deliver frees its result.
    request->listenerId = listener ? listener->ListenerID() : 0;
    Queue(request);
}

void RequestBroker::FetchImage(const std::string& url, int width, int height, RequestListener* listener)
{
    Queue(new ImageRequest(url, width, height, listener->ListenerID(), listener, 0));
}

void RequestBroker::FetchSaveThumbnail(int saveId, int date, int width, int height, RequestListener* listener)
{
    // Save 12 with date 0 asks for "12_small.gbi", with date 34 for "12_34_small.gbi".
    std::string dateSuffix = date ? "_" + FormatInt(date) : "";
    FetchImage("http://" + client.StaticServer() + "/" + FormatInt(saveId) + dateSuffix + "_small.gbi", width,
               height, listener);
}

void RequestBroker::FetchSaveThumbnail(int saveId, int width, int height, RequestListener* listener)
{
    FetchSaveThumbnail(saveId, 0, width, height, listener);
}

void RequestBroker::FetchAvatar(const std::string& userName, int width, int height, RequestListener* listener)
{
    // Names come from the server and from typing: encoded, none can reach another path.
    FetchImage("http://" + client.StaticServer() + "/avatars/" + UrlEncode(userName) + ".gbi", width, height,
               listener);
}

void RequestBroker::RenderSaveThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
                                        RequestListener* listener)
{
    Queue(ThumbRenderRequest::FromSave(save, decorations, fire, width, height, listener->ListenerID(),
                                       listener, 0));
}

void RequestBroker::RenderSaveThumbnail(GameSave* save, int width, int height, RequestListener* listener)
{
    RenderSaveThumbnail(save, true, true, width, height, listener);
}

void RequestBroker::FetchAvatar(const std::string& userName, int width, int height, ui::AvatarButton* button)
{
    // The lookup creates an empty entry for a new button; later fetches for the same button reuse
    // its one listener.
    std::unique_ptr<AvatarListener>& listener = avatarListeners[button];
    if (!listener)
        listener = std::make_unique<AvatarListener>(button);
    FetchAvatar(userName, width, height, listener.get());
}

void RequestBroker::ForgetListener(ui::AvatarButton* button)
{
    auto entry = avatarListeners.find(button);
    if (entry == avatarListeners.end())
        return;
    // Must come before the erase, which destroys the listener whose ID is read here. Requests
    // still running keep the stale pointer, but it no longer passes the registration check.
    ForgetListener(entry->second.get());
    avatarListeners.erase(entry);
}

void RequestBroker::Queue(Request* request)
{
    RegisterListener(request->listener);
    {
        std::lock_guard<std::mutex> guard(newRequestMutex);
        newRequests.push_back(request);
    }
    // Comes after the push and outside its lock. Either the ending worker sees the new request and
    // stays, or it has already cleared the running flag and a new thread is started here.
    EnsureWorker();
}

void RequestBroker::RegisterListener(RequestListener* listener)
{
    if (!listener)
        return;
    std::lock_guard<std::mutex> guard(listenerMutex);
    // A listener is added once per request, so duplicates are normal; ForgetListener removes all
    // of them together.
    listeners.emplace_back(listener->ListenerID(), listener);
}

bool RequestBroker::IsListenerRegistered(int listenerId, RequestListener* listener)
{
    std::lock_guard<std::mutex> guard(listenerMutex);
    // ID and address must both match, so a new listener at a reused address is not taken for the
    // old one if its ID differs.
    return std::find(listeners.begin(), listeners.end(), std::make_pair(listenerId, listener)) !=
           listeners.end();
}

void RequestBroker::ForgetListener(RequestListener* listener)
{
    std::lock_guard<std::mutex> guard(listenerMutex);
    auto entry = std::make_pair(listener->ListenerID(), listener);
    listeners.erase(std::remove(listeners.begin(), listeners.end(), entry), listeners.end());
}

void RequestBroker::QueueCompleted(Request* request)
{
    std::lock_guard<std::mutex> guard(completedMutex);
    completed.push_back({request, false, std::string()});
}

void RequestBroker::EnsureWorker()
{
    std::lock_guard<std::mutex> guard(runningMutex);
    if (running)
        return;
    // A worker that ended by itself remains joinable, and assigning a new thread over a joinable
    // one would terminate the program.
    if (worker.joinable())
        worker.join();
    // Set before the thread starts, or its first KeepRunning could read false and end it at once.
    running = true;
    worker = std::thread(&RequestBroker::WorkerLoop, this);
}

bool RequestBroker::WorkerRunning()
{
    std::lock_guard<std::mutex> guard(runningMutex);
    return running;
}

void RequestBroker::WorkerLoop()
{
    time_t idleMark = clock.load()();
    for (;;)
    {
        if (clock.load()() - idleMark >= kIdleSeconds)
        {
            if (EndIfIdle())
                return;
            // Work is still waiting or active, so the idle span starts anew.
            idleMark = clock.load()();
        }
        if (!KeepRunning())
            return;
        if (!activeRequests.empty())
        {
            AdvanceActive();
            idleMark = clock.load()();
        }
        TakeNewRequests();
        sys::SleepMs(1);
    }
}

bool RequestBroker::EndIfIdle()
{
    std::lock_guard<std::mutex> runningGuard(runningMutex);
    std::lock_guard<std::mutex> newGuard(newRequestMutex);
    // Both locks are held from this test until the flag is cleared, so no request can slip in
    // between unnoticed.
    if (!newRequests.empty() || !activeRequests.empty())
        return false;
    running = false;
    return true;
}

bool RequestBroker::KeepRunning()
{
    std::lock_guard<std::mutex> guard(runningMutex);
    return running;
}

void RequestBroker::AdvanceActive()
{
    for (size_t i = 0; i < activeRequests.size();)
    {
        Request* request = activeRequests[i];
        RequestState state;
        // Cleared before each step, so that the reason stored with a failure comes from the step
        // that failed and not from another request.
        client.SetLastError("");
        // Nothing thrown leaves the worker: a save that does not load, or no memory, fails the request.
        try
        {
            state = request->Advance(*this);
        }
        catch (...)
        {
            state = RequestState::Failed;
        }
        if (state == RequestState::Running)
        {
            i++;
            continue;
        }
        // The index stays put because the next request moves into this slot. A request that ended
        // without failing is not queued here; its own step has to hand it on, as through
        // QueueCompleted.
        activeRequests.erase(activeRequests.begin() + static_cast<std::ptrdiff_t>(i));
        if (state == RequestState::Failed)
        {
            std::lock_guard<std::mutex> guard(completedMutex);
            completed.push_back({request, true, client.LastError()});
        }
    }
}

void RequestBroker::TakeNewRequests()
{
    std::lock_guard<std::mutex> guard(newRequestMutex);
    // With five active and three waiting, one is taken and two stay queued in order.
    while (!newRequests.empty() && activeRequests.size() < static_cast<size_t>(kMostActive))
    {
        activeRequests.push_back(newRequests.front());
        newRequests.pop_front();
    }
}

void RequestBroker::DeliverCompleted()
{
    if (delivering)
        return;
    delivering = true;
    for (;;)
    {
        Completed entry{nullptr, false, {}};
        {
            std::lock_guard<std::mutex> guard(completedMutex);
            if (completed.empty())
                break;
            // Copied out so that the lock is released before the listener runs; the listener may
            // then submit requests, and the worker can queue results meanwhile.
            entry = completed.front();
            completed.pop_front();
        }
        Deliver(entry);
    }
    delivering = false;
}

void RequestBroker::Deliver(const Completed& entry)
{
    Request* request = entry.request;
    if (entry.failed)
    {
        // The listeners read the reason as the client's last error while they hear of the failure; the
        // delivering thread's own last error is back in place afterwards.
        const std::string ownError = client.LastError();
        client.SetLastError(entry.error);
        NotifyFailed(*request);
        // Requests merged into a failed download share its end.
        for (const Request* child : request->children)
            NotifyFailed(*child);
        client.SetLastError(ownError);
    }
    else if (request->listener && IsListenerRegistered(request->listenerId, request->listener))
    {
        void* result = request->result;
        // From here the listener owns the result; clearing the pointer keeps Free from discarding
        // it. If the listener was forgotten, the pointer stays set and Free releases the result.
        request->result = nullptr;
        request->listener->NotifyRequestDone(result, request->identifier);
    }
    Free(request);
}

void RequestBroker::NotifyFailed(const Request& request)
{
    if (request.listener && IsListenerRegistered(request.listenerId, request.listener))
        request.listener->NotifyRequestFailed(request.identifier);
}

void RequestBroker::Free(Request* request)
{
    // Must precede the delete, because the destructor deletes the children but leaves results
    // alone.
    request->DiscardResult();
    delete request;
}

void RequestBroker::StopWorker()
{
    {
        std::lock_guard<std::mutex> guard(runningMutex);
        running = false;
    }
    // The lock is released by now: the worker takes the same mutex in KeepRunning, and joining
    // while holding it would deadlock.
    if (worker.joinable())
        worker.join();
    FreeEverything();
}

void RequestBroker::FreeEverything()
{
    // Needs no lock, as the worker has been joined. No listener is told about the requests freed
    // here.
    for (Request* request : activeRequests)
        Free(request);
    activeRequests.clear();
    std::deque<Request*> waiting;
    {
        std::lock_guard<std::mutex> guard(newRequestMutex);
        waiting.swap(newRequests);
    }
    for (Request* request : waiting)
        Free(request);
    std::deque<Completed> undelivered;
    {
        std::lock_guard<std::mutex> guard(completedMutex);
        undelivered.swap(completed);
    }
    for (const Completed& entry : undelivered)
        Free(entry.request);
}

const PixelBuffer* RequestBroker::CachedImage(const std::string& url) const
{
    for (const auto& entry : imageCache)
    {
        if (entry.first == url)
            return entry.second.get();
    }
    return nullptr;
}

const PixelBuffer& RequestBroker::CacheImage(const std::string& url, std::unique_ptr<PixelBuffer> image)
{
    size_t bytes = PixelBytes(*image);
    // Evicts from the front until both limits hold. The byte limit is 33,554,432, so eight images
    // of 4,000,000 bytes fit and a ninth pushes out the oldest. The test for empty protects
    // front() when one image alone is over the limit.
    while (!imageCache.empty() && (imageCache.size() >= kCacheSize || imageCacheBytes + bytes > kCacheBytes))
    {
        imageCacheBytes -= PixelBytes(*imageCache.front().second);
        imageCache.pop_front();
    }
    imageCacheBytes += bytes;
    imageCache.emplace_back(url, std::move(image));
    // The reference lasts only until the image is evicted, which a later CacheImage call can do.
    return *imageCache.back().second;
}

ImageRequest* RequestBroker::ActiveImageRequest(const std::string& url, const Request* other) const
{
    for (Request* request : activeRequests)
    {
        // The type is tested before the cast, which does no check of its own; skipping the given
        // request keeps it from being merged into itself.
        if (request == other || request->type != Image)
            continue;
        auto* image = static_cast<ImageRequest*>(request);
        if (image->IsDownloading() && image->URL() == url)
            return image;
    }
    return nullptr;
}
