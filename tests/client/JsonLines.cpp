/*
 * Parses a file line by line into JSON values; a file that cannot be opened gives an empty vector,
 * because getline fails at once.
 */
#include "JsonLines.h"

#include <fstream>
#include <sstream>

std::vector<Json::Value> ReadJsonLines(const std::string& path)
{
    std::vector<Json::Value> records;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream text(line);
        Json::Value record;
        std::string errors;
        if (Json::parseFromStream(Json::CharReaderBuilder(), text, &record, &errors))
            records.push_back(record);
    }
    return records;
}
