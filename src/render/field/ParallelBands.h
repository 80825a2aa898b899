#pragma once

#include <functional>

// Splits the items 0..count - 1 into contiguous bands and runs paintBand(begin, end) once per band on
// the shared worker pool, the calling thread taking bands too. Work of fewer than two bands' worth of
// items stays on the caller. The bands must be independent: what one writes no other reads or writes.
void RunInBands(int count, int minimumPerBand, const std::function<void(int begin, int end)>& paintBand);
