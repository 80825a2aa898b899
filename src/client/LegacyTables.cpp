/*
 * Precomputes three arrays from the element, life type and life rule tables, so that a later query
 * is a bounds check and an array read. LifeTypePosition turns an element number into a position,
 * which LifeRuleHasTwoStates accepts even when it is -1.
 */
#include "client/LegacyTables.h"

#include "physics/tables/Element.h"

#include <vector>

namespace
{
constexpr int kStatesColumn = kLifeRuleColumns - 1;
} // namespace

const LegacyTables& LegacyTables::Get()
{
    // The language runs this initialisation once even if two threads arrive together.
    static const LegacyTables tables;
    return tables;
}

LegacyTables::LegacyTables()
{
    // Slots beyond the end of the element table keep this value.
    defaultTemperatures.fill(Element().Temperature);
    const std::vector<Element> elements = BuildElementTable();
    for (size_t type = 0; type < elements.size() && type < defaultTemperatures.size(); type++)
    {
        defaultTemperatures[type] = elements[type].Temperature;
    }

    lifeTypePositions.fill(-1);
    const std::vector<int32_t> lifeTypes = BuildLifeTypes();
    for (size_t position = 0; position < lifeTypes.size(); position++)
    {
        // Indexes directly, so each life type number must lie below kElementSlots.
        lifeTypePositions[lifeTypes[position]] = static_cast<int8_t>(position);
    }

    // Row 0 of the rule table belongs to no rule; rule i is row i + 1.
    const std::vector<LifeRuleRow> rules = BuildLifeRules();
    for (int position = 0; position < kLifeRuleCount; position++)
    {
        twoStateRules[position] = rules[position + 1][kStatesColumn] == 2;
    }
}

float LegacyTables::DefaultTemperature(int type) const
{
    if (type < 0 || type >= kElementSlots)
    {
        return Element().Temperature;
    }
    return defaultTemperatures[type];
}

int LegacyTables::LifeTypePosition(int32_t number) const
{
    if (number < 0 || number >= kElementSlots)
    {
        return -1;
    }
    return lifeTypePositions[number];
}

bool LegacyTables::LifeRuleHasTwoStates(int position) const
{
    return position >= 0 && position < kLifeRuleCount && twoStateRules[position];
}
