#include "Faults.h"

#include <atomic>
#include <chrono>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#include "platform/WorkerPool.h"

namespace frame_test
{
void ReadForbiddenMemory()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    static_cast<void>(*static_cast<volatile char*>(page));
}

void FaultOnASharedPoolThread()
{
    // As in the program, whose pool runs long before any fault, the pool's threads are started by a batch
    // of their own, and the fault waits until the caller is in its own job: a signal passed on while the
    // caller creates threads or holds the pool's lock would jump out of the allocator or leave the lock
    // taken. When two threads of the pool take both jobs, the caller waits for them to end, and the fault
    // comes after a moment.
    WorkerPool::Shared().RunEach(2, [](size_t) {});
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> callerWaits{false};
    WorkerPool::Shared().RunEach(2,
                                 [&](size_t)
                                 {
                                     if (std::this_thread::get_id() != caller)
                                     {
                                         const auto giveUp =
                                             std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
                                         while (!callerWaits && std::chrono::steady_clock::now() < giveUp)
                                             std::this_thread::yield();
                                         ReadForbiddenMemory();
                                     }
                                     callerWaits = true;
                                     for (;;)
                                         pause();
                                 });
}
} // namespace frame_test
