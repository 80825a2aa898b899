#include "client/FileHelpers.h"

#include "platform/SystemServices.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char kTemporaryMark[] = ".tmp-";
const size_t kReadChunk = 65536;
// As many links as the kernel follows in one path before it gives up with ELOOP.
const int kMostLinksFollowed = 40;

// The folder part of a path, with its final '/'; empty for a name in the working directory.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The temporary name carries the process id and a counter, so that two writers of one file (two
// running copies of the program, or two threads) never write into the same temporary file, and so that
// a later start can tell whether its writer still runs. It is short and of its own, not the file's name
// lengthened, so that a file whose name has the longest length allowed can still be written.
std::string TemporaryNameFor(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    return FolderOf(path) + kTemporaryMark + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The writer's process id when the name is one of TemporaryNameFor's: ".tmp-", the id, '-' and the
// counter. Earlier versions put the written file's name before ".tmp-"; their leftovers count too.
bool WriterOfTemporary(const std::string& name, pid_t& writer)
{
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos)
    {
        return false;
    }
    const std::string numbers = name.substr(mark + strlen(kTemporaryMark));
    const size_t dash = numbers.find('-');
    if (dash == std::string::npos || !AllDigits(numbers.substr(0, dash)) ||
        !AllDigits(numbers.substr(dash + 1)))
    {
        return false;
    }
    errno = 0;
    const long id = strtol(numbers.c_str(), nullptr, 10);
    if (errno != 0 || id <= 0 || id > INT_MAX)
    {
        return false;
    }
    writer = static_cast<pid_t>(id);
    return true;
}

bool WriterIsGone(pid_t writer)
{
    return writer == getpid() || (kill(writer, 0) != 0 && errno == ESRCH);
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

// Makes the rename itself last through a power cut. Once renamed the file is in place, so a failure
// here (some file systems cannot flush a folder) changes nothing that the caller could act on.
void SyncFolderOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        return;
    }
    fsync(fd);
    close(fd);
}

// The path that a chain of symbolic links starting at path ends at, which need not exist; path itself
// when it is no link.
bool FollowLinks(const std::string& path, std::string& target, std::string& error)
{
    target = path;
    for (int followed = 0; followed <= kMostLinksFollowed; followed++)
    {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        {
            return true;
        }
        char text[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), text, sizeof text);
        if (length < 0 || static_cast<size_t>(length) >= sizeof text)
        {
            error = Reason("readlink", length < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        const std::string link(text, static_cast<size_t>(length));
        target = link[0] == '/' ? link : FolderOf(target) + link;
    }
    error = Reason("follow links", ELOOP);
    return false;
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
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool WriteFileThroughLinks(const std::string& path, const void* data, size_t size, FileAccess access,
                           std::string& error)
{
    std::string target;
    return FollowLinks(path, target, error) && WriteFileAtomically(target, data, size, access, error);
}

int RemoveAbandonedTemporaryFiles(const std::string& folder)
{
    DIR* listing = opendir(folder.c_str());
    if (!listing)
    {
        return 0;
    }
    std::vector<std::string> abandoned;
    while (const dirent* entry = readdir(listing))
    {
        pid_t writer = 0;
        if (WriterOfTemporary(entry->d_name, writer) && WriterIsGone(writer))
        {
            abandoned.push_back(folder + "/" + entry->d_name);
        }
    }
    closedir(listing);
    int removed = 0;
    for (const std::string& path : abandoned)
    {
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && unlink(path.c_str()) == 0)
        {
            removed++;
        }
    }
    return removed;
}

bool ReadToEnd(int fd, off_t expectedSize, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    bytes.reserve(expectedSize > 0 ? static_cast<size_t>(expectedSize) : 0);
    size_t filled = 0;
    while (true)
    {
        if (bytes.size() - filled < kReadChunk)
        {
            bytes.resize(filled + kReadChunk);
        }
        ssize_t count = read(fd, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count < 0)
        {
            return false;
        }
        if (count == 0)
        {
            break;
        }
        filled += static_cast<size_t>(count);
    }
    bytes.resize(filled);
    return true;
}

bool PathExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}
