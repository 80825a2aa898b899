/*
 * Raises memory faults on purpose, either on the calling thread or on a shared pool thread.
 */
#include "Faults.h"

#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#include "platform/WorkerPool.h"

namespace frame_test
{
void ReadForbiddenMemory()
{
    // PROT_NONE forbids reading the page, and the volatile read below cannot be optimised away.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    static_cast<void>(*static_cast<volatile char*>(page));
}

void FaultOnASharedPoolThread()
{
    const std::thread::id caller = std::this_thread::get_id();
    WorkerPool::Shared().RunEach(2,
                                 [&](size_t)
                                 {
                                     if (std::this_thread::get_id() != caller)
                                         ReadForbiddenMemory();
                                     // Parks the caller, so it cannot take both jobs itself.
                                     for (;;)
                                         pause();
                                 });
}
} // namespace frame_test
