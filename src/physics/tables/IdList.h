#pragma once

#include <algorithm>
#include <iterator>

// Whether a fixed list of element or wall ids holds id.
template <typename List> bool ListHas(const List& list, int id)
{
    return std::find(std::begin(list), std::end(list), id) != std::end(list);
}
