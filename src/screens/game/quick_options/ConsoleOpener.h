#pragma once

// Opens the console window; the game controller implements it for the console's quick option.
class ConsoleOpener
{
public:
    virtual ~ConsoleOpener() = default;
    virtual void OpenConsole() = 0;
};
