/*
 * Builds server seeds for the preview tests by copying a default seed and editing the copy. The
 * save is serialised by GameSave itself and stored as hex text. The sized variant starts from the
 * readable one, then overwrites its data and votes.
 */
#include "PreviewSeeds.h"

#include <algorithm>
#include <string>
#include <vector>

#include "client/GameSave.h"
#include "physics/tables/ElementIds.h"

namespace
{
// Writes the high half of a byte first, so 0x4F becomes "4f".
std::string HexOf(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes)
    {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}
} // namespace

Json::Value SeedWithReadableSave(const Json::Value& defaultSeed, int comments)
{
    Json::Value seed = defaultSeed;
    seed["saves"][0]["data_hex"] = HexOf(GameSave(4, 4).ToByteVector());
    // Counting starts at the comments already there, so none is removed: two grown to 45 gain
    // "more 2" to "more 44".
    for (int i = static_cast<int>(seed["comments"].size()); i < comments; ++i)
    {
        Json::Value comment;
        comment["save"] = 100;
        comment["user_id"] = 8;
        comment["user"] = "bob";
        comment["formatted"] = "bob";
        comment["text"] = "more " + std::to_string(i);
        seed["comments"].append(comment);
    }
    return seed;
}

Json::Value SeedWithSaveOfSize(const Json::Value& defaultSeed, int widthCells, int heightCells, int votesUp,
                               int votesDown)
{
    Json::Value seed = SeedWithReadableSave(defaultSeed);
    // A cell is 4 pixels, so 8 by 2 cells leave rows 5 to 7 for dust: 30 particles.
    GameSave save(widthCells, heightCells);
    // A block of dust from pixel (5, 5), at most 10 pixels square.
    for (int y = 5; y < std::min(15, heightCells * 4); ++y)
        for (int x = 5; x < std::min(15, widthCells * 4); ++x)
        {
            Particle& dust = save.particles[save.particleCount++];
            dust = Particle{};
            dust.type = PT_DUST;
            dust.x = static_cast<float>(x);
            dust.y = static_cast<float>(y);
            dust.temp = 294.15f;
        }
    seed["saves"][0]["data_hex"] = HexOf(save.ToByteVector());
    seed["saves"][0]["score_up"] = votesUp;
    seed["saves"][0]["score_down"] = votesDown;
    return seed;
}
