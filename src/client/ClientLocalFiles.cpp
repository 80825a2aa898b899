/*
 * Reads, writes, tests and lists local files through POSIX calls. Both write overloads end in
 * WriteBytes and return 0 or 1, whereas ReadWholeFile returns an empty vector for a directory or a
 * path it cannot open, and throws when a later step fails. The ListDirectory overload for a single
 * extension prepares its arguments for the other one, which walks the directory and filters the
 * entries. Read and write errors are printed to the standard error stream, not stored as the
 * client's last error.
 */
#include "client/Client.h"
#include "client/FileHelpers.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Entries with names this short cannot hold a name and an extension; this also drops "." and "..".
const size_t kShortestListedName = 5;

std::string ToUpper(std::string text)
{
    for (char& c : text)
    {
        // toupper is undefined for negative values other than EOF, and a plain char above 127 may
        // be negative, hence the inner cast.
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

bool EndsWith(const std::string& text, const std::string& ending)
{
    // The length test must come first: the sizes are unsigned, so the subtraction would wrap
    // around for a text shorter than the ending.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The path without the first of the extensions it ends with; false when it ends with none of them.
bool StemOf(const std::string& path, const std::vector<std::string>& extensions, std::string& stem)
{
    // An empty list means no filter: every path passes and keeps its extension in the stem.
    if (extensions.empty())
    {
        stem = path;
        return true;
    }
    for (const std::string& extension : extensions)
    {
        if (EndsWith(path, extension))
        {
            // With ".cps" in the list, "saves/fire.cps" gives "saves/fire". The comparison is
            // case-sensitive, so "fire.CPS" does not match.
            stem = path.substr(0, path.size() - extension.size());
            return true;
        }
    }
    return false;
}

int WriteBytes(const void* data, size_t size, const std::string& path)
{
    std::string error;
    if (!WriteFileAtomically(path, data, size, FileAccess::Shared, error))
    {
        std::cerr << "WriteFile:" << path << ": " << error << std::endl;
        return 1;
    }
    return 0;
}
} // namespace

std::vector<unsigned char> Client::ReadWholeFile(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return {};
    }
    try
    {
        struct stat info;
        if (fstat(fd, &info) != 0)
        {
            // Thrown before the descriptor is closed, because close could overwrite errno. The
            // handler below does the closing.
            throw std::runtime_error(strerror(errno));
        }
        // A directory can be opened for reading, so it has to be ruled out here. This return
        // closes the descriptor itself, since the handler runs only after a throw.
        if (S_ISDIR(info.st_mode))
        {
            close(fd);
            return {};
        }
        std::vector<unsigned char> bytes;
        if (!ReadToEnd(fd, info.st_size, bytes))
        {
            throw std::runtime_error(strerror(errno));
        }
        close(fd);
        return bytes;
    }
    catch (const std::exception& exception)
    {
        close(fd);
        std::cerr << "Readfile: " << exception.what() << std::endl;
        throw;
    }
}

int Client::WriteWholeFile(const std::vector<unsigned char>& bytes, const std::string& path)
{
    return WriteBytes(bytes.data(), bytes.size(), path);
}

int Client::WriteWholeFile(const std::vector<char>& bytes, const std::string& path)
{
    return WriteBytes(bytes.data(), bytes.size(), path);
}

bool Client::FileIsReadable(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    struct stat info;
    bool readable = fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    close(fd);
    return readable;
}

int Client::CreateDirectory(const std::string& path)
{
    // Returns 0 on success and -1 on failure, which includes a path that already exists. Missing
    // parent directories are not created.
    return mkdir(path.c_str(), 0755);
}

std::vector<std::string> Client::ListDirectory(const std::string& directory, const std::string& search,
                                               const std::string& extension)
{
    return ListDirectory(directory, ToUpper(search), std::vector<std::string>{extension});
}

std::vector<std::string> Client::ListDirectory(const std::string& directory, const std::string& search,
                                               const std::vector<std::string>& extensions)
{
    std::string prefix = directory;
    if (prefix.empty() || (prefix.back() != '/' && prefix.back() != '\\'))
    {
        prefix += '/';
    }
    std::vector<std::string> result;
    DIR* listing = opendir(prefix.c_str());
    if (!listing)
    {
        return result;
    }
    while (const dirent* entry = readdir(listing))
    {
        std::string path = prefix + entry->d_name;
        std::string stem;
        if (strlen(entry->d_name) < kShortestListedName || !StemOf(path, extensions, stem))
        {
            continue;
        }
        // Only the stem is raised to upper case here, so search must already be upper case, as the
        // other overload makes it.
        if (search.empty() || ToUpper(stem).find(search) != std::string::npos)
        {
            result.push_back(path);
        }
    }
    closedir(listing);
    return result;
}
