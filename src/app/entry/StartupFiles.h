#pragma once

#include <functional>
#include <string>

class Client;

// The folders of the working directory that the program writes whole files into (the preferences
// file, stamps, saves); a write killed midway leaves its temporary file in one of them.
extern const char* const kWrittenFolders[3];

// Removes what writes killed midway in an earlier run left in the written folders. Runs before the
// program writes anything.
void RemoveAbandonedWrites();

// Shows the player, in a box with the title and message, why the settings of the preferences file are
// not used in this run; shows nothing when the file was read or there was none.
void ShowPreferencesProblem(
    const Client& client,
    const std::function<void(const std::string& title, const std::string& message)>& showBox);
