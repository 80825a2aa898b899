/*
 * Supplies the interpreter used when there is no command language: its event hooks answer true
 * whatever their arguments, so a derived class overrides just the ones it needs.
 */
#include "screens/game/CommandInterface.h"

bool CommandInterface::HandleMouseMove(int, int, int, int)
{
    return true;
}

bool CommandInterface::HandleMouseDown(int, int, unsigned)
{
    return true;
}

bool CommandInterface::HandleMouseUp(int, int, unsigned, int)
{
    return true;
}

bool CommandInterface::HandleMouseWheel(int, int, int)
{
    return true;
}

bool CommandInterface::HandleKeyPress(int, int, bool, bool, bool)
{
    return true;
}

bool CommandInterface::HandleKeyRelease(int, int, bool, bool, bool)
{
    return true;
}

bool CommandInterface::HandleTick()
{
    return true;
}

void CommandInterface::HandleDraw() {}

void CommandInterface::HandleToolChange(int, Tool*) {}

int CommandInterface::ExecuteCommand(const std::string&)
{
    // The reason is kept for LastError, since the returned status carries no text.
    lastError = "No interpreter";
    return -1;
}

std::string CommandInterface::HighlightCommand(const std::string& line)
{
    return line;
}
