#pragma once
#include <json/json.h>
#include <string>
#include <vector>

// The records of a file the loopback servers append to, one JSON object a line. A line still being
// written does not parse and is left out.
std::vector<Json::Value> ReadJsonLines(const std::string& path);
