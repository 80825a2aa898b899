#include "platform/WorkerPool.h"

#include <algorithm>
#include <system_error>

namespace
{
// Enough threads for the blocks of a full realistic save at the parallel block size; few enough to stay
// small.
constexpr int kMaximumSharedThreads = 16;
} // namespace

struct WorkerPool::Batch
{
    const std::function<void(size_t)>* job;
    size_t count;
    size_t nextJob = 0;
    size_t finishedJobs = 0;
};

WorkerPool::WorkerPool(int threadCount, ThreadStarter starter)
    : threadCount(std::max(threadCount, 0)), starter(std::move(starter))
{
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    workArrived.notify_all();
    for (std::thread& thread : threads)
    {
        thread.join();
    }
}

WorkerPool& WorkerPool::Shared()
{
    // The calling thread works too, so one thread fewer than the cores keeps them all busy.
    static WorkerPool pool(
        std::min(static_cast<int>(std::thread::hardware_concurrency()), kMaximumSharedThreads) - 1,
        [](std::function<void()> body) { return std::thread(std::move(body)); });
    return pool;
}

void WorkerPool::RunEach(size_t count, const std::function<void(size_t)>& job)
{
    if (count == 0)
    {
        return;
    }
    Batch batch{&job, count};
    std::unique_lock<std::mutex> guard(lock);
    StartThreads();
    waiting.push_back(&batch);
    if (count > 1)
    {
        workArrived.notify_all();
    }
    while (RunOneJob(guard, &batch))
    {
    }
    batchFinished.wait(guard, [&batch] { return batch.finishedJobs == batch.count; });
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

void WorkerPool::ServeJobs()
{
    std::unique_lock<std::mutex> guard(lock);
    while (true)
    {
        workArrived.wait(guard, [this] { return stopping || !waiting.empty(); });
        if (stopping)
        {
            return;
        }
        RunOneJob(guard, nullptr);
    }
}

bool WorkerPool::RunOneJob(std::unique_lock<std::mutex>& guard, Batch* only)
{
    if (waiting.empty())
    {
        return false;
    }
    Batch* batch = waiting.front();
    if (only && batch != only)
    {
        auto found = std::find(waiting.begin(), waiting.end(), only);
        if (found == waiting.end())
        {
            return false;
        }
        batch = only;
    }
    size_t index = batch->nextJob++;
    if (batch->nextJob == batch->count)
    {
        waiting.erase(std::find(waiting.begin(), waiting.end(), batch));
    }
    guard.unlock();
    (*batch->job)(index);
    guard.lock();
    if (++batch->finishedJobs == batch->count)
    {
        batchFinished.notify_all();
    }
    return true;
}
