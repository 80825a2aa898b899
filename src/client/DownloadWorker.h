#pragma once

#include "client/Http.h"

#include <atomic>
#include <ctime>
#include <list>
#include <mutex>
#include <thread>

class DownloadJob;

// The one thread that runs every download job: it polls each begun job's exchange until it is done and
// keeps the result for the owner. The thread starts when a job is handed over or begun while none runs,
// and ends after more than 30 seconds without a running job. Stop ends it for good.
class DownloadWorker
{
public:
    static constexpr int kIdleSeconds = 30;

    // The program's worker, made on first use; web::Shutdown stops it.
    static DownloadWorker& Instance();

    DownloadWorker();
    // Stops the worker when that has not happened yet.
    ~DownloadWorker();
    DownloadWorker(const DownloadWorker&) = delete;
    DownloadWorker& operator=(const DownloadWorker&) = delete;

    // Takes a new job; its owner keeps using it until it aborts or collects it.
    void Enqueue(DownloadJob* job);
    // Starts the thread when none runs (joining the one that ended before); nothing after Stop.
    void WakeThread();
    // Ends the thread, waits for it, then ends every exchange and deletes every job, queued ones too.
    // Owners must not touch their jobs afterwards.
    void Stop();

    // Guards the jobs' flags, figures and results.
    std::mutex& QueueLock() { return queueMutex; }

    // The clock of the idle span, in whole seconds; null restores web::Now. Tests replace it.
    void SetClock(web::Clock clock) { this->clock = clock ? clock : web::Now; }
    // The step that advances an exchange (web::PollRequest); tests replace it to hold a first poll as a
    // slow name lookup would. Set it before the first job.
    void SetPoll(bool (*poll)(web::Request*)) { this->poll = poll; }
    // True while a thread runs (for tests).
    bool ThreadRunning();
    // The jobs the thread held after its last pass (for tests).
    int JobsHeld() const { return jobsHeld; }

private:
    static void StopInstance();
    void Loop();
    void PollJob(DownloadJob* job);
    // The end test, taken with the lock that WakeThread takes, so that a job handed over or begun while
    // the thread decides is never left without one.
    bool EndIfIdle();
    static void DeleteJob(DownloadJob* job);

    std::mutex listMutex;
    std::mutex queueMutex;
    std::thread thread;
    bool running = false;
    std::atomic<bool> stop{false};
    // Written by WakeThread before it starts the thread, then by the thread alone.
    time_t lastActivity;
    // The thread's own; Stop touches it only after the thread has ended.
    std::list<DownloadJob*> activeJobs;
    std::list<DownloadJob*> queuedJobs;
    std::atomic<int> jobsHeld{0};
    web::Clock clock = web::Now;
    bool (*poll)(web::Request*) = web::PollRequest;
};
