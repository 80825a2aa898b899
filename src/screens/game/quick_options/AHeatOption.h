/*
 * Declares the ambient heat toggle, whose state lives in the model.
 */
#pragma once

#include "screens/game/quick_options/QuickOption.h"

// Ambient heat.
class AHeatOption : public QuickOption
{
public:
    explicit AHeatOption(GameModel* model);
    void Activate() override;
    bool IsOn() const override;
};
