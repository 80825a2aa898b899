/*
 * Opens the saves named on the command line by handing them to the GameController, a local file
 * first and an online save second. The two are independent: a failed file is reported and the link
 * is still tried. Both paths build the GameSave from the fetched bytes before calling the
 * controller, so bytes its constructor rejects never reach the game.
 */
#include "app/entry/CommandLineSaves.h"

#include <exception>
#include <memory>
#include <vector>

#include "app/entry/SaveLink.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "screens/game/GameController.h"

namespace
{
// Catches its own exceptions, so that a damaged file cannot keep OpenCommandLineSaves from going
// on to the link.
void OpenSaveFile(GameController& controller, Client& client, const std::string& path,
                  const SaveOpeningDisplay& display)
{
    if (!client.FileIsReadable(path))
    {
        display.showError("Could not open file");
        return;
    }
    try
    {
        const std::vector<unsigned char> bytes = client.ReadWholeFile(path);
        if (bytes.empty())
        {
            display.showError("Could not read file");
            return;
        }
        // The SaveFile lives only until this block ends, so the controller must not keep the
        // pointer after OpenSaveFile returns.
        SaveFile file(path);
        file.SetGameSave(new GameSave(bytes));
        controller.OpenSaveFile(&file);
    }
    catch (const std::exception& error)
    {
        display.showError(std::string("Could not open save file:\n") + error.what());
    }
}

// The reason the link was not opened; empty when it was.
std::string OpenSaveLink(GameController& controller, Client& client, const std::string& link)
{
    const SaveLink parsed = ParseSaveLink(link);
    if (!parsed.error.empty())
        return parsed.error;
    // Owns the record on every return path and when GameSave throws; the controller gets only a
    // borrowed pointer.
    const std::unique_ptr<SaveRecord> record(client.FetchSaveInfo(parsed.id, 0));
    if (!record)
        return "Could not load save info";
    const std::vector<unsigned char> bytes = client.FetchSaveBytes(parsed.id, 0);
    if (bytes.empty())
        return "Could not load save\n" + client.LastError();
    record->SetGameSave(new GameSave(bytes));
    controller.OpenOnlineSave(record.get());
    return "";
}
} // namespace

void OpenCommandLineSaves(GameController& controller, Client& client, const ArgumentTable& arguments,
                          const SaveOpeningDisplay& display)
{
    // The lookups use at(), which throws for a missing key outside any try block here;
    // ParseArguments fills in every option, so an unused one is empty text instead.
    if (const std::string& path = arguments.at("open"); !path.empty())
        OpenSaveFile(controller, client, path, display);
    const std::string& link = arguments.at("gbsave");
    if (link.empty())
        return;
    display.showLoading();
    std::string failure;
    try
    {
        // Returned reasons and exceptions end in the same variable, so a failed link shows one
        // error box.
        failure = OpenSaveLink(controller, client, link);
    }
    catch (const std::exception& error)
    {
        failure = error.what();
    }
    if (!failure.empty())
        display.showError(failure);
}
