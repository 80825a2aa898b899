#pragma once

#include <cstdint>
#include <string>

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

// Sleeps about ms milliseconds; a signal may end the sleep early.
void SleepMs(long ms);

// Milliseconds of the monotonic clock, which never goes backwards.
int64_t MonotonicMs();
} // namespace sys
