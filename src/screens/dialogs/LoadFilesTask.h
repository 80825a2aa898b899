#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "toolkit/Task.h"

class Client;
class SaveFile;

// Reads the ".cgs" files of a folder whose paths hold the search text, on the task's thread, into save
// files in the order the folder lists them. A file that cannot be made a save (unreadable, not a save,
// a folder, too large to read) is still listed, without a save and with its load error.
class LoadFilesTask : public Task
{
public:
    // Larger files are not read at all.
    static constexpr long long kLargestFile = 64ll << 20;

    LoadFilesTask(Client& client, std::string directory, std::string search);
    // Waits for the worker, then frees the files not taken.
    ~LoadFilesTask() override;

    // The loaded files, once the task is done; the caller owns them.
    std::vector<SaveFile*> TakeResults();
    // Any thread: the worker stops before its next file and reports nothing more.
    void Cancel() { cancelled = true; }

protected:
    bool Run() override;

private:
    Client& client;
    std::string directory;
    std::string search;
    std::vector<SaveFile*> results;
    std::atomic<bool> cancelled{false};

    SaveFile* LoadFile(const std::string& path);
};
