/*
 * Divides a range of items into nearly equal bands and runs them on the shared pool, or directly
 * on the caller when one band is enough.
 */
#include "platform/ParallelBands.h"

#include "platform/WorkerPool.h"

#include <algorithm>
#include <cstddef>

int BandsFor(int count, int minimumPerBand)
{
    // More bands than the maximum cost more in hand-overs than they save on a frame's work.
    return std::clamp(count / std::max(minimumPerBand, 1), 1, kMaximumBands);
}

void RunInBands(int count, int minimumPerBand,
                const std::function<void(int band, int begin, int end)>& runBand)
{
    const int bands = BandsFor(count, minimumPerBand);
    if (bands == 1)
    {
        // A count of 0 also ends here, so the callback still runs once, with an empty range.
        runBand(0, 0, count);
        return;
    }
    // The products below can exceed an int. Ten items in three bands become 0-3, 3-6 and 6-10,
    // without gaps or overlap.
    const long long total = count;
    WorkerPool::Shared().RunEach(static_cast<size_t>(bands),
                                 [&](size_t band)
                                 {
                                     const long long first = static_cast<long long>(band);
                                     runBand(static_cast<int>(band),
                                               static_cast<int>(total * first / bands),
                                               static_cast<int>(total * (first + 1) / bands));
                                 });
}
