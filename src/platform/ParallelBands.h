#pragma once

#include <functional>

// The number of bands RunInBands splits that many items into, at least 1 and at most kMaximumBands.
constexpr int kMaximumBands = 8;
int BandsFor(int count, int minimumPerBand);

// Splits the items 0..count - 1 into BandsFor contiguous bands, in order, and runs runBand(band, begin,
// end) once per band on the shared worker pool, the calling thread taking bands too. Work of fewer than
// two bands' worth of items stays on the caller. The bands must be independent: what one writes no
// other reads or writes.
void RunInBands(int count, int minimumPerBand,
                const std::function<void(int band, int begin, int end)>& runBand);
