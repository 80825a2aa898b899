/*
 * Turns descriptions of old save files into real file bytes by handing them to a separate Python
 * script. BuildFiles passes all descriptions to RunBuilder, which writes them as one JSON array
 * and runs the script over it in a new folder. A description's place in the array is its only link
 * to the results: number 0 is read back from 0.bz2 and 0.sav. An empty folder name signals failure
 * between the two, and the test has been marked as failed by then.
 */
#include "LegacySaveFiles.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <json/json.h>

using namespace testing_support;

namespace legacy_save_files
{
namespace
{
// Optional parts are left out of the JSON instead of being written with their -1 or empty
// defaults, so the script can tell a missing key from a zero.
Json::Value ToJson(const Description& description)
{
    Json::Value root(Json::objectValue);
    root["magic"] = description.magic;
    root["options"] = description.options;
    root["version"] = description.version;
    root["cell_size"] = description.cellSize;
    root["width"] = description.widthCells;
    root["height"] = description.heightCells;
    // Giving the array type up front makes an empty list come out as [] and not as null.
    Json::Value& walls = root["walls"] = Json::Value(Json::arrayValue);
    for (const StoredWall& wall : description.walls)
    {
        Json::Value entry;
        entry["x"] = wall.x;
        entry["y"] = wall.y;
        entry["wall"] = wall.wall;
        entry["fan"].append(wall.fanX);
        entry["fan"].append(wall.fanY);
        walls.append(entry);
    }
    Json::Value& particles = root["particles"] = Json::Value(Json::arrayValue);
    for (const StoredParticle& part : description.particles)
    {
        Json::Value entry;
        entry["x"] = part.x;
        entry["y"] = part.y;
        entry["type"] = part.type;
        entry["vx"] = part.vx;
        entry["vy"] = part.vy;
        entry["life"] = part.life;
        entry["tmp"] = part.tmp;
        entry["tmp2"] = part.tmp2;
        entry["temp"] = part.temp;
        entry["ctype"] = part.ctype;
        for (int channel : part.decoration)
        {
            entry["deco"].append(channel);
        }
        particles.append(entry);
    }
    Json::Value& signs = root["signs"] = Json::Value(Json::arrayValue);
    for (const StoredSign& sign : description.signs)
    {
        Json::Value entry;
        entry["x"] = sign.x;
        entry["y"] = sign.y;
        entry["justification"] = sign.justification;
        // Latin-1 characters carry the bytes through JSON unchanged.
        std::string text;
        // Each byte from 0x80 up becomes a two-byte UTF-8 sequence: 0xE9 gives 0xC3 (0xC0 | 3) and
        // 0xA9 (0x80 | 0x29), which a JSON reader decodes to the single character U+00E9.
        for (unsigned char byte : sign.text)
        {
            if (byte < 0x80)
            {
                text += static_cast<char>(byte);
            }
            else
            {
                text += static_cast<char>(0xC0 | byte >> 6);
                text += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        entry["text"] = text;
        signs.append(entry);
    }
    // A signCount of 3 with one sign is passed on as 3, so a test can make the count disagree with
    // the list. With signSection alone and no signs the key is 0.
    if (description.signCount >= 0 || description.signSection)
    {
        root["sign_count"] =
            description.signCount >= 0 ? description.signCount : static_cast<int>(description.signs.size());
    }
    if (!description.trailing.empty())
    {
        for (int byte : description.trailing)
        {
            root["trailing"].append(byte);
        }
    }
    if (!description.cut.empty())
    {
        root["cut"] = description.cut;
        // A keep of 0 is a real value and is written; without a cut, keep is ignored.
        if (description.keep >= 0)
        {
            root["keep"] = description.keep;
        }
    }
    if (description.declaredLength >= 0)
    {
        // Naming the type picks one integer constructor of Json::Value, which a plain int64_t can
        // leave ambiguous on some platforms.
        root["declared_length"] = static_cast<Json::Int64>(description.declaredLength);
    }
    return root;
}

std::string BuilderScript()
{
    std::vector<unsigned char> script = ReadFile(GRITBOX_TEST_SOURCE_DIR "/client/legacy_save_builder.py");
    return std::string(script.begin(), script.end());
}

// Runs the builder over the descriptions into a new folder; empty on failure (the test has failed then).
std::string RunBuilder(const std::vector<Description>& descriptions)
{
    Json::Value cases(Json::arrayValue);
    for (const Description& description : descriptions)
    {
        cases.append(ToJson(description));
    }
    std::string folder = MakeScratchDir("legacy-saves");
    WriteFile(folder + "/cases.json", Json::FastWriter().write(cases));
    std::vector<std::string> arguments = {folder + "/cases.json", folder};
    std::string output;
    int status = RunPython(BuilderScript(), arguments, &output);
    if (status != 0)
    {
        // ADD_FAILURE only records the failure and does not leave the function, so the return must
        // follow.
        ADD_FAILURE() << "the legacy save builder failed (" << status << "): " << output;
        return "";
    }
    return folder;
}
} // namespace

std::vector<std::vector<unsigned char>> BuildFiles(const std::vector<Description>& descriptions)
{
    std::string folder = RunBuilder(descriptions);
    if (folder.empty())
    {
        return {};
    }
    std::string streams;
    for (size_t i = 0; i < descriptions.size(); i++)
    {
        streams += " " + folder + "/" + std::to_string(i) + ".bz2";
    }
    std::string output;
    // Folding the error stream into the output puts bzip2's own complaint into the failure
    // message.
    if (RunCommand("bzip2 -t" + streams + " 2>&1", &output) != 0)
    {
        ADD_FAILURE() << "bzip2 -t refuses the builder's output: " << output;
        return {};
    }
    std::vector<std::vector<unsigned char>> files;
    for (size_t i = 0; i < descriptions.size(); i++)
    {
        files.push_back(ReadFile(folder + "/" + std::to_string(i) + ".sav"));
    }
    return files;
}

std::vector<unsigned char> BuildFile(const Description& description)
{
    std::vector<std::vector<unsigned char>> files = BuildFiles({description});
    // An empty result means the build failed and BuildFiles has already reported it.
    return files.empty() ? std::vector<unsigned char>() : files[0];
}
} // namespace legacy_save_files
