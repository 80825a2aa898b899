#pragma once

#include <string>

// A sign text as a loaded save keeps it: colour codes removed, newlines made spaces, only printable
// characters, and at most the sign text length of the save format.
std::string CleanSignText(std::string stored);
