/*
 * Makes a quick option that opens the console through a ConsoleOpener, does nothing without one,
 * and never reads as on.
 */
#include "screens/game/ConsoleShowOption.h"

#include "screens/game/ConsoleOpener.h"

ConsoleShowOption::ConsoleShowOption(GameModel* model, ConsoleOpener* controller)
    : QuickOption("C", "Show Console \bg(~)", model), controller(controller)
{
}

void ConsoleShowOption::Activate()
{
    if (controller)
    {
        controller->OpenConsole();
    }
}

bool ConsoleShowOption::IsOn() const
{
    return false;
}
