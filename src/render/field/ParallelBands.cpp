/*
 * Cuts a range of items into at most eight nearly equal bands and runs them through the shared
 * worker pool.
 */
#include "render/field/ParallelBands.h"

#include "platform/WorkerPool.h"

#include <algorithm>
#include <cstddef>

namespace
{
// More bands than this cost more in hand-overs than they save on a frame's work.
constexpr int kMaximumBands = 8;
} // namespace

void RunInBands(int count, int minimumPerBand, const std::function<void(int begin, int end)>& paintBand)
{
    // 100 items with a minimum of 30 give 3 bands; zero items still give one call, paintBand(0,
    // 0).
    const int bands = std::clamp(count / std::max(minimumPerBand, 1), 1, kMaximumBands);
    if (bands == 1)
    {
        paintBand(0, count);
        return;
    }
    const long long total = count;
    WorkerPool::Shared().RunEach(static_cast<size_t>(bands),
                                 [&](size_t band)
                                 {
                                     // Each band ends where the next begins: 10 items in 3 bands
                                     // give 0-3, 3-6 and 6-10. The 64-bit product cannot overflow.
                                     const long long first = static_cast<long long>(band);
                                     paintBand(static_cast<int>(total * first / bands),
                                               static_cast<int>(total * (first + 1) / bands));
                                 });
}
