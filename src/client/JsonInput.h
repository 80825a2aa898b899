#pragma once

#include <iosfwd>
#include <json/json.h>
#include <string>

// Reading JSON that comes from outside the program: server replies and files on disk. JsonCpp reports
// some faults (nesting deeper than it reads, for one) by throwing; these readers turn every one of them
// into a refusal with a reason, so that no outside text can end the program.
namespace json_input
{
// Parses the whole text into value. False, with the reader's reason in error and value unspecified, when
// the text is not JSON or nests too deeply; error is empty on success. Never throws.
bool Parse(std::istream& text, Json::Value& value, std::string& error);
bool Parse(const std::string& text, Json::Value& value, std::string& error);
} // namespace json_input
