#pragma once

#include <string>
#include <vector>

// The identifiers of the player's favourite tools, in the order added. One set for the program, made
// on first use; the game model loads it from the preferences and stores it back.
class FavouriteToolSet
{
public:
    static FavouriteToolSet& Instance();

    // The live list: the tool strip adds and removes identifiers in place.
    std::vector<std::string>& GetList() { return identifiers; }
    void SetList(std::vector<std::string> list);
    bool Contains(const std::string& identifier) const;

private:
    FavouriteToolSet() = default;

    std::vector<std::string> identifiers;
};
