#include "client/FileHelpers.h"

#include "platform/SystemServices.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The temporary name carries the process id and a counter, so that two writers of one file (two
// running copies of the program, or two threads) never write into the same temporary file. It is short
// and of its own, not the file's name lengthened, so that a file whose name has the longest length
// allowed can still be written.
std::string TemporaryNameFor(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return folder + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

std::string Reason(const char* step, int error)
{
    return std::string(step) + ": " + strerror(error);
}

bool FillTemporary(int fd, const void* data, size_t size, FileAccess access, std::string& error)
{
    if (access == FileAccess::OwnerOnly && fchmod(fd, S_IRUSR | S_IWUSR) != 0)
    {
        error = Reason("chmod", errno);
        return false;
    }
    if (!sys::WriteAll(fd, data, size))
    {
        error = Reason("write", errno);
        return false;
    }
    if (fsync(fd) != 0)
    {
        error = Reason("fsync", errno);
        return false;
    }
    return true;
}
} // namespace

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, FileAccess access,
                         std::string& error)
{
    std::string temporary = TemporaryNameFor(path);
    mode_t mode = access == FileAccess::OwnerOnly ? (S_IRUSR | S_IWUSR) : 0666;
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
    {
        error = Reason("open", errno);
        return false;
    }
    bool filled = FillTemporary(fd, data, size, access, error);
    if (close(fd) != 0 && filled)
    {
        error = Reason("close", errno);
        filled = false;
    }
    if (filled && rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = Reason("rename", errno);
        filled = false;
    }
    if (!filled)
    {
        unlink(temporary.c_str());
    }
    return filled;
}

bool PathExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}
