#pragma once

#include <map>
#include <string>

// The command line as option name -> value text. Every option is present: "scale", "proxy", "open",
// "ddir" and "gbsave" default to the empty text, "kiosk" to "false".
using ArgumentTable = std::map<std::string, std::string>;

// Reads "scale:<value>", "proxy:<value>", anything beginning with "kiosk", and "open", "ddir" and
// "gbsave" each followed by a separate value; "gbsave" with its link ends the parsing. Other arguments,
// and the last three without a value, are skipped; a later value replaces an earlier one.
ArgumentTable ParseArguments(int argc, char** argv);
