#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Thin wrappers over Linux and POSIX services. None keeps state; all may be called from any thread.
namespace sys
{
// The path of the running executable in a malloc'd buffer the caller frees; null when it cannot be read.
char* ExecutablePath();

// Replaces the process with a fresh start of its own executable. Returns only when that failed, with -1;
// the caller decides how to end the program then.
int Restart();

// Opens a web address with the desktop's opener ("xdg-open") and waits for it; returns the opener's exit
// status. Only http:// and https:// addresses are handed on, because links reach here from server
// messages and downloaded saves: anything else is refused with a line on standard error and -1, as is
// an opener that cannot be started.
int OpenUrl(const std::string& url);

// Opens a local folder that the program itself names (the data folder, the saves folder) with the same
// opener. The folder must exist; it is passed as an absolute path so that it can never read as an option.
int OpenFolder(const std::string& path);

// Runs the program words[0], found on PATH, with the words as its arguments, without a shell, and waits
// for it. Returns its exit status, or -1 when it cannot be started or was ended by a signal.
int RunProgram(const std::vector<std::string>& words);

// True when the path is absolute and names a regular file itself, not through a link. The name the
// platform gives for a deleted executable ("... (deleted)") fails this.
bool IsAbsoluteRegularFile(const std::string& path);

// Writes all the bytes to the descriptor, resuming after interrupted or partial writes. False with errno
// set when a write fails.
bool WriteAll(int fd, const void* data, size_t size);

// Sleeps about ms milliseconds; a signal may end the sleep early.
void SleepMs(long ms);

// Milliseconds of the monotonic clock, which never goes backwards.
int64_t MonotonicMs();
} // namespace sys
