#pragma once

#include <cstddef>
#include <string>

// Who may read a file written with WriteFileAtomically.
enum class FileAccess
{
    Shared,    // the usual mode for new files (0666 less the process's umask)
    OwnerOnly, // 0600 whatever the umask: files that hold login session data
};

// Writes the bytes to path as a whole or not at all: they go into a new temporary file in the same
// folder, are flushed to the disk and then renamed over path. On failure the temporary file is removed,
// an existing file at path is left as it was, and error says what went wrong.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, FileAccess access,
                         std::string& error);

// True when anything (a file, a folder, a dangling link) has this name.
bool PathExists(const std::string& path);
