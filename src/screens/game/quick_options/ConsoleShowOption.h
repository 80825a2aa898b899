#pragma once

#include "screens/game/quick_options/QuickOption.h"

class ConsoleOpener;

// Opens the console; it never shows as switched on.
class ConsoleShowOption : public QuickOption
{
public:
    ConsoleShowOption(GameModel* model, ConsoleOpener* controller);
    void Activate() override;
    bool IsOn() const override;

private:
    ConsoleOpener* controller; // borrowed; may be null where no console can be opened
};
