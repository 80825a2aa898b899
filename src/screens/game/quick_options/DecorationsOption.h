/*
 * Declares the decoration toggle, which holds no state of its own.
 */
#pragma once

#include "screens/game/quick_options/QuickOption.h"

// The decoration layer.
class DecorationsOption : public QuickOption
{
public:
    explicit DecorationsOption(GameModel* model);
    void Activate() override;
    bool IsOn() const override;
};
