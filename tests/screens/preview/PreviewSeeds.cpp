#include "PreviewSeeds.h"

#include <string>
#include <vector>

#include "client/GameSave.h"

namespace
{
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
