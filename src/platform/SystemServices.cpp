/*
 * Wraps the operating system calls for processes, files, opening links and folders, and time.
 * Restarting rests on finding the program's own path, and both open functions check their argument
 * before they hand it to the program runner, which passes the words on directly with no shell to
 * interpret them. Failures come back as null, false or -1, so callers must look at the results.
 */
#include "platform/SystemServices.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
const char kProgramName[] = "gritbox";
const char kOpener[] = "xdg-open";

bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    size_t length = strlen(prefix);
    return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

bool IsWebAddress(const std::string& url)
{
    return StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://");
}
} // namespace

namespace sys
{
char* ExecutablePath()
{
    size_t size = 64;
    char* buffer = static_cast<char*>(calloc(size, 1));
    if (!buffer)
    {
        return nullptr;
    }
    // readlink adds no terminator; the zeroed buffer supplies it. The loop below therefore accepts
    // only results that leave spare bytes: with 64 bytes, a length of 63 or 64 makes it grow to
    // 128.
    ssize_t length = readlink("/proc/self/exe", buffer, size);
    // A result that fills the buffer may have been cut: grow and read again.
    while (length >= static_cast<ssize_t>(size) - 1)
    {
        size *= 2;
        char* grown = static_cast<char*>(realloc(buffer, size));
        if (!grown)
        {
            free(buffer);
            return nullptr;
        }
        buffer = grown;
        // realloc leaves the added bytes undefined, so the zeros that end the string must be put
        // back.
        memset(buffer, 0, size);
        length = readlink("/proc/self/exe", buffer, size);
    }
    if (length <= 0)
    {
        free(buffer);
        return nullptr;
    }
    return buffer;
}

int Restart()
{
    char* path = ExecutablePath();
    if (path)
    {
        execl(path, kProgramName, static_cast<char*>(nullptr));
    }
    // Reached only when the path was unknown or execl failed; free accepts null.
    free(path);
    return -1;
}

int RunProgram(const std::vector<std::string>& words)
{
    if (words.empty())
    {
        return -1;
    }
    std::vector<char*> argv;
    for (const std::string& word : words)
    {
        // The pointers refer into words, which must stay unchanged until the child has been
        // started.
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    {
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
        // A signal can interrupt the wait while the child still runs, so only other errors give
        // up.
        if (errno != EINTR)
        {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsAbsoluteRegularFile(const std::string& path)
{
    struct stat info;
    return !path.empty() && path[0] == '/' && lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* next = static_cast<const char*>(data);
    while (size > 0)
    {
        ssize_t written = write(fd, next, size);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        // A write may take fewer bytes than asked: 4 of 10 written moves next on by 4 and leaves 6
        // for another round.
        next += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

int OpenUrl(const std::string& url)
{
    if (!IsWebAddress(url))
    {
        fprintf(stderr, "Refusing to open a link that is not an http or https address: %s\n", url.c_str());
        return -1;
    }
    return RunProgram({kOpener, url});
}

int OpenFolder(const std::string& path)
{
    char resolved[PATH_MAX];
    struct stat info;
    // The order matters: resolved holds a path only after realpath has succeeded.
    if (!realpath(path.c_str(), resolved) || stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode))
    {
        fprintf(stderr, "Cannot open folder: %s\n", path.c_str());
        return -1;
    }
    return RunProgram({kOpener, resolved});
}

void SleepMs(long ms)
{
    struct timespec duration;
    duration.tv_sec = ms / 1000;
    // tv_nsec must stay below one second, hence the split: 1500 ms becomes 1 s and 500000000 ns.
    duration.tv_nsec = (ms % 1000) * 1000000L;
    nanosleep(&duration, nullptr);
}

int64_t MonotonicMs()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying; 2 s and 345678901 ns give 2345, the rest of the nanoseconds
    // being cut off.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
} // namespace sys
