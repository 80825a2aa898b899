#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A small pool of threads for splitting one piece of work into independent jobs (the compression of a
// save's blocks, the bands of a frame). The threads start when the first work arrives and are joined
// when the pool is destroyed; the calling thread takes jobs too, so work always finishes, on the caller
// alone when no thread could be started. Threads with nothing to do wait a few microseconds for the
// next work before they sleep, so that the many short batches of a frame are not each held up by
// waking threads.
class WorkerPool
{
public:
    // Starts one thread; throws std::system_error when it cannot.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    // How long a thread out of work stays awake for the next: longer than the gaps between the batches
    // of one frame, short against the gaps between frames.
    static constexpr std::chrono::microseconds kAwakeWait{200};

    // A pool of up to threadCount threads started through the starter, whose threads and callers out of
    // work wait awake for up to awakeWait before they sleep.
    WorkerPool(int threadCount, ThreadStarter starter, std::chrono::microseconds awakeWait = kAwakeWait);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool of the process, sized to the processors it may run on, with real threads; joined at exit.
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
    // The batch a thread should work on next, which it then holds; nullptr once the pool stops.
    Batch* WaitForBatch();
    // Drops batches whose jobs have all been taken from the front of the queue; returns the first open.
    Batch* FrontOpenBatch();
    // Wakes the sleeping threads that the jobs of a new batch can keep busy.
    void WakeFor(size_t jobs);
    void LetGo(Batch& batch);
    void WaitUntilLetGo(Batch& batch);

    const int threadCount;
    ThreadStarter starter;
    const std::chrono::microseconds awakeWait;
    std::mutex lock;
    std::condition_variable workArrived;
    std::condition_variable batchLetGo;
    std::deque<Batch*> waiting;
    std::vector<std::thread> threads;
    // Counts the batches queued and the stop, so that threads waiting awake notice without the lock.
    std::atomic<uint64_t> postings{0};
    std::atomic<int> sleepingCallers{0};
    int sleepingThreads = 0;
    bool startTried = false;
    bool stopping = false;
};
