/*
 * Holds the table of achievements and tests one against a simulation's record of acquired
 * elements. The table is built on first use and then shared read-only. A test keeps no state of
 * its own: it looks only at the flags as they are now, so remembering what was already awarded is
 * left to the caller.
 */
#include "screens/game/Achievement.h"

#include "physics/Simulation.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>

namespace
{
// Every element up to the last defined one, but for those that discovery never yields.
std::vector<int> EveryDiscoverableElement()
{
    // These ids are left out of the completion set only. Other sets may still name them, as "Game
    // of life!" does with 78.
    const std::vector<int> excluded{64, 78, 112, 116, 117, 118, 120, 121, 122, 127, 146, 147, 175, 176};
    std::vector<int> ids;
    // Ids 0 to 179 less the 14 excluded leave 166. A new element needs this bound raised to count
    // towards completion.
    for (int id = 0; id < 180; id++)
    {
        if (std::find(excluded.begin(), excluded.end(), id) == excluded.end())
            ids.push_back(id);
    }
    return ids;
}

std::vector<Achievement> BuildTable()
{
    // The order is stored in preferences, so add new entries at the end and keep kCount in step.
    // The values in each entry follow the order of the fields: name, description, elements. Sets
    // may overlap: 129 alone completes "Delicate work!" but is one of 20 needed for "Kaboom!".
    return {
        {"First steps!", "Congratulations, you made the first elements!", {76, 26, 25, 1, 44, 6}},
        {"Gettin' rich", "Wow, you are now rich. Joke. But you made DMND and GOLD!", {28, 170}},
        {"Beep-bloop!",
         "You have acquired all the electronic elements! 1010 10110101!",
         {126, 127, 53, 167, 178, 134, 50, 38, 106, 62, 14, 36, 43, 35, 46, 15, 56, 88, 171, 124, 156}},
        {"Kaboom!",
         "You have gathered all the explosive elements!",
         {139, 129, 130, 68, 89, 147, 4, 69, 71, 70, 98, 7, 140, 87, 42, 8, 11, 41, 48, 65}},
        {"Science!",
         "You found some of the radioactive elements. Please, be careful!",
         {107, 108, 95, 32, 19, 18}},
        {"Xobtirg!", "EXOT is sure pretty weird", {145}},
        {"Woosh!", "Now you're thinking with portals.", {109, 110}},
        {"Homunculus!", "You got all the Stickmen!", {55, 128, 158}},
        {"WAIT, HOW?!", "You found a way to make all the extra elements! How?!", {116, 94, 123, 77}},
        {"Congratulations!",
         "You have managed to get all the elements available!\n"
         "Hereby, we note that you are officially considered to have completed this game.\n"
         "Good luck and best wishes! Have fun!",
         EveryDiscoverableElement()},
        {"Special achievement!",
         "You collected all \"special\" elements. Do you feel special now as well?",
         {9, 22, 28, 40, 39, 151, 150, 55, 128, 158, 85, 93, 109, 110, 143}},
        {"Game of life!", "Our life is just a big cellular automata, right?", {78}},
        {"Delicate work!", "You made BOMB element. What a fine work!", {129}},
        {"Antimatter!", "You just collected antimatter - that's the real science.", {72}},
        {"Crafting mechanisms!",
         "You just crafted a tesla coil. One in the middle and eight around - what can be easier?",
         {88}},
        {"Brewing!", "You just got YEST by brewing. Looks like someone is a quick cook!", {63}},
        {"Robinson Crusoe",
         "You just made NITR out of household items. Please, don't blow yourself up!",
         {8}},
    };
}
} // namespace

bool Achievement::IsAchieved(const Simulation* sim) const
{
    // Stops at the first missing element. An empty set would count as achieved, and sim must not
    // be null. PT_NONE passes without a lookup, so a set that contains it can still be completed.
    return std::all_of(Elements.begin(), Elements.end(),
                       [sim](int id) { return id == PT_NONE || sim->elementsAcquired[id]; });
}

const std::vector<Achievement>& Achievement::Table()
{
    // Initialised once even if threads race to the first call, and the reference stays valid until
    // the program exits.
    static const std::vector<Achievement> table = BuildTable();
    return table;
}
