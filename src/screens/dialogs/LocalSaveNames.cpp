/*
 * Checks typed names, builds paths from them and moves files without overwriting. SavePath does no
 * checking itself, so a name has to pass NameProblem first. Renaming relies on the kernel to
 * refuse an existing target, which leaves no gap between a check and the move.
 */
#include "screens/dialogs/LocalSaveNames.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace local_saves
{
namespace
{
bool IsControlCharacter(unsigned char character)
{
    // Bytes from 0x80 up pass, so UTF-8 names are accepted.
    return character < 0x20 || character == 0x7F;
}

// The link and unlink pair gives the same guarantee where the file system has no renameat2.
RenameOutcome LinkThenUnlink(const std::string& from, const std::string& to)
{
    // link fails with EEXIST when the target exists, so it is both the test and the claim.
    if (link(from.c_str(), to.c_str()) != 0)
        return errno == EEXIST ? RenameOutcome::TargetExists : RenameOutcome::Failed;
    if (unlink(from.c_str()) != 0)
    {
        // The old name could not be removed, so the new one is withdrawn rather than leaving the
        // file under two names.
        unlink(to.c_str());
        return RenameOutcome::Failed;
    }
    return RenameOutcome::Renamed;
}
} // namespace

std::string NameProblem(const std::string& name, const std::string& emptyNameText)
{
    if (name.empty())
        return emptyNameText;
    if (name == "." || name == "..")
        return "\".\" and \"..\" cannot be save names";
    if (name.size() > kLongestName)
        return "Save names can be at most " + std::to_string(kLongestName) + " bytes long";
    for (unsigned char character : name)
    {
        if (character == '/')
            return "Save names cannot contain \"/\"";
        if (IsControlCharacter(character))
            return "Save names cannot contain control characters";
    }
    return "";
}

std::string SavePath(const std::string& folder, const std::string& name)
{
    // "Saves" and "Saves/" both give "Saves/a.cgs" for the name "a".
    const bool separated = !folder.empty() && folder.back() == '/';
    return folder + (separated ? "" : "/") + name + kExtension;
}

RenameOutcome RenameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return RenameOutcome::Renamed;
    if (errno == EEXIST)
        return RenameOutcome::TargetExists;
    // EINVAL means the file system rejects the flag, ENOSYS that the kernel lacks the call.
    if (errno == EINVAL || errno == ENOSYS)
        return LinkThenUnlink(from, to);
    return RenameOutcome::Failed;
}
} // namespace local_saves
