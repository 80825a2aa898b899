#pragma once

#include <cstddef>
#include <string>

// The names of local save files, which the player types: the checks that keep every file inside its
// folder, and renaming that never replaces another file.
namespace local_saves
{
// A name with ".cgs" added must fit the 255 bytes a file name may have.
constexpr size_t kLongestName = 251;
constexpr char kExtension[] = ".cgs";
// The folder of the working directory that holds the player's saves.
constexpr char kSavesFolder[] = "Saves";

// Why the typed name cannot name a save file ("" when it can): emptyNameText for an empty name, and a
// reason for a "/", a control character (NUL included), "." or "..", or more than kLongestName bytes.
std::string NameProblem(const std::string& name, const std::string& emptyNameText);

// The path of the save file of that name in the folder.
std::string SavePath(const std::string& folder, const std::string& name);

enum class RenameOutcome
{
    Renamed,
    TargetExists,
    Failed,
};

// Moves the file to the new path unless something already has that name, atomically: nothing is ever
// replaced.
RenameOutcome RenameWithoutReplacing(const std::string& from, const std::string& to);
} // namespace local_saves
