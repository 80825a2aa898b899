#pragma once

#include "screens/game/quick_options/QuickOption.h"

// The sand colour effect; it shows no banner.
class SandEffectOption : public QuickOption
{
public:
    explicit SandEffectOption(GameModel* model);
    void Activate() override;
    bool IsOn() const override;
};
