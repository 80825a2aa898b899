#pragma once

#include <string>
#include <vector>

class Simulation;

// A set of elements whose discovery the game rewards. The table's index is the achievement's identity,
// as the preference "Achievements" stores it.
class Achievement
{
public:
    static constexpr unsigned kCount = 17;

    // True when the simulation has acquired every element of the set. The empty element counts as
    // acquired, as nothing can discover it.
    bool IsAchieved(const Simulation* sim) const;

    // The 17 achievements, built once.
    static const std::vector<Achievement>& Table();

    std::string Name;
    std::string Description;
    std::vector<int> Elements;
};
