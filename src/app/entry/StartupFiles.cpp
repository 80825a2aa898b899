/*
 * Clears leftover temporary files from the folders the program writes into, and reports a
 * preferences problem through the caller's box.
 */
#include "app/entry/StartupFiles.h"

#include "client/Client.h"
#include "client/FileHelpers.h"
#include "screens/dialogs/LocalSaveNames.h"

const char* const kWrittenFolders[3] = {".", Client::kStampFolder, local_saves::kSavesFolder};

void RemoveAbandonedWrites()
{
    // The folders are relative, so any change of working directory must come first.
    for (const char* folder : kWrittenFolders)
        RemoveAbandonedTemporaryFiles(folder);
}

void ShowPreferencesProblem(
    const Client& client,
    const std::function<void(const std::string& title, const std::string& message)>& showBox)
{
    if (const std::string problem = client.PreferencesProblem(); !problem.empty())
        showBox("Preferences", problem);
}
