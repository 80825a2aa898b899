/*
 * Turns a folder listing into save objects on a worker thread, one path at a time. Run collects
 * them in a shared result list that the owner takes after the task is done. Failures are stored on
 * the file concerned, so one bad file does not end the load.
 */
#include "screens/dialogs/LoadFilesTask.h"

#include <sys/stat.h>

#include <exception>
#include <memory>

#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "screens/dialogs/LocalSaveNames.h"

namespace
{
// The file name after the folder, without its extension.
std::string TitleOf(const std::string& path)
{
    // "Saves/my.ship.cgs" becomes "my.ship": only the last dot cuts. A path ending in a slash
    // keeps its folders.
    std::string title = path;
    const size_t slash = title.rfind('/');
    if (slash != std::string::npos && slash + 1 < title.size())
        title = title.substr(slash + 1);
    const size_t dot = title.rfind('.');
    if (dot != std::string::npos)
        title.resize(dot);
    return title;
}

// Why the path cannot be read as a save, or "" when it can.
std::string ReadProblem(const std::string& path)
{
    struct stat info;
    // The checks come before reading, so a folder or an oversized file never reaches
    // ReadWholeFile.
    if (stat(path.c_str(), &info) != 0)
        return "Could not read the file";
    if (!S_ISREG(info.st_mode))
        return "Not a save file";
    if (info.st_size > LoadFilesTask::kLargestFile)
        return "The file is too large to be a save";
    return "";
}
} // namespace

LoadFilesTask::LoadFilesTask(Client& client, std::string directory, std::string search)
    : client(client), directory(std::move(directory)), search(std::move(search))
{
}

LoadFilesTask::~LoadFilesTask()
{
    // The worker appends to results, so the list may be walked only after it has ended.
    WaitUntilFinished();
    for (SaveFile* file : results)
        delete file;
}

std::vector<SaveFile*> LoadFilesTask::TakeResults()
{
    std::vector<SaveFile*> taken;
    // The swap leaves results empty, so the destructor cannot free what the caller now owns.
    taken.swap(results);
    return taken;
}

bool LoadFilesTask::Run()
{
    const std::vector<std::string> paths = client.ListDirectory(directory, search, local_saves::kExtension);
    SetProgress(-1);
    for (const std::string& path : paths)
    {
        if (cancelled)
            return false;
        results.push_back(LoadFile(path));
    }
    return true;
}

SaveFile* LoadFilesTask::LoadFile(const std::string& path)
{
    auto file = std::make_unique<SaveFile>(path);
    file->SetTitle(TitleOf(path));
    std::string problem = ReadProblem(path);
    if (problem.empty())
    {
        // GameSave's constructor may throw on bad data; the message becomes this file's load
        // error.
        try
        {
            const std::vector<unsigned char> bytes = client.ReadWholeFile(path);
            if (bytes.empty())
                problem = "Could not read the file";
            else
                file->SetGameSave(new GameSave(bytes));
        }
        catch (const std::exception& error)
        {
            problem = error.what();
        }
    }
    file->SetLoadError(problem);
    return file.release();
}
