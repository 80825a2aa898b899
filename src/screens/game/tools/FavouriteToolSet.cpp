/*
 * Keeps one process-wide list of identifiers and answers lookups with a linear, case-sensitive
 * search.
 */
#include "screens/game/tools/FavouriteToolSet.h"

#include <algorithm>
#include <utility>

FavouriteToolSet& FavouriteToolSet::Instance()
{
    static FavouriteToolSet instance;
    return instance;
}

void FavouriteToolSet::SetList(std::vector<std::string> list)
{
    // Replaces the whole list; nothing is merged and duplicates stay.
    identifiers = std::move(list);
}

bool FavouriteToolSet::Contains(const std::string& identifier) const
{
    return std::find(identifiers.begin(), identifiers.end(), identifier) != identifiers.end();
}
