/*
 * Runs the exchanges of all jobs on one background thread. Enqueue puts a job on queuedJobs; each
 * pass of Loop moves that queue to activeJobs, deletes cancelled jobs, polls the running ones and
 * sleeps a millisecond. listMutex guards whether a thread runs, queueMutex guards the queue and
 * the jobs' flags, and code that holds both takes listMutex first. An idle thread ends itself, and
 * WakeThread starts another.
 */
#include "client/DownloadWorker.h"

#include "client/DownloadJob.h"
#include "platform/SystemServices.h"

#include <cstdlib>

DownloadWorker& DownloadWorker::Instance()
{
    static DownloadWorker* instance = []
    {
        static DownloadWorker worker;
        web::SetShutdownHook(StopInstance);
        return &worker;
    }();
    return *instance;
}

void DownloadWorker::StopInstance()
{
    Instance().Stop();
}

DownloadWorker::DownloadWorker() : lastActivity(web::Now()) {}

DownloadWorker::~DownloadWorker()
{
    Stop();
}

void DownloadWorker::Enqueue(DownloadJob* job)
{
    {
        // Released before WakeThread takes listMutex; holding it there would reverse the lock
        // order of EndIfIdle and could deadlock.
        std::lock_guard<std::mutex> guard(queueMutex);
        queuedJobs.push_back(job);
    }
    WakeThread();
}

void DownloadWorker::WakeThread()
{
    std::lock_guard<std::mutex> guard(listMutex);
    if (running || stop)
        return;
    // A thread that ended by itself is still joinable, and assigning over a joinable std::thread
    // terminates the program.
    if (thread.joinable())
        thread.join();
    running = true;
    // Without a fresh time the new thread could see the old idle span and end on its first pass.
    lastActivity = clock();
    thread = std::thread(&DownloadWorker::Loop, this);
}

bool DownloadWorker::ThreadRunning()
{
    std::lock_guard<std::mutex> guard(listMutex);
    return running;
}

void DownloadWorker::Stop()
{
    {
        std::lock_guard<std::mutex> guard(listMutex);
        stop = true;
    }
    // Joined outside the list lock, which the thread's end test takes.
    if (thread.joinable())
        thread.join();
    std::lock_guard<std::mutex> listGuard(listMutex);
    std::lock_guard<std::mutex> queueGuard(queueMutex);
    activeJobs.splice(activeJobs.end(), queuedJobs);
    for (DownloadJob* job : activeJobs)
    {
        // Makes the destructor close a request that is still open.
        job->cancelled = true;
        DeleteJob(job);
    }
    activeJobs.clear();
    jobsHeld = 0;
    running = false;
}

void DownloadWorker::DeleteJob(DownloadJob* job)
{
    // A record still in an exchange is ended without waiting for the server.
    if (job->request && job->started && !job->finished)
        web::ForceDone(job->request);
    delete job;
}

void DownloadWorker::Loop()
{
    while (!stop)
    {
        {
            std::lock_guard<std::mutex> guard(queueMutex);
            activeJobs.splice(activeJobs.end(), queuedJobs);
        }
        int polledJobs = 0;
        for (auto entry = activeJobs.begin(); entry != activeJobs.end() && !stop;)
        {
            DownloadJob* job = *entry;
            bool cancelled, running;
            {
                // The flags are copied so that polling runs without the lock and does not hold up
                // the owner's calls.
                std::lock_guard<std::mutex> guard(queueMutex);
                cancelled = job->cancelled;
                running = job->started && !job->finished;
            }
            if (cancelled)
            {
                DeleteJob(job);
                entry = activeJobs.erase(entry);
                continue;
            }
            if (running)
            {
                PollJob(job);
                lastActivity = clock();
                polledJobs++;
            }
            ++entry;
        }
        jobsHeld = static_cast<int>(activeJobs.size());
        // The span must exceed the limit: at 30 seconds the thread stays, at 31 it asks EndIfIdle.
        if (polledJobs == 0 && clock() - lastActivity > kIdleSeconds && EndIfIdle())
            return;
        sys::SleepMs(1);
    }
}

void DownloadWorker::PollJob(DownloadJob* job)
{
    if (!poll(job->request))
    {
        int total = 0, done = 0;
        web::RequestProgress(job->request, &total, &done);
        std::lock_guard<std::mutex> guard(queueMutex);
        job->progressTotal = total;
        job->progressDone = done;
        return;
    }
    int status = 0, length = 0;
    char* body = web::FinishRequest(job->request, &status, &length);
    // Keeps the destructor from closing a request that is already finished.
    if (!job->keepAlive)
        job->request = nullptr;
    std::lock_guard<std::mutex> guard(queueMutex);
    // A restarted keep-alive job may still hold an earlier body that was not collected.
    free(job->result);
    job->result = body;
    job->resultLength = length;
    job->status = status;
    job->finished = true;
}

bool DownloadWorker::EndIfIdle()
{
    std::lock_guard<std::mutex> listGuard(listMutex);
    std::lock_guard<std::mutex> queueGuard(queueMutex);
    if (!queuedJobs.empty())
        return false;
    for (DownloadJob* job : activeJobs)
    {
        // Jobs not yet begun or already finished do not hold the thread; they stay in activeJobs
        // for the next one.
        if (job->started && !job->finished && !job->cancelled)
            return false;
    }
    running = false;
    return true;
}
