/*
 * Supplies the defaults a concrete option overrides, and keeps the listeners that are told of
 * changes in the order they were added.
 */
#include "screens/game/quick_options/QuickOption.h"

#include "screens/game/quick_options/QuickOptionListener.h"

#include <utility>

QuickOption::QuickOption(std::string icon, std::string description, GameModel* model)
    : model(model), icon(std::move(icon)), description(std::move(description))
{
}

void QuickOption::Activate() {}

QuickOption::~QuickOption()
{
    for (QuickOptionListener* listener : listeners)
    {
        delete listener;
    }
}

bool QuickOption::IsOn() const
{
    return true;
}

int QuickOption::GetChoiceIndex() const
{
    return 0;
}

int QuickOption::GetChoiceCount() const
{
    return 0;
}

// The listener must come from new and be added only once, because the destructor deletes every
// entry.
void QuickOption::AddListener(QuickOptionListener* listener)
{
    listeners.push_back(listener);
}

void QuickOption::NotifyListeners()
{
    for (QuickOptionListener* listener : listeners)
    {
        listener->OnOptionChanged(this);
    }
}
