#include "platform/WorkerPool.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
std::thread RealThread(std::function<void()> body)
{
    return std::thread(std::move(body));
}

TEST(WorkerPool, RunsEveryJobOnceForSeveralCallersAtOnce)
{
    WorkerPool pool(3, RealThread);
    EXPECT_EQ(pool.StartedThreads(), 0) << "threads start with the first work";
    constexpr size_t kJobs = 200;
    std::vector<std::atomic<int>> runs(2 * kJobs);
    auto caller = [&](size_t first)
    {
        for (int round = 0; round < 20; round++)
            pool.RunEach(kJobs, [&](size_t i) { runs[first + i]++; });
    };
    std::thread other(caller, kJobs);
    caller(0);
    other.join();
    for (size_t i = 0; i < runs.size(); i++)
        ASSERT_EQ(runs[i].load(), 20) << i;
    EXPECT_EQ(pool.StartedThreads(), 3);
    pool.RunEach(0, [](size_t) { ADD_FAILURE() << "no job to run"; });
}

// Each batch's jobs can only finish together, so every round needs all the pool's threads awake at
// once: with no time awake, the threads fall asleep between rounds and the caller sleeps while the
// lingering job runs on, so every round passes through waking them. What the jobs write must be seen
// by the caller once the batch returns.
TEST(WorkerPool, WakesEveryThreadABatchNeedsAndHandsBackItsResults)
{
    constexpr int kThreads = 3;
    constexpr size_t kJobs = kThreads + 1;
    for (const std::chrono::microseconds awake : {std::chrono::microseconds(0), WorkerPool::kAwakeWait})
    {
        WorkerPool pool(kThreads, RealThread, awake);
        for (int round = 0; round < 50; round++)
        {
            std::atomic<size_t> arrived{0};
            std::atomic<bool> allMet{true};
            std::vector<long> results(kJobs, -1);
            pool.RunEach(kJobs,
                         [&](size_t job)
                         {
                             arrived++;
                             // Bounded so that a thread left asleep fails the test instead of hanging it.
                             const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                             while (arrived.load() < kJobs && std::chrono::steady_clock::now() < giveUp)
                                 std::this_thread::yield();
                             if (arrived.load() < kJobs)
                                 allMet = false;
                             if (job == 0)
                             {
                                 for (int linger = 0; linger < 200; linger++)
                                     std::this_thread::yield();
                             }
                             results[job] = static_cast<long>(job) * 1000 + round;
                         });
            ASSERT_TRUE(allMet.load()) << "round " << round << ", awake " << awake.count() << " us";
            for (size_t job = 0; job < kJobs; job++)
                ASSERT_EQ(results[job], static_cast<long>(job) * 1000 + round) << "round " << round;
        }
    }
}
} // namespace
