#pragma once

#include "physics/SimulationConstants.h"
#include "physics/tables/SimulationTables.h"

#include <array>
#include <cstdint>

// The element facts the legacy reader needs. Built once on first use and read-only afterwards, so that
// the main thread and the request worker (thumbnails) can read saves at the same time.
class LegacyTables
{
public:
    static const LegacyTables& Get();

    // The temperature a particle of the element gets when the save stores none. Numbers without a
    // built element (180-255, found only in damaged files) get the default record's temperature.
    float DefaultTemperature(int type) const;
    // The position of the number among the 24 numbers older saves used for the life rules, or -1.
    int LifeTypePosition(int32_t number) const;
    // Whether the life rule at that position (0-23) has two states.
    bool LifeRuleHasTwoStates(int position) const;

private:
    LegacyTables();

    std::array<float, kElementSlots> defaultTemperatures;
    std::array<int8_t, kElementSlots> lifeTypePositions;
    std::array<bool, kLifeRuleCount> twoStateRules;
};
