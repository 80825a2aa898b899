#include "platform/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#ifdef __linux__
#include <sched.h>
#endif

namespace
{
// Enough threads for the blocks of a full realistic save at the parallel block size; few enough to stay
// small.
constexpr int kMaximumSharedThreads = 16;

// The processors this process may run on: under an affinity mask (taskset) fewer than the machine has,
// and threads beyond them would only take turns on the same processors.
int UsableProcessors()
{
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
    {
        return CPU_COUNT(&allowed);
    }
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

void PauseBriefly()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Polls the condition for up to the wait; returns whether it came true.
template <typename Condition> bool AwaitAwake(std::chrono::microseconds wait, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    do
    {
        for (int poll = 0; poll < 64; poll++)
        {
            if (condition())
            {
                return true;
            }
            PauseBriefly();
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return condition();
}
} // namespace

// A batch lives on its caller's stack: a thread that takes jobs from it holds it until it has run
// them, and the caller returns only once every holder has let go.
struct WorkerPool::Batch
{
    const std::function<void(size_t)>* job;
    size_t count;
    std::atomic<size_t> nextJob{0};
    std::atomic<int> holders{0};

    bool Open() const { return nextJob.load(std::memory_order_relaxed) < count; }

    void RunJobs()
    {
        for (size_t index = nextJob.fetch_add(1, std::memory_order_relaxed); index < count;
             index = nextJob.fetch_add(1, std::memory_order_relaxed))
        {
            (*job)(index);
        }
    }
};

WorkerPool::WorkerPool(int threadCount, ThreadStarter starter, std::chrono::microseconds awakeWait)
    : threadCount(std::max(threadCount, 0)), starter(std::move(starter)), awakeWait(awakeWait)
{
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
        postings++;
    }
    workArrived.notify_all();
    for (std::thread& thread : threads)
    {
        thread.join();
    }
}

WorkerPool& WorkerPool::Shared()
{
    // The calling thread works too, so one thread fewer than the processors keeps them all busy.
    static WorkerPool pool(std::min(UsableProcessors(), kMaximumSharedThreads) - 1,
                           [](std::function<void()> body) { return std::thread(std::move(body)); });
    return pool;
}

void WorkerPool::RunEach(size_t count, const std::function<void(size_t)>& job)
{
    if (count <= 1)
    {
        for (size_t index = 0; index < count; index++)
        {
            job(index);
        }
        return;
    }
    Batch batch{&job, count};
    {
        std::lock_guard<std::mutex> guard(lock);
        StartThreads();
        if (!threads.empty())
        {
            waiting.push_back(&batch);
            postings++;
            WakeFor(count - 1);
        }
    }
    batch.RunJobs();
    {
        std::lock_guard<std::mutex> guard(lock);
        auto queued = std::find(waiting.begin(), waiting.end(), &batch);
        if (queued != waiting.end())
        {
            waiting.erase(queued);
        }
    }
    WaitUntilLetGo(batch);
}

int WorkerPool::StartedThreads()
{
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(threads.size());
}

void WorkerPool::StartThreads()
{
    if (startTried)
    {
        return;
    }
    startTried = true;
    try
    {
        while (static_cast<int>(threads.size()) < threadCount)
        {
            threads.push_back(starter([this] { ServeJobs(); }));
        }
    }
    catch (const std::system_error&)
    {
        // The threads that did start serve on; with none, callers run their jobs alone.
    }
}

void WorkerPool::WakeFor(size_t jobs)
{
    const size_t woken = std::min(jobs, static_cast<size_t>(sleepingThreads));
    for (size_t i = 0; i < woken; i++)
    {
        workArrived.notify_one();
    }
}

void WorkerPool::ServeJobs()
{
    while (Batch* batch = WaitForBatch())
    {
        batch->RunJobs();
        LetGo(*batch);
    }
}

WorkerPool::Batch* WorkerPool::WaitForBatch()
{
    std::unique_lock<std::mutex> guard(lock);
    while (!stopping)
    {
        if (Batch* batch = FrontOpenBatch())
        {
            batch->holders++;
            return batch;
        }
        const uint64_t seen = postings.load(std::memory_order_relaxed);
        guard.unlock();
        const bool posted =
            AwaitAwake(awakeWait, [&] { return postings.load(std::memory_order_relaxed) != seen; });
        guard.lock();
        if (!posted)
        {
            sleepingThreads++;
            workArrived.wait(guard, [this] { return stopping || FrontOpenBatch() != nullptr; });
            sleepingThreads--;
        }
    }
    return nullptr;
}

WorkerPool::Batch* WorkerPool::FrontOpenBatch()
{
    while (!waiting.empty() && !waiting.front()->Open())
    {
        waiting.pop_front();
    }
    return waiting.empty() ? nullptr : waiting.front();
}

// The holder's last touch of the batch: once the count drops to zero its caller may return.
void WorkerPool::LetGo(Batch& batch)
{
    // Both sides write their own count before they read the other's, in one order of all four, so a
    // caller that goes to sleep is either seen here or sees the count at zero itself.
    if (batch.holders.fetch_sub(1) == 1 && sleepingCallers.load() > 0)
    {
        std::lock_guard<std::mutex> guard(lock);
        batchLetGo.notify_all();
    }
}

void WorkerPool::WaitUntilLetGo(Batch& batch)
{
    auto letGo = [&batch] { return batch.holders.load() == 0; };
    if (AwaitAwake(awakeWait, letGo))
    {
        return;
    }
    std::unique_lock<std::mutex> guard(lock);
    sleepingCallers++;
    batchLetGo.wait(guard, letGo);
    sleepingCallers--;
}
