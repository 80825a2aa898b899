#pragma once

#include <string>

// The last step of the self-updater: the downloaded program replaces the running executable and is
// started in its place. The image is not checked for a signature here: the updater verifies the
// downloaded package before it hands the image over.
namespace sys
{
// Writes the image into a new file beside the running executable, renames it over the executable and
// replaces the process with it, started with the single argument "gritbox-update". Returns only on
// failure, always with 1 and a line on standard error. An image that is empty or not an ELF executable
// is refused before anything is written.
int InstallUpdate(const char* data, unsigned length);
// The same for the program at programPath, which must be absolute and name a regular file.
int InstallUpdate(const std::string& programPath, const char* data, unsigned length);

// Run at start-up after an update was installed; there is nothing left to do on this platform, so it
// returns 0.
int FinishUpdate();
// Run after a failed swap; no file is left to tidy on this platform, because a failed swap removes its
// own new file.
void CleanupUpdate();
} // namespace sys
