/*
 * Declares the gravity field toggle, which holds no state of its own.
 */
#pragma once

#include "screens/game/quick_options/QuickOption.h"

// The gravity field display.
class DrawGravOption : public QuickOption
{
public:
    explicit DrawGravOption(GameModel* model);
    void Activate() override;
    bool IsOn() const override;
};
