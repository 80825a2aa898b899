#pragma once

#include <json/json.h>
#include <string>

// Parses the text of a preferences file into tree. A number beyond the range of a double (1e400) is
// read as a string holding its text, so that only the getters of that one value fall back to their
// defaults and the rest of the file still counts. False, with the JSON reader's message in error, when
// the text is not JSON; never throws.
bool ParsePreferencesText(const std::string& text, Json::Value& tree, std::string& error);
