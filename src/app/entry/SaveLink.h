#pragma once

#include <string>

// What a "gbsave:" link names: the online save's id, or why it names none.
struct SaveLink
{
    int id = 0;
    // Empty when the id is good; otherwise the message the player is shown.
    std::string error;
};

// "gbsave:" followed by the id, up to the first "#" (the rest is ignored); the id is the number at the
// start of its text.
SaveLink ParseSaveLink(const std::string& link);
