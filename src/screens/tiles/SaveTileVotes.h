#pragma once

#include <string>

// The vote display of an online save tile: the score in the font's small digits, the badge drawn behind
// it, and the lengths in pixels of the up and down bars (0 or less: no bar).
struct SaveTileVotes
{
    std::string scoreText;
    std::string badgeFrameText;
    std::string badgeFillText;
    int upBar = 0;
    int downBar = 0;

    static SaveTileVotes FromVotes(int votesUp, int votesDown);
};
