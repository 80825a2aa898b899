/*
 * Computes where each page of results starts, how many saves it holds and how many pages there
 * are, with only the first page's size varying.
 */
#include "screens/browse/SearchPages.h"

#include <algorithm>
#include <climits>
#include <cstdint>

SearchPages::SearchPages(bool shortFirstPage) : firstCount(shortFirstPage ? kFirstPageUnderTags : kPageSize)
{
}

int SearchPages::Start(int page) const
{
    if (page <= 1)
        return 0;
    const int64_t start = firstCount + (static_cast<int64_t>(page) - 2) * kPageSize;
    return static_cast<int>(std::min<int64_t>(start, INT_MAX));
}

int SearchPages::Count(int page) const
{
    return page <= 1 ? firstCount : kPageSize;
}

int SearchPages::PageCount(int totalSaves) const
{
    // With a first page of 15, 36 saves leave 21 beyond it, which round up to 2 more pages, so 3
    // in all.
    const int64_t beyondFirst = std::max<int64_t>(0, static_cast<int64_t>(totalSaves) - firstCount);
    return static_cast<int>(1 + (beyondFirst + kPageSize - 1) / kPageSize);
}
