#pragma once

#include "app/entry/CommandLine.h"

#include <functional>
#include <string>

class Client;
class GameController;

// What opening the command line's saves shows the player: the program draws on its window, tests write
// it down.
struct SaveOpeningDisplay
{
    // An error box titled "Error" with the message.
    std::function<void(const std::string& message)> showError;
    // The "Loading save..." box, shown at once, before a save link is fetched.
    std::function<void()> showLoading;
};

// Opens the save file named by "open", then the online save named by "gbsave", into the game. Every
// failure, including a damaged save, is shown through the display and the game goes on with what it had.
void OpenCommandLineSaves(GameController& controller, Client& client, const ArgumentTable& arguments,
                          const SaveOpeningDisplay& display);
