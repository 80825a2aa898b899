#include "screens/tiles/SaveTileVotes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// The font's small digits sit this far above the ordinary ones.
constexpr int kSmallDigitOffset = 127;
// The badge's glyphs: its left end, one middle piece per further score character, and its right end;
// each fill glyph sits this far below its frame glyph.
constexpr char kBadgeLeft = '\xBB';
constexpr char kBadgeMiddle = '\xBC';
constexpr char kBadgeRight[] = "\xB9\xBA";
constexpr int kBadgeFillOffset = 14;
// The longest bar, and the vote count from which bars are scaled down rather than up.
constexpr int kFullBar = 33;
// Up to this many votes the bars are shortened further, so a few votes give short bars.
constexpr int kFewVotes = 7;

// The bar of a count under the scale, within what a bar can be: a server's count may be anything.
int BarLength(double scaledVotes)
{
    return static_cast<int>(std::clamp(scaledVotes, -1.0, double(kFullBar))) - 1;
}
} // namespace

SaveTileVotes SaveTileVotes::FromVotes(int votesUp, int votesDown)
{
    SaveTileVotes votes;
    const std::string decimal = std::to_string(int64_t(votesUp) - int64_t(votesDown));
    for (char character : decimal)
        votes.scoreText += character == '-' ? character : char(character + kSmallDigitOffset);
    votes.badgeFrameText = kBadgeLeft + std::string(decimal.size() - 1, kBadgeMiddle) + kBadgeRight;
    for (char glyph : votes.badgeFrameText)
        votes.badgeFillText += char(glyph - kBadgeFillOffset);

    // Double arithmetic throughout: the bar lengths of stored counts depend on its rounding.
    const int most = std::max(votesUp, votesDown);
    if (most <= 0)
        return votes;
    if (most > kFullBar)
    {
        const double scale = double(most) / kFullBar;
        votes.upBar = BarLength(votesUp / scale);
        votes.downBar = BarLength(votesDown / scale);
    }
    else
    {
        double scale = double(kFullBar) / most;
        if (most <= kFewVotes)
            scale /= 8 - most;
        votes.upBar = BarLength(votesUp * scale);
        votes.downBar = BarLength(votesDown * scale);
    }
    return votes;
}
