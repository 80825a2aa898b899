#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

// Who may read a file written with WriteFileAtomically.
enum class FileAccess
{
    Shared,    // the usual mode for new files (0666 less the process's umask)
    OwnerOnly, // 0600 whatever the umask: files that hold login session data
};

// Writes the bytes to path as a whole or not at all: they go into a new temporary file in the same
// folder, are flushed to the disk and then renamed over path, and the folder is flushed after the rename.
// On failure the temporary file is removed, an existing file at path is left as it was, and error says
// what went wrong. A symbolic link at path is replaced, not followed.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, FileAccess access,
                         std::string& error);

// The same, except that a symbolic link at path (or a chain of them) is followed: the file it leads to is
// the one written, created when it does not exist yet, and the link stays.
bool WriteFileThroughLinks(const std::string& path, const void* data, size_t size, FileAccess access,
                           std::string& error);

// Removes the temporary files that WriteFileAtomically left in the folder when their writer was killed
// midway: only regular files of its naming whose writing process no longer runs. A file that names this
// process is taken as left by an earlier process of the same id, so this must run before the process
// starts writing files into the folder. Returns how many were removed; a missing folder has none.
int RemoveAbandonedTemporaryFiles(const std::string& folder);

// Reads from fd until its end. The size the file had when it was opened is only a first guess, so a
// file that grows or shrinks meanwhile still gives exactly what was read. False, with errno set, when a
// read fails.
bool ReadToEnd(int fd, off_t expectedSize, std::vector<unsigned char>& bytes);

// True when anything (a file, a folder, a dangling link) has this name.
bool PathExists(const std::string& path);
