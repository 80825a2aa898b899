#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A small pool of threads for splitting one piece of work into independent jobs (the compression of a
// save's blocks). The threads start when the first work arrives and are joined when the pool is
// destroyed; the calling thread takes jobs too, so work always finishes, on the caller alone when no
// thread could be started.
class WorkerPool
{
public:
    // Starts one thread; throws std::system_error when it cannot.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    // A pool of up to threadCount threads started through the starter.
    WorkerPool(int threadCount, ThreadStarter starter);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool of the process, sized to the machine, with real threads; joined at exit.
    static WorkerPool& Shared();

    // Runs job(0) to job(count - 1), each once, in any order and on any thread, and returns when all
    // have run. Jobs must not throw. Safe to call from several threads at once.
    void RunEach(size_t count, const std::function<void(size_t)>& job);
    // The threads running now; 0 before the first work and when none could be started.
    int StartedThreads();

private:
    struct Batch;

    void StartThreads();
    void ServeJobs();
    // Takes the next job of the batch in front, unlocking while it runs; false when none is waiting.
    bool RunOneJob(std::unique_lock<std::mutex>& lock, Batch* only);

    const int threadCount;
    ThreadStarter starter;
    std::mutex lock;
    std::condition_variable workArrived;
    std::condition_variable batchFinished;
    std::deque<Batch*> waiting;
    std::vector<std::thread> threads;
    bool startTried = false;
    bool stopping = false;
};
