/*
 * Forwards a click to the console opener, or does nothing when that is null; the button never
 * lights up.
 */
#include "screens/game/quick_options/ConsoleShowOption.h"

#include "screens/game/quick_options/ConsoleOpener.h"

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
