/*
 * Carries one exchange from the owner's side: the constructor queues the job, Begin builds the
 * request from the stored fields and hands it over by setting started, and Collect takes the body
 * out. The flags started, finished and cancelled, kept under the worker's queue lock, decide who
 * may touch the request: the worker polls it while started is set and finished is not. Credentials
 * and form fields must therefore be set before Begin, which reads them.
 */
#include "client/DownloadJob.h"

#include "client/DownloadWorker.h"
#include "client/Http.h"
#include "platform/SystemServices.h"

#include <cstdlib>
#include <utility>

DownloadJob::DownloadJob(std::string uri, bool keepAlive)
    : DownloadJob(std::move(uri), keepAlive, DownloadWorker::Instance())
{
}

DownloadJob::DownloadJob(std::string uri, bool keepAlive, DownloadWorker& worker)
    : worker(worker), uri(std::move(uri)), keepAlive(keepAlive)
{
    worker.Enqueue(this);
}

DownloadJob::~DownloadJob()
{
    // PollJob has already cleared the request of a finished one-shot job, so this closes a kept
    // connection or an aborted exchange.
    if (request && (keepAlive || cancelled))
    {
        web::CloseRequest(request);
    }
    free(result);
}

void DownloadJob::SetCredentials(const std::string& newUserId, const std::string& newSession)
{
    userId = newUserId == "0" ? "" : newUserId;
    session = newSession;
}

void DownloadJob::SetFormFields(const std::map<std::string, std::string>& fields)
{
    boundary = web::FindBoundary(fields, "");
    postData = web::BuildMultipartBody(fields, boundary);
}

void DownloadJob::SetFormFields(const std::string& name, const std::string& value)
{
    SetFormFields(std::map<std::string, std::string>{{name, value}});
}

void DownloadJob::Begin()
{
    {
        std::lock_guard<std::mutex> guard(worker.QueueLock());
        if (started || finished)
            return;
    }
    // The worker leaves the record alone until started is set below.
    request = web::BeginRequest(request, uri.c_str(), postData.empty() ? nullptr : postData.data(),
                                static_cast<int>(postData.size()), keepAlive ? 1 : 0);
    // With user "0" and an empty session both strings are empty, and no authentication headers are
    // added.
    if (!userId.empty() || !session.empty())
    {
        web::AddAuthHeaders(request, userId.c_str(), nullptr, session.c_str());
    }
    if (!boundary.empty())
    {
        web::SetMultipartContentType(request, boundary);
    }
    {
        std::lock_guard<std::mutex> guard(worker.QueueLock());
        // Set last, because from here on the worker may poll the request.
        started = true;
        // The figures the worker noted belong to the exchange before a restart.
        progressTotal = 0;
        progressDone = 0;
    }
    // The thread may have ended while the job waited to be begun.
    worker.WakeThread();
}

bool DownloadJob::IsFinished()
{
    std::lock_guard<std::mutex> guard(worker.QueueLock());
    return finished;
}

bool DownloadJob::IsAborted()
{
    std::lock_guard<std::mutex> guard(worker.QueueLock());
    return cancelled;
}

bool DownloadJob::IsRunning()
{
    std::lock_guard<std::mutex> guard(worker.QueueLock());
    return started;
}

void DownloadJob::Abort()
{
    std::lock_guard<std::mutex> guard(worker.QueueLock());
    cancelled = true;
}

char* DownloadJob::Collect(int* length, int* status)
{
    std::unique_lock<std::mutex> guard(worker.QueueLock());
    if (cancelled)
        return nullptr;
    // Callers collect finished jobs only, so this does not wait in the program.
    while (!finished)
    {
        // PollJob needs this lock to set finished, so holding it while sleeping would wait
        // forever.
        guard.unlock();
        sys::SleepMs(1);
        guard.lock();
    }
    started = false;
    if (length)
        *length = resultLength;
    if (status)
        *status = this->status;
    char* body = result;
    // The caller owns the body now; the destructor must not free it too.
    result = nullptr;
    // Lets the worker's next pass delete a one-shot job.
    if (!keepAlive)
        cancelled = true;
    return body;
}

void DownloadJob::Progress(int* total, int* done)
{
    std::lock_guard<std::mutex> guard(worker.QueueLock());
    bool running = started && !finished;
    *total = running ? progressTotal : 0;
    *done = running ? progressDone : 0;
}

bool DownloadJob::Restart(const std::string& newUri)
{
    {
        std::lock_guard<std::mutex> guard(worker.QueueLock());
        if (!keepAlive || !finished || cancelled)
            return false;
        // Begin returns early while either flag is set, and with started false the worker leaves
        // the request alone while it is rebuilt.
        finished = false;
        started = false;
    }
    uri = newUri;
    Begin();
    return true;
}
