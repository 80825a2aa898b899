/*
 * Keeps each stamp in its own file, named by id, and the order of the stamps in an index file,
 * with the latest stored or promoted first. stampIds is the list in memory and stampLock guards it
 * together with the id counter. Storing picks an unused id, writes the stamp and only then lists
 * it, so a failed write leaves no entry behind. Start loads the index; ScanStampDirectory instead
 * rebuilds the list from the folder's file names.
 */
#include "client/Client.h"
#include "client/FileHelpers.h"
#include "client/GameSave.h"
#include "client/ParseException.h"
#include "client/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <sys/stat.h>

namespace
{
const char kStampIndex[] = "stamps/stamps.def";
const char kStampExtension[] = ".stm";
// Eight hexadecimal digits of time and two of counter. The index has no separators, so existing
// index files are readable only with this width.
const size_t kStampIdLength = 10;
// A stamp file's name: the id and the extension.
const size_t kStampFileNameLength = 14;
// The counter has two hexadecimal digits in the id.
const int kStampsPerSecond = 256;

std::string StampPath(const std::string& id)
{
    return std::string(Client::kStampFolder) + "/" + id + kStampExtension;
}

// Seconds are cut to 32 bits to fit eight digits: 1000000000 with counter 5 gives "3b9aca0005".
// The counter must stay below 256.
std::string FormatStampId(time_t seconds, int counter)
{
    char id[kStampIdLength + 1];
    snprintf(id, sizeof id, "%08x%02x", static_cast<unsigned>(static_cast<uint32_t>(seconds)),
             static_cast<unsigned>(counter));
    return id;
}
} // namespace

// Hexadecimal digits are not required. Slashes are refused because the id becomes a single file
// name inside the stamp folder.
bool Client::IsStampId(const std::string& id)
{
    if (id.size() != kStampIdLength)
    {
        return false;
    }
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return c >= ' ' && c <= '~' && c != '/' && c != '\\'; });
}

// Appends to stampIds without clearing it, so a second call would list the stamps twice.
void Client::LoadStampIndex()
{
    std::ifstream index(kStampIndex, std::ios::binary);
    std::lock_guard<std::mutex> guard(stampLock);
    while (index)
    {
        // Zeroed on each round, so the closing NUL and the end of the file both show as a first
        // byte of 0. A cut-off last id comes out short and fails IsStampId.
        char buffer[kStampIdLength + 1] = {};
        index.read(buffer, kStampIdLength);
        if (buffer[0] == 0)
        {
            break;
        }
        std::string id(buffer);
        if (IsStampId(id))
        {
            stampIds.push_back(id);
        }
    }
}

// The caller must hold stampLock.
bool Client::WriteStampIndexLocked()
{
    std::string bytes;
    for (const std::string& id : stampIds)
    {
        bytes += id;
    }
    bytes += '\0';
    // The result is ignored: the folder usually exists, and a real failure shows up in the write
    // below.
    mkdir(kStampFolder, 0755);
    std::string error;
    if (!WriteFileAtomically(kStampIndex, bytes.data(), bytes.size(), FileAccess::Shared, error))
    {
        std::cerr << "Client: could not write the stamp index: " << error << std::endl;
        return false;
    }
    return true;
}

bool Client::WriteStampIndex()
{
    std::lock_guard<std::mutex> guard(stampLock);
    return WriteStampIndexLocked();
}

// The id is the clock time and a counter of the stamps made in that second. Ids already taken are
// skipped: a stamp made in the same second as one of an earlier run, or after the clock went back, must
// not overwrite it.
std::string Client::NextStampId(time_t now)
{
    // Needs stampLock held. With second 100 used up, counter 256 becomes second 101, counter 0. A
    // later call still at 100 starts again from counter 0 and steps past the taken ids.
    while (true)
    {
        if (now == lastStampTime)
        {
            stampCounter++;
        }
        else
        {
            lastStampTime = now;
            stampCounter = 0;
        }
        // More stamps than the counter can number in one second borrow the next second.
        if (stampCounter >= kStampsPerSecond)
        {
            lastStampTime++;
            stampCounter = 0;
        }
        std::string id = FormatStampId(lastStampTime, stampCounter);
        bool listed = std::find(stampIds.begin(), stampIds.end(), id) != stampIds.end();
        // Both are checked because a file can exist without being listed, and a listed id can have
        // lost its file.
        if (!listed && !PathExists(StampPath(id)))
        {
            return id;
        }
        // Makes the next pass count upwards. With the old now, a borrowed second would be reset on
        // each pass and the loop might never end.
        now = lastStampTime;
    }
}

std::string Client::StoreStamp(GameSave* save)
{
    return StoreStamp(save, time(nullptr));
}

std::string Client::StoreStamp(GameSave* save, time_t now)
{
    std::vector<unsigned char> bytes = save->ToByteVector();
    if (bytes.empty())
    {
        std::cerr << "Client: could not store the stamp: the save could not be written" << std::endl;
        return "";
    }
    return StoreStampBytes(bytes, now);
}

std::string Client::StoreStampBytes(const std::vector<unsigned char>& bytes, time_t now)
{
    // Held from choosing the id until it is listed, so two threads cannot pick the same one.
    std::lock_guard<std::mutex> guard(stampLock);
    std::string id = NextStampId(now);
    mkdir(kStampFolder, 0755);
    std::string error;
    if (!WriteFileAtomically(StampPath(id), bytes.data(), bytes.size(), FileAccess::Shared, error))
    {
        std::cerr << "Client: could not store the stamp " << id << ": " << error << std::endl;
        return "";
    }
    stampIds.push_front(id);
    // A failed index write is only reported; the stamp itself is on disk, so its id is still
    // returned.
    WriteStampIndexLocked();
    return id;
}

// The caller owns the result. An id with no readable stamp is tried as a path; if that fails too,
// the SaveFile comes back with neither a game nor an error set.
SaveFile* Client::LoadStamp(const std::string& id)
{
    SaveFile* file = new SaveFile(id);
    std::string path = StampPath(id);
    if (!FileIsReadable(path))
    {
        path = id;
    }
    if (!FileIsReadable(path))
    {
        return file;
    }
    try
    {
        file->SetGameSave(new GameSave(ReadWholeFile(path)));
    }
    catch (const ParseException& exception)
    {
        std::cerr << "Client: Invalid stamp file, " << id << " " << exception.what() << std::endl;
        file->SetLoadError(exception.what());
    }
    return file;
}

// Needs stampLock held; the index on disk is left unchanged.
void Client::DropStampId(const std::string& id)
{
    stampIds.erase(std::remove(stampIds.begin(), stampIds.end(), id), stampIds.end());
}

void Client::PromoteStamp(const std::string& id)
{
    std::lock_guard<std::mutex> guard(stampLock);
    DropStampId(id);
    stampIds.push_front(id);
    WriteStampIndexLocked();
}

// Changes the list but not the index file, which names the stamp until the next index write.
bool Client::RemoveStamp(const std::string& id)
{
    if (!IsStampId(id))
    {
        return false;
    }
    const std::string path = StampPath(id);
    std::lock_guard<std::mutex> guard(stampLock);
    if (std::find(stampIds.begin(), stampIds.end(), id) == stampIds.end())
    {
        struct stat info;
        // An unlisted id counts as removed only when nothing exists at its path; a file found
        // there is left alone and gives false.
        return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
    }
    if (remove(path.c_str()) != 0 && errno != ENOENT)
    {
        return false;
    }
    DropStampId(id);
    return true;
}

void Client::ScanStampDirectory()
{
    DIR* folder = opendir(kStampFolder);
    if (!folder)
    {
        return;
    }
    std::lock_guard<std::mutex> guard(stampLock);
    stampIds.clear();
    while (const dirent* entry = readdir(folder))
    {
        std::string name = entry->d_name;
        if (name.size() != kStampFileNameLength || name.find(kStampExtension) == std::string::npos)
        {
            continue;
        }
        std::string id = name.substr(0, kStampIdLength);
        if (IsStampId(id))
        {
            // The order follows readdir, so earlier promotions are lost.
            stampIds.push_front(id);
        }
    }
    closedir(folder);
    WriteStampIndexLocked();
}

std::vector<std::string> Client::StampIds(int start, int count)
{
    std::lock_guard<std::mutex> guard(stampLock);
    long long first = std::max(0LL, static_cast<long long>(start));
    // Computed in 64 bits so that start + count cannot overflow. With 8 stamps, start 5 and count
    // 10 give positions 5 to 7; start -2 and count 5 give 0 to 2.
    long long end = std::min(static_cast<long long>(stampIds.size()), static_cast<long long>(start) + count);
    std::vector<std::string> ids;
    for (long long position = first; position < end; position++)
    {
        ids.push_back(stampIds[static_cast<size_t>(position)]);
    }
    return ids;
}

int Client::StampCount()
{
    std::lock_guard<std::mutex> guard(stampLock);
    return static_cast<int>(stampIds.size());
}
