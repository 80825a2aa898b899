#pragma once

#include "screens/game/quick_options/QuickOption.h"

// Newtonian gravity: its state is whether the solver's worker runs.
class NGravityOption : public QuickOption
{
public:
    explicit NGravityOption(GameModel* model);
    void Activate() override;
    bool IsOn() const override;
};
