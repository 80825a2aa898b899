/*
 * Replaces a program file on disk with a new ELF image and then turns the current process into
 * that program. The order carries the design: the image and target path are checked first, the
 * image is written in full under a temporary name, a rename puts it in place, and exec starts it.
 * A failure before the rename leaves the old program as it was. Each failing step reports through
 * one helper, whose result of 1 becomes the result of the whole install.
 */
#include "platform/ExecutableSwap.h"

#include "platform/SystemServices.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char kUpdateSuffix[] = "-update";
const char kUpdatedProgramName[] = "gritbox-update";
const unsigned char kElfMagic[] = {0x7F, 'E', 'L', 'F'};

bool IsElfImage(const char* data, unsigned length)
{
    return data && length >= sizeof kElfMagic && memcmp(data, kElfMagic, sizeof kElfMagic) == 0;
}

// Creates the file afresh, so that nothing planted under its name (a link to another file, a file that
// someone else holds open) receives the image. It stays private to the owner until it is complete.
bool WriteNewProgramFile(const std::string& path, const char* data, unsigned length)
{
    // unlink removes a link itself, never the file it points to.
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
    {
        return false;
    }
    // O_EXCL makes the open fail if the name has reappeared since the unlink.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRWXU);
    if (fd < 0)
    {
        return false;
    }
    // The data is flushed to disk before the rename can expose it, and fchmod sets the final mode
    // (0755) regardless of the umask.
    bool written = sys::WriteAll(fd, data, length) && fsync(fd) == 0 &&
                   fchmod(fd, S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH) == 0;
    // The caller turns errno into a message, so it must survive the close and unlink below.
    int savedError = errno;
    if (close(fd) != 0 && written)
    {
        written = false;
        savedError = errno;
    }
    if (!written)
    {
        unlink(path.c_str());
        errno = savedError;
    }
    return written;
}

int Refuse(const char* reason, const std::string& path)
{
    fprintf(stderr, "Cannot install the update over %s: %s\n", path.c_str(), reason);
    return 1;
}
} // namespace

namespace sys
{
int InstallUpdate(const char* data, unsigned length)
{
    char* path = ExecutablePath();
    if (!path)
    {
        return Refuse("the program's own path is unknown", "the program");
    }
    std::string programPath = path;
    free(path);
    return InstallUpdate(programPath, data, length);
}

int InstallUpdate(const std::string& programPath, const char* data, unsigned length)
{
    if (!IsElfImage(data, length))
    {
        return Refuse("the download is not a program", programPath);
    }
    if (!IsAbsoluteRegularFile(programPath))
    {
        return Refuse("it is not a program file", programPath);
    }
    // Staying in the same directory keeps both names on one file system, which rename needs to
    // replace the old file in a single step.
    std::string updatePath = programPath + kUpdateSuffix;
    if (!WriteNewProgramFile(updatePath, data, length))
    {
        return Refuse(strerror(errno), updatePath);
    }
    if (rename(updatePath.c_str(), programPath.c_str()) != 0)
    {
        int renameError = errno;
        unlink(updatePath.c_str());
        return Refuse(strerror(renameError), programPath);
    }
    char* argv[] = {const_cast<char*>(kUpdatedProgramName), nullptr};
    execv(programPath.c_str(), argv);
    // Reached only when execv fails; the new image already stands at programPath by then.
    return Refuse(strerror(errno), programPath);
}

int FinishUpdate()
{
    return 0;
}

void CleanupUpdate() {}
} // namespace sys
